#!/usr/bin/env bash
# The cue player's tests on a private PulseAudio server with a null sink in
# the cues' own format, which the tests record from its monitor.
#
#   tests/display/cue_player.sh path/to/test_cue_player_qt [its options]
#
# Exits 77 (skipped) when pulseaudio is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
test_exe=$1
command -v pulseaudio >/dev/null && command -v pactl >/dev/null ||
  { echo "pulseaudio is not installed: skipped"; exit 77; }
# shellcheck source=../../bench/pulse_null.sh
. "$here/../../bench/pulse_null.sh"
work=$(mktemp -d /tmp/vendaro-cue-test-XXXXXX)
trap 'pulse_null_stop; rm -rf "$work"' EXIT
pulse_null_start "$work/pulse"
# The restart stands for a desktop's sound server restarted mid-training.
VENDARO_TEST_PULSE_SERVER=$PULSE_SERVER \
  VENDARO_TEST_PULSE_RESTART="bash -c '. \"$here/../../bench/pulse_null.sh\" && pulse_null_restart \"$work/pulse\"'" \
  "$test_exe" "${@:2}"
