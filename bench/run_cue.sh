#!/usr/bin/env bash
# Cue onset at the sound server: bench_cue on a private PulseAudio null sink.
#
#   bench/run_cue.sh [build folder] [seconds of training]
#
# After the long run, bench_cue is started afresh BENCH_FRESH_STARTS times (4)
# for a short training each, for the first cue of a program just started.
# Last, `bench_cue plan` runs six trainings of BENCH_PLAN_SECONDS (60) each and
# compares every cue's onset with its planned instant, counted from the
# training's first cue. Then `bench_cue silences` plays cues after a minute's
# silence and after the 10 s that end a run of the player, BENCH_SILENCE_REPEATS
# (1) times each, against their plan; under load: BENCH_LOAD=15 runs that many
# busy loops meanwhile (stress-ng).
# Needs pulseaudio.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
seconds=${2:-90}
[ -x "$build/bench/bench_cue" ] || { echo "no $build/bench/bench_cue: build it first" >&2; exit 1; }
# shellcheck source=pulse_null.sh
. "$here/pulse_null.sh"
work=$(mktemp -d /tmp/vendaro-cue-XXXXXX)
stress=""
trap 'pulse_null_stop; [ -z "$stress" ] || kill "$stress"; rm -rf "$work"' EXIT
pulse_null_start "$work/pulse"
fresh=${BENCH_FRESH_STARTS:-4}
echo "== cue onset on a PulseAudio null sink; load average $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
QT_QPA_PLATFORM=offscreen "$build/bench/bench_cue" "$seconds" | tee "$work/run.txt" || status=$?
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== the first cue of $fresh more fresh starts; load average $(cut -d' ' -f1-3 /proc/loadavg)"
first='first cue after the player started: '
for ((i = 1; i <= fresh; i++)); do
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_cue" 4 0 >"$work/fresh.txt" || status=$?
  grep -F "$first" "$work/fresh.txt" | tee -a "$work/run.txt"
done
# The first cue of every start, the long run's included.
values=$(grep -F "$first" "$work/run.txt" | sed "s/^$first//" | awk '$2 ~ /^[0-9.]+$/ { print $2 }')
lost=$(grep -F "$first" "$work/run.txt" | grep -c "not found\|none played" || true)
printf '%s\n' $values | sort -n | awk -v all="$(echo $values)" -v lost="$lost" '
  { v[++n] = $1 }
  END {
    printf "first cue after a fresh start: median %.2f ms, worst %.2f ms over %d starts (%s ms)%s\n",
      v[int((n + 1) / 2)], v[n], n, all, lost ? ", " lost " without the cue" : ""
  }'
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

echo "== every cue against its plan; load average $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_cue" plan "${BENCH_PLAN_SECONDS:-60}" | grep -v "^This plugin" || status=$?
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"

load=${BENCH_LOAD:-0}
if [ "$load" -gt 0 ]; then
  stress-ng --cpu "$load" --timeout 0 >/dev/null 2>&1 &
  stress=$!
  sleep 1
fi
echo "== cues after a silence, $load busy loops beside; load average $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_cue" silences "${BENCH_SILENCE_REPEATS:-1}" | grep -v "^QStandardPaths" || status=$?
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit "$status"
