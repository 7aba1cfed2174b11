#!/usr/bin/env bash
# `cmake --install` of the build into a scratch root puts every translation
# the build made, and the English help page, where the installed program looks
# for them: translations/ and help/ beside its executable.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" >/dev/null
exe=$(find "$root" -type f -name vendaro -perm -u+x | head -n 1)
[ -n "$exe" ] || { echo "no program installed"; exit 1; }
folder=$(dirname "$exe")
bad=0
for qm in "$build"/translations/*.qm; do
  [ -f "$folder/translations/$(basename "$qm")" ] || { echo "$(basename "$qm") is not installed beside the program"; bad=1; }
  cmp -s "$qm" "$folder/translations/$(basename "$qm")" || { echo "the installed $(basename "$qm") is not the build's"; bad=1; }
done
[ -f "$folder/help/help_en.htm" ] || { echo "the English help page is not installed"; bad=1; }
[ "$bad" -eq 0 ] && echo "translations and the English help installed in ${folder#"$root"}"
exit "$bad"
