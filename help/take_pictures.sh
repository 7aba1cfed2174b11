#!/usr/bin/env bash
# Takes the README's and the metainfo's pictures of the windows as they are
# on an Xvfb display of 1280 × 1024 under openbox, with their frames, in the
# Russian interface: the main window at start-up, during a session with the
# exhale in portions, at its minimum size, the options dialog and the diary
# window's tabs over made-up diaries (help/sample_diary.py) on a clock set by
# faketime. Compare each with the one in help/ before replacing it
# (`compare -metric AE old.png new.png diff.png`): only what changed in the
# window may differ.
#
#   help/take_pictures.sh [build folder] [output folder]
#
# Needs Xvfb, openbox, dbus, xdotool, x11-utils, imagemagick and faketime.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/e2e/display_lib.sh" && own_display_with_window_manager "$@"
build=$(realpath "${1:-$here/../build}")
out=$(realpath -m "${2:-$PWD/pictures}")
mkdir -p "$out"
for tool in xdotool xwininfo import faketime; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
# The interface in Russian, whatever the machine's language.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8

# The window openbox frames a client in.
frame_of() { xwininfo -id "$1" -tree | awk '/Parent window id/ {print $4}'; }
corner_of() { xwininfo -id "$1" | awk -v k="$2" '$0 ~ "Absolute upper-left " k {print $4}'; }

# Starts the program from a folder of its own, with the diary and the plan
# given (or none), on the clock given (or the real one); `main` names its
# window once it has settled.
start() {
  local diary=$1 plan=$2 clock=$3 app="$work/app"
  rm -rf "$app"
  mkdir -p "$app"
  cp "$build/vendaro" "$build/vendaro-charts.so" "$app/"
  cp -r "$build/sounds" "$build/help" "$app/"
  [ -z "$diary" ] || cp "$diary" "$app/pda.log"
  [ -z "$plan" ] || cp "$plan" "$app/plan.txt"
  if [ -n "$clock" ]; then
    faketime -f "$clock" "$app/vendaro" >"$work/out.txt" 2>&1 &
  else
    "$app/vendaro" >"$work/out.txt" 2>&1 &
  fi
  started=$!
  main=$(xdotool search --sync --onlyvisible --name '^Vendaro' | head -n 1)
  # The program's own process: faketime's is only its parent.
  pid=$(xdotool getwindowpid "$main")
  sleep 2
  xdotool windowactivate --sync "$main"
  sleep 0.5
}
stop() {
  kill -TERM "$pid"
  wait "$started" || true
}
shoot() { import -window "$(frame_of "$1")" "$out/$2"; }

# The main window at start-up, then at its minimum size.
start "" "" ""
shoot "$main" screenshot.png
xdotool windowsize --sync "$main" 100 100 || true
sleep 1.5
shoot "$main" minimum.png
stop

# A session with the exhale in portions, saved as t.pda: ПДА 12 → 20 with the
# key "=", the portions with keypad *, Save As; then Enter, and the picture
# 11 s into the first cycle, in its second exhale portion.
start "" "" ""
for _ in 1 2 3 4 5 6 7 8; do xdotool key equal; sleep 0.1; done
xdotool key KP_Multiply
sleep 0.3
xdotool key ctrl+a
sleep 1.5
xdotool type --delay 20 "$work/app/t"
xdotool key Return
sleep 1.5
xdotool windowactivate --sync "$main"
sleep 0.5
xdotool key Return
sleep 10.95
shoot "$main" window.png
stop

# The options dialog.
start "" "" ""
xdotool key ctrl+o
options=$(xdotool search --sync --onlyvisible --name '^Дополнительные настройки$' | head -n 1)
sleep 1.5
shoot "$options" options.png
stop

# The diary window over five weeks of made-up sessions ending on the day the
# clock is set to: the tab "Записи", then the tab "Прогресс", clicked.
diary_window() {
  xdotool key ctrl+i
  diary=$(xdotool search --sync --onlyvisible --name '^Дневник тренировок$' | head -n 1)
  sleep 3
}
progress_tab() {
  local frame
  frame=$(frame_of "$diary")
  xdotool mousemove $(($(corner_of "$frame" X) + 120)) $(($(corner_of "$frame" Y) + 44)) click 1
  sleep 3
  xdotool mousemove 5 5
  sleep 0.5
}
python3 "$here/sample_diary.py" 35 2026-12-14 >"$work/diary.log"
start "$work/diary.log" "" "@2026-12-14 16:50:00"
diary_window
shoot "$diary" diary_entries.png
progress_tab
shoot "$diary" diary_progress.png
stop

# The same with a plan beside the diary: the gentle ready-made plan begun on
# 06.12.2026, its sessions 10 minutes long, so that each of the diary's counts.
python3 "$here/sample_diary.py" 30 2027-01-02 >"$work/diary.log"
cat >"$work/plan.txt" <<'PLAN'
version = 1
began = 2026-12-06
start_pda = 12
goal_pda = 30
step = 1
step_rule = training
days_per_step = 3
hours = 18
weekdays = 1111111
length = 10
inhale = 2.0
prepressure = 2.0
portioned_exhale = 0
delayed_start = 0 5
auto_pause = 0 5
auto_increase = 0 5
interval = 0 5 2 3
reminders = 0
PLAN
start "$work/diary.log" "$work/plan.txt" "@2027-01-02 20:00:00"
diary_window
progress_tab
shoot "$diary" diary_plan.png
stop
echo "pictures in $out"
