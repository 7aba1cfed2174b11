#!/usr/bin/env bash
# A training running for 3 s when the program is told to close: with "window"
# the main window gets WM_DELETE_WINDOW, as from its close box; with "sigterm"
# the process gets SIGTERM. Either way the program ends by itself with status
# 0, the diary gets the training's end lines and only then the program log its
# closing lines. Needs an X display without a window manager, xdotool and
# Perl's X11::Protocol.
set -euo pipefail
. "$(dirname "$0")/training_lib.sh"
how=${2:-}
case "$how" in window | sigterm) ;; *) echo "close how: window or sigterm, not '$how'"; exit 2 ;; esac
e2e_setup "$1"
start_program

press_start
sleep_until 3000 "$started"
alive "running"
[ -f "$diary" ] && [ "$(wc -l <"$diary")" -eq 10 ] || die "the start block is not in the diary"

close_program "$how"

read_diary 13
check_start_block "$day_before" "$day_after"
check_end_lines 10 2 3
check_program_log
[ "$(span "$end_s" "$close_s")" -le 1 ] || die "the diary's end and the program log's close are not stamped together"
# The diary was last written no later than the program log.
[ "$(stat -c %.9Y "$diary" | tr -d .)" -le "$(stat -c %.9Y "$log" | tr -d .)" ] ||
  die "the diary was written after the program log's closing lines"
echo "diary and program log as expected"
