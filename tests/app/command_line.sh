#!/usr/bin/env bash
# The program's command line: --version, --help and --help-all (with Qt's own
# options) answer on the terminal and end with status 0 with no display at all; an option the program
# does not know is named on stderr and ends it with status 1. None of them opens the
# program: no program log is written beside the executable. Every one of Qt's
# own options, with its value, starts the program.
# Arguments: the program, and the version the build gives it.
set -euo pipefail
exe=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/vendaro"
fail() {
  echo "$1"
  echo "--- stdout:"; cat "$work/out.txt"
  echo "--- stderr:"; cat "$work/err.txt"
  exit 1
}
# Runs the copy with the arguments given, no X or Wayland display; sets status.
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$work/vendaro" "$@" \
    >"$work/out.txt" 2>"$work/err.txt" || status=$?
  [ ! -e "$work/Vendaro.log" ] || fail "vendaro $*: the program started (it wrote Vendaro.log)"
}

for option in --version -v; do
  run "$option"
  [ "$status" -eq 0 ] || fail "vendaro $option: exit status $status"
  [ "$(cat "$work/out.txt")" = "Vendaro $version" ] || fail "vendaro $option: want the line 'Vendaro $version'"
done

for option in --help -h --help-all; do
  run "$option"
  [ "$status" -eq 0 ] || fail "vendaro $option: exit status $status"
  for want in "таймер дыхательной тренировки" "pacing timer for breathing training" "--version" "--help"; do
    grep -qF -- "$want" "$work/out.txt" || fail "vendaro $option: no '$want' in the help"
  done
  # --help-all adds the options Qt lists as its own, of the application and of its windows.
  for qt in qmljsdebugger platform qwindowtitle reverse; do
    if [ "$option" = --help-all ]; then
      grep -qE -- "^ +--?$qt( |$)" "$work/out.txt" || fail "vendaro $option: Qt's option $qt is not in the help"
    else
      ! grep -qE -- "^ +--?$qt( |$)" "$work/out.txt" || fail "vendaro $option: Qt's option $qt is in the help"
    fi
  done
done

# Unknown options are told on a terminal with no display at all, also beside
# Qt's own options.
for args in "--bogus" "--version-info" "-x" "-style fusion --bogus"; do
  # shellcheck disable=SC2086  # each case is split into its words on purpose
  run $args
  [ "$status" -eq 1 ] || fail "vendaro $args: exit status $status, want 1"
  grep -qF -- "«$(sed 's/^.* //; s/^-*//' <<<"$args")»" "$work/err.txt" || fail "vendaro $args: the error does not name the option"
done
# Qt's own options, each with its value, go through to Qt, and the program
# then starts: here on the platform the command line names. One case a line:
# the options as they are written, split into words.
printf 'QWidget { color: black; }\n' >"$work/style.qss"
qt_options=(
  "-platform offscreen"
  "-platform=offscreen"
  "-display :0"
  "-geometry 400x300+10+10"
  "-qwindowgeometry 400x300+10+10"
  "-qwindowtitle Vendaro"
  "-title Vendaro"
  "-qwindowicon $work/none.png"
  "-icon $work/none.png"
  "-name vendaro"
  "-visual 0x21"
  "-style fusion"
  "-style=fusion"
  "--style fusion"
  "-stylesheet $work/style.qss"
  "-platformtheme none"
  "-platformpluginpath $work"
  "-plugin none"
  "-session vendaro-test"
  "-qmljsdebugger port:3768"
  "-reverse"
  "-sync"
  "-nograb"
  "-widgetcount"
)
for args in "${qt_options[@]}"; do
  rm -f "$work/Vendaro.log"
  # shellcheck disable=SC2086  # each case is split into its words on purpose
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/vendaro" $args -platform offscreen \
    >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  for ((i = 0; i < 100; i++)); do
    [ -e "$work/Vendaro.log" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null || true
  status=0
  wait "$pid" || status=$?
  [ -e "$work/Vendaro.log" ] && [ "$status" -eq 0 ] ||
    fail "vendaro $args: the program did not start and end normally (status $status)"
done
echo "command line: all cases passed"
