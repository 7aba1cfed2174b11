/*
 * Keeps the wording of the plan's interface as compile-time constants, so nothing here runs or
 * holds state. Each text is marked under the "Vendaro" context, while the reasons for a refused
 * plan file or reminder check are worded in plan_messages.cpp under contexts of their own. Texts
 * with %d or %s are templates: these marks carry no number, unlike the %1 and %2 of those
 * messages, so values are matched by order and type. Rewording or translating one must keep its
 * marks in the same order.
 */
#pragma once
// Texts of the plan dialog "План тренировок", of the main window's plan line
// and of its plan commands.

#include "base/marked_texts.h"

namespace vendaro::texts {

inline constexpr const char* kPlanCaption = VENDARO_TR("Vendaro", "План тренировок");
inline constexpr const char* kPlanMenu = VENDARO_TR("Vendaro", "План");
// Same words as kPlanCaption; the extra "menu" keeps the two apart, so the menu item can be worded
// differently from the caption.
inline constexpr const char* kPlanItem = VENDARO_TR_IN("Vendaro", "План тренировок", "menu");
inline constexpr const char* kTodaysTrainingItem = VENDARO_TR_IN("Vendaro", "Тренировка на сегодня", "menu");

inline constexpr const char* kReadyPlanLabel = VENDARO_TR("Vendaro", "Готовый план");
inline constexpr const char* kTakeReadyPlan = VENDARO_TR("Vendaro", "Взять готовый план");
inline constexpr const char* kStartPdaLabel = VENDARO_TR("Vendaro", "Начальная ПДА, с");
inline constexpr const char* kGoalPdaLabel = VENDARO_TR("Vendaro", "Цель: ПДА, с");
inline constexpr const char* kPlanStepLabel = VENDARO_TR("Vendaro", "Шаг ПДА, с");
inline constexpr const char* kStepRuleLabel = VENDARO_TR("Vendaro", "Шаг даётся");
// The two step rules are alternatives; the number of days the second one speaks of is captioned by
// kDaysPerStepLabel.
inline constexpr const char* kStepPerTraining = VENDARO_TR("Vendaro", "за каждую полную тренировку");
inline constexpr const char* kStepPerDays = VENDARO_TR("Vendaro", "раз в несколько дней тренировок");
inline constexpr const char* kDaysPerStepLabel = VENDARO_TR("Vendaro", "Дней тренировок на шаг");
inline constexpr const char* kTrainingsPerDayLabel = VENDARO_TR("Vendaro", "Тренировок в день");
// Indexed from zero by the training's place in the day: [1] is the second training's hour. There
// are three entries, so a larger kMostTrainingsPerDay needs more captions here.
inline constexpr const char* kHourLabels[] = {VENDARO_TR("Vendaro", "Час первой тренировки"),
                                              VENDARO_TR("Vendaro", "Час второй тренировки"),
                                              VENDARO_TR("Vendaro", "Час третьей тренировки")};
inline constexpr const char* kWeekdaysLabel = VENDARO_TR("Vendaro", "Дни тренировок:");
// Monday comes first: [0] is Пн and [6] is Вс. A weekday counted from Sunday must be shifted
// before it is used as an index.
inline constexpr const char* kWeekdayNames[] = {VENDARO_TR("Vendaro", "Пн"), VENDARO_TR("Vendaro", "Вт"),
                                                VENDARO_TR("Vendaro", "Ср"), VENDARO_TR("Vendaro", "Чт"),
                                                VENDARO_TR("Vendaro", "Пт"), VENDARO_TR("Vendaro", "Сб"),
                                                VENDARO_TR("Vendaro", "Вс")};
// Same order as kWeekdayNames, so one index gives both forms of a day: [2] is Ср and среда.
inline constexpr const char* kWeekdayFullNames[] = {
    VENDARO_TR("Vendaro", "понедельник"), VENDARO_TR("Vendaro", "вторник"), VENDARO_TR("Vendaro", "среда"),
    VENDARO_TR("Vendaro", "четверг"),     VENDARO_TR("Vendaro", "пятница"), VENDARO_TR("Vendaro", "суббота"),
    VENDARO_TR("Vendaro", "воскресенье")};
inline constexpr const char* kPlanLengthLabel = VENDARO_TR("Vendaro", "Продолжительность, мин");
// The caption speaks of seconds, but PlanDialog::inhale counts tenths: 25 stands for 2.5 s.
inline constexpr const char* kPlanInhaleLabel = VENDARO_TR("Vendaro", "Вдох, с");
// Also counted in tenths by its field; a value below 10, less than 1 s, means off.
inline constexpr const char* kPlanPrepressureLabel = VENDARO_TR("Vendaro", "Поджатие живота, с");
inline constexpr const char* kPlanPortionedExhale = VENDARO_TR("Vendaro", "Порционный выдох");
// A SwitchedField has no label, so its check box carries this caption, unit included.
inline constexpr const char* kPlanDelayedStart = VENDARO_TR("Vendaro", "Отсрочка старта, с");
inline constexpr const char* kPlanAutoPause = VENDARO_TR("Vendaro", "Авто пауза через, мин");
inline constexpr const char* kPlanAutoIncrease = VENDARO_TR("Vendaro", "Авто прирост ПДА через, мин");
inline constexpr const char* kPlanIntervalTraining = VENDARO_TR("Vendaro", "Интервальная тренировка");
inline constexpr const char* kPlanWithTrainer = VENDARO_TR("Vendaro", "Дыхание с тренажером, мин");
inline constexpr const char* kPlanWithoutTrainer = VENDARO_TR("Vendaro", "Дыхание без тренажера, мин");
inline constexpr const char* kPlanCycles = VENDARO_TR("Vendaro", "Количество циклов");
inline constexpr const char* kPlanReminders = VENDARO_TR("Vendaro", "Напоминать о тренировке в её час");
inline constexpr const char* kSavePlan = VENDARO_TR("Vendaro", "Сохранить план");
inline constexpr const char* kClosePlan = VENDARO_TR("Vendaro", "Закрыть");
inline constexpr const char* kPlanOff = VENDARO_TR("Vendaro", "Выкл");

// What a screen reader calls the numbers of the options, which their boxes name.
inline constexpr const char* kPlanDelayedStartSecondsName = VENDARO_TR("Vendaro", "Отсрочка старта, секунд");
inline constexpr const char* kPlanAutoPauseMinutesName = VENDARO_TR("Vendaro", "Авто пауза, каждые минут");
inline constexpr const char* kPlanAutoIncreaseMinutesName =
    VENDARO_TR("Vendaro", "Авто прирост ПДА, каждые минут");
// What a screen reader calls the dialog's lines of text.
inline constexpr const char* kRemindersName = VENDARO_TR("Vendaro", "Напоминания");
inline constexpr const char* kTodayName = VENDARO_TR("Vendaro", "Тренировка на сегодня");
inline constexpr const char* kFileName = VENDARO_TR("Vendaro", "Файл плана");

// What the dialog says of the reminders and of the file.
inline constexpr const char* kNoScheduler =
    VENDARO_TR("Vendaro", "Напоминания недоступны: нет планировщика заданий пользователя (systemd --user).");
// Stands for ReminderSwitch::failed: by then the switcher has removed the units it wrote.
// ReminderSwitch::notFromHere has no text here, as its message must quote a sign from the path;
// MessageOf(const ReminderProblem&) words it.
inline constexpr const char* kRemindersFailed =
    VENDARO_TR("Vendaro", "Не удалось включить напоминания в планировщике systemd.");
inline constexpr const char* kRemindersOn =
    VENDARO_TR("Vendaro", "Напоминания этого пользователя включены: таймер systemd пользователя установлен.");
// The plan's mark and the installed units can disagree, for instance when the timer's link is gone
// and onFor() returns false. Marking the reminders again makes switchFor() write the units anew.
inline constexpr const char* kRemindersNotOn = VENDARO_TR(
    "Vendaro",
    "Напоминания отмечены в плане, но таймер этого пользователя не установлен: отметьте их снова.");
inline constexpr const char* kRemindersSwitchingOn = VENDARO_TR("Vendaro", "Напоминания включаются…");
inline constexpr const char* kRemindersSwitchingOff = VENDARO_TR("Vendaro", "Напоминания выключаются…");
// Follows a stop that ended with a negative status or a daemon-reload that ended with anything but
// 0; the unit files were removed before either ran.
inline constexpr const char* kRemindersOffUnanswered = VENDARO_TR(
    "Vendaro",
    "Напоминания выключены: таймер удалён, но планировщик systemd не ответил и узнает об этом позже.");
// Decided before any command is started. Switching off in such a folder reports plain off instead.
inline constexpr const char* kRemindersFolderTooLong = VENDARO_TR(
    "Vendaro",
    "Напоминания нельзя включить: путь к папке пользователя слишком длинный для имени таймера systemd.");
inline constexpr const char* kPlanNotSaved =
    VENDARO_TR("Vendaro", "План не сохранён: не могу записать файл «%s».");
inline constexpr const char* kPlanSavedIn = VENDARO_TR("Vendaro", "План хранится в файле «%s».");
// For a plan that is shown but has no file yet, such as the default; PlanDialog::savePlan() writes
// it even unchanged.
inline constexpr const char* kPlanNotYetSaved =
    VENDARO_TR("Vendaro", "План ещё не сохранён; он будет храниться в файле «%s».");
// Begins with a space because it is added after another sentence; %s is the name the old file was
// kept under.
inline constexpr const char* kDamagedKept = VENDARO_TR("Vendaro", " Повреждённый файл сохранён как «%s».");
inline constexpr const char* kNotReadKept = VENDARO_TR("Vendaro", " Непрочитанный файл сохранён как «%s».");

// The plan's training of the day: in the dialog and in the main window's line.
inline constexpr const char* kTodayTraining =
    VENDARO_TR("Vendaro", "сегодня ПДА %d с, %d мин, тренировка %d из %d");
// Both numbers belong to the next training, not to one of today's.
inline constexpr const char* kTodayDone =
    VENDARO_TR("Vendaro", "сегодня всё сделано; следующая: ПДА %d с, %d мин");
inline constexpr const char* kTodayRest = VENDARO_TR("Vendaro", "сегодня отдых; следующая: ПДА %d с, %d мин");
// Added after a finished phrase, hence the leading space: "сегодня отдых; следующая: ПДА 60 с, 20
// мин (цель достигнута)".
inline constexpr const char* kGoalReachedSuffix = VENDARO_TR("Vendaro", " (цель достигнута)");
// %s takes the whole phrase of the day: "План: сегодня ПДА 34 с, 20 мин, тренировка 1 из 2".
inline constexpr const char* kPlanLine = VENDARO_TR("Vendaro", "План: %s");
inline constexpr const char* kPlanLineDamaged =
    VENDARO_TR("Vendaro", "План: файл плана повреждён, откройте «План тренировок»");
// For a file that was refused without being damaged, such as one with no read permission or of a
// newer plan version.
inline constexpr const char* kPlanLineNotRead =
    VENDARO_TR("Vendaro", "План: файл плана не прочитан, откройте «План тренировок»");
inline constexpr const char* kNoPlan =
    VENDARO_TR("Vendaro", "План тренировок не задан. Задайте его в меню «План» → «План тренировок».");

}  // namespace vendaro::texts
