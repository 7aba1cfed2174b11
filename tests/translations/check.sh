#!/usr/bin/env bash
# The translations against the sources, as lupdate and lrelease report them.
#   matches   <lupdate> <ts> <options…> -- <sources…>
#     lupdate run on a copy of the .ts must find no new text and drop none,
#     and leave the copy as it was: the .ts holds every marked text of the
#     sources and no other. Otherwise run `cmake --build build --target
#     update_translations` and translate what it added.
#   finished  <lrelease> <ts>
#     lrelease must find every text translated: none unfinished, none left
#     untranslated.
set -euo pipefail
mode=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
case "$mode" in
  matches)
    lupdate=$1 ts=$2
    shift 2
    options=()
    while [ "$1" != -- ]; do options+=("$1"); shift; done
    shift
    cp "$ts" "$work/copy.ts"
    report=$("$lupdate" "${options[@]}" "$@" -ts "$work/copy.ts" 2>&1)
    echo "$report"
    found=$(sed -n 's/.*Found \([0-9]*\) source text(s) (\([0-9]*\) new and \([0-9]*\) already existing).*/\2/p' <<<"$report")
    [ -n "$found" ] || { echo "lupdate reported no count of texts"; exit 1; }
    bad=0
    if [ "$found" -ne 0 ]; then
      echo "$(basename "$ts") lacks $found text(s) of the sources:"
      bad=1
    fi
    if grep -q 'Removed [0-9]* obsolete' <<<"$report"; then
      echo "$(basename "$ts") holds texts the sources no longer have:"
      bad=1
    fi
    if ! cmp -s "$ts" "$work/copy.ts"; then
      diff "$ts" "$work/copy.ts" || true
      bad=1
    fi
    [ "$bad" -eq 0 ] || { echo "run: cmake --build build --target update_translations, then translate"; exit 1; }
    echo "$(basename "$ts") holds every marked text of the sources, and no other"
    ;;
  finished)
    lrelease=$1 ts=$2
    report=$("$lrelease" "$ts" -qm "$work/out.qm" 2>&1)
    echo "$report"
    unfinished=$(sed -n 's/.*(\([0-9]*\) finished and \([0-9]*\) unfinished).*/\2/p' <<<"$report")
    [ -n "$unfinished" ] || { echo "lrelease reported no count of translations"; exit 1; }
    if [ "$unfinished" -ne 0 ] || grep -q 'untranslated source text' <<<"$report"; then
      echo "texts without a finished translation in $(basename "$ts"):"
      # Each message whose translation is unfinished or empty, by its source.
      python3 - "$ts" <<'PY'
import sys, xml.etree.ElementTree as ET
for m in ET.parse(sys.argv[1]).iter("message"):
    t = m.find("translation")
    if t is None or t.get("type") == "unfinished" or not (t.text or "").strip():
        print("  " + repr(m.find("source").text))
PY
      exit 1
    fi
    echo "every text of $(basename "$ts") is translated"
    ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
