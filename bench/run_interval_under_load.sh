#!/usr/bin/env bash
# An interval training (ПДА 12 s, 5 min with the trainer, 2 without, 3 cycles)
# on the real program with its clock sped up ten times (faketime) while every
# core is kept busy: the diary's stage lines must fall at 300, 420, 720 and
# 840 s of training time and the end at 1140 s, in every run.
#   bench/run_interval_under_load.sh BUILD_DIR [RUNS]
# Needs faketime, stress-ng, Xvfb, openbox and xdotool.
set -euo pipefail
build=$(cd "$1" && pwd)
runs=${2:-5}
here=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$here"' EXIT
stress-ng --cpu "$(nproc)" --timeout 300s >/dev/null 2>&1 &
load=$!
run_one() {
  local n=$1 dir="$here/run$1"
  mkdir -p "$dir/t"
  cp "$build/vendaro" "$build/vendaro-charts.so" "$dir/"
  cp -r "$build/sounds" "$build/help" "$dir/"
  local line
  for line in ";Vendaro initialization file" "[timePDA]" 12 "[timeTraining]" 12 "[flSteps]" 0 \
    "[timeInhalation]" 2.0 "[timePrepressure]" 2.0 "[view]" 111 "[colors]" 2 \
    ff7d7d 78c878 7d7dff 800080 ffffff 0 c0c0c0 "[options]" "5 0" "5 0" 0 "5 0" "5 2 1 3"; do
    printf '%s\r\n' "$line"
  done >"$dir/t/t.pda"
  Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$dir/display" >/dev/null 2>&1 &
  for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$dir/display")"
  openbox >/dev/null 2>&1 &
  sleep 1
  (cd "$dir" && HOME="$dir" XDG_DATA_HOME="$dir/data" faketime -f '+0 x10' ./vendaro >"$dir/out.txt" 2>&1) &
  local win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^Пользователи$' 2>/dev/null | head -n1 || true)
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "run $n: no user dialog"; return 1; }
  xdotool windowactivate --sync "$win" key Return
  sleep 1
  local main
  for _ in $(seq 50); do
    main=$(xdotool search --onlyvisible --name '^Vendaro - t\.pda$' 2>/dev/null | head -n1 || true)
    [ -n "$main" ] && break
    sleep 0.2
  done
  [ -n "$main" ] || { echo "run $n: no main window"; xdotool search --name . getwindowname %@ 2>/dev/null; return 1; }
  xdotool windowactivate --sync "$main" key Return
  # 1140 s of training at ten times the clock, and some to spare.
  sleep 125
  iconv -f WINDOWS-1251 -t UTF-8 "$dir/t/pda.log" | tr -d '\r' >"$dir/diary.txt"
  awk -v n="$n" '
    /^[0-9][0-9]:[0-9][0-9]:[0-9][0-9] / {
      split($1, t, ":"); s = t[1] * 3600 + t[2] * 60 + t[3]
      if ($2 == "Начало") start = s
      else if (start != "") { d = (s - start + 86400) % 86400; out = out " " d }
    }
    END { print "run " n ":" out }' "$dir/diary.txt"
}
pids=()
for n in $(seq "$runs"); do
  run_one "$n" &
  pids+=($!)
  sleep 2
done
for p in "${pids[@]}"; do wait "$p" || true; done
kill "$load" 2>/dev/null || true
