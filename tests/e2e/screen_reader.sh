#!/usr/bin/env bash
# The real program heard through a real screen reader: Orca on the test's own
# session bus, speaking through a speech-dispatcher of the test's own whose
# only voice writes each text it is given to a file, one line a text. A
# training started from the keyboard hands the focus to Pause, which Orca
# says; then each stage of the breath act (inhale, exhale, the press before
# the next inhale) is said as it begins, though the focus stays on Pause.
# Needs at-spi2-core, orca, speech-dispatcher with its generic module and its
# libao output (speech-dispatcher-audio-plugins), xdotool and Perl's
# X11::Protocol.
set -euo pipefail
. "$(dirname "$0")/training_lib.sh"
own_display "$@"
generic=/usr/lib/speech-dispatcher-modules/sd_generic
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "at-spi2-core is not installed"; exit $skip; }
command -v orca >/dev/null || { echo "orca is not installed"; exit $skip; }
command -v speech-dispatcher >/dev/null && [ -x "$generic" ] ||
  { echo "speech-dispatcher with its generic module is not installed"; exit $skip; }
compgen -G "/usr/lib/*/speech-dispatcher/spd_libao.so" >/dev/null ||
  { echo "speech-dispatcher's libao output is not installed"; exit $skip; }
e2e_setup "$1"
. "$(dirname "$0")/accessibility_bus.sh"
own_accessibility_bus

# The speech server, its socket, Orca's settings and the text said, all in the
# test's folder; Orca speaks English role names here, the program's own
# texts as they are.
speech=$work/speech
said=$speech/said.txt
export LANG=C.UTF-8 XDG_CONFIG_HOME=$speech/config
home_in_work
mkdir -p "$speech/conf/modules" "$XDG_RUNTIME_DIR/speech-dispatcher" "$speech/log" "$speech/orca"
: >"$said"
# No sound card: the voice plays nothing, yet the server wants an audio output.
echo "default_driver=null" >"$HOME/.libao"
cat >"$speech/conf/speechd.conf" <<EOF
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
LanguageDefaultModule "en" "capture"
LanguageDefaultModule "ru" "capture"
AudioOutputMethod "libao"
EOF
# The module runs the command for each text, with the text in \$DATA.
cat >"$speech/conf/modules/capture.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>'$said'"
AddVoice "en" "MALE1" "capture"
AddVoice "ru" "MALE1" "capture"
DefaultVoice "capture"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ru" "ru" "utf-8"
EOF
speaker=""
reader=""
stop_reader() {
  local p
  for p in $reader $speaker; do kill -TERM "$p" 2>/dev/null && wait "$p" 2>/dev/null || true; done
  let_display_go
  end_accessibility_bus
  e2e_cleanup
}
trap stop_reader EXIT
heard() {
  echo "--- said:"
  cat "$said"
  echo "--- Orca's last events:"
  tail -n 40 "$speech/orca.debug" 2>/dev/null || true
  die "$1"
}
speech-dispatcher -s -t 0 -C "$speech/conf" -c unix_socket -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
  -L "$speech/log" -P "$speech/speechd.pid" >"$speech/speechd.out" 2>&1 &
speaker=$!
# Each wait below ends as soon as what it waits for has come, or its process
# has gone; the bound is for a machine far busier than any test's.
# until_or_gone TENTHS PID COMMAND...: whether COMMAND succeeded before PID ended or the time ran out.
until_or_gone() {
  local tenths=$1 process=$2 i
  shift 2
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    kill -0 "$process" 2>/dev/null || break
    sleep 0.1
  done
  "$@"
}
until_or_gone 100 "$speaker" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
  { cat "$speech/speechd.out"; heard "speech-dispatcher did not start"; }

start_program
let_display_go
# Orca gives way to any other Orca of the same user (`pgrep -u UID -x orca`),
# whichever desktop or test it reads: in a session of its own, it looks for
# others in that session alone (without pgrep it finds none anyway).
mkdir -p "$speech/bin"
if pgrep=$(command -v pgrep); then
  printf '#!/bin/sh\nexec %s -s 0 "$@"\n' "$pgrep" >"$speech/bin/pgrep"
  chmod +x "$speech/bin/pgrep"
fi
PATH="$speech/bin:$PATH" setsid orca -u "$speech/orca" --debug-file "$speech/orca.debug" >"$speech/orca.out" 2>&1 &
reader=$!
# Orca has found the window once it has said the focused button.
until_or_gone 300 "$reader" grep -q "Старт" "$said" ||
  { cat "$speech/orca.out"; heard "Orca did not say the focused Start button"; }
before=$(wc -l <"$said")
xdotool windowfocus --sync "$main"
press_start
# One breath act of 12 s: inhale 2 s, exhale to 10 s, the press to 12 s.
# Orca says each stage when it has the program's event, which on a busy
# machine may come well after the stage began: what it said is read once it
# has said the press, up to that line (the next act's inhale follows it).
said_since_start() { tail -n +$((before + 1)) "$said"; }
press_said() { said_since_start | grep -Eq '(^|[[:space:]])Поджатие живота\.?$'; }
until_or_gone 200 "$reader" press_said || true
mapfile -t told < <(said_since_start | sed -E '/(^|[[:space:]])Поджатие живота\.?$/q')
printf 'said: %s\n' "${told[@]}"
alive "while Orca read it"
# The focus on Pause, said as the focus moved; the stages, each once and in
# order, each the last words of its line ("notification Вдох.").
stages=()
pause_said=no
for line in "${told[@]}"; do
  [[ "$line" =~ Пауза ]] && pause_said=yes
  for stage in "Вдох" "Выдох" "Поджатие живота"; do
    [[ "$line" =~ (^|[[:space:]])$stage\.?$ ]] && stages+=("$stage")
  done
done
[ "$pause_said" = yes ] || heard "the focus on Pause was not said"
[ "${stages[*]}" = "Вдох Выдох Поджатие живота" ] ||
  heard "with the focus on Pause the stages said were [${stages[*]}], not [Вдох Выдох Поджатие живота]"
close_program window
echo "with the focus on Pause, Orca said each stage of the breath act as it began"
