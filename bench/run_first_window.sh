#!/usr/bin/env bash
# The program's first window beside the floor: a bare Qt program with a main
# window, a menu bar and one button (bench/bare_window.cpp), and the same bare
# program loading the libraries the program loads only when it needs them (Qt
# Charts, libpulse). All launch under the same Xvfb, with a private PulseAudio
# null sink as in bench/run_program.sh, one after the other, N times each, in
# rounds; the time from each launch to the first window mapped on the X server
# and the CPU the program had used by then, the median and spread of each
# program in each round and over all rounds, and each one's medians less the
# floor's.
#
#   bench/run_first_window.sh [build folder] [other builds of the program...]
#
# Other builds of the program (paths to their executables) are launched in
# the same turns, to set a change beside what came before it under the same
# load. BENCH_LAUNCHES launches each a round (7), BENCH_ROUNDS rounds (2).
# BENCH_NO_SOUND=1 runs without a sound server.
set -euo pipefail
export LC_NUMERIC=C
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
shift || true
launches=${BENCH_LAUNCHES:-7}
rounds=${BENCH_ROUNDS:-2}
[ -x "$build/vendaro" ] || { echo "no program at $build/vendaro: build it first" >&2; exit 1; }
[ -x "$build/bench/bare_window" ] || { echo "no bare program at $build/bench/bare_window: build it first" >&2; exit 1; }
# shellcheck source=pulse_null.sh
. "$here/pulse_null.sh"
# shellcheck source=first_window.sh
. "$here/first_window.sh"

work=$(mktemp -d /tmp/vendaro-first-window-XXXXXX)
pid=""
first_window_session "$work"
if [ "${BENCH_NO_SOUND:-0}" = 1 ]; then
  export PULSE_SERVER="unix:$work/no-such-server"
  sound="no sound server"
else
  pulse_null_start "$work/pulse" 44100 2
  sound="PulseAudio null sink at 44100 Hz, 2 channels"
fi
# Both draw the same way: the program asks for this itself unless it is set.
export QT_XCB_NO_MITSHM=1

# Each program in a folder of its own, with the program's sounds and help page
# beside it; names[i] is what its figures are printed under. The floor comes
# first, then the bare program with the libraries loaded later (when built), the
# program, and the other builds.
names=()
add() {
  local n=${#names[@]}
  names+=("$1")
  mkdir -p "$work/$n"
  cp "$2" "$work/$n/run"
  cp -r "$(dirname "$2")/sounds" "$(dirname "$2")/help" "$(dirname "$2")/vendaro-charts.so" "$work/$n/" 2>/dev/null || true
}
add "floor (bare Qt)" "$build/bench/bare_window"
[ ! -x "$build/bench/bare_window_libs" ] || add "bare Qt with Qt Charts and libpulse" "$build/bench/bare_window_libs"
add "program ($build/vendaro)" "$build/vendaro"
for other in "$@"; do add "program ($other)" "$other"; done

load() { cut -d' ' -f1-3 /proc/loadavg; }
# "median (min–max)" of the numbers given.
spread() {
  printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f ms (%.1f–%.1f)", a[int((NR + 1) / 2)], a[1], a[NR] }'
}

# "+N.N" ms: the median of the numbers in $1 less the median of those in $2.
over() {
  # shellcheck disable=SC2086
  awk -v a="$(first_window_median $1)" -v b="$(first_window_median $2)" 'BEGIN { printf "%+.1f", a - b }'
}

# Each program's median and spread over the launches in the array named $1,
# and the CPU they had used by then from the array named $2, each beside the
# floor's; with a third argument, every launch's figures as well.
summary() {
  local -n t=$1 c=$2
  local i line
  for ((i = 0; i < ${#names[@]}; i++)); do
    # shellcheck disable=SC2086
    line="  ${names[$i]}: median $(spread ${t[$i]}), CPU by then $(spread ${c[$i]})"
    ((i == 0)) || line+="; $(over "${t[$i]}" "${t[0]}") ms over the floor, CPU $(over "${c[$i]}" "${c[0]}") ms"
    echo "$line"
    [ -z "${3:-}" ] || echo "    each: ${t[$i]% } ms; CPU ${c[$i]% } ms"
  done
}

echo "== first window, program and floor interleaved under Xvfb ($DISPLAY), $sound; $launches launches each, $rounds rounds"
declare -A all=() all_cpus=()
for ((round = 1; round <= rounds; round++)); do
  declare -A times=() cpus=()
  echo "round $round: load average $(load)"
  for ((n = 0; n < launches; n++)); do
    # The order turns at every launch, so none always comes first.
    order=$(seq 0 $((${#names[@]} - 1)))
    ((n % 2 == 0)) || order=$(echo "$order" | tac)
    for i in $order; do
      # The program starts each time as on its first day: no log of earlier runs.
      rm -f "$work/$i/Vendaro.log"
      first_window_launch "$work/$i" run
      times[$i]+="$launch_ms "
      all[$i]+="$launch_ms "
      cpus[$i]+="$launch_cpu_ms "
      all_cpus[$i]+="$launch_cpu_ms "
      sleep 0.5
      kill -TERM "$pid"
      wait "$pid" 2>/dev/null || true
      pid=""
    done
  done
  summary times cpus each
  echo "  load average after the round: $(load)"
  unset times cpus
done
echo "all rounds together:"
summary all all_cpus
