#!/usr/bin/env bash
# Every benchmark, one after the other, with the load average beside each:
# the timer tick (recording canvas, QPainter canvas, the whole window), the
# settings file and the diary, the diary window opened on ten years of
# trainings, the cue onset at the sound server, the first window beside a bare
# Qt program's, and the real program under Xvfb (first window, CPU use, peak
# memory). Not part of the tests.
#
#   bench/run_all.sh [build folder, default build]
#
# The goals (medians on a 2-core machine): a tick under 1 ms at the design
# size and under 8 ms at 3840 × 2160; the running program under 2 % of one
# core and 50 MB resident; its first window within 150 ms, and within 15 ms of
# the bare Qt program's measured in the same run; a cue within 10 ms of its
# instant (35 ms at most), every cue within 2 ms of its planned instant counted
# from the training's first cue, the exhale looped without a gap; the diary
# window on a ten-year diary within 200 ms and under 60 MB.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
[ -x "$build/bench/bench_tick" ] || { echo "no benchmarks in $build/bench: install libbenchmark-dev and build" >&2; exit 1; }
load() { cut -d' ' -f1-3 /proc/loadavg; }
status=0
step() {
  echo
  echo "== $1; load average $(load)"
}
bench() { "$@" --benchmark_counters_tabular=true 2>/dev/null | grep -v "^This plugin" || status=1; }

step "one timer tick, core only, recording canvas (bench_tick)"
bench "$build/bench/bench_tick"

step "one timer tick with the QPainter canvas, and in the whole window, offscreen (bench_tick_qt)"
echo "median_ms / cpu_median_ms: the median tick in wall and CPU time; painted_px_per_tick: panel pixels repainted"
QT_QPA_PLATFORM=offscreen bench "$build/bench/bench_tick_qt"

step "settings file and diary line (bench_store)"
bench "$build/bench/bench_store"

step "the diary window opened on ten years of trainings, offscreen (bench_diary_qt)"
QT_QPA_PLATFORM=offscreen bench "$build/bench/bench_diary_qt"
"$here/run_diary_program.sh" "$build" || status=1

step "cue onset (bench/run_cue.sh)"
"$here/run_cue.sh" "$build" || status=1

step "the first window beside a bare Qt program's (bench/run_first_window.sh)"
"$here/run_first_window.sh" "$build" || status=1

step "the program under Xvfb (bench/run_program.sh)"
"$here/run_program.sh" "$build/vendaro" || status=1

echo
echo "load average at the end: $(load)"
exit $status
