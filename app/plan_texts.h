#pragma once
// Texts of the plan dialog "План тренировок", of the main window's plan line
// and of its plan commands.

namespace vendaro::texts {

inline constexpr const char* kPlanCaption = "План тренировок";
inline constexpr const char* kPlanMenu = "План";
inline constexpr const char* kPlanItem = "План тренировок";
inline constexpr const char* kTodaysTrainingItem = "Тренировка на сегодня";

inline constexpr const char* kReadyPlanLabel = "Готовый план";
inline constexpr const char* kTakeReadyPlan = "Взять готовый план";
inline constexpr const char* kStartPdaLabel = "Начальная ПДА, с";
inline constexpr const char* kGoalPdaLabel = "Цель: ПДА, с";
inline constexpr const char* kPlanStepLabel = "Шаг ПДА, с";
inline constexpr const char* kStepRuleLabel = "Шаг даётся";
inline constexpr const char* kStepPerTraining = "за каждую полную тренировку";
inline constexpr const char* kStepPerDays = "раз в несколько дней тренировок";
inline constexpr const char* kDaysPerStepLabel = "Дней тренировок на шаг";
inline constexpr const char* kTrainingsPerDayLabel = "Тренировок в день";
inline constexpr const char* kHourLabels[] = {"Час первой тренировки", "Час второй тренировки",
                                              "Час третьей тренировки"};
inline constexpr const char* kWeekdaysLabel = "Дни тренировок:";
inline constexpr const char* kWeekdayNames[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
inline constexpr const char* kWeekdayFullNames[] = {"понедельник", "вторник", "среда",      "четверг",
                                                    "пятница",     "суббота", "воскресенье"};
inline constexpr const char* kPlanLengthLabel = "Продолжительность, мин";
inline constexpr const char* kPlanInhaleLabel = "Вдох, с";
inline constexpr const char* kPlanPrepressureLabel = "Поджатие живота, с";
inline constexpr const char* kPlanPortionedExhale = "Порционный выдох";
inline constexpr const char* kPlanDelayedStart = "Отсрочка старта, с";
inline constexpr const char* kPlanAutoPause = "Авто пауза через, мин";
inline constexpr const char* kPlanAutoIncrease = "Авто прирост ПДА через, мин";
inline constexpr const char* kPlanIntervalTraining = "Интервальная тренировка";
inline constexpr const char* kPlanWithTrainer = "Дыхание с тренажером, мин";
inline constexpr const char* kPlanWithoutTrainer = "Дыхание без тренажера, мин";
inline constexpr const char* kPlanCycles = "Количество циклов";
inline constexpr const char* kPlanReminders = "Напоминать о тренировке в её час";
inline constexpr const char* kSavePlan = "Сохранить план";
inline constexpr const char* kClosePlan = "Закрыть";
inline constexpr const char* kPlanOff = "Выкл";

// What a screen reader calls the numbers of the options, which their boxes name.
inline constexpr const char* kPlanDelayedStartSecondsName = "Отсрочка старта, секунд";
inline constexpr const char* kPlanAutoPauseMinutesName = "Авто пауза, каждые минут";
inline constexpr const char* kPlanAutoIncreaseMinutesName = "Авто прирост ПДА, каждые минут";
// What a screen reader calls the dialog's lines of text.
inline constexpr const char* kRemindersName = "Напоминания";
inline constexpr const char* kTodayName = "Тренировка на сегодня";
inline constexpr const char* kFileName = "Файл плана";

// What the dialog says of the reminders and of the file.
inline constexpr const char* kNoScheduler =
    "Напоминания недоступны: нет планировщика заданий пользователя (systemd --user).";
inline constexpr const char* kRemindersFailed = "Не удалось включить напоминания в планировщике systemd.";
inline constexpr const char* kRemindersOn = "Напоминания включены: таймер vendaro-reminder.timer.";
inline constexpr const char* kPlanNotSaved = "План не сохранён: не могу записать файл «%s».";
inline constexpr const char* kPlanSavedIn = "План хранится в файле «%s».";
inline constexpr const char* kPlanNotYetSaved = "План ещё не сохранён; он будет храниться в файле «%s».";
inline constexpr const char* kDamagedKept = " Повреждённый файл сохранён как «%s».";

// The plan's training of the day: in the dialog and in the main window's line.
inline constexpr const char* kTodayTraining = "сегодня ПДА %d с, %d мин, тренировка %d из %d";
inline constexpr const char* kTodayDone = "сегодня всё сделано; следующая тренировка ПДА %d с, %d мин";
inline constexpr const char* kTodayRest = "сегодня отдых; следующая тренировка ПДА %d с, %d мин";
inline constexpr const char* kGoalReachedSuffix = " (цель достигнута)";
inline constexpr const char* kPlanLine = "План: %s";
inline constexpr const char* kPlanLineDamaged = "План: файл плана повреждён, откройте «План тренировок»";
inline constexpr const char* kNoPlan =
    "План тренировок не задан. Задайте его в меню «План» → «План тренировок».";

}  // namespace vendaro::texts
