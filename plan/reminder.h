#pragma once
// The reminder of a plan's trainings: whether one is due at an hour of a day,
// its text, and the two units of the desktop's per-user scheduler (a systemd
// user timer at the plan's hours on its days, and the service it starts,
// which runs the program to check and notify). Writing, enabling and removing
// the units is the window model's; showing the notification the Qt layer's.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "plan/todays_training.h"
#include "plan/training_plan.h"
#include "store/diary_reader.h"

namespace vendaro {

inline constexpr const char* kReminderTimerName = "vendaro-reminder.timer";
inline constexpr const char* kReminderServiceName = "vendaro-reminder.service";
// The program's option that only checks the plan in a folder and notifies.
inline constexpr const char* kRemindOption = "remind";
// The program's option that opens it with the day's training of the plan in a folder set.
inline constexpr const char* kTodayOption = "today";

// "Пора тренироваться: ПДА 34 с, 20 мин"
std::string ReminderText(const TodaysTraining& training);

// Today's training when, at `hour` of `today`, the plan's reminders are on, it
// is a training day, one of the plan's hours has come, and fewer of today's
// trainings have earned than hours have come; otherwise nullopt.
std::optional<TodaysTraining> DueReminder(const TrainingPlan& plan,
                                          const std::vector<DiaryTraining>& trainings,
                                          std::chrono::year_month_day today, int hour);

// The timer fires at each of the plan's hours on its days of the week.
std::string ReminderTimerUnit(const TrainingPlan& plan);
// The service runs `program` with the check of the plan in `folder`.
std::string ReminderServiceUnit(const std::string& program, const std::string& folder);
// One argument of a unit's command line, quoted for the service manager:
// blanks, quotes, backslashes, "%" and "$" keep their meaning as text.
std::string UnitArgument(const std::string& argument);

// The diary in `folder` as its trainings; none when it cannot be read.
std::vector<DiaryTraining> ReadDiaryIn(const std::string& folder);

}  // namespace vendaro
