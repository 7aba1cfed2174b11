#!/usr/bin/env bash
# The language the program shows, as its command line's help tells it (its
# own description and Qt's texts both): the first of the environment's
# languages that the program has (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG,
# as Qt reads them), Russian where it has none; a choice kept in the person's
# configuration overrides the environment.
set -euo pipefail
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
english="It paces each session, gives sound cues and keeps a training diary."
russian="задаёт темп тренировки на дыхательном тренажёре"
qt_english="Displays help on commandline options."
qt_russian="Вывод справки по параметрам командной строки."

# expected language | kept choice ("" none) | environment
cases=(
  "en||LANG=en_US.UTF-8"
  "en||LANG=en_GB.UTF-8"
  "ru||LANG=ru_RU.UTF-8"
  "ru||LANG=C.UTF-8"
  "ru||LANG="
  "ru||LANG=de_DE.UTF-8"
  "en||LANGUAGE=de:en LANG=de_DE.UTF-8"
  "ru||LANGUAGE=ru:en LANG=en_US.UTF-8"
  "en||LANGUAGE=en LANG=ru_RU.UTF-8"
  "en||LC_ALL=en_US.UTF-8 LANG=ru_RU.UTF-8"
  "ru||LC_ALL=ru_RU.UTF-8 LC_MESSAGES=en_US.UTF-8"
  "en||LC_MESSAGES=en_US.UTF-8 LANG=ru_RU.UTF-8"
  "en|en|LANG=ru_RU.UTF-8"
  "ru|ru|LANG=en_US.UTF-8"
  "ru|de|LANG=en_US.UTF-8"
)
bad=0
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r expected choice environment <<<"$c"
  n=$((n + 1))
  config="$work/config$n"
  mkdir -p "$config/Vendaro"
  [ -z "$choice" ] || printf '[General]\nlanguage=%s\n' "$choice" >"$config/Vendaro/Vendaro.conf"
  # shellcheck disable=SC2086  # the environment is a list of assignments
  help=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG XDG_CONFIG_HOME="$config" $environment "$exe" --help 2>&1)
  if [ "$expected" = en ]; then want=$english qt=$qt_english; else want=$russian qt=$qt_russian; fi
  if ! grep -qF "$want" <<<"$help" || ! grep -qF "$qt" <<<"$help"; then
    echo "with ${choice:-no choice kept} and $environment: not in the expected language ($expected):"
    echo "$help" | head -n 8
    bad=1
  fi
done
[ "$bad" -eq 0 ] && echo "all ${#cases[@]} cases in the expected language"
exit "$bad"
