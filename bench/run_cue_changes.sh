#!/usr/bin/env bash
# Changes made shortly before a boundary, heard at a private PulseAudio null
# sink: bench_cue changes, with an optional part of a case's name.
#
#   bench/run_cue_changes.sh [build folder] [part of a case's name]
#
# Needs pulseaudio. All eight kinds at three leads take about 16 minutes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
[ -x "$build/bench/bench_cue" ] || { echo "no $build/bench/bench_cue: build it first" >&2; exit 1; }
# shellcheck source=pulse_null.sh
. "$here/pulse_null.sh"
work=$(mktemp -d /tmp/vendaro-changes-XXXXXX)
trap 'pulse_null_stop; rm -rf "$work"' EXIT
pulse_null_start "$work/pulse"
echo "== changes just before a boundary; load average $(cut -d' ' -f1-3 /proc/loadavg)"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_cue" changes "${2:-}"
