#!/usr/bin/env bash
# A training started, paused and resumed with Enter, 3 s apart, and ended 3 s
# later with a click on Stop: the diary has the pause and resume lines between
# the start block and the end lines, and the actual training time leaves the
# pause out. Needs an X display without a window manager, xdotool and Perl's
# X11::Protocol.
set -euo pipefail
. "$(dirname "$0")/training_lib.sh"
own_display "$@"
e2e_setup "$1"
start_program

press_start
sleep_until 3000 "$started"
# Start hands the focus to Pause, and Pause hands it back to Start.
xdotool key Return
sleep_until 6000 "$started"
alive "paused"
xdotool key Return
sleep_until 9000 "$started"
click_stop
sleep 0.5
alive "after Stop"

# Closed while idle, the program adds nothing to the diary.
close_program sigterm

read_diary 15
check_start_block "$day_before" "$day_after"
event_line 10 "Пауза"
paused_s=$at_s
event_line 11 "Продолжение тренировки"
resumed_s=$at_s
# 3 s running, 3 s paused, 3 s running: 6 s of training.
check_end_lines 12 5 6
for gap in "$(span "$start_s" "$paused_s")" "$(span "$paused_s" "$resumed_s")" "$(span "$resumed_s" "$end_s")"; do
  [ "$gap" -ge 2 ] && [ "$gap" -le 4 ] || die "the start, pause, resume and end are not 3 s apart"
done
check_program_log
echo "diary and program log as expected"
