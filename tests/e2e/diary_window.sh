#!/usr/bin/env bash
# The diary window of the real program, under X: two short trainings, then
# Ctrl+I opens "Дневник тренировок"; its text, selected and copied with Ctrl+A
# and Ctrl+C, holds both trainings decoded from Windows-1251; "Сохранить в
# CSV…" on the progress tab writes a UTF-8 table with a header and two rows.
# Needs an X display without a window manager, xdotool, xclip and Perl's
# X11::Protocol.
set -euo pipefail
. "$(dirname "$0")/training_lib.sh"
own_display "$@"
command -v xclip >/dev/null || { echo "xclip is not installed"; exit $skip; }
e2e_setup "$1"
start_program

# Two trainings of about two seconds, each started with Enter and ended with Stop.
# Their rows carry the day they started on, which is the first or the last day
# seen here when midnight falls in between.
first_day=$(date +%Y-%m-%d)
for n in 1 2; do
  xdotool windowfocus --sync "$main"
  press_start
  sleep_until 2200 "$started"
  click_stop
  sleep 0.5
  alive "after training $n"
done
last_day=$(date +%Y-%m-%d)

xdotool key ctrl+i
diaryWin=$(wait_window 50 "Дневник тренировок") || die "Ctrl+I opened no diary window"
xdotool windowfocus --sync "$diaryWin"
sleep 0.5
# The text has the focus when the window opens.
xdotool key ctrl+a ctrl+c
sleep 0.5
copied=$(xclip -o -selection clipboard)
starts=$(grep -c 'Начало тренировки' <<<"$copied" || true)
ends=$(grep -c 'Фактическое время тренировки 00:00:0[1-3]' <<<"$copied" || true)
[ "$starts" -eq 2 ] && [ "$ends" -eq 2 ] || die "the text tab shows $starts starts and $ends ends, want 2 of each"

# The progress tab is the second tab, at the top left; the CSV button is at
# the top right of the tab.
eval "$(xdotool getwindowgeometry --shell "$diaryWin")"
xdotool mousemove --window "$diaryWin" 120 24 click 1
sleep 0.5
xdotool mousemove --window "$diaryWin" $((WIDTH - 87)) 59 click 1
dialog=$(wait_window 50 "Сохранить как") || die "the CSV button asked for no file name"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$work/trainings.csv"
sleep 0.3
xdotool key Return
wait_window_gone 50 "Сохранить как" || die "the save dialog did not close"
sleep 0.5
[ -f "$work/trainings.csv" ] || die "no trainings.csv"
mapfile -t rows <"$work/trainings.csv"
[ "${#rows[@]}" -eq 3 ] || { cat "$work/trainings.csv"; die "the CSV has ${#rows[@]} lines, want a header and 2 rows"; }
iconv -f UTF-8 -t UTF-8 "$work/trainings.csv" >/dev/null || die "the CSV is not UTF-8"
for i in 1 2; do
  [[ "${rows[i]}" == "$first_day,"* || "${rows[i]}" == "$last_day,"* ]] ||
    die "CSV row $i does not start with the ISO date of the training ($first_day or $last_day): ${rows[i]}"
done
close_program window
echo "the diary window showed both trainings and saved them as CSV"
