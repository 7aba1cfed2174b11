#pragma once
// Texts of the training plan the person reads: the ready plans' names. What
// the plan file's reader says of a file it refuses is a value (PlanProblem),
// worded in app/plan_messages.cpp.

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

}  // namespace vendaro::texts

namespace vendaro::texts {

// The reminder: "%d" the day's ПДА in seconds, then its length in minutes.
// The timer's and the service's descriptions go into systemd's unit files.
inline constexpr const char* kReminder = VENDARO_TR("Vendaro", "Пора тренироваться: ПДА %d с, %d мин");
inline constexpr const char* kReminderTimerDescription = "Vendaro: напоминание о тренировке по плану";
inline constexpr const char* kReminderServiceDescription = "Vendaro: проверка плана тренировок и напоминание";
}  // namespace vendaro::texts
