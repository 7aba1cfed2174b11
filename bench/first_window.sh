# An X server of its own (Xvfb) and the time from a program's launch to its
# first window mapped on it, for the benchmarks that start a real program.
# Source this file, then `xvfb_start WORK`, `first_window_launch FOLDER PROGRAM`
# as often as needed, and `xvfb_stop`. Needs Xvfb, xev and xdpyinfo (x11-utils).

xvfb_pid="" xev_pid="" xvfb_work=""

first_window_stop_pid() { [ -z "$1" ] || { kill "$1" 2>/dev/null && wait "$1" 2>/dev/null; } || true; }

# Starts Xvfb at 1920 × 1080 on a display nobody uses (or BENCH_DISPLAY), its
# log and the launches' files in WORK, and exports DISPLAY.
xvfb_start() {
  xvfb_work=$1
  local display=${BENCH_DISPLAY:-} n i
  for tool in Xvfb xev xdpyinfo; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; return 1; }
  done
  # Other programs may run their own X servers.
  if [ -z "$display" ]; then
    for n in $(seq 15 60); do
      [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
    done
  fi
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$xvfb_work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY=$display
  for ((i = 0; i < 100; i++)); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $display" >&2; cat "$xvfb_work/xvfb.log" >&2; return 1; }
}

xvfb_stop() {
  first_window_stop_pid "$xev_pid"
  xev_pid=""
  first_window_stop_pid "$xvfb_pid"
  xvfb_pid=""
}

# Seconds with microseconds, as bash keeps them ($EPOCHREALTIME, read with a
# decimal point under LC_NUMERIC=C), to milliseconds apart.
first_window_ms_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b - a) * 1000 }'; }

# Starts ./PROGRAM in FOLDER and sets launch_ms to the milliseconds until the
# first window of the display is mapped, launch_cpu_ms to the CPU time all the
# program's threads had used when the map was seen (from the scheduler's
# nanosecond counts); the program keeps running, its PID in $pid, its output in
# WORK/out.txt.
first_window_launch() {
  local folder=$1 program=$2
  local mapped="$xvfb_work/mapped" started="$xvfb_work/started" launched="$xvfb_work/pid"
  local fifo="$xvfb_work/xev.fifo" reader i
  rm -f "$mapped" "$started" "$launched" "$fifo"
  mkfifo "$fifo"
  # Every top-level window mapped on the display is a MapNotify on the root.
  stdbuf -oL xev -root -event substructure >"$fifo" &
  xev_pid=$!
  (while IFS= read -r line; do
    case $line in
      MapNotify*)
        at=$EPOCHREALTIME
        echo "$at $(cat /proc/"$(cat "$launched")"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.1f", ns / 1e6 }')" >"$mapped"
        break
        ;;
    esac
  done <"$fifo") &
  reader=$!
  sleep 1
  (cd "$folder" && echo "$BASHPID" >"$launched" && echo "$EPOCHREALTIME" >"$started" && exec "./$program" >"$xvfb_work/out.txt" 2>&1) &
  pid=$!
  for ((i = 0; i < 3000; i++)); do [ -s "$mapped" ] && break; sleep 0.005; done
  first_window_stop_pid "$xev_pid"
  xev_pid=""
  wait "$reader" 2>/dev/null || true
  [ -s "$mapped" ] || { echo "no window within 15 s" >&2; cat "$xvfb_work/out.txt" >&2; return 1; }
  local map_time
  read -r map_time launch_cpu_ms <"$mapped"
  launch_ms=$(first_window_ms_between "$(cat "$started")" "$map_time")
}

# The median of the numbers given.
first_window_median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Everything a run starts ends with it: the program still running ($pid), the
# sound server when pulse_null.sh started one, the X server, and WORK is removed.
first_window_cleanup() {
  first_window_stop_pid "${pid:-}"
  ! declare -F pulse_null_stop >/dev/null || pulse_null_stop
  xvfb_stop
  rm -rf "$xvfb_work"
}

# Starts the X server with its files in WORK, and the cleanup at the exit.
first_window_session() {
  trap first_window_cleanup EXIT
  xvfb_start "$1"
}
