#!/usr/bin/env bash
# Users deleted from the keyboard in the real program, under X:
# 1. Three users on disk: the program offers them at start-up, and Esc at once
#    (nothing clicked, nothing tabbed) hides the dialog and chooses nobody.
# 2. "Пользователи → Удалить" (Ctrl+D), Down to the second row, Enter: exactly
#    that user is deleted, the dialog stays open on the two left, and the
#    program log names that one deletion.
# 3. Up to the first row, Enter: that user goes too; Esc hides the dialog.
# Needs an X display without a window manager and xdotool.
set -euo pipefail
exe="$1"
# shellcheck source=training_lib.sh
source "$(dirname "$0")/training_lib.sh"
own_display "$@"
e2e_work
app="$work/app"
mkdir -p "$app"
cp "$exe" "$app/vendaro"
cp -r "$(dirname "$exe")/sounds" "$(dirname "$exe")/help" "$(dirname "$exe")/vendaro-charts.so" "$app/" 2>/dev/null || true
diary="$app/pda.log"
log="$app/Vendaro.log"
for user in Boris Anna Clara; do
  mkdir "$app/$user"
  printf ';Vendaro initialization file\r\n' >"$app/$user/$user.pda"
done
# The rows stand in the order the folder is listed in.
list_users() {
  local name
  find "$app" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | while read -r name; do
    [ ! -f "$app/$name/$name.pda" ] || echo "$name"
  done
}
mapfile -t rows < <(list_users)
[ "${#rows[@]}" -eq 3 ] || die "three user folders expected"

users_left() { list_users | sort | tr '\n' ' '; }
expect_users() {
  local want
  want=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
  [ "$(users_left)" = "$want" ] || die "users left: '$(users_left)', want '$want'"
}
focus() {
  xdotool windowfocus --sync "$1"
  sleep 0.5
}
deletions() { iconv -f WINDOWS-1251 -t UTF-8 "$log" | grep -c 'Удаление пользователя' || true; }

"$app/vendaro" >"$work/out.txt" 2>&1 &
pid=$!
main=$(wait_window 150 Vendaro) || die "the main window did not appear"
dialog=$(wait_window 50 "Пользователи") || die "the users were not offered at start-up"
focus "$dialog"
xdotool key Escape
wait_window_gone 30 "Пользователи" || die "Esc right after the offer did not hide the user dialog"
[ "$(xdotool getwindowname "$main")" = "Vendaro" ] || die "Esc chose a user"
expect_users Boris Anna Clara

focus "$main"
xdotool key ctrl+d
dialog=$(wait_window 50 "Пользователи") || die "Ctrl+D opened no user dialog"
focus "$dialog"
xdotool key Down
sleep 0.3
xdotool key Return
sleep 1
expect_users "${rows[0]}" "${rows[2]}"
[ -n "$(xdotool search --onlyvisible --name '^Пользователи$' 2>/dev/null || true)" ] ||
  die "the dialog closed after one deletion"
[ "$(deletions)" -eq 1 ] || die "the program log names $(deletions) deletions, want 1"

xdotool key Up
sleep 0.3
xdotool key Return
sleep 1
expect_users "${rows[2]}"
xdotool key Escape
wait_window_gone 30 "Пользователи" || die "Esc did not hide the user dialog"
[ "$(deletions)" -eq 2 ] || die "the program log names $(deletions) deletions, want 2"
iconv -f WINDOWS-1251 -t UTF-8 "$log" | grep -q "Удаление пользователя \"${rows[1]}\"" || die "no deletion of ${rows[1]}"
iconv -f WINDOWS-1251 -t UTF-8 "$log" | grep -q "Удаление пользователя \"${rows[0]}\"" || die "no deletion of ${rows[0]}"
close_program window
echo "each Enter deleted exactly the selected user; Esc hid the dialog at once"
