#!/usr/bin/env bash
# Starts the real program from a folder of its own, lets it settle, closes it
# as the session would (SIGTERM), and reads the program log left beside it.
set -euo pipefail
# On a display of its own where Xvfb is installed, offscreen where it is not.
if command -v Xvfb >/dev/null && command -v dbus-daemon >/dev/null; then
  . "$(dirname "$0")/display_lib.sh" && own_display "$@"
else
  export QT_QPA_PLATFORM=offscreen
fi
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/vendaro"
cp -r "$(dirname "$exe")/sounds" "$(dirname "$exe")/help" "$(dirname "$exe")/vendaro-charts.so" "$work/" 2>/dev/null || true

day=$(date +%d.%m.%Y)
"$work/vendaro" >"$work/out.txt" 2>&1 &
pid=$!
sleep 3
# The banner is written by now, on the day of the start or the one after.
day_after=$(date +%d.%m.%Y)
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program did not stay up"; cat "$work/out.txt"; exit 1
fi
[ -z "${VENDARO_SCREENSHOT:-}" ] || { import -window root "$VENDARO_SCREENSHOT" || true; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$work/out.txt"; exit 1; }

log="$work/Vendaro.log"
[ -f "$log" ] || { echo "no Vendaro.log beside the executable"; exit 1; }
# Windows-1251 with CR LF: "Загрузка" is C7 E0 E3 F0 F3 E7 EA E0.
grep -q $'\xc7\xe0\xe3\xf0\xf3\xe7\xea\xe0' "$log" || { echo "log is not Windows-1251"; xxd "$log" | head; exit 1; }
mapfile -t lines < <(iconv -f WINDOWS-1251 -t UTF-8 "$log")
fail() { echo "unexpected program log ($1):"; iconv -f WINDOWS-1251 -t UTF-8 "$log" | cat -A; exit 1; }
[ "${#lines[@]}" -eq 4 ] || fail "line count"
cr=$'\r'
stamp='[0-9][0-9]:[0-9][0-9]:[0-9][0-9]'
[ "${lines[0]}" = "******************** $day ********************$cr" ] ||
  [ "${lines[0]}" = "******************** $day_after ********************$cr" ] || fail "banner"
[[ "${lines[1]}" == $stamp" Загрузка программы$cr" ]] || fail "start line"
[[ "${lines[2]}" == $stamp" Закрытие программы$cr" ]] || fail "close line"
[ "${lines[3]}" = "****************************************************$cr" ] || fail "rule"
echo "program log as expected"
