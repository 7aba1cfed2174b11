#!/bin/bash
# Regenerates the sound cues of Vendaro from scratch.
#
#   ./make_sounds.sh            writes the WAV files next to this script
#   ./make_sounds.sh DIR        writes them into DIR
#
# Needs sox and espeak-ng (Debian packages "sox" and "espeak-ng").
# The output is deterministic: dithering is off, no random noise is used,
# and espeak-ng always renders the same text the same way.
#
# Every file is mono, 22050 Hz, plain 16-bit PCM WAV.  Every cue except the
# looped exhale bed ends with at least 250 ms of digital silence, because the
# audio backend in Qt 6.4 may stop the stream before its buffer has drained.

set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
mkdir -p "$out"

for tool in sox espeak-ng; do
    command -v "$tool" >/dev/null || { echo "$tool not found (apt-get install sox espeak-ng)" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

RATE=22050
TAIL=0.30                                   # trailing silence of one-shot cues, s
FMT=(-r "$RATE" -c 1 -b 16 -e signed-integer)   # final format
RAW=(-r "$RATE" -c 1 -b 32 -e floating-point)   # intermediate files
SOX=(sox -D -R -V1)                         # no dither, repeatable, quiet

# calc EXPR: small arithmetic helper (awk is always present).
calc() { awk "BEGIN { printf \"%.6g\", $1 }"; }

# note FILE LENGTH TOTAL FREQ [HARMONIC_GAIN]
# A soft bell-like note: a sine plus a quieter octave, fast fade-in and a long
# quarter-sine fade-out over the whole note, placed in a TOTAL-long buffer.
note() {
    local file=$1 len=$2 total=$3 f=$4 h=${5:-0.25}
    "${SOX[@]}" -n "${RAW[@]}" -c 2 "$tmp/n2.wav" \
        synth "$len" sine "$f" sine "$(calc "$f * 2")"
    "${SOX[@]}" "$tmp/n2.wav" "${RAW[@]}" "$file" \
        remix "1v$(calc "1 - $h"),2v$h" \
        fade q 0.008 "$len" "$(calc "$len - 0.03")" \
        pad 0 "$(calc "$total - $len")"
}

# finish IN OUT PEAK_DB
# Normalise to the given peak level and append the silent tail.
finish() {
    "${SOX[@]}" "$1" "${FMT[@]}" "$2" gain -n "$3" pad 0 "$TAIL"
}

# --- inh: inhale begins ------------------------------------------------------
# Two rising bell notes (D5 then A5), the second entering while the first
# still rings: a bright "up" motif, about 0.45 s.
note "$tmp/inh_a.wav" 0.30 0.45 587.33
note "$tmp/inh_b.wav" 0.30 0.30 880.00
"${SOX[@]}" "$tmp/inh_b.wav" "${RAW[@]}" "$tmp/inh_b2.wav" pad 0.15 0
"${SOX[@]}" -m "$tmp/inh_a.wav" "$tmp/inh_b2.wav" "${RAW[@]}" "$tmp/inh.wav"
finish "$tmp/inh.wav" "$out/inh.wav" -4

# --- psh: short belly relaxation -----------------------------------------------
# Two quick high taps (C6, C6), "tick-tick", about 0.22 s.
"${SOX[@]}" -n "${RAW[@]}" -c 2 "$tmp/tap2.wav" synth 0.08 sine 1046.50 sine 2093.00
"${SOX[@]}" "$tmp/tap2.wav" "${RAW[@]}" "$tmp/tap.wav" \
    remix 1v0.85,2v0.15 fade q 0.008 0.08 0.06
"${SOX[@]}" "$tmp/tap.wav" "${RAW[@]}" "$tmp/tap_gap.wav" pad 0 0.06
"${SOX[@]}" "$tmp/tap_gap.wav" "$tmp/tap.wav" "${RAW[@]}" "$tmp/psh.wav"
finish "$tmp/psh.wav" "$out/psh.wav" -4

# --- pre: closing abdominal prepressure ----------------------------------------
# A low, warm tone gliding down from C4 to G3 (fundamental with 2nd and 3rd
# harmonics), soft swell in and out, about 0.55 s.
"${SOX[@]}" -n "${RAW[@]}" -c 3 "$tmp/pre3.wav" \
    synth 0.55 sine 261.63-196.00 sine 523.25-392.00 sine 784.88-588.00
"${SOX[@]}" "$tmp/pre3.wav" "${RAW[@]}" "$tmp/pre.wav" \
    remix 1v0.70,2v0.22,3v0.08 fade q 0.05 0.55 0.25
finish "$tmp/pre.wav" "$out/pre.wav" -4

# --- exh: exhale, looped for the whole exhale ----------------------------------
# A quiet G3/D4 drone, computed sample by sample so that the loop is exact.
# The file is 2 s long and every partial is a multiple of 0.5 Hz, so each one
# completes a whole number of cycles and the end joins the start without a
# seam: the sample that would follow the last one is exactly sample 0.  The 196.5 Hz partial starts in antiphase and beats against 196 Hz once
# per loop: a slow, gentle swell that is at its quietest right at the join.
# It is kept a few dB below the short cues since it may sound for minutes.
EXH_PEAK=-9
awk -v rate="$RATE" 'BEGIN {
    pi = atan2(0, -1); n = 2 * rate
    printf "; Sample Rate %d\n; Channels 1\n", rate
    for (i = 0; i < n; i++) {
        t = i / rate
        y = 0.55 * sin(2 * pi * 196.0 * t) \
          + 0.30 * sin(2 * pi * 196.5 * t + pi) \
          + 0.15 * sin(2 * pi * 294.0 * t)
        printf "%.9f %.9f\n", t, y
    }
}' > "$tmp/exh.dat"
"${SOX[@]}" "$tmp/exh.dat" "${FMT[@]}" "$out/exh.wav" gain -n "$EXH_PEAK"

# --- 1..5: countdown before a delayed start -------------------------------------
# Russian numerals from espeak-ng, trimmed to the spoken part (about 0.3-0.45 s)
# so that numbers one second apart never overlap, and lightly compressed so
# that speech sounds about as loud as the tone cues.
words=(один два три четыре пять)
for i in 1 2 3 4 5; do
    espeak-ng -v ru -s 150 -w "$tmp/say.wav" "${words[i-1]}"
    "${SOX[@]}" "$tmp/say.wav" "${RAW[@]}" "$tmp/say_t.wav" \
        silence 1 0.002 0.05% reverse silence 1 0.002 0.05% reverse \
        compand 0.005,0.1 -80,-80,-40,-20,-20,-10,0,-5
    "${SOX[@]}" "$tmp/say_t.wav" "${RAW[@]}" "$tmp/say_f.wav" fade q 0.003 -0 0.015
    finish "$tmp/say_f.wav" "$out/$i.wav" -3
done

echo "sounds written to $out"
