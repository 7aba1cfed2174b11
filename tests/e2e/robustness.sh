#!/usr/bin/env bash
# The real program where its setting is not what it expects, started with a
# folder of its own and driven under X; $2 names the case:
#   read-only  the program's folder cannot be written (an installed program):
#              the program log and diary go to $XDG_DATA_HOME/Vendaro
#   no-sounds  no sounds folder: the training runs silently
#   bad-sounds cue files that are not WAV files
#   no-bus     no session bus to reach: the window still comes up, promptly
#   sighup     the training is ended by SIGHUP, as when its session ends
#   no-help    no help folder: F1 says "Справка не найдена" in a message box
#   failing-opener  the desktop's opener on the PATH fails (status 3, as
#              xdg-open's when no program handles HTML): F1 still shows the
#              help page, in the program's own window
#   cut-charts the chart module cut short at 8192 bytes, as an interrupted
#              copy leaves it: the program lives, and Ctrl+I opens the diary
#              window, its charts told in words
# Each training case runs the design's training for 3 s and ends it with a
# signal; the program must end by itself with status 0, the diary hold the
# start block and the end lines, and only then the program log its closing
# lines. Needs an X display without a window manager, xdotool and Perl's
# X11::Protocol; "read-only" as root also a mount namespace of its own.
set -euo pipefail
case_name=$2
case "$case_name" in read-only | no-sounds | bad-sounds | no-bus | sighup | no-help | failing-opener | cut-charts) ;;
*) echo "unknown case '$case_name'"; exit 2 ;; esac

# The administrator writes through any file mode: the folder is made
# read-only by a read-only bind mount, in a mount namespace that ends with
# this script.
. "$(dirname "$0")/training_lib.sh"
own_display "$@"
if [ "$case_name" = read-only ] && [ "$(id -u)" -eq 0 ]; then in_own_mount_namespace "$@"; fi
e2e_setup "$1"
home_in_work

# The files beside the executable, to be compared after the run.
listing() { (cd "$1" && find . -printf '%p %s\n' | sort); }

signal=TERM
case "$case_name" in
read-only)
  # The program in a folder of its own, started through a link beside it:
  # its folder is the one its executable really lies in.
  app="$work/app"
  mkdir "$app"
  mv "$work/vendaro" "$work/vendaro-charts.so" "$work/sounds" "$work/help" "$app/"
  ln -s "$app/vendaro" "$work/vendaro"
  ro_cleanup() {
    umount "$app" 2>/dev/null || chmod -R u+w "$app" 2>/dev/null || true
    e2e_cleanup
  }
  trap ro_cleanup EXIT
  if [ "$(id -u)" -eq 0 ]; then
    { mount --bind "$app" "$app" && mount -o remount,ro,bind "$app" "$app"; } 2>/dev/null ||
      { echo "a read-only bind mount is not allowed here"; exit $skip; }
  else
    chmod -R a-w "$app"
  fi
  ! touch "$app/probe" 2>/dev/null || die "the program's folder is still writable"
  before=$(listing "$app")
  diary="$XDG_DATA_HOME/Vendaro/pda.log"
  log="$XDG_DATA_HOME/Vendaro/Vendaro.log"
  ;;
no-sounds | no-help) rm -r "${work:?}/${case_name#no-}" ;;
bad-sounds)
  # Text where a cue should be, and a RIFF header with nothing after it.
  echo "not a sound" >"$work/sounds/inh.wav"
  printf 'RIFF\x24\x00\x00\x00WAVEfmt ' >"$work/sounds/exh.wav"
  ;;
cut-charts)
  head -c 8192 "$work/vendaro-charts.so" >"$work/cut.so"
  mv "$work/cut.so" "$work/vendaro-charts.so"
  ;;
no-bus) export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" ;;
sighup) signal=HUP ;;
failing-opener)
  # Every opener a desktop might be asked through fails, and says when it was asked.
  mkdir "$work/bin"
  for opener in xdg-open gio kde-open kde-open5 gnome-open exo-open; do
    printf '#!/bin/sh\necho "$0 $*" >>"%s/opened.txt"\nexit 3\n' "$work" >"$work/bin/$opener"
    chmod +x "$work/bin/$opener"
  done
  export PATH="$work/bin:$PATH"
  ;;
esac

opened=$(now_ms)
start_program
# A call on the session bus that waited for its answer would hold the window
# back by seconds (D-Bus waits 25 s by default); a start takes well under one.
[ "$case_name" != no-bus ] || [ $(($(now_ms) - opened)) -lt 10000 ] ||
  die "the window came up $(($(now_ms) - opened)) ms after the start"

if [ "$case_name" = no-help ]; then
  xdotool key F1
  box=$(wait_window 50 "Сообщение") || die "F1 without help said nothing"
  alive "after F1"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_window_gone 50 "Сообщение" || die "Enter did not close the message"
  kill -TERM "$pid"
  wait_exit 100
  [ "$status" -eq 0 ] || die "exit status $status"
  [ ! -e "$diary" ] || die "a diary without a training"
  check_program_log
  echo "F1 without help said so in a message box"
  exit 0
fi

if [ "$case_name" = cut-charts ]; then
  # The diary window, charts and all, is built once the first frame is out.
  sleep 1
  alive "after the first frame, with the chart module cut short"
  # A short training, so that the diary has something to show.
  press_start
  sleep_until 2200 "$started"
  click_stop
  sleep 0.5
  alive "after the training"
  xdotool key ctrl+i
  diaryWin=$(wait_window 50 "Дневник тренировок") || die "Ctrl+I opened no diary window"
  # The progress tab, at the top left, where the charts are.
  xdotool mousemove --window "$diaryWin" 120 24 click 1
  sleep 0.5
  alive "with the diary's charts shown"
  kill -TERM "$pid"
  wait_exit 100
  [ "$status" -eq 0 ] || die "exit status $status"
  check_program_log
  echo "the program lived with its chart module cut short, and showed the diary"
  exit 0
fi

if [ "$case_name" = failing-opener ]; then
  xdotool key F1
  page=$(wait_window 50 "Vendaro — помощь") || die "F1 showed no help page"
  alive "after F1"
  [ ! -e "$work/opened.txt" ] || die "the help page went to the desktop's opener: $(cat "$work/opened.txt")"
  kill -TERM "$pid"
  wait_exit 100
  [ "$status" -eq 0 ] || die "exit status $status"
  check_program_log
  echo "F1 showed the help page in the program's own window"
  exit 0
fi

day_before=$(date +%d.%m.%Y)
xdotool key Return
started=$(now_ms)
day_after=$(date +%d.%m.%Y)
sleep_until 3000 "$started"
alive "running"
[ -f "$diary" ] && [ "$(wc -l <"$diary")" -eq 10 ] || die "the start block is not in the diary"

kill -"$signal" "$pid"
wait_exit 100
[ "$status" -eq 0 ] || die "exit status $status"

check_training_closed_with_program

if [ "$case_name" = read-only ]; then
  [ "$(listing "$app")" = "$before" ] || die "the program's folder changed"
  [ ! -e "$HOME/.local/share/Vendaro" ] || die "the data went to ~/.local/share, not to \$XDG_DATA_HOME"
else
  [ ! -e "$XDG_DATA_HOME" ] || die "a writable program folder, yet a data folder was made"
fi
echo "diary and program log as expected"
