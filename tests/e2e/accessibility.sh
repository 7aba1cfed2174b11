#!/usr/bin/env bash
# The real program as a screen reader reads it, through the accessibility bus
# (AT-SPI) of the test's own session bus: in the main window, the options
# dialog, the user dialog and the diary window every interactive control has a
# name of its own; the sliders say their positions with their units; each
# spinner is one spin button that says its number with its unit and tells each
# step of the Up and Down keys; each window is a frame or a dialog; the
# plan's lines of state are read with their sentences; a training
# started through "Старт"'s action is followed on the stage panel. Needs
# at-spi2-core, python3-pyatspi, xdotool and Perl's X11::Protocol.
set -euo pipefail
. "$(dirname "$0")/training_lib.sh"
own_display "$@"
. "$(dirname "$0")/accessibility_bus.sh"
need_accessibility_reader
e2e_setup "$1"
own_accessibility_bus
# A diary of one training, for the diary window.
printf '%s\r\n' "******************** 14.12.2026 ********************" "09:00:00 Начало тренировки" \
  "         ПДА = 12 с" "09:10:00 Окончание тренировки" "         Фактическое время тренировки 00:10:00" \
  "$rule52" | iconv -f UTF-8 -t WINDOWS-1251 >"$diary"

start_program
let_display_go
reader controls Vendaro || die "the main window has controls a screen reader cannot tell apart"
for control in "Вдох, сек=2,0 с" "Поджатие живота, сек=2,0 с"; do
  said=$(reader name Vendaro "${control%%=*}")
  [ "$said" = "${control#*=}" ] || die "the slider '${control%%=*}' says '$said', not '${control#*=}'"
done
reader spinners Vendaro "ПДА, сек — стрелки=12 с" "Продолжительность занятия, мин — стрелки=12 мин" ||
  die "the main window's spinners are mute to a screen reader"

# Each window in turn, opened from the main window's keys.
for window in "ctrl+o=Дополнительные настройки" "ctrl+c=Пользователи" "ctrl+i=Дневник тренировок" \
  "ctrl+p=План тренировок"; do
  xdotool windowfocus --sync "$main"
  xdotool key "${window%%=*}"
  id=$(wait_window 50 "${window#*=}") || die "${window%%=*} opened no window '${window#*=}'"
  reader controls "${window#*=}" || die "'${window#*=}' has controls a screen reader cannot tell apart"
  role=$(reader role "${window#*=}")
  [ "$role" = frame ] || [ "$role" = dialog ] || die "'${window#*=}' is a $role to a screen reader, not a window"
  xdotool windowfocus --sync "$id"
  if [ "${window#*=}" = "Дополнительные настройки" ]; then
    reader spinners "${window#*=}" "Авто прирост ПДА, мин — стрелки=5 мин" "Авто пауза, мин — стрелки=5 мин" \
      "Отсрочка старта, сек — стрелки=5 с" "Дыхание с тренажером — стрелки=5 мин" \
      "Дыхание без тренажера — стрелки=2 мин" "Количество циклов — стрелки=3" ||
      die "the options' spinners are mute to a screen reader"
  fi
  if [ "${window#*=}" = "План тренировок" ]; then
    reader spinners "${window#*=}" "Начальная ПДА, с — стрелки=12 с" "Продолжительность, мин — стрелки=20 мин" ||
      die "the plan's spinners are mute to a screen reader"
  fi
  xdotool key Escape
  wait_window_gone 30 "${window#*=}" || die "Esc did not close '${window#*=}'"
done
# The plan's lines of state are read with the sentence on screen: the plan
# dialog's, once the plan is saved, then the diary's plan line beside it.
xdotool windowfocus --sync "$main"
xdotool key ctrl+p
id=$(wait_window 50 "План тренировок") || die "ctrl+p opened no plan dialog"
reader press "План тренировок" "Сохранить план"
for ((i = 0; i < 50; i++)); do [ -e "$work/plan.txt" ] && break; sleep 0.1; done
mapfile -t lines < <(reader lines "План тренировок" "Тренировка на сегодня" "Файл плана")
[ "${#lines[@]}" -eq 2 ] &&
  [ "${lines[0]}" = "Тренировка на сегодня: План: сегодня ПДА 12 с, 20 мин, тренировка 1 из 1" ] &&
  [ "${lines[1]}" = "Файл плана: План хранится в файле «$work/plan.txt»." ] ||
  die "the plan dialog's lines were read as: $(printf '[%s] ' "${lines[@]}")"
xdotool windowfocus --sync "$id"
xdotool key Escape
wait_window_gone 30 "План тренировок" || die "Esc did not close the plan dialog"
xdotool windowfocus --sync "$main"
xdotool key ctrl+i
id=$(wait_window 50 "Дневник тренировок") || die "ctrl+i opened no diary window"
said=$(reader lines "Дневник тренировок" "План тренировок") || die "the diary's plan line is mute: $said"
[[ "$said" =~ ^План\ тренировок:\ План:\ дней\ с\ тренировкой\ [0-9]+\ из\ [0-9]+\ запланированных ]] ||
  die "the diary's plan line was read as '$said'"
xdotool windowfocus --sync "$id"
xdotool key Escape
wait_window_gone 30 "Дневник тренировок" || die "Esc did not close the diary window"
# A training started by the screen reader's action on "Старт": the stage
# panel is announced at each change of stage, inhale then exhale, and not at
# every tick; asked, it says the seconds left.
mapfile -t told < <(reader train Vendaro "Старт" "Текущий участок ДА" 4.5)
want=("Текущий участок ДА: Вдох" "Текущий участок ДА: Выдох")
[ "${#told[@]}" -eq 3 ] && [ "${told[0]}" = "${want[0]}" ] && [ "${told[1]}" = "${want[1]}" ] ||
  die "the stage panel was announced as: $(printf '[%s] ' "${told[@]}")"
[[ "${told[2]}" =~ ^осталось\ [5-6]\ с$ ]] || die "the stage panel says '${told[2]}' of the time left"
close_program window
echo "every window's controls named for a screen reader; the stage panel follows the training"
