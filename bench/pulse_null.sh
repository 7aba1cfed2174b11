# A private PulseAudio server with one null sink, for the benchmarks that play
# cues. Source this file, then `pulse_null_start DIR [RATE CHANNELS]` and
# `pulse_null_stop`; `pulse_null_restart DIR`, from any shell, stops the
# server started in DIR and starts it again, as a desktop's may be.
#
# The sink has the cues' own format (16-bit mono, 22050 Hz) unless RATE and
# CHANNELS say otherwise (a desktop's is 44100 Hz stereo, where the server
# resamples every cue). In the cues' format the monitor carries the program's
# samples bit for bit. Rewinds are off: a sink that
# rewinds re-mixes audio its monitor has already passed on, and the monitor
# would leave the re-mixed audio out. The server listens on a socket of its
# own and is reached through PULSE_SERVER, so it never meets a desktop's.

pulse_null_pid=""
pulse_null_dir=""

# Starts the server with its files in DIR and exports PULSE_SERVER; fails when
# it does not answer within 5 s.
pulse_null_start() {
  local dir=$1 rate=${2:-22050} channels=${3:-1} i
  command -v pulseaudio >/dev/null || { echo "pulseaudio is not installed (apt-get install pulseaudio)" >&2; return 1; }
  mkdir -p "$dir/run" "$dir/state"
  cat >"$dir/null.pa" <<EOF
load-module module-native-protocol-unix socket=$dir/native auth-anonymous=1
load-module module-null-sink sink_name=bench rate=$rate channels=$channels format=s16le norewinds=1
set-default-sink bench
EOF
  HOME="$dir" PULSE_RUNTIME_PATH="$dir/run" PULSE_STATE_PATH="$dir/state" \
    pulseaudio -n -F "$dir/null.pa" --daemonize=no --use-pid-file=no --system=no --exit-idle-time=-1 \
    --disallow-exit --disallow-module-loading --realtime=no --high-priority=no --log-target=file:"$dir/server.log" \
    </dev/null >/dev/null 2>&1 &
  pulse_null_pid=$!
  pulse_null_dir=$dir
  echo "$pulse_null_pid" >"$dir/pid"
  export PULSE_SERVER="unix:$dir/native"
  for ((i = 0; i < 50; i++)); do
    pactl info >/dev/null 2>&1 && return 0
    kill -0 "$pulse_null_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the private PulseAudio server did not start; its log:" >&2
  cat "$dir/server.log" >&2 || true
  return 1
}

pulse_null_stop() {
  # A restart from another shell leaves its server's pid in the folder.
  if [ -n "$pulse_null_dir" ] && [ -f "$pulse_null_dir/pid" ]; then
    local pid
    pid=$(cat "$pulse_null_dir/pid")
    [ "$pid" = "$pulse_null_pid" ] || kill "$pid" 2>/dev/null || true
  fi
  [ -z "$pulse_null_pid" ] || { kill "$pulse_null_pid" 2>/dev/null; wait "$pulse_null_pid" 2>/dev/null; } || true
  pulse_null_pid=""
}

pulse_null_restart() {
  local dir=$1 pid i
  pid=$(cat "$dir/pid")
  kill "$pid" 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  pulse_null_start "$dir"
}
