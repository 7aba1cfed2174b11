#!/usr/bin/env bash
# The layers link one way: a folder's code includes only its own folder and the
# folders below it. Names each include that runs the wrong way and fails.
#   base/       shared value types and the services interface
#   engine/     the training, its interval arithmetic and the breath act's segments
#   display/    the panels' drawing, the colour schemes, the layout
#   store/      the journals, settings files, users on disk and the diary's reader
#   plan/       the training plans across days, above store/ (it reads the diary)
#   app/        the window models, free of Qt
#   display/qt/ the QPainter canvas and the cue player
#   app/qt/     the Qt windows, binders and services
#   app/qt/charts/ the diary's charts by Qt Charts, a module loaded at run time
#   program/    the executable's entry
# display/ and store/ stand side by side: neither includes the other. Each
# Qt folder is a layer of its own above its parent, which may not include it.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
declare -A allowed=(
  [base]="base"
  [engine]="base engine"
  [display]="base engine display"
  [display/qt]="base engine display display/qt"
  [store]="base engine store"
  [plan]="base engine store plan"
  [app]="base engine display store plan app"
  [app/qt]="base engine display store plan app display/qt app/qt"
  [app/qt/charts]="base engine display store plan app display/qt app/qt app/qt/charts"
  [program]="base engine display store plan app display/qt app/qt program"
)
# The layer a path belongs to: its first folder, or a Qt folder of its own.
layer_of() {
  case "$1" in
    display/qt/*) echo display/qt ;;
    app/qt/charts/*) echo app/qt/charts ;;
    app/qt/*) echo app/qt ;;
    *) echo "${1%%/*}" ;;
  esac
}
bad=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}
    # A Qt folder's files are checked as their own layer, not their parent's.
    [ "$(layer_of "$file")" = "$folder" ] || continue
    rest=${hit#*:}
    line=${rest%%:*}
    path=$(sed -n 's/^#include "\([a-z_]*\/[^"]*\)".*/\1/p' <<<"${rest#*:}")
    [ -n "$path" ] || continue
    target=$(layer_of "$path")
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "$file:$line includes $target/, which $folder/ may not"
      bad=1
    fi
  done < <(grep -rn '^#include "' "$folder" --include='*.h' --include='*.cpp' || true)
done
[ "$bad" -eq 0 ] && echo "every folder includes only itself and what lies below it"
exit "$bad"
