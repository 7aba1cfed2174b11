#!/usr/bin/env bash
# The layers link one way: a folder's code includes only its own folder and the
# folders below it. Names each include that runs the wrong way and fails.
#   base/     shared value types and the services interface
#   engine/   the training's state and the breath act's segments
#   display/  the panels' drawing, the colour schemes, the layout (display/qt/ too)
#   params/   the options and their rules
#   store/    the journals, settings files, users on disk and the diary's reader
#   app/      the window models, and the Qt layer in app/qt/
# display/, params/ and store/ stand side by side: none includes another.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
declare -A allowed=(
  [base]="base"
  [engine]="base engine"
  [display]="base engine display"
  [params]="base engine params"
  [store]="base engine store"
  [app]="base engine display params store app"
)
bad=0
for folder in "${!allowed[@]}"; do
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    target=$(sed -n 's/^#include "\([a-z_]*\)\/.*/\1/p' <<<"${rest#*:}")
    [ -n "$target" ] || continue
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "$file:$line includes $target/, which $folder/ may not"
      bad=1
    fi
  done < <(grep -rn '^#include "' "$folder" --include='*.h' --include='*.cpp' || true)
done
[ "$bad" -eq 0 ] && echo "every folder includes only itself and what lies below it"
exit "$bad"
