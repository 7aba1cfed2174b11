#!/usr/bin/env bash
# The layers link one way: a folder's code includes only its own folder and the
# folders below it. Names each include that runs the wrong way and fails.
#   base/     shared value types
#   engine/   the training's state and the breath act's segments
#   display/  the panels' drawing and the colour schemes (display/qt/ too)
# params/ and store/ still hold main-window handlers and include app/; they
# join this list once those move to app/.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
declare -A allowed=(
  [base]="base"
  [engine]="base engine"
  [display]="base engine display"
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
[ "$bad" -eq 0 ] && echo "base/, engine/ and display/ include only what lies below them"
exit "$bad"
