#!/usr/bin/env bash
# A training plan followed across days on the real program, its clock sped up
# ten times and set to each day by faketime: the plan set by keyboard in its
# dialog (the default, with a length of one minute), today's training set with
# Ctrl+T and started with Enter and trained to its end; the next day's
# training one step up, stopped short by closing the window; the day after it
# repeated at the same ПДА; a day skipped, and the day after still the same.
# Each day's ПДА and length are read from the diary's start blocks.
set -euo pipefail
# shellcheck source=training_lib.sh
. "$(dirname "$0")/training_lib.sh"
own_display_with_window_manager "$@"
need_faketime_library
e2e_setup "$1"
home_in_work

# The program on the morning of day $1, its clock running ten times as fast.
start_on() {
  LD_PRELOAD=$faketime_lib FAKETIME="@$1 08:00:00 x10" "$work/vendaro" >"$work/out.txt" 2>&1 &
  pid=$!
  main=$(wait_window 150 Vendaro) || die "the main window did not appear on $1"
  xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
  sleep 0.7
}
# Today's training set and started.
train_today() {
  xdotool key ctrl+t
  sleep 0.5
  xdotool key Return
}
# The ПДА of each training's start block, in diary order.
started_pdas() { iconv -f WINDOWS-1251 -t UTF-8 "$diary" | sed -n 's/^         ПДА = \([0-9]*\) с\r$/\1/p' | tr '\n' ' '; }

# Day 1: the plan by keyboard. The dialog opens on the ready plans; Tab goes
# through the buttons and fields, the arrows set the length to one minute.
start_on 2027-01-05
xdotool key ctrl+p
wait_window 50 "План тренировок" >/dev/null || die "Ctrl+P opened no plan dialog"
sleep 0.5
xdotool key --delay 60 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
for ((i = 0; i < 19; i++)); do xdotool key Down; done
sleep 0.3
xdotool key Escape
wait_window_gone 50 "План тренировок" || die "Esc did not close the plan dialog"
grep -q '^length = 1$' "$work/plan.txt" || { cat "$work/plan.txt"; die "the plan's length is not 1 min"; }
grep -q '^start_pda = 12$' "$work/plan.txt" || die "the plan does not start at 12 s"

train_today
box=""
for ((i = 0; i < 300; i++)); do
  box=$(xdotool search --onlyvisible --name '^Сообщение$' 2>/dev/null | head -n 1 || true)
  [ -z "$box" ] || break
  sleep 0.1
done
[ -n "$box" ] || die "the first day's training did not end"
if [ -n "${VENDARO_SCREENSHOT_DIR:-}" ]; then
  mkdir -p "$VENDARO_SCREENSHOT_DIR"
  import -window root "$VENDARO_SCREENSHOT_DIR/plan_day_one.png" || true
fi
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key Return
wait_window_gone 50 Сообщение || die "Enter did not close the end message"
close_program window
iconv -f WINDOWS-1251 -t UTF-8 "$diary" | grep -q $'^         Время тренировки = 1 мин\r$' || die "the day's length was not set"
iconv -f WINDOWS-1251 -t UTF-8 "$diary" | grep -q $'^         Фактическое время тренировки 00:01:[0-9][0-9]\r$' ||
  die "the first day's training did not run its minute"
[ "$(started_pdas)" = "12 " ] || die "day 1 trained at $(started_pdas)"

# On day $1 today's training started and stopped short by closing the window;
# the ПДА of the start blocks then $2.
train_short_on() {
  start_on "$1"
  train_today
  sleep 1
  close_program window
  [ "$(started_pdas)" = "$2" ] || die "on $1 the diary's trainings are at $(started_pdas), not $2"
}
# Day 2 one step up, stopped short; day 3 the stopped training repeated; day 4
# skipped; day 5 the same ПДА.
train_short_on 2027-01-06 "12 13 "
train_short_on 2027-01-07 "12 13 13 "
train_short_on 2027-01-09 "12 13 13 13 "
echo "the plan across days: $(started_pdas)"
