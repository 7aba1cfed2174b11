#pragma once
// The reminder of a plan's trainings: whether one is due at an hour of a day,
// its text, and the two units of the desktop's per-user scheduler (a systemd
// user timer at the plan's hours on its days, and the service it starts,
// which runs the program to check and notify). Each folder of a plan (each
// user's) has a pair of its own, named after the folder. Writing, enabling
// and removing the units is the window model's; showing the notification the
// Qt layer's.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "plan/todays_training.h"
#include "plan/training_plan.h"
#include "store/diary_reader.h"

namespace vendaro {

// The program's option that only checks the plan in a folder and notifies.
inline constexpr const char* kRemindOption = "remind";
// The program's option that opens it with the day's training of the plan in a folder set.
inline constexpr const char* kTodayOption = "today";
// The file in a plan's folder that keeps which training was last reminded of.
inline constexpr const char* kReminderStampName = "reminded.txt";

// "Пора тренироваться: ПДА 34 с, 20 мин"
std::string ReminderText(const TodaysTraining& training);

// Today's training when, at `hour` of `today`, the plan's reminders are on, it
// is a training day, one of the plan's hours has come, and fewer of today's
// trainings have earned than hours have come; otherwise nullopt.
std::optional<TodaysTraining> DueReminder(const TrainingPlan& plan,
                                          const std::vector<DiaryTraining>& trainings,
                                          std::chrono::year_month_day today, int hour);

// The training a reminder was last shown for.
struct RemindedTraining {
    std::chrono::year_month_day date;
    int number = 1;
    friend bool operator==(const RemindedTraining&, const RemindedTraining&) = default;
};
// A check within this many minutes of one of the plan's hours is that hour's
// own; a later one catches up on a reminder missed while the computer was off.
inline constexpr int kOnTimeMinutes = 5;

// The reminder to show at `hour`:`minute` of `today`: the due one, except that
// a check that comes late (the scheduler catching up at the start of the
// session) says nothing of a training already reminded of (`last`).
std::optional<TodaysTraining> ReminderToShow(const TrainingPlan& plan,
                                             const std::vector<DiaryTraining>& trainings,
                                             std::chrono::year_month_day today, int hour, int minute,
                                             const std::optional<RemindedTraining>& last);
// The stamp file's text, and the training read back from it (none when it is
// not one).
std::string ReminderStampText(const RemindedTraining& reminded);
std::optional<RemindedTraining> ReadReminderStamp(const std::string& text);

// What keeps the reminders from working, as a value: the Qt layer words it.
// `path` is the folder's or the plan file's, `reason` the system's reason as
// it gave it (both shown as written).
struct ReminderProblem {
    enum class Kind {
        noFolder,          // path: the folder
        notAFolder,        // path: the folder
        folderUnreadable,  // path: the folder; reason
        noPlan,            // path: the folder
        planUnreadable,    // path: the plan file; reason
        planNotRegular,    // path: the plan file
        notFromHere,       // path: the program; reason: the sign in its path the scheduler refuses
    };
    Kind kind = Kind::noFolder;
    std::string path{};
    std::string reason{};
    friend bool operator==(const ReminderProblem&, const ReminderProblem&) = default;
};

// What keeps the reminder from checking the plan in `folder` (with a
// trailing separator), said on standard error: the folder is missing or not
// a folder, it holds no plan, or its plan cannot be read; nullopt when the
// plan file can be read. A FIFO is never opened.
std::optional<ReminderProblem> ReminderFolderProblem(const std::string& folder);

// The units of the plan in `folder`: "vendaro-reminder@" and the folder as
// systemd escapes a path (systemd-escape --path); nullopt when the name would
// be longer than systemd takes, or the folder is not an absolute path.
std::optional<std::string> ReminderUnitName(const std::string& folder);
std::string TimerOf(const std::string& unitName);
std::string ServiceOf(const std::string& unitName);
// Whether a unit file's name is one of the reminder's units.
bool IsReminderUnit(const std::string& fileName);

// The timer fires at each of the plan's hours on its days of the week, and
// once at the start of the session when one of them passed while the
// computer was off.
std::string ReminderTimerUnit(const TrainingPlan& plan);
// The service runs `program` with the check of the plan in `folder`.
std::string ReminderServiceUnit(const std::string& program, const std::string& folder);
// One argument of a unit's command line, quoted for the service manager:
// blanks, quotes, backslashes, "%" and "$" keep their meaning as text.
std::string UnitArgument(const std::string& argument);
// The program a unit's command line runs, quoted: the service manager takes
// "%" in it as in an argument, but "$" as it stands.
std::string UnitExecutable(const std::string& program);
// Why the service manager cannot run `program` (a quote, an apostrophe, a
// backslash or a control character in its path, given as the reason, a
// control character as "\\x" and its code); nullopt when it can.
std::optional<ReminderProblem> UnitExecutableProblem(const std::string& program);

// The diary in `folder` as its trainings; none when it cannot be read.
std::vector<DiaryTraining> ReadDiaryIn(const std::string& folder);

// The training last reminded of, from the stamp file in `folder`; none when
// it is not there or cannot be read.
std::optional<RemindedTraining> ReadReminderStampIn(const std::string& folder);

}  // namespace vendaro
