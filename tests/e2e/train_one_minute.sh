#!/usr/bin/env bash
# A training set and started from the keyboard alone: ПДА 12 → 7 s with the
# keypad minus, the length 12 → 1 min with Page Down, Enter to start. It runs
# in real time to the first end of a breath act at or after one minute (9 acts
# of 7 s, 63 s), the end message is closed with Enter and the program with
# SIGTERM; then the diary and the program log left beside it are read.
# Needs an X display without a window manager and xdotool.
set -euo pipefail
exe="$1"
skip=77
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under xvfb-run"; exit $skip; }
command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit $skip; }

work=$(mktemp -d)
pid=""
cleanup() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$exe" "$work/vendaro"
cp -r "$(dirname "$exe")/sounds" "$(dirname "$exe")/help" "$work/" 2>/dev/null || true
diary="$work/pda.log"
log="$work/Vendaro.log"

show_out() { echo "--- program output:"; cat "$work/out.txt"; }
show_diary() {
  echo "--- diary:"
  if [ -f "$diary" ]; then iconv -f WINDOWS-1251 -t UTF-8 "$diary" | cat -A; else echo "(none)"; fi
}
die() { echo "$1"; show_out; show_diary; exit 1; }

# Waits up to $1 tenths of a second for a mapped window titled exactly $2; prints its id.
wait_window() {
  local tries=$1 name=$2 id i
  for ((i = 0; i < tries; i++)); do
    id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1 || true)
    [ -z "$id" ] || { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
now_ms() { date +%s%3N; }

"$work/vendaro" >"$work/out.txt" 2>&1 &
pid=$!
main=$(wait_window 150 Vendaro) || die "the main window did not appear"

# Without a window manager the program becomes the active window only when it
# is given the input focus; keys then go to it through XTEST.
xdotool windowfocus --sync "$main"
sleep 0.5
xdotool key --delay 150 KP_Subtract KP_Subtract KP_Subtract KP_Subtract KP_Subtract
xdotool key --delay 150 Next Next Next Next Next Next Next Next Next Next Next
sleep 0.3
[ ! -f "$diary" ] || die "the diary was written before the start"

day_before=$(date +%d.%m.%Y)
xdotool key Return
started=$(now_ms)
day_after=$(date +%d.%m.%Y)

# The end message, polled up to 75 s after the start.
box=""
while [ $(($(now_ms) - started)) -lt 75000 ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    pid=""
    echo "--- program log:"
    iconv -f WINDOWS-1251 -t UTF-8 "$log" 2>/dev/null | cat -A || true
    die "the program ended during the training, $((($(now_ms) - started) / 1000)) s after the start, status $status"
  fi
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
closed=no
for ((i = 0; i < 50; i++)); do
  [ -n "$(xdotool search --onlyvisible --name '^Сообщение$' 2>/dev/null || true)" ] || { closed=yes; break; }
  sleep 0.1
done
[ "$closed" = yes ] || die "Enter did not close the end message"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || die "exit status $status"

# --- the diary: Windows-1251 with CR LF, exactly the start block and the end.
[ -f "$diary" ] || die "no pda.log beside the executable"
# "Начало" is CD E0 F7 E0 EB EE, "тренировки" F2 F0 E5 ED E8 F0 EE E2 EA E8.
grep -q $'\xcd\xe0\xf7\xe0\xeb\xee \xf2\xf0\xe5\xed\xe8\xf0\xee\xe2\xea\xe8' "$diary" ||
  { echo "the diary is not Windows-1251"; xxd "$diary" | head; exit 1; }
mapfile -t lines < <(iconv -f WINDOWS-1251 -t UTF-8 "$diary")
cr=$'\r'
stamp='([0-9][0-9]):([0-9][0-9]):([0-9][0-9])'
date_banner() { echo "******************** $1 ********************$cr"; }
expected_details=(
  "         Заданы параметры:"
  "         ПДА = 7 с"
  "         Вдох = 2.0 с"
  "         Поджатие живота = 2.0 с"
  "         Авто увеличение ПДА выкл."
  "         Авто пауза выкл."
  "         Интервальная тренировка: Выкл"
  "         Время тренировки = 1 мин"
)
[ "$(wc -l <"$diary")" -eq 13 ] && [ "${#lines[@]}" -eq 13 ] || die "the diary has not 13 whole lines"
[ "${lines[0]}" = "$(date_banner "$day_before")" ] || [ "${lines[0]}" = "$(date_banner "$day_after")" ] ||
  die "diary line 1: date banner"
[[ "${lines[1]}" =~ ^$stamp" Начало тренировки"$cr$ ]] || die "diary line 2: start"
start_s=$((10#${BASH_REMATCH[1]} * 3600 + 10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}))
for i in "${!expected_details[@]}"; do
  [ "${lines[i + 2]}" = "${expected_details[i]}$cr" ] || die "diary line $((i + 3)): want '${expected_details[i]}'"
done
[[ "${lines[10]}" =~ ^$stamp" Окончание тренировки"$cr$ ]] || die "diary line 11: end"
end_s=$((10#${BASH_REMATCH[1]} * 3600 + 10#${BASH_REMATCH[2]} * 60 + 10#${BASH_REMATCH[3]}))
[ "${lines[11]}" = "         Фактическое время тренировки 00:01:03$cr" ] || die "diary line 12: actual time"
[ "${lines[12]}" = "****************************************************$cr" ] || die "diary line 13: closing rule"
# The two stamps are whole seconds of the wall clock 63 s apart.
span=$(((end_s - start_s + 86400) % 86400))
[ "$span" -ge 63 ] && [ "$span" -le 64 ] || die "the start and end stamps are ${span} s apart"

# --- the program log: the start and the close around the training.
[ -f "$log" ] || die "no Vendaro.log beside the executable"
mapfile -t loglines < <(iconv -f WINDOWS-1251 -t UTF-8 "$log")
[ "${#loglines[@]}" -eq 4 ] &&
  [[ "${loglines[0]}" =~ ^"******************** "[0-9][0-9]\.[0-9][0-9]\.[0-9]{4}" ********************"$cr$ ]] &&
  [[ "${loglines[1]}" =~ ^$stamp" Загрузка программы"$cr$ ]] &&
  [[ "${loglines[2]}" =~ ^$stamp" Закрытие программы"$cr$ ]] &&
  [ "${loglines[3]}" = "****************************************************$cr" ] ||
  { echo "unexpected program log:"; iconv -f WINDOWS-1251 -t UTF-8 "$log" | cat -A; exit 1; }
echo "diary and program log as expected"
