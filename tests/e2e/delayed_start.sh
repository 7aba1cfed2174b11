#!/usr/bin/env bash
# A delayed start: "Отсрочка старта (сек)" ticked in the options dialog (5 s),
# Enter on the main window. The start block is written at once; the time panel
# counts down in red and then turns back to the training time; Stop clicked
# 9 s after Enter ends a training of 4 s, the countdown left out. Needs an X
# display without a window manager, xdotool and Perl's X11::Protocol.
set -euo pipefail
. "$(dirname "$0")/training_lib.sh"
own_display "$@"
e2e_setup "$1"
start_program

options_title="Дополнительные настройки"
xdotool key ctrl+o
options=$(wait_window 50 "$options_title") || die "Ctrl+O did not open the options dialog"
xdotool windowfocus --sync "$options"
# The check box lies at (12, 73) in the dialog, 302 × 20.
xdotool mousemove --window "$options" 40 83 click 1
sleep 0.3
xdotool key Escape
wait_window_gone 50 "$options_title" || die "Esc did not hide the options dialog"
xdotool windowfocus --sync "$main"
sleep 0.3
[ "$(count_red_in_time_panel)" -eq 0 ] || die "the time panel is red before the start"

IFS=: read -r hour minute second <<<"$(date +%T)"
entered_s=$(seconds_of_day "$hour" "$minute" "$second")
press_start

sleep_until 2500 "$started"
alive "counting down"
[ -f "$diary" ] && [ "$(wc -l <"$diary")" -eq 10 ] || die "the start block is not in the diary during the countdown"
red=$(count_red_in_time_panel)
[ "$red" -ge 100 ] || die "the time panel shows $red red pixels during the countdown"
sleep_until 7000 "$started"
red=$(count_red_in_time_panel)
[ "$red" -eq 0 ] || die "the time panel shows $red red pixels after the countdown"
sleep_until 9000 "$started"
click_stop
sleep 0.5
alive "after Stop"

close_program sigterm

# The countdown writes nothing of its own: the usual start block, then the end.
read_diary 13
check_start_block "$day_before" "$day_after"
[ "$(span "$entered_s" "$start_s")" -le 1 ] || die "the start line is not stamped at Enter"
# 9 s after Enter less the countdown of 5 s.
check_end_lines 10 3 4
wall=$(span "$start_s" "$end_s")
[ "$wall" -ge 8 ] && [ "$wall" -le 10 ] || die "the start and end stamps are $wall s apart"
check_program_log
echo "diary and program log as expected"
