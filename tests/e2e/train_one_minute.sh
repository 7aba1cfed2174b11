#!/usr/bin/env bash
# A training set and started from the keyboard alone: ПДА 12 → 7 s with the
# keypad minus, the length 12 → 1 min with Page Down, Enter to start. It runs
# in real time to the first end of a breath act at or after one minute (9 acts
# of 7 s, 63 s), the end message is closed with Enter and the program with
# SIGTERM; then the diary and the program log left beside it are read.
# Needs an X display without a window manager and xdotool.
set -euo pipefail
# shellcheck source=training_lib.sh
. "$(dirname "$0")/training_lib.sh"
own_display "$@"
e2e_setup "$1"

start_program
xdotool key --delay 150 KP_Subtract KP_Subtract KP_Subtract KP_Subtract KP_Subtract
xdotool key --delay 150 Next Next Next Next Next Next Next Next Next Next Next
sleep 0.3
[ ! -f "$diary" ] || die "the diary was written before the start"
press_start

# The end message, polled up to 75 s after the start.
box=""
while [ $(($(now_ms) - started)) -lt 75000 ]; do
  alive "during the training, $((($(now_ms) - started) / 1000)) s after the start"
  box=$(xdotool search --onlyvisible --name '^Сообщение$' 2>/dev/null | head -n 1 || true)
  [ -z "$box" ] || break
  sleep 0.2
done
shown=$(($(now_ms) - started))
[ -n "$box" ] || die "no end message within 75 s of the start"
[ "$shown" -ge 60000 ] || die "the end message came ${shown} ms after the start, before the training's minute"
echo "end message after ${shown} ms"
if [ -n "${VENDARO_SCREENSHOT_DIR:-}" ]; then
  mkdir -p "$VENDARO_SCREENSHOT_DIR"
  import -window root "$VENDARO_SCREENSHOT_DIR/train_one_minute.png" || true
fi

xdotool windowfocus --sync "$box"
xdotool key Return
wait_window_gone 50 Сообщение || die "Enter did not close the end message"
close_program sigterm

# The diary: Windows-1251 with CR LF, exactly the start block and the end,
# whose stamps are whole seconds of the wall clock 63 s apart.
read_diary 13
check_start_block "$day_before" "$day_after" 7 1
check_end_lines 10 63 63
span=$(span "$start_s" "$end_s")
[ "$span" -ge 63 ] && [ "$span" -le 64 ] || die "the start and end stamps are ${span} s apart"
check_program_log
echo "diary and program log as expected"
