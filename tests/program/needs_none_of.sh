#!/usr/bin/env bash
# Fails if the program names any of the given libraries among the ones the
# dynamic loader must load before it starts (its NEEDED entries). A library
# the program loads later, once its first window is on screen, must stay off
# that list, or every start waits for it again.
#
#   tests/program/needs_none_of.sh path/to/vendaro libpulse [libQt6Charts ...]
#
# A library is named without its ".so" and version: "libpulse" stands for
# libpulse.so.0 and any other version of it.
set -euo pipefail
exe=$1
shift
[ $# -gt 0 ] || { echo "no library named"; exit 2; }
needed=$(readelf -d "$exe" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$needed" ] || { echo "$exe: no NEEDED entries read"; exit 1; }
status=0
for library in "$@"; do
  while read -r entry; do
    if [ "${entry%%.so*}" = "$library" ]; then
      echo "$exe needs $entry at start"
      status=1
    fi
  done <<<"$needed"
done
[ "$status" -eq 0 ] && echo "$exe needs none of: $*"
exit "$status"
