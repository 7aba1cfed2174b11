#include "plan/reminder.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "plan/texts.h"
#include "store/journal.h"

namespace vendaro {

namespace {

// systemd's names of the days of the week, Monday first.
constexpr const char* kUnitWeekdays[kDaysPerWeek] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

}  // namespace

std::string ReminderText(const TodaysTraining& t) {
    return format(texts::kReminder, t.pdaS, t.lengthMinutes());
}

std::optional<TodaysTraining> DueReminder(const TrainingPlan& plan,
                                          const std::vector<DiaryTraining>& trainings,
                                          std::chrono::year_month_day today, int hour) {
    if (!plan.reminders) return std::nullopt;
    const auto come = std::count_if(plan.hours.begin(), plan.hours.end(), [&](int h) { return h <= hour; });
    if (come == 0) return std::nullopt;
    const TodaysTraining t = TodaysTrainingOf(plan, trainings, today);
    // `number` is one past the trainings earned today.
    if (!t.trainingDay || t.done || t.number > come) return std::nullopt;
    return t;
}

std::string ReminderTimerUnit(const TrainingPlan& plan) {
    std::string days;
    for (int d = 0; d < kDaysPerWeek; ++d)
        if (plan.weekdays[d]) days += std::string(days.empty() ? "" : ",") + kUnitWeekdays[d];
    std::string s = "[Unit]\nDescription=" + std::string(texts::kReminderTimerDescription) + "\n\n[Timer]\n";
    for (int h : plan.hours) s += format("OnCalendar=%s *-*-* %02d:00:00\n", days.c_str(), h);
    s += "AccuracySec=1min\n\n[Install]\nWantedBy=timers.target\n";
    return s;
}

std::string ReminderServiceUnit(const std::string& program, const std::string& folder) {
    return "[Unit]\nDescription=" + std::string(texts::kReminderServiceDescription) +
           "\n\n[Service]\nType=exec\nExecStart=" + UnitArgument(program) + " --" + kRemindOption + " " +
           UnitArgument(folder) + "\n";
}

std::string UnitArgument(const std::string& argument) {
    std::string s = "\"";
    for (char c : argument) {
        if (c == '"' || c == '\\') s += '\\';
        if (c == '%') s += '%';
        if (c == '$') s += '$';
        if (c == '\n') {
            s += "\\n";
            continue;
        }
        s += c;
    }
    return s + "\"";
}

std::vector<DiaryTraining> ReadDiaryIn(const std::string& folder) {
    std::ifstream in(folder + kDiaryName, std::ios::binary);
    if (!in) return {};
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ReadDiary(bytes);
}

}  // namespace vendaro
