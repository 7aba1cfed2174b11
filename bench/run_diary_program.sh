#!/usr/bin/env bash
# The real program's memory with a ten-year diary open: the program copied to
# a temporary folder with the diary beside it, started under Xvfb, Ctrl+I
# pressed, the "Прогресс" tab's range set to the whole diary, its peak
# resident memory (VmHWM) read at each step. Needs xvfb-run and xdotool.
#
#   bench/run_diary_program.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d /tmp/vendaro-diary-XXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$build/vendaro" "$build/vendaro-charts.so" "$work/"
"$build/bench/bench_diary_qt" --write-diary "$work/pda.log"

# Runs inside the X server xvfb-run starts.
cat >"$work/measure.sh" <<'INNER'
set -euo pipefail
cd "$1"
status() { awk -v k="$1" '$1 == k { printf "%.1f", $2 / 1024 }' "/proc/$pid/status"; }
./vendaro >out.txt 2>&1 &
pid=$!
main=""
for ((i = 0; i < 100; i++)); do
  main=$(xdotool search --onlyvisible --name '^Vendaro$' 2>/dev/null | head -n 1 || true)
  [ -z "$main" ] || break
  sleep 0.1
done
[ -n "$main" ] || { echo "the main window is not on screen" >&2; kill "$pid"; exit 1; }
sleep 1
echo "before the diary: VmHWM $(status VmHWM:) MB, VmRSS $(status VmRSS:) MB"
xdotool windowfocus --sync "$main" key ctrl+i
sleep 3
echo "diary window open: VmHWM $(status VmHWM:) MB, VmRSS $(status VmRSS:) MB"
# The "Прогресс" tab clicked (the second tab, beside the first), then the range
# choice's last item chosen with the keys.
diary=$(xdotool search --onlyvisible --name '^Дневник тренировок$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$diary")"
xdotool mousemove $((X + 120)) $((Y + 18)) click 1
sleep 1
xdotool mousemove $((X + 150)) $((Y + 50)) click 1 key Escape End
sleep 3
echo "progress, whole range: VmHWM $(status VmHWM:) MB, VmRSS $(status VmRSS:) MB"
# BENCH_SHOT=FILE keeps a picture of the screen, to see what was measured.
[ -z "${BENCH_SHOT:-}" ] || import -window root "$BENCH_SHOT"
kill "$pid"
wait "$pid" || true
INNER
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/measure.sh" "$work"
