#!/usr/bin/env bash
# Settings files and users in the real program, from the keyboard under X.
# 1. Save As (Ctrl+A) writes the defaults, byte for byte, to a name typed
#    without its extension into the save dialog; the caption names the file,
#    and since Save As establishes no file, a change adds no "*" and Save
#    (Ctrl+S) asks for a name again.
# 2. A user created with Ctrl+N from "Иван Петров!" gets the folder and file
#    "Иван Петров/Иван Петров.pda" with the defaults; ПДА 12 → 15 with the
#    keypad plus and Ctrl+S write it there. Started again, the program offers
#    the user; Enter chooses it, which loads ПДА 15, names the file in the
#    caption and sends the diary of a training to the user's folder.
# Needs an X display without a window manager and xdotool.
set -euo pipefail
exe="$1"
# The shared window, exit and diary helpers; none of those used here needs
# more than xdotool.
# shellcheck source=training_lib.sh
source "$(dirname "$0")/training_lib.sh"
own_display "$@"
e2e_work
user="Иван Петров"
userDir="$work/app/$user"
userFile="$userDir/$user.pda"
# What die shows: the user's diary and the program log.
diary="$userDir/pda.log"
log="$work/app/Vendaro.log"

shot() {
  [ -z "${VENDARO_SCREENSHOT_DIR:-}" ] && return 0
  mkdir -p "$VENDARO_SCREENSHOT_DIR"
  import -window root "$VENDARO_SCREENSHOT_DIR/users_and_settings_$1.png" || true
}

# Waits up to $1 tenths of a second for window $2 to be titled $3.
wait_caption() {
  local tries=$1 id=$2 want=$3 i
  for ((i = 0; i < tries; i++)); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null || true)" = "$want" ] && return 0
    sleep 0.1
  done
  return 1
}
caption_is() {
  wait_caption 30 "$1" "$2" || die "caption '$(xdotool getwindowname "$1")', want '$2'"
}
# Without a window manager a window takes keys only once it has the input focus.
focus() {
  xdotool windowfocus --sync "$1"
  sleep 0.5
}

# A fresh copy of the program in $work/app; the main window's id in $main.
start() {
  rm -rf "$work/app"
  mkdir -p "$work/app"
  cp "$exe" "$work/app/vendaro"
  cp -r "$(dirname "$exe")/sounds" "$(dirname "$exe")/help" "$(dirname "$exe")/vendaro-charts.so" "$work/app/" 2>/dev/null || true
  restart
}
# The same copy started again.
restart() {
  "$work/app/vendaro" >"$work/out.txt" 2>&1 &
  pid=$!
  main=$(wait_window 150 Vendaro) || die "the main window did not appear"
}
# The 28 lines the defaults give: ПДА 12 s, 12 min, inhale and prepressure
# 2.0 s, all panels, "Стандарт" with its colours as the user colours, and the
# options dialog's defaults.
settings_bytes() {
  local line
  for line in ";Vendaro initialization file" "[timePDA]" "$1" "[timeTraining]" 12 "[flSteps]" 0 \
    "[timeInhalation]" 2.0 "[timePrepressure]" 2.0 "[view]" 111 "[colors]" 2 \
    ff7d7d 78c878 7d7dff 800080 ffffff 0 c0c0c0 "[options]" "5 0" "5 0" 1 "5 0" "5 2 0 3"; do
    printf '%s\r\n' "$line"
  done
}
settings_bytes 12 >"$work/defaults.expected"
settings_bytes 15 >"$work/pda15.expected"
same_bytes() {
  cmp -s "$1" "$2" || { echo "--- $1:"; cat -A "$1"; die "$1 does not hold the expected 28 lines"; }
}

# A journal's date banner, and a line stamped with the time of day.
banner_re=$'^\\*{20} [0-9]{2}\\.[0-9]{2}\\.[0-9]{4} \\*{20}\r$'
is_stamped() { [[ "${1:0:9}" == [0-9][0-9]:[0-9][0-9]:[0-9][0-9]" " ]] && [ "${1:9}" = "$2$cr" ]; }
# The program log, line for line: "@banner", "@rule", "@ text" for a stamped
# line, any other text as it stands.
check_log() {
  local -a got want=("$@")
  local i ok
  mapfile -t got < <(iconv -f WINDOWS-1251 -t UTF-8 "$log")
  [ "${#got[@]}" -eq "${#want[@]}" ] || die "the program log has ${#got[@]} lines, want ${#want[@]}"
  for i in "${!want[@]}"; do
    case "${want[i]}" in
      @banner) [[ "${got[i]}" =~ $banner_re ]] && ok=yes || ok=no ;;
      @rule) [ "${got[i]}" = "$rule52$cr" ] && ok=yes || ok=no ;;
      "@ "*) is_stamped "${got[i]}" "${want[i]#@ }" && ok=yes || ok=no ;;
      *) [ "${got[i]}" = "${want[i]}$cr" ] && ok=yes || ok=no ;;
    esac
    [ "$ok" = yes ] || die "program log line $((i + 1)): want '${want[i]}'"
  done
}

# --- 1. Save As of the defaults.
start
mkdir "$work/chosen"
focus "$main"
xdotool key ctrl+a
dialog=$(wait_window 50 "Сохранить как") || die "Ctrl+A opened no save dialog"
focus "$dialog"
# The name is typed without ".pda": the dialog's default extension adds it.
xdotool type --delay 20 "$work/chosen/defaults"
sleep 0.3
xdotool key Return
wait_window_gone 50 "Сохранить как" || die "the save dialog did not close"
# The caption is set once the file has been written.
caption_is "$main" "Vendaro - defaults.pda"
[ -f "$work/chosen/defaults.pda" ] || { ls -la "$work/chosen"; die "no chosen/defaults.pda"; }
[ ! -e "$work/chosen/defaults" ] || die "the file was written without its extension"
same_bytes "$work/chosen/defaults.pda" "$work/defaults.expected"
shot saved_as

# Save As establishes no file: a change (ПДА 12 → 13) marks nothing, and Save
# asks for a name again and writes there.
focus "$main"
xdotool key KP_Add
sleep 0.5
caption_is "$main" "Vendaro - defaults.pda"
xdotool key ctrl+s
dialog=$(wait_window 50 "Сохранить как") || die "Save after Save As asked for no name"
focus "$dialog"
xdotool type --delay 20 "$work/chosen/second.pda"
sleep 0.3
xdotool key Return
wait_window_gone 50 "Сохранить как" || die "the save dialog did not close"
caption_is "$main" "Vendaro - second.pda"
[ -f "$work/chosen/second.pda" ] || { ls -la "$work/chosen"; die "no chosen/second.pda"; }
settings_bytes 13 >"$work/pda13.expected"
same_bytes "$work/chosen/second.pda" "$work/pda13.expected"
same_bytes "$work/chosen/defaults.pda" "$work/defaults.expected"
close_program sigterm
check_log @banner "@ Загрузка программы" "@ Сохранение файла" "         $work/chosen/defaults.pda" \
  "@ Сохранение файла" "         $work/chosen/second.pda" "@ Закрытие программы" @rule

# xdotool types a letter missing from the keyboard map by binding it to a
# spare key for that one keystroke; a program that reads the changed map too
# late sees another letter or none. Slow typing makes that rare, and a name
# that still came out wrong is typed again in a fresh copy: the program's own
# filter gives the same name every time.
create_user() {
  local attempt got
  for attempt in 1 2 3; do
    start
    focus "$main"
    [ -z "$(xdotool search --onlyvisible --name '^Пользователи$' 2>/dev/null || true)" ] ||
      die "the user dialog was offered with no user on disk"
    xdotool key ctrl+n
    dialog=$(wait_window 50 "Создание пользователя") || die "Ctrl+N asked for no name"
    focus "$dialog"
    xdotool type --delay 250 "$1"
    sleep 0.3
    xdotool key Return
    wait_window_gone 50 "Создание пользователя" || die "the name box did not close"
    wait_caption 30 "$main" "Vendaro - $2.pda" && return 0
    got=$(xdotool getwindowname "$main" || true)
    echo "attempt $attempt: caption '$got' after typing '$1'"
    close_program sigterm
  done
  die "the user '$2' was not created"
}

# --- 2. A user created, saved with ПДА 15, and chosen at the next start.
# The "!" is not allowed in a name and is dropped.
create_user "$user!" "$user"
[ -f "$userFile" ] || { ls -laR "$work/app"; die "no '$user/$user.pda' beside the executable"; }
same_bytes "$userFile" "$work/defaults.expected"

focus "$main"
xdotool key --delay 150 KP_Add KP_Add KP_Add
caption_is "$main" "Vendaro - $user.pda*"
xdotool key ctrl+s
caption_is "$main" "Vendaro - $user.pda"
[ -z "$(xdotool search --onlyvisible --name '^Сохранить как$' 2>/dev/null || true)" ] ||
  die "Save asked for a name though the user's file is established"
same_bytes "$userFile" "$work/pda15.expected"
shot user_saved
close_program sigterm
if [ -e "$diary" ] || [ -e "$work/app/pda.log" ]; then die "a diary was written with no training"; fi
check_log @banner "@ Загрузка программы" "@ Создание пользователя \"$user\"" \
  "@ Сохранение файла" "         $userFile" "@ Сохранение файла" "         $userFile" \
  "@ Закрытие программы" @rule
mv "$log" "$work/first.log"

restart
users=$(wait_window 50 "Пользователи") || die "the user dialog was not offered at start-up"
caption_is "$main" "Vendaro"
shot offered
focus "$users"
xdotool key Return
wait_window_gone 50 "Пользователи" || die "Enter did not close the user dialog"
caption_is "$main" "Vendaro - $user.pda"
shot chosen

# A training shows the settings in force: its start block names ПДА 15 and
# goes to the chosen user's diary.
focus "$main"
xdotool key Return
for ((i = 0; i < 50; i++)); do
  [ ! -f "$diary" ] || break
  sleep 0.1
done
[ -f "$diary" ] || die "no diary in the user's folder after Enter"
# The training time grows only with the ticks: two seconds give it one whole.
sleep 2
close_program sigterm
[ ! -e "$work/app/pda.log" ] || die "the diary was written beside the executable, not in the user's folder"
read_diary 13
[[ "${lines[0]}" =~ $banner_re ]] || die "diary line 1: date banner"
event_line 1 "Начало тренировки"
expected_details=(
  "         Заданы параметры:"
  "         ПДА = 15 с"
  "         Вдох = 2.0 с"
  "         Поджатие живота = 2.0 с"
  "         Авто увеличение ПДА выкл."
  "         Авто пауза выкл."
  "         Интервальная тренировка: Выкл"
  "         Время тренировки = 12 мин"
)
for i in "${!expected_details[@]}"; do
  [ "${lines[i + 2]}" = "${expected_details[i]}$cr" ] || die "diary line $((i + 3)): want '${expected_details[i]}'"
done
check_end_lines 10 1 9
check_log @banner "@ Загрузка программы" "@ Загрузка файла" "         $userFile" \
  "@ Закрытие программы" @rule
# Choosing a user reads its file and writes nothing.
same_bytes "$userFile" "$work/pda15.expected"
echo "Save As, the user's file and its choice at start-up as expected"
