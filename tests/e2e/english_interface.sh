#!/usr/bin/env bash
# The real program under LANG=en_US.UTF-8 on a display with openbox: its menus
# and its controls as a screen reader reads them (AT-SPI) in English, the
# options dialog, Qt's own file dialog and the help page in English. Then the
# same one-minute training (ПДА 12 → 7 s, 12 → 1 min, Enter) under
# LANG=en_US.UTF-8 and, beside it, under LANG=ru_RU.UTF-8: each ends with its
# message in its language, and the two diaries and program logs are the same
# bytes but for the clock's stamps; the English run's diary is the Russian
# Windows-1251 text line by line. Needs at-spi2-core, python3-pyatspi,
# xdotool, openbox and Perl's X11::Protocol.
set -euo pipefail
# shellcheck source=training_lib.sh
. "$(dirname "$0")/training_lib.sh"
own_display_with_window_manager "$@"
. "$(dirname "$0")/accessibility_bus.sh"
need_accessibility_reader
unset LANGUAGE LC_ALL LC_MESSAGES
e2e_setup "$1"
[ -f "$work/translations/vendaro_en.qm" ] || die "no translations beside the program"
# The Russian run's own folder, laid out before either program writes there.
ru="$work/ru"
mkdir "$ru"
cp -r "$work/vendaro" "$work/sounds" "$work/help" "$work/translations" "$ru/"
cp "$work/vendaro-charts.so" "$ru/" 2>/dev/null || true
own_accessibility_bus
ru_pid=""
trap '[ -z "$ru_pid" ] || kill -KILL "$ru_pid" 2>/dev/null || true; let_display_go; end_accessibility_bus; e2e_cleanup' EXIT

# Where a language's locale is not installed, the C library falls back to the
# C locale, the X encoding of a window's name (WM_NAME, which xdotool reads)
# then holds no letter outside ASCII: windows are found by their UTF-8 name
# (_NET_WM_NAME) here. Waits up to $1 tenths of a second; prints the id.
wait_titled() {
  local i id
  for ((i = 0; i < $1; i++)); do
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
      [ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null)" != "_NET_WM_NAME(UTF8_STRING) = \"$2\"" ] || {
        echo "$id"
        return 0
      }
    done
    sleep 0.1
  done
  return 1
}
# Waits up to $1 tenths of a second until no window so named is mapped.
wait_titled_gone() {
  local i
  for ((i = 0; i < $1; i++)); do
    wait_titled 1 "$2" >/dev/null || return 0
  done
  return 1
}
# The language for the programs alone: the tools here may know only the C locale.
LANG=en_US.UTF-8 start_program
let_display_go
menus=$(reader menus Vendaro | paste -sd '|')
[ "$menus" = "File|View|Users|Plan|Options…|Help" ] || die "the menu bar reads '$menus'"
said=$(reader name Vendaro "Inhale, s")
[ "$said" = "2.0 s" ] || die "the inhale slider says '$said'"
reader spinners Vendaro "Breath cycle, s — arrows=12 s" "Session length, min — arrows=12 min" ||
  die "the spinners are not named and told in English"
# The program's dialog, Qt's own file dialog, the help page.
for window in "ctrl+o=Options" "ctrl+p=Training Plan" "ctrl+l=Open" "F1=Vendaro Help"; do
  xdotool windowfocus --sync "$main"
  xdotool key "${window%%=*}"
  id=$(wait_titled 50 "${window#*=}") || die "${window%%=*} opened no window '${window#*=}'"
  close_window "$id"
  wait_titled_gone 30 "${window#*=}" || die "'${window#*=}' did not close"
done
echo "menus, names, dialogs and help in English"

# The training, in English, then the same in Russian beside it.
xdotool windowfocus --sync "$main"
xdotool key --delay 150 KP_Subtract KP_Subtract KP_Subtract KP_Subtract KP_Subtract
xdotool key --delay 150 Next Next Next Next Next Next Next Next Next Next Next
sleep 0.3
press_start
LANG=ru_RU.UTF-8 "$ru/vendaro" >"$ru/out.txt" 2>&1 &
ru_pid=$!
ru_main=""
for ((i = 0; i < 150; i++)); do
  # The main window that is not the English one.
  ru_main=$(xdotool search --onlyvisible --name '^Vendaro$' 2>/dev/null | grep -vx "$main" | head -n 1 || true)
  [ -z "$ru_main" ] || break
  sleep 0.1
done
[ -n "$ru_main" ] || die "the Russian run's window did not appear"
# The window manager does not give a second window the focus by itself.
xdotool windowactivate "$ru_main" 2>/dev/null || true
xdotool windowfocus --sync "$ru_main"
sleep 0.5
xdotool key --delay 150 KP_Subtract KP_Subtract KP_Subtract KP_Subtract KP_Subtract
xdotool key --delay 150 Next Next Next Next Next Next Next Next Next Next Next
sleep 0.3
xdotool key Return

# Each run's end message in its language, then each program closed.
for box in Message Сообщение; do
  id=$(wait_titled 900 "$box") || die "no end message '$box'"
  xdotool windowactivate "$id" 2>/dev/null || true
  xdotool windowfocus --sync "$id"
  xdotool key Return
  wait_titled_gone 50 "$box" || die "Enter did not close '$box'"
done
close_program sigterm
kill -TERM "$ru_pid"
ru_status=0
wait "$ru_pid" || ru_status=$?
ru_pid=""
[ "$ru_status" -eq 0 ] || die "the Russian run ended with status $ru_status"

# Windows-1251 bytes with the clock's stamps and the date masked, nothing else.
masked() {
  LC_ALL=C sed -E 's/^[0-9]{2}:[0-9]{2}:[0-9]{2} /hh:mm:ss /; s/^(\*{20} )[0-9]{2}\.[0-9]{2}\.[0-9]{4}( \*{20})/\1dd.mm.yyyy\2/' "$1"
}
for journal in pda.log Vendaro.log; do
  [ -f "$ru/$journal" ] || die "the Russian run wrote no $journal"
  cmp <(masked "$work/$journal") <(masked "$ru/$journal") || {
    diff <(masked "$work/$journal" | iconv -f WINDOWS-1251 -t UTF-8) <(masked "$ru/$journal" | iconv -f WINDOWS-1251 -t UTF-8) || true
    die "the English run's $journal differs from the Russian run's"
  }
done
read_diary 13
check_start_block "$day_before" "$day_after" 7 1
check_end_lines 10 63 63
check_program_log
echo "the diary and the program log are the same bytes under English and Russian"
