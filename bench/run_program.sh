#!/usr/bin/env bash
# The real program on an X server of its own (Xvfb) with a private PulseAudio
# null sink: the time from launch to its first window on screen (the median of
# several launches), then trainings started with Enter and run for 60 s each
# (three unless BENCH_TRAININGS says), with the program's CPU use over those
# 60 s, their median, and its peak resident memory.
#
#   bench/run_program.sh [path/to/vendaro] [seconds]
#
# Needs Xvfb, xdotool, xev (x11-utils) and pulseaudio. The null sink runs at a
# desktop's usual 44100 Hz stereo, so the server resamples the cues as it does
# there; BENCH_SINK="RATE CHANNELS" sets another format. Without a sound server
# the program plays no cues; BENCH_NO_SOUND=1 runs it that way on purpose.
# BENCH_PERF=FILE records a perf profile of the program over the training.
set -euo pipefail
# Seconds as bash gives them ($EPOCHREALTIME) with a decimal point.
export LC_NUMERIC=C
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "${1:-$here/../build/vendaro}")
seconds=${2:-60}
launches=${BENCH_LAUNCHES:-5}
trainings=${BENCH_TRAININGS:-3}
[ -x "$exe" ] || { echo "no program at $exe: build it first" >&2; exit 1; }
for tool in Xvfb xdotool xev xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
# shellcheck source=pulse_null.sh
. "$here/pulse_null.sh"
# shellcheck source=first_window.sh
. "$here/first_window.sh"

work=$(mktemp -d /tmp/vendaro-bench-XXXXXX)
pid=""
first_window_session "$work"

if [ "${BENCH_NO_SOUND:-0}" = 1 ]; then
  unset PULSE_SERVER
  export PULSE_SERVER="unix:$work/no-such-server"
  sound="no sound server"
else
  read -r sink_rate sink_channels <<<"${BENCH_SINK:-44100 2}"
  pulse_null_start "$work/pulse" "$sink_rate" "$sink_channels"
  sound="PulseAudio null sink at $sink_rate Hz, $sink_channels channels"
fi

mkdir -p "$work/app"
cp "$exe" "$work/app/vendaro"
cp -r "$(dirname "$exe")/sounds" "$(dirname "$exe")/help" "$(dirname "$exe")/vendaro-charts.so" "$work/app/" 2>/dev/null || true

load() { cut -d' ' -f1-3 /proc/loadavg; }
# Sets launch_ms and launch_cpu_ms; the program keeps running, its PID in $pid.
launch() { first_window_launch "$work/app" vendaro; }

quit_program() {
  kill -TERM "$pid"
  wait "$pid" || true
  pid=""
}

echo "== the program under Xvfb ($DISPLAY), $sound; load average $(load)"
times=()
cpus=()
for ((n = 0; n < launches; n++)); do
  rm -f "$work/app/Vendaro.log"
  launch
  times+=("$launch_ms")
  cpus+=("$launch_cpu_ms")
  sleep 1
  quit_program
done
median=$(first_window_median "${times[@]}")
echo "first window on screen: median $median ms over $launches launches (${times[*]} ms; CPU used by then ${cpus[*]} ms); load $(load)"

ticks() { awk '{ print $14 + $15 }' "/proc/${1:-$pid}/stat"; }
# Each thread's name, voluntary context switches (how often it sleeps and
# wakes) and CPU clock ticks.
switches() {
  local t
  for t in /proc/"$pid"/task/*; do
    printf '%s\t%s\t%s\n' "$(cat "$t/comm")" "$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status")" \
      "$(sed 's/.*) //' "$t/stat" | awk '{ print $12 + $13 }')"
  done
}
hz=$(getconf CLK_TCK)

# One training: the default parameters (ПДА 12 s, 12 minutes), Enter to
# start; its CPU use in % of one core is added to `shares`.
train_once() {
  rm -f "$work/app/pda.log"
  launch
  main=""
  for ((i = 0; i < 100; i++)); do
    main=$(xdotool search --onlyvisible --name '^Vendaro$' 2>/dev/null | head -n 1 || true)
    [ -z "$main" ] || break
    sleep 0.1
  done
  [ -n "$main" ] || { echo "the main window is not on screen" >&2; exit 1; }
  xdotool windowfocus --sync "$main"
  sleep 1
  xdotool key Return
  switches >"$work/switches.before"
  local before after server_before server_after t0 t1 hwm rss load_now
  before=$(ticks)
  server_before=$(ticks "$xvfb_pid")
  t0=$EPOCHREALTIME
  if [ -n "${BENCH_PERF:-}" ]; then
    perf record ${BENCH_PERF_CALLGRAPH:--g} -o "$BENCH_PERF" -p "$pid" -- sleep "$seconds" >/dev/null 2>&1
  else
    sleep "$seconds"
  fi
  after=$(ticks)
  server_after=$(ticks "$xvfb_pid")
  t1=$EPOCHREALTIME
  switches >"$work/switches.after"
  hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
  load_now=$(load)
  quit_program
  grep -q $'\xcd\xe0\xf7\xe0\xeb\xee' "$work/app/pda.log" 2>/dev/null ||
    { echo "the training did not start: no start block in the diary" >&2; exit 1; }
  shares+=("$(awk -v d="$((after - before))" -v hz="$hz" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.2f", 100 * d / hz / (t1 - t0) }')")
  awk -v d="$((after - before))" -v xd="$((server_after - server_before))" -v hz="$hz" -v t0="$t0" -v t1="$t1" -v hwm="$hwm" -v rss="$rss" -v load="$load_now" -v run="$1" 'BEGIN {
    wall = t1 - t0
    printf "training %d: CPU use through %.0f s: %.2f %% of one core (%.2f s of CPU); load %s\n", run, wall, 100 * d / hz / wall, d / hz, load
    printf "  the X server (Xvfb) meanwhile: %.2f %% of one core\n", 100 * xd / hz / wall
    printf "  peak resident memory (VmHWM): %.1f MB; resident at the end (VmRSS): %.1f MB\n", hwm / 1024, rss / 1024
  }'
  # Threads by name; a name that several threads share sums them.
  awk -F'\t' -v hz="$hz" -v wall="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" '
    NR == FNR { woke[$1] -= $2; cpu[$1] -= $3; next }
    { woke[$1] += $2; cpu[$1] += $3 }
    END {
      printf "  by thread (wake-ups a second, %% of one core):"
      for (n in woke) printf " %s %.0f, %.2f %%;", n, woke[n] / wall, 100 * cpu[n] / hz / wall
      printf "\n"
    }' "$work/switches.before" "$work/switches.after"
}

shares=()
for ((run = 1; run <= trainings; run++)); do train_once "$run"; done
median=$(first_window_median "${shares[@]}")
echo "CPU use of a running training: median $median % of one core over $trainings trainings of $seconds s (${shares[*]} %)"
