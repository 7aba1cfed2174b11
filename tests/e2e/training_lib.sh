# shellcheck shell=bash
# shellcheck disable=SC2034  # the functions leave their results in variables the caller reads
# Shared by the end-to-end scripts that drive a training of the real program
# under X: a copy of the program in a folder of its own, its windows found and
# driven with xdotool, the X requests xdotool lacks (closing a window as its
# close box would, reading pixels) made with Perl's X11::Protocol, and the
# diary and program log read back line by line. Sourced, not run; the caller
# has `set -euo pipefail`, calls `own_display "$@"` (display_lib.sh) at its
# top and passes the program's path to e2e_setup. Needs an X display without
# a window manager, unless it asks for one.

skip=77
cr=$'\r'
stamp='([0-9][0-9]):([0-9][0-9]):([0-9][0-9])'
rule52="****************************************************"
menu_bar=""
# shellcheck source=display_lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/display_lib.sh"

# The display and xdotool checked. A script on the display ctest runs under
# would take keys meant for another test's window when tests run side by side.
e2e_check_display() {
  on_own_display || {
    echo "this script runs on a display it shares: call own_display \"\$@\" at its top (tests/e2e/display_lib.sh)"
    exit 1
  }
  command -v xdotool >/dev/null || { echo "xdotool is not installed"; exit $skip; }
}

# Copies the program with its sounds, help and translations into a temporary folder.
e2e_setup() {
  local exe=$1
  e2e_check_display
  perl -MX11::Protocol -e 1 2>/dev/null || { echo "Perl's X11::Protocol is not installed"; exit $skip; }
  work=$(mktemp -d)
  pid=""
  trap e2e_cleanup EXIT
  cp "$exe" "$work/vendaro"
  cp -r "$(dirname "$exe")/sounds" "$(dirname "$exe")/help" "$(dirname "$exe")/translations" \
    "$(dirname "$exe")/vendaro-charts.so" "$work/" 2>/dev/null || true
  diary="$work/pda.log"
  log="$work/Vendaro.log"
}
# Runs the calling script again, with its arguments, in a mount namespace of
# its own (as root), so that what it mounts goes with it; skips it where there
# is none.
in_own_mount_namespace() {
  [ -z "${VENDARO_E2E_OWN_MOUNTS:-}" ] || return 0
  unshare --mount --propagation private true 2>/dev/null || { echo "no mount namespace here"; exit $skip; }
  VENDARO_E2E_OWN_MOUNTS=1 exec unshare --mount --propagation private -- "$0" "$@"
}
# faketime's library, to preload by hand (faketime's wrapper waits for every
# program its program starts); skips the script without it. Sets faketime_lib.
need_faketime_library() {
  faketime_lib=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1 || true)
  [ -n "$faketime_lib" ] || { echo "faketime is not installed"; exit $skip; }
  # Preloaded before a sanitized program's own runtime, which then need not come first.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
}
# A data folder, where the program needs one, lies in the test's folder, not in a real home.
home_in_work() {
  export HOME="$work/home" XDG_DATA_HOME="$work/data"
  mkdir -p "$HOME"
}
# For scripts that lay out the program's folder themselves: the display and
# xdotool checked, and an empty $work (its real path: the program writes its
# own folder into the program log) removed at the end.
e2e_work() {
  e2e_check_display
  work=$(cd "$(mktemp -d)" && pwd -P)
  pid=""
  trap e2e_cleanup EXIT
}
e2e_cleanup() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$work"
}

show_journal() {
  echo "--- $1:"
  if [ -f "$2" ]; then iconv -f WINDOWS-1251 -t UTF-8 "$2" | cat -A; else echo "(none)"; fi
}
die() {
  echo "$1"
  echo "--- program output:"
  cat "$work/out.txt"
  show_journal diary "$diary"
  show_journal "program log" "$log"
  exit 1
}

now_ms() { date +%s%3N; }
# Sleeps until $1 ms after the moment $2 (from now_ms).
sleep_until() {
  local left=$(($2 + $1 - $(now_ms)))
  [ "$left" -le 0 ] || sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"
}
seconds_of_day() { echo $((10#$1 * 3600 + 10#$2 * 60 + 10#$3)); }
# Seconds from the time of day $1 to $2, across midnight.
span() { echo $((($2 - $1 + 86400) % 86400)); }

# Waits up to $1 tenths of a second for a mapped window titled exactly $2; prints its id.
wait_window() {
  local tries=$1 name=$2 id i
  for ((i = 0; i < tries; i++)); do
    id=$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -n 1 || true)
    [ -z "$id" ] || { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# Waits up to $1 tenths of a second until no window titled exactly $2 is mapped.
wait_window_gone() {
  local i
  for ((i = 0; i < $1; i++)); do
    [ -n "$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null || true)" ] || return 0
    sleep 0.1
  done
  return 1
}

# Starts the program and waits for its main window, which it focuses: without
# a window manager a window is active only once it has the input focus, and
# keys then go to it through XTEST. The menu bar's height is the window's
# height less the client area's, which opens at 592 pixels (the design's 646
# less the 54 of a frame with its caption).
start_program() {
  "$work/vendaro" >"$work/out.txt" 2>&1 &
  pid=$!
  main=$(wait_window 150 Vendaro) || die "the main window did not appear"
  xdotool windowfocus --sync "$main"
  local height
  height=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
  menu_bar=$((height - 592))
  [ "$menu_bar" -gt 10 ] && [ "$menu_bar" -lt 60 ] || die "the main window is $height pixels high"
  sleep 0.5
}

# A left click at a point of the main window's client area (below the menu bar).
click_client() {
  xdotool mousemove --window "$main" "$1" $(($2 + menu_bar)) click 1
}
# The Stop button: the buttons panel lies at (5, 197), the button at (252, 8) in it, 112 × 33.
click_stop() { click_client $((5 + 252 + 56)) $((197 + 8 + 16)); }

# Sends WM_DELETE_WINDOW to window $1, as a window manager does for a click on
# the close box or Alt+F4; xdotool of this release has no command for it.
close_window() {
  perl -MX11::Protocol -e '
    my $x = X11::Protocol->new();
    my $w = $ARGV[0] + 0;
    my $event = $x->pack_event(name => "ClientMessage", window => $w, type => $x->atom("WM_PROTOCOLS"),
                               format => 32, data => pack("L5", $x->atom("WM_DELETE_WINDOW"), 0, 0, 0, 0));
    $x->SendEvent($w, 0, 0, $event);
    $x->GetInputFocus();  # a round trip: the event has reached the server
  ' "$1"
}

# Counts the pure red pixels (red above 200, green and blue below 60) in the
# rectangle x y width height of the main window's client area.
count_red() {
  perl -MX11::Protocol -e '
    my $x = X11::Protocol->new();
    my ($w, $left, $top, $width, $height) = map { $_ + 0 } @ARGV;
    my ($depth, $visual, $data) = $x->GetImage($w, $left, $top, $width, $height, 0xffffffff, "ZPixmap");
    # 32 bits a pixel, least significant byte first: blue, green, red, pad.
    $x->{pixmap_formats}{$depth}{bits_per_pixel} == 32 && $x->interp("Significance", $x->{image_byte_order}) eq "LeastSignificant"
      or die "pixels of depth $depth are not read here\n";
    my $red = 0;
    for my $i (0 .. $width * $height - 1) {
      my ($b, $g, $r) = unpack("C3", substr($data, 4 * $i, 3));
      $red++ if $r > 200 && $g < 60 && $b < 60;
    }
    print "$red\n";
  ' "$main" "$1" $(($2 + menu_bar)) "$3" "$4"
}
# The time panel: at (5, 246), 372 × 38.
count_red_in_time_panel() { count_red 5 246 372 38; }

# Waits up to $1 tenths of a second for the program to end by itself; sets status.
wait_exit() {
  local i
  for ((i = 0; i < $1; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      status=0
      wait "$pid" || status=$?
      pid=""
      return 0
    fi
    sleep 0.1
  done
  die "the program did not end within $(($1 / 10)) s"
}
# Ends the program with SIGTERM ("sigterm") or as from its close box
# ("window"), and checks it ends by itself with status 0.
close_program() {
  if [ "$1" = window ]; then close_window "$main"; else kill -TERM "$pid"; fi
  wait_exit 100
  [ "$status" -eq 0 ] || die "exit status $status"
}

# Enter on the main window, which has the focus on Start; sets started (ms)
# and the dates before and after.
press_start() {
  day_before=$(date +%d.%m.%Y)
  xdotool key Return
  started=$(now_ms)
  day_after=$(date +%d.%m.%Y)
}

# Fails unless the program is still running.
alive() {
  kill -0 "$pid" 2>/dev/null && return 0
  status=0
  wait "$pid" || status=$?
  pid=""
  die "the program ended on its own with status $status: $1"
}

# Reads the diary into `lines` after checking it is Windows-1251 with CR LF.
read_diary() {
  [ -f "$diary" ] || die "no pda.log beside the executable"
  # "Начало" is CD E0 F7 E0 EB EE, "тренировки" F2 F0 E5 ED E8 F0 EE E2 EA E8.
  grep -q $'\xcd\xe0\xf7\xe0\xeb\xee \xf2\xf0\xe5\xed\xe8\xf0\xee\xe2\xea\xe8\r$' "$diary" ||
    die "the diary is not Windows-1251 with CR LF"
  mapfile -t lines < <(iconv -f WINDOWS-1251 -t UTF-8 "$diary")
  [ "$(wc -l <"$diary")" -eq "${#lines[@]}" ] || die "the diary's last line is not whole"
  [ "${#lines[@]}" -eq "$1" ] || die "the diary has ${#lines[@]} lines, not $1"
}

# Checks diary line $1 (from 0) is the event text $2 after a time stamp; sets at_s.
event_line() {
  [[ "${lines[$1]}" =~ ^$stamp" $2"$cr$ ]] || die "diary line $(($1 + 1)): want 'hh:mm:ss $2'"
  at_s=$(seconds_of_day "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}")
}

# Checks the start block of a training at the diary's head; $1 and $2 are the
# dates before and after Start, $3 the ПДА in seconds and $4 the training's
# minutes (the design's 12 and 12 unless given). Sets start_s.
check_start_block() {
  local banner1="******************** $1 ********************$cr"
  local banner2="******************** $2 ********************$cr"
  [ "${lines[0]}" = "$banner1" ] || [ "${lines[0]}" = "$banner2" ] || die "diary line 1: date banner"
  event_line 1 "Начало тренировки"
  start_s=$at_s
  local details=(
    "         Заданы параметры:"
    "         ПДА = ${3:-12} с"
    "         Вдох = 2.0 с"
    "         Поджатие живота = 2.0 с"
    "         Авто увеличение ПДА выкл."
    "         Авто пауза выкл."
    "         Интервальная тренировка: Выкл"
    "         Время тренировки = ${4:-12} мин"
  )
  local i
  for i in "${!details[@]}"; do
    [ "${lines[i + 2]}" = "${details[i]}$cr" ] || die "diary line $((i + 3)): want '${details[i]}'"
  done
}

# Checks the three end lines from diary line $1: the end, an actual training
# time of $2 to $3 whole seconds, the closing rule. Sets end_s.
check_end_lines() {
  event_line "$1" "Окончание тренировки"
  end_s=$at_s
  local prefix="         Фактическое время тренировки 00:"
  [[ "${lines[$1 + 1]}" =~ ^"$prefix"([0-5][0-9]):([0-5][0-9])$cr$ ]] || die "diary line $(($1 + 2)): actual time"
  local actual=$((10#${BASH_REMATCH[1]} * 60 + 10#${BASH_REMATCH[2]}))
  [ "$actual" -ge "$2" ] && [ "$actual" -le "$3" ] || die "the actual time is $actual s, not $2 to $3 s"
  [ "${lines[$1 + 2]}" = "$rule52$cr" ] || die "diary line $(($1 + 3)): closing rule"
}

# Checks the program log holds the start and the close of one run; sets close_s.
check_program_log() {
  [ -f "$log" ] || die "no Vendaro.log beside the executable"
  local loglines
  mapfile -t loglines < <(iconv -f WINDOWS-1251 -t UTF-8 "$log")
  [ "${#loglines[@]}" -eq 4 ] &&
    [[ "${loglines[0]}" =~ ^"******************** "[0-9][0-9]\.[0-9][0-9]\.[0-9]{4}" ********************"$cr$ ]] &&
    [[ "${loglines[1]}" =~ ^$stamp" Загрузка программы"$cr$ ]] &&
    [[ "${loglines[2]}" =~ ^$stamp" Закрытие программы"$cr$ ]] &&
    [ "${loglines[3]}" = "$rule52$cr" ] || die "unexpected program log"
  [[ "${loglines[2]}" =~ ^$stamp ]]
  close_s=$(seconds_of_day "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}")
}

# Checks a training of the design's parameters, 2 to 3 s long, ended by the
# program's close: the start block, the end lines, then the program log, whose
# close is stamped with the diary's end and written no earlier than it.
check_training_closed_with_program() {
  read_diary 13
  check_start_block "$day_before" "$day_after"
  check_end_lines 10 2 3
  check_program_log
  [ "$(span "$end_s" "$close_s")" -le 1 ] || die "the diary's end and the program log's close are not stamped together"
  # The diary was last written no later than the program log.
  [ "$(stat -c %.9Y "$diary" | tr -d .)" -le "$(stat -c %.9Y "$log" | tr -d .)" ] ||
    die "the diary was written after the program log's closing lines"
}
