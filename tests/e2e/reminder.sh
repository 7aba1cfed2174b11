#!/usr/bin/env bash
# The reminder as the desktop's scheduler runs it, `vendaro --remind FOLDER`,
# on the test's own session bus with a stand-in for the desktop's
# notification service, on days and hours set by faketime: the text and the
# action of the notification at a training's hour, in the person's language,
# none when the day's training is done, none on a rest day, none before the
# first hour; a check that comes late (the scheduler catching up at the
# session's start) reminding once of a training, never of one reminded of
# already; a damaged plan refused and left as it was; a folder that is gone or
# no folder, one without a plan and a plan that cannot be read (a FIFO, a mode
# that forbids it) each said on standard error with a failing status; no
# service said on standard error; and the action opening the program with the
# day's training set, which Enter then starts. The hours are the local ones
# (the suite runs it under a zone that is not UTC as well).
# Arguments: the program and the stand-in service.
set -euo pipefail
# shellcheck source=training_lib.sh
. "$(dirname "$0")/training_lib.sh"
own_display_with_window_manager "$@"
# The program the action starts outlives the reminder: faketime's library is preloaded by hand.
need_faketime_library
e2e_setup "$1"
# A zone asked for must be there, or the run would check UTC's hours again.
[ -z "${TZ:-}" ] || [ -e "/usr/share/zoneinfo/$TZ" ] || { echo "no zone $TZ (tzdata)"; exit $skip; }
stand_in=$2
record="$work/notifications.txt"
service_pid=""
stop_service() {
  [ -z "$service_pid" ] || { kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true; }
  service_pid=""
}
start_service() {
  stop_service
  : >"$record"
  coproc SERVICE { exec "$stand_in" "$record" "$@"; }
  service_pid=$SERVICE_PID
  local ready
  read -r -t 10 ready <&"${SERVICE[0]}" && [ "$ready" = ready ] || die "the stand-in service did not start"
}
trap 'stop_service; e2e_cleanup' EXIT

# Twice a day at 8 and 19 on weekdays, 20 minutes from ПДА 34 s, reminders on.
cat >"$work/plan.txt" <<'PLAN'
# План тренировок Vendaro
version = 1
began = 2027-01-01
start_pda = 34
goal_pda = 60
step = 1
step_rule = training
days_per_step = 3
hours = 8 19
weekdays = 1111100
length = 20
inhale = 2.0
prepressure = 2.0
portioned_exhale = 0
delayed_start = 0 5
auto_pause = 0 5
auto_increase = 0 5
interval = 0 5 2 3
reminders = 1
PLAN

# The program's check at a moment of faketime's; sets status.
remind_at() {
  status=0
  LD_PRELOAD=$faketime_lib FAKETIME="@$1" timeout 30 "$work/vendaro" --remind "$work" >"$work/out.txt" 2>&1 ||
    status=$?
}
want='Vendaro | Пора тренироваться: ПДА 34 с, 20 мин | Тренировка 1 из 2 | default,Открыть тренировку'

start_service
remind_at "2027-01-05 08:00:30"
[ "$status" -eq 0 ] || die "the reminder ended with status $status"
[ "$(cat "$record")" = "$want" ] || die "the notification was: $(cat "$record")"
# In the person's language, as the windows are.
: >"$record"
LANG=en_US.UTF-8 remind_at "2027-01-05 08:00:30"
[ "$(cat "$record")" = 'Vendaro | Time to train: 34 s breath cycles for 20 min | Session 1 of 2 | default,Open Session' ] ||
  die "the notification under LANG=en_US.UTF-8 was: $(cat "$record")"

for moment in "2027-01-05 07:59:00" "2027-01-09 08:00:30"; do
  : >"$record"
  remind_at "$moment"
  [ "$status" -eq 0 ] && [ ! -s "$record" ] || die "at $moment (before the hour, a Saturday): $(cat "$record")"
done

# A late check, as the scheduler's catching up at the session's start: after
# the hour's own reminder nothing more of that training; without one, one.
remind_at "2027-01-05 09:30:00"
[ "$status" -eq 0 ] && [ ! -s "$record" ] || die "a late check reminded again: $(cat "$record")"
rm -f "$work/reminded.txt"
remind_at "2027-01-05 09:30:00"
[ "$(cat "$record")" = "$want" ] || die "the late check after a missed hour showed: $(cat "$record")"
: >"$record"
remind_at "2027-01-05 10:10:00"
[ "$status" -eq 0 ] && [ ! -s "$record" ] || die "a second late check reminded again: $(cat "$record")"
rm -f "$work/reminded.txt"

# The morning's training done in full: none until the evening, and then the second.
{
  printf '******************** 05.01.2027 ********************\r\n'
  printf '08:05:00 Начало тренировки\r\n         Заданы параметры:\r\n         ПДА = 34 с\r\n'
  printf '         Время тренировки = 20 мин\r\n08:25:03 Окончание тренировки\r\n'
  printf '         Фактическое время тренировки 00:20:03\r\n%s\r\n' "$rule52"
} | iconv -f UTF-8 -t WINDOWS-1251 >"$diary"
remind_at "2027-01-05 12:00:00"
[ "$status" -eq 0 ] && [ ! -s "$record" ] || die "a reminder though the morning's training is done: $(cat "$record")"
remind_at "2027-01-05 19:00:30"
[ "$(cat "$record")" = 'Vendaro | Пора тренироваться: ПДА 35 с, 20 мин | Тренировка 2 из 2 | default,Открыть тренировку' ] ||
  die "the evening's notification was: $(cat "$record")"
rm "$diary"

# A damaged plan: refused on standard error, no notification, the file as it was.
cp "$work/plan.txt" "$work/plan.good"
sed -i 's/^goal_pda = 60$/goal_pda = sixty/' "$work/plan.txt"
: >"$record"
remind_at "2027-01-05 08:00:30"
[ "$status" -eq 1 ] && [ ! -s "$record" ] || die "a damaged plan: status $status, $(cat "$record")"
grep -q 'повреждён и не прочитан' "$work/out.txt" || die "no word of the damaged plan"
grep -q '^goal_pda = sixty$' "$work/plan.txt" || die "the damaged plan was changed"
mv "$work/plan.good" "$work/plan.txt"

# A folder the check cannot read: said on standard error, status 1, no notification.
# The check of `folder` at the morning's hour as `$@` (a user to run as); sets status.
remind_folder() {
  local folder=$1
  shift
  status=0
  : >"$record"
  LD_PRELOAD=$faketime_lib FAKETIME="@2027-01-05 08:00:30" timeout 10 "$@" "$work/vendaro" --remind "$folder" \
    >"$work/out.txt" 2>&1 || status=$?
}
mkdir "$work/fifo" "$work/empty"
mkfifo "$work/fifo/plan.txt"
: >"$work/a-file"
for case in "$work/gone|папки «$work/gone» нет" "$work/a-file|«$work/a-file» — не папка" \
  "$work/empty|в папке «$work/empty» нет плана" "$work/fifo|план «$work/fifo/plan.txt»: это не обычный файл"; do
  remind_folder "${case%%|*}"
  [ "$status" -eq 1 ] && [ ! -s "$record" ] || die "${case%%|*}: status $status, $(cat "$record")"
  grep -qF "${case#*|}" "$work/out.txt" || die "${case%%|*} was said as: $(cat "$work/out.txt")"
done
# A plan whose mode forbids reading it, as a person the mode stops (not root).
mkdir "$work/locked"
cp "$work/plan.txt" "$work/locked/plan.txt"
chmod 000 "$work/locked/plan.txt"
chmod 755 "$work" "$work/locked"
as_person=()
[ "$(id -u)" -ne 0 ] || as_person=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$work/locked")
remind_folder "$work/locked" "${as_person[@]}"
[ "$status" -eq 1 ] && grep -qF "не могу прочитать план «$work/locked/plan.txt»" "$work/out.txt" ||
  die "an unreadable plan: status $status, $(cat "$work/out.txt")"

# No notification service on the bus: said, status 1.
stop_service
remind_at "2027-01-05 08:00:30"
[ "$status" -eq 1 ] && grep -q 'нет службы уведомлений' "$work/out.txt" || die "no service: status $status"

# The action: the program opens with the day's training set.
start_service --invoke
remind_at "2027-01-05 08:00:30"
[ "$status" -eq 0 ] || die "the reminder with its action ended with status $status"
main=$(wait_window 150 Vendaro) || die "the action did not open the program"
pid=$(xdotool getwindowpid "$main")
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
sleep 0.5
day_before=05.01.2027
day_after=05.01.2027
xdotool key Return
sleep 1.5
# The program is the reminder's child, not this shell's: its end is watched, not waited for.
close_window "$main"
for ((i = 0; i < 100; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$pid" 2>/dev/null || die "the program did not close"
pid=""
[ -f "$diary" ] || die "Enter started no training"
mapfile -t lines < <(iconv -f WINDOWS-1251 -t UTF-8 "$diary")
check_start_block "$day_before" "$day_after" 34 20
echo "the action opened the program with the day's training set, and Enter started it"
