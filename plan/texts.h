#pragma once
// Texts of the training plan the person reads: the ready plans' names and
// what the plan file's reader says of a file it refuses.

namespace vendaro::texts {

// The ready plans, the gentle default first.
inline constexpr const char* kGentlePlan = "Мягкий: шаг 1 с за каждую полную тренировку";
inline constexpr const char* kCalmPlan = "Спокойный: шаг 1 с за три дня тренировок, по будням";
inline constexpr const char* kTwiceADayPlan = "Два раза в день: утром и вечером по 15 мин";
inline constexpr const char* kIntervalPlan = "Интервальный: с тренажером и без по очереди";

// The plan file refused. "%s" takes the file's path, "%d" a line number.
inline constexpr const char* kPlanRefused =
    "Файл плана тренировок «%s» повреждён и не прочитан; он оставлен как есть. %s";
inline constexpr const char* kPlanTooLarge = "Файл слишком велик для плана.";
inline constexpr const char* kPlanNotText = "Файл не является текстом UTF-8.";
inline constexpr const char* kPlanBadLine = "Строка %d непонятна: «%s».";
inline constexpr const char* kPlanUnknownKey = "Строка %d: неизвестное имя «%s».";
inline constexpr const char* kPlanRepeatedKey = "Строка %d: «%s» уже задано выше.";
inline constexpr const char* kPlanBadValue = "Строка %d: значение «%s» не подходит.";
inline constexpr const char* kPlanMissingKey = "В файле нет строки «%s».";
inline constexpr const char* kPlanWrongVersion = "Файл плана другой версии программы.";
inline constexpr const char* kPlanInconsistent =
    "Значения не согласуются: цель ниже начальной ПДА, часы не по порядку или нет ни одного дня тренировок.";

}  // namespace vendaro::texts

namespace vendaro::texts {

// The reminder: "%d" the day's ПДА in seconds, then its length in minutes.
inline constexpr const char* kReminder = "Пора тренироваться: ПДА %d с, %d мин";
inline constexpr const char* kReminderTimerDescription = "Vendaro: напоминание о тренировке по плану";
inline constexpr const char* kReminderServiceDescription = "Vendaro: проверка плана тренировок и напоминание";

}  // namespace vendaro::texts
