#!/usr/bin/env bash
# The program's first window beside the floor: a bare Qt program with a main
# window, a menu bar and one button (bench/bare_window.cpp). Both launch under
# the same Xvfb, with a private PulseAudio null sink as in bench/run_program.sh,
# one after the other, N times each, in rounds; the time from each launch to
# the first window mapped on the X server, the median and spread of each
# program in each round, and the program's median less the floor's.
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
# beside it; names[i] is what the figures are printed under.
names=("floor (bare Qt)" "program ($build/vendaro)")
mkdir -p "$work/0" "$work/1"
cp "$build/bench/bare_window" "$work/0/run"
cp "$build/vendaro" "$work/1/run"
cp -r "$build/sounds" "$build/help" "$work/1/" 2>/dev/null || true
for other in "$@"; do
  n=${#names[@]}
  names+=("program ($other)")
  mkdir -p "$work/$n"
  cp "$other" "$work/$n/run"
  cp -r "$(dirname "$other")/sounds" "$(dirname "$other")/help" "$work/$n/" 2>/dev/null || true
done

load() { cut -d' ' -f1-3 /proc/loadavg; }
# "median (min–max)" of the numbers given.
spread() {
  printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f ms (%.1f–%.1f)", a[int((NR + 1) / 2)], a[1], a[NR] }'
}

echo "== first window, program and floor interleaved under Xvfb ($DISPLAY), $sound; $launches launches each, $rounds rounds"
for ((round = 1; round <= rounds; round++)); do
  declare -A times=() cpus=()
  echo "round $round: load average $(load)"
  for ((n = 0; n < launches; n++)); do
    # The order turns at every launch, so neither always comes first.
    order=$(seq 0 $((${#names[@]} - 1)))
    ((n % 2 == 0)) || order=$(echo "$order" | tac)
    for i in $order; do
      # The program starts each time as on its first day: no log of earlier runs.
      rm -f "$work/$i/Vendaro.log"
      first_window_launch "$work/$i" run
      times[$i]+="$launch_ms "
      cpus[$i]+="$launch_cpu_ms "
      sleep 0.5
      kill -TERM "$pid"
      wait "$pid" 2>/dev/null || true
      pid=""
    done
  done
  floor=$(first_window_median ${times[0]})
  for ((i = 0; i < ${#names[@]}; i++)); do
    # shellcheck disable=SC2086
    line="  ${names[$i]}: median $(spread ${times[$i]}); CPU by then ${cpus[$i]% }ms"
    ((i == 0)) || line+="; $(awk -v a="$(first_window_median ${times[$i]})" -v b="$floor" 'BEGIN { printf "%+.1f", a - b }') ms over the floor"
    echo "$line"
    echo "    each: ${times[$i]% } ms"
  done
  echo "  load average after the round: $(load)"
  unset times cpus
done
