#!/usr/bin/env bash
# The pseudo-translation of a small translation file: each text from its
# translation, or as written where it has none, bracketed, its letters
# accented and each line padded by two fifths; placeholders, line breaks,
# plural forms and the translator's comments kept; lrelease reads it.
#   pseudo.sh <pseudo_translation> <lrelease>
set -euo pipefail
tool=$1 lrelease=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/in.ts" <<'TS'
<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>Vendaro</name>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Стоп</source>
        <comment>state</comment>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>осталось %d с</source>
        <translation>%d s left</translation>
    </message>
    <message>
        <source>%1 из %L2</source>
        <translation>%1 of %L2</translation>
    </message>
    <message>
        <source>Строка один
Два</source>
        <translation>Line one
Two</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n тренировок</source>
        <translation>
            <numerusform>%n session</numerusform>
            <numerusform>%n sessions</numerusform>
        </translation>
    </message>
</context>
</TS>
TS
"$tool" "$work/in.ts" "$work/out.ts"
bad=0
expect() {
  grep -qF -- "$1" "$work/out.ts" || { echo "not in the pseudo-translation: $1"; bad=1; }
}
expect '<translation>[Šţåŕţ~~]</translation>'
expect '<comment>state</comment>'
expect '<translation>[Šţöppéď~~~]</translation>'
expect '<translation>[%d š ļéfţ~~~]</translation>'
expect '<translation>[%1 öf %L2~~]</translation>'
expect '<translation>[Ļîñé öñé~~~~'
expect 'Ţwö~~]</translation>'
expect '<translation>[Пауза~~]</translation>'
expect '<numerusform>[%n šéššîöñ~~~~]</numerusform>'
expect '<numerusform>[%n šéššîöñš~~~~]</numerusform>'
if grep -q unfinished "$work/out.ts"; then echo "a text left unfinished"; bad=1; fi
[ "$bad" -eq 0 ] || { cat "$work/out.ts"; exit 1; }
"$lrelease" -silent "$work/out.ts" -qm "$work/out.qm"
[ -s "$work/out.qm" ] || { echo "lrelease made no .qm"; exit 1; }
echo "pseudo-translation as expected"
