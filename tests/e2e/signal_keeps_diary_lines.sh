#!/usr/bin/env bash
# A training whose diary's folder is taken away while it runs, then the
# program ended by SIGTERM after a pause ("sigterm") or by SIGHUP while the
# training runs ("sighup"), with nobody to ask where the diary's lines should
# go. The program ends by itself with status 0; the pause, if any, and the end
# block are in a file of their own in the user's data folder
# ($XDG_DATA_HOME/Vendaro), the bytes the diary would have got, named for the
# diary's folder and the time; the next start says where in a message box (its
# text is the core's to test), and the start after that says nothing. Needs an
# X display without a window manager, xdotool and Perl's X11::Protocol.
set -euo pipefail
. "$(dirname "$0")/training_lib.sh"
own_display "$@"
how=${2:-}
case "$how" in sigterm) signal=TERM ;; sighup) signal=HUP ;; *) echo "end how: sigterm or sighup, not '$how'"; exit 2 ;; esac
e2e_setup "$1"
home_in_work
own="$XDG_DATA_HOME/Vendaro"

# The program in a folder of its own, started through a link beside it: the
# diary lies in that folder, which is moved away during the training.
app="$work/app"
mkdir "$app"
mv "$work/vendaro" "$work/vendaro-charts.so" "$work/sounds" "$work/help" "$app/" 2>/dev/null || true
ln -s "$app/vendaro" "$work/vendaro"
diary="$app/pda.log"
log="$app/Vendaro.log"

shot() {
  [ -z "${VENDARO_SCREENSHOT_DIR:-}" ] && return 0
  mkdir -p "$VENDARO_SCREENSHOT_DIR"
  import -window root "$VENDARO_SCREENSHOT_DIR/signal_keeps_diary_lines_$1.png" 2>/dev/null || true
}

start_program
press_start
sleep_until 2000 "$started"
alive "running"
[ -f "$diary" ] && [ "$(wc -l <"$diary")" -eq 10 ] || die "the start block is not in the diary"
mv "$app" "$work/away"
if [ "$how" = sigterm ]; then
  xdotool key Return  # Pause, into a diary whose folder is gone
  sleep 0.5
  alive "paused with the diary's folder gone"
  kept_events=("Пауза")
else
  # Still running: the window learns only at the close that the diary is not
  # written, and its notice coming up must not keep it open.
  kept_events=()
fi
kill "-$signal" "$pid"
wait_exit 100
[ "$status" -eq 0 ] || die "exit status $status"
mv "$work/away" "$app"
[ "$(wc -l <"$diary")" -eq 10 ] || die "the diary changed after its folder went"

# One file, named for the diary's folder "app" and the time of the end.
mapfile -t saved < <(find "$own" -name 'app-pda-unwritten-*.log' 2>/dev/null)
[ "${#saved[@]}" -eq 1 ] || die "${#saved[@]} files of unwritten lines in $own: $(ls -A "$own" 2>&1 | tr '\n' ' ')"
kept=${saved[0]}
[[ "$(basename "$kept")" =~ ^app-pda-unwritten-20[0-9]{2}-[01][0-9]-[0-3][0-9]-[0-2][0-9]-[0-5][0-9]-[0-5][0-9]\.log$ ]] ||
  die "the file's name is $(basename "$kept")"
# "Окончание" is CE EA EE ED F7 E0 ED E8 E5, with CR LF.
grep -q $'^[0-9:]* \xce\xea\xee\xed\xf7\xe0\xed\xe8\xe5 ' "$kept" || die "no Windows-1251 end line in $kept"
diary="$kept"
mapfile -t lines < <(iconv -f WINDOWS-1251 -t UTF-8 "$kept")
[ "$(wc -l <"$kept")" -eq "${#lines[@]}" ] || die "the file's last line is not whole"
[ "${#lines[@]}" -eq $((${#kept_events[@]} + 3)) ] ||
  die "the file has ${#lines[@]} lines, not ${kept_events[*]} and the end block"
for i in "${!kept_events[@]}"; do event_line "$i" "${kept_events[i]}"; done
check_end_lines "${#kept_events[@]}" 1 3

# The next start says where the lines are, once the window is up.
start_program
box=$(wait_window 50 "Сообщение") || die "the next start said nothing of the unwritten lines"
shot notice
xdotool windowfocus --sync "$box"
xdotool key Return
wait_window_gone 50 "Сообщение" || die "Enter did not close the message"
close_program window

# And the start after it says nothing.
start_program
sleep 2
[ -z "$(xdotool search --onlyvisible --name '^Сообщение$' 2>/dev/null || true)" ] ||
  die "the third start told of the lines again"
close_program window
[ -f "$kept" ] || die "the file of unwritten lines is gone"
echo "the lines a $how left unwritten are in $(basename "$kept"); the next start said so, once"
