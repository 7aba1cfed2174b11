#pragma once
// Texts of the training plan the person reads: the ready plans' names and
// what the plan file's reader says of a file it refuses.

#include "base/marked_texts.h"

namespace vendaro::texts {

// The ready plans, the gentle default first.
inline constexpr const char* kGentlePlan =
    VENDARO_TR("Vendaro", "Мягкий: шаг 1 с за каждую полную тренировку");
inline constexpr const char* kCalmPlan =
    VENDARO_TR("Vendaro", "Спокойный: шаг 1 с за три дня тренировок, по будням");
inline constexpr const char* kTwiceADayPlan =
    VENDARO_TR("Vendaro", "Два раза в день: утром и вечером по 15 мин");
inline constexpr const char* kIntervalPlan =
    VENDARO_TR("Vendaro", "Интервальный: с тренажером и без по очереди");

// The plan file refused. "%s" takes the file's path or a quote of it as the
// person wrote it, "%d" a line number or a number of seconds.
inline constexpr const char* kPlanRefused =
    VENDARO_TR("Vendaro", "Файл плана тренировок «%s» повреждён и не прочитан; он оставлен как есть. %s");
inline constexpr const char* kPlanTooLarge = VENDARO_TR("Vendaro", "Файл слишком велик для плана.");
inline constexpr const char* kPlanNotText = VENDARO_TR("Vendaro", "Файл не является текстом UTF-8.");
inline constexpr const char* kPlanNoLines = VENDARO_TR("Vendaro", "В файле нет ни одной строки плана.");
inline constexpr const char* kPlanBadLine = VENDARO_TR("Vendaro", "Строка %d непонятна: «%s».");
inline constexpr const char* kPlanUnknownKey = VENDARO_TR("Vendaro", "Строка %d: неизвестное имя «%s».");
inline constexpr const char* kPlanRepeatedKey = VENDARO_TR("Vendaro", "Строка %d: «%s» уже задано выше.");
inline constexpr const char* kPlanBadValue = VENDARO_TR("Vendaro", "Строка %d: значение «%s» не подходит.");
// The goal, then the start, in seconds.
inline constexpr const char* kPlanGoalBelowStart =
    VENDARO_TR("Vendaro", "Строка %d: цель %d с ниже начальной ПДА %d с.");
inline constexpr const char* kPlanHoursOutOfOrder =
    VENDARO_TR("Vendaro", "Строка %d: часы «%s» идут не по порядку, от ранних к поздним.");
inline constexpr const char* kPlanNoWeekday =
    VENDARO_TR("Vendaro", "Строка %d: нет ни одного дня тренировок.");
inline constexpr const char* kPlanInconsistent = VENDARO_TR("Vendaro", "Значения плана не согласуются.");

// The plan file not read, though not damaged: "%s" takes the file's path, then
// the reason.
inline constexpr const char* kPlanNotRead =
    VENDARO_TR("Vendaro", "Файл плана тренировок «%s» не прочитан; он оставлен как есть. %s");
inline constexpr const char* kPlanNotRegular =
    VENDARO_TR("Vendaro", "Это не обычный файл: из него план не читается.");
inline constexpr const char* kPlanNoPermission = VENDARO_TR("Vendaro", "Нет прав на чтение файла.");
inline constexpr const char* kPlanReadFailed = VENDARO_TR("Vendaro", "Ошибка чтения файла.");
// The file's version, then the newest this program reads.
inline constexpr const char* kPlanNewerVersion = VENDARO_TR(
    "Vendaro",
    "Файл записан более новой версией программы: версия плана %d, а эта программа читает версии до %d.");

}  // namespace vendaro::texts

namespace vendaro::texts {

// The reminder: "%d" the day's ПДА in seconds, then its length in minutes.
// The timer's and the service's descriptions go into systemd's unit files.
inline constexpr const char* kReminder = VENDARO_TR("Vendaro", "Пора тренироваться: ПДА %d с, %d мин");
inline constexpr const char* kReminderTimerDescription = "Vendaro: напоминание о тренировке по плану";
inline constexpr const char* kReminderServiceDescription = "Vendaro: проверка плана тренировок и напоминание";
// What keeps the reminder from checking a folder: "%s" the folder, or the plan
// file and why it cannot be read.
inline constexpr const char* kReminderNoFolder =
    VENDARO_TR("Vendaro", "Напоминание не проверено: папки «%s» нет.");
inline constexpr const char* kReminderNotAFolder =
    VENDARO_TR("Vendaro", "Напоминание не проверено: «%s» — не папка.");
inline constexpr const char* kReminderFolderUnreadable =
    VENDARO_TR("Vendaro", "Напоминание не проверено: не могу открыть папку «%s»: %s.");
inline constexpr const char* kReminderNoPlan =
    VENDARO_TR("Vendaro", "Напоминание не проверено: в папке «%s» нет плана тренировок.");
inline constexpr const char* kReminderPlanUnreadable =
    VENDARO_TR("Vendaro", "Напоминание не проверено: не могу прочитать план «%s»: %s.");
inline constexpr const char* kNotARegularFile = VENDARO_TR("Vendaro", "это не обычный файл");
// Why the scheduler cannot run the program: "%s" the character in its path.
inline constexpr const char* kRemindersNotFromHere =
    VENDARO_TR("Vendaro",
               "Напоминания нельзя включить из этой папки программы: в её пути есть знак «%s», с ним systemd "
               "программу не "
               "запускает.");

}  // namespace vendaro::texts
