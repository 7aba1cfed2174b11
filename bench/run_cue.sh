#!/usr/bin/env bash
# Cue onset at the sound server: bench_cue on a private PulseAudio null sink.
#
#   bench/run_cue.sh [build folder] [seconds of training]
#
# Needs pulseaudio; bench_cue is built when libpulse-dev is installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
seconds=${2:-90}
[ -x "$build/bench/bench_cue" ] || { echo "no $build/bench/bench_cue: install libpulse-dev and build" >&2; exit 1; }
# shellcheck source=pulse_null.sh
. "$here/pulse_null.sh"
work=$(mktemp -d /tmp/vendaro-cue-XXXXXX)
trap 'pulse_null_stop; rm -rf "$work"' EXIT
pulse_null_start "$work/pulse"
echo "== cue onset on a PulseAudio null sink; load average $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_cue" "$seconds"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
