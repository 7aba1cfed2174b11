#!/usr/bin/env bash
# A training running for 3 s when the program is told to close: with "window"
# the main window gets WM_DELETE_WINDOW, as from its close box; with "sigterm"
# the process gets SIGTERM. Either way the program ends by itself with status
# 0, the diary gets the training's end lines and only then the program log its
# closing lines. Needs an X display without a window manager, xdotool and
# Perl's X11::Protocol.
set -euo pipefail
. "$(dirname "$0")/training_lib.sh"
own_display "$@"
how=${2:-}
case "$how" in window | sigterm) ;; *) echo "close how: window or sigterm, not '$how'"; exit 2 ;; esac
e2e_setup "$1"
start_program

press_start
sleep_until 3000 "$started"
alive "running"
[ -f "$diary" ] && [ "$(wc -l <"$diary")" -eq 10 ] || die "the start block is not in the diary"

close_program "$how"

check_training_closed_with_program
echo "diary and program log as expected"
