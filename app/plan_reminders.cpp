#include "app/plan_reminders.h"

#include <filesystem>

#include "plan/reminder.h"
#include "store/settings_file.h"

namespace vendaro {

namespace {

constexpr const char* kProgramName = "vendaro";

int Systemctl(Services& svc, std::initializer_list<const char*> arguments) {
    std::vector<std::string> command{"systemctl", "--user"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return svc.runProgram(command);
}

bool WriteUnit(const std::string& path, const std::string& text) {
    AtomicFile file;
    return file.open(path) && file.commit(text);
}

}  // namespace

bool SchedulerAnswers(Services& svc) { return Systemctl(svc, {"show-environment"}) == 0; }

ReminderSwitch SwitchReminders(Services& svc, const TrainingPlan& plan, const std::string& folder) {
    const std::string units = svc.userUnitFolder();
    const std::string timer = units + kReminderTimerName;
    const std::string service = units + kReminderServiceName;
    const bool answers = SchedulerAnswers(svc);
    if (!plan.reminders) {
        if (answers) Systemctl(svc, {"disable", "--now", kReminderTimerName});
        std::error_code ec;
        std::filesystem::remove(timer, ec);
        std::filesystem::remove(service, ec);
        if (answers) Systemctl(svc, {"daemon-reload"});
        return answers ? ReminderSwitch::done : ReminderSwitch::noScheduler;
    }
    if (!answers) return ReminderSwitch::noScheduler;
    std::error_code ec;
    std::filesystem::create_directories(units, ec);
    if (!WriteUnit(service, ReminderServiceUnit(svc.executableDir() + kProgramName, folder)) ||
        !WriteUnit(timer, ReminderTimerUnit(plan)))
        return ReminderSwitch::failed;
    if (Systemctl(svc, {"daemon-reload"}) != 0 ||
        Systemctl(svc, {"enable", "--now", kReminderTimerName}) != 0)
        return ReminderSwitch::failed;
    return ReminderSwitch::done;
}

}  // namespace vendaro
