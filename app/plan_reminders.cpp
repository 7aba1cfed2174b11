#include "app/plan_reminders.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "plan/reminder.h"
#include "store/settings_file.h"

namespace vendaro {

namespace {

constexpr const char* kProgramName = "vendaro";
// Where `systemctl enable` links a timer that timers.target wants.
constexpr const char* kTimersWanted = "timers.target.wants/";
// The one pair of units earlier versions wrote for every user of the account.
constexpr const char* kSharedTimer = "vendaro-reminder.timer";
constexpr const char* kSharedService = "vendaro-reminder.service";

bool WriteUnit(const std::string& path, const std::string& text) {
    AtomicFile file;
    return file.open(path) && file.commit(text);
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SharedUnitsCheck(const std::string& units, const std::string& folder) {
    return FileText(units + kSharedService).find(UnitArgument(folder)) != std::string::npos;
}

// The shared pair gone from the user's units when it runs the check of `folder`.
void RemoveSharedUnits(const std::string& units, const std::string& folder) {
    if (!SharedUnitsCheck(units, folder)) return;
    std::error_code ec;
    for (const char* file : {kSharedTimer, kSharedService}) std::filesystem::remove(units + file, ec);
    std::filesystem::remove(units + kTimersWanted + kSharedTimer, ec);
}

// The files of the units of `unitName` gone from the user's units, the timer's link with them.
void RemoveUnits(const std::string& units, const std::string& unitName) {
    std::error_code ec;
    for (const std::string& file : {TimerOf(unitName), ServiceOf(unitName)})
        std::filesystem::remove(units + file, ec);
    std::filesystem::remove(units + kTimersWanted + TimerOf(unitName), ec);
}

std::vector<std::string> Systemctl(std::initializer_list<std::string> arguments) {
    std::vector<std::string> command{"systemctl", "--user"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

}  // namespace

// Commands run one after another: each ends with a status the step's check
// takes; the first one refused ends them with its result.
struct ReminderSwitcher::Steps : std::enable_shared_from_this<Steps> {
    struct Step {
        std::vector<std::string> command;
        std::function<bool(int status)> passes;
        ReminderSwitch otherwise;
    };
    Services* svc = nullptr;
    std::shared_ptr<unsigned> latest;
    unsigned mine = 0;
    std::vector<Step> steps;
    std::size_t next = 0;
    ReminderSwitch result{};
    // Run before the step of that index, once the steps before it passed.
    std::function<bool()> beforeStep;
    std::size_t beforeIndex = 0;
    ReminderSwitch beforeFails{};
    std::function<void(ReminderSwitch)> onRefused;
    std::function<void(ReminderSwitch)> done;

    void run() {
        // A later switch does its own steps.
        if (*latest != mine) return;
        if (next == beforeIndex && beforeStep && !beforeStep()) return finish(beforeFails);
        if (next == steps.size()) return finish(result);
        const Step& step = steps[next];
        svc->startProgram(step.command, [self = shared_from_this()](int status) {
            if (*self->latest != self->mine) return;
            const Step& s = self->steps[self->next];
            if (!s.passes(status)) return self->finish(s.otherwise);
            ++self->next;
            self->run();
        });
    }
    void finish(ReminderSwitch r) {
        if (r != result && onRefused) onRefused(r);
        if (done) done(r);
    }
};

ReminderSwitcher::ReminderSwitcher(Services& services) : svc_(services) {}

void ReminderSwitcher::askScheduler(std::function<void(bool)> answered) {
    svc_.startProgram(Systemctl({"show-environment"}),
                      [answered = std::move(answered)](int status) { answered(status == 0); });
}

bool ReminderSwitcher::onFor(const std::string& folder) {
    const std::optional<std::string> name = ReminderUnitName(folder);
    if (!name) return false;
    const std::string units = svc_.userUnitFolder();
    std::error_code ec;
    return std::filesystem::exists(units + TimerOf(*name), ec) &&
           std::filesystem::exists(units + ServiceOf(*name), ec) &&
           std::filesystem::exists(
               std::filesystem::symlink_status(units + kTimersWanted + TimerOf(*name), ec));
}

bool ReminderSwitcher::earlierPairFor(const std::string& folder) {
    return SharedUnitsCheck(svc_.userUnitFolder(), folder);
}

void ReminderSwitcher::switchFor(const TrainingPlan& plan, const std::string& folder,
                                 std::function<void(ReminderSwitch)> done) {
    ++*latest_;
    const std::string units = svc_.userUnitFolder();
    const std::string program = svc_.executableDir() + kProgramName;
    const std::optional<std::string> name = ReminderUnitName(folder);
    if (!name) return done(plan.reminders ? ReminderSwitch::folderTooLong : ReminderSwitch::off);
    const std::string timer = TimerOf(*name);
    const std::string service = ServiceOf(*name);
    auto steps = std::make_shared<Steps>();
    steps->svc = &svc_;
    steps->latest = latest_;
    steps->mine = *latest_;
    steps->done = std::move(done);
    const auto passes = [](int status) { return status == 0; };
    if (!plan.reminders) {
        // The files go first, whether or not the manager answers.
        RemoveUnits(units, *name);
        RemoveSharedUnits(units, folder);
        steps->result = ReminderSwitch::off;
        steps->steps = {{Systemctl({"stop", timer}), [](int status) { return status >= 0; },
                         ReminderSwitch::offUnanswered},
                        {Systemctl({"daemon-reload"}), passes, ReminderSwitch::offUnanswered}};
        steps->run();
        return;
    }
    if (UnitExecutableProblem(program)) return steps->done(ReminderSwitch::notFromHere);
    steps->result = ReminderSwitch::on;
    steps->steps = {
        {Systemctl({"show-environment"}), passes, ReminderSwitch::noScheduler},
        {{"systemd-analyze", "verify", units + timer, units + service}, passes, ReminderSwitch::failed},
        {Systemctl({"daemon-reload"}), passes, ReminderSwitch::failed},
        {Systemctl({"enable", "--now", timer}), passes, ReminderSwitch::failed},
    };
    // Written once the manager answers, before its checker reads them; the
    // shared pair of earlier versions gives way to this folder's own.
    steps->beforeIndex = 1;
    steps->beforeFails = ReminderSwitch::failed;
    steps->beforeStep = [units, timer, service, program, folder, plan] {
        std::error_code ec;
        std::filesystem::create_directories(units, ec);
        RemoveSharedUnits(units, folder);
        return WriteUnit(units + service, ReminderServiceUnit(program, folder)) &&
               WriteUnit(units + timer, ReminderTimerUnit(plan));
    };
    // Units refused are not left behind.
    const std::string unitName = *name;
    steps->onRefused = [units, unitName](ReminderSwitch r) {
        if (r != ReminderSwitch::noScheduler) RemoveUnits(units, unitName);
    };
    steps->run();
}

}  // namespace vendaro
