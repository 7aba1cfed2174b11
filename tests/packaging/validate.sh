#!/usr/bin/env bash
# Checks a packaging file with its validator: "desktop" for the desktop entry
# (desktop-file-validate), "metainfo" for the AppStream metainfo (appstreamcli,
# offline, pedantic). Any remark fails the check, down to the validator's hints
# and pedantic notes; without the tool the check is skipped.
set -euo pipefail
kind=$1 file=$2
case "$kind" in
  desktop) tool=desktop-file-validate ;;
  metainfo) tool=appstreamcli ;;
  *) echo "unknown kind $kind"; exit 2 ;;
esac
command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
if [ "$kind" = desktop ]; then
  # It exits 0 on warnings too, and prints nothing for a clean file.
  out=$(desktop-file-validate "$file" 2>&1) || { echo "$out"; exit 1; }
  [ -z "$out" ] || { echo "$out"; exit 1; }
else
  # It fails on errors and warnings only; its notes start "I: " or "P: ".
  out=$(appstreamcli validate --no-net --pedantic --no-color "$file" 2>&1) || { echo "$out"; exit 1; }
  echo "$out"
  ! grep -q '^[EWIP]: ' <<<"$out" || exit 1
fi
