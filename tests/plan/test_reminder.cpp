// The reminder: when one is due and what it says, the scheduler's units it
// is written as, which the service manager's own checker passes, and the
// switch that writes, enables and removes them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/plan_reminders.h"
#include "fake_services.h"
#include "plan/reminder.h"
#include "store/cp1251.h"
#include "store/journal.h"
#include "store/journal_lines.h"
#include "test_dir.h"

namespace vendaro {
namespace {

using namespace std::chrono;

TrainingPlan TwiceOnWeekdays() {
    TrainingPlan p;
    p.began = year{2027} / January / 1;
    p.startPdaS = 34;
    p.goalPdaS = 60;
    p.hours = {8, 19};
    p.weekdays = {true, true, true, true, true, false, false};
    p.reminders = true;
    return p;
}

// A training of 20 minutes on Tuesday 5 January 2027, whole or stopped after 10.
std::string WholeTraining(unsigned pdaS, const char* start, const char* end,
                          int actualMs = 20 * 60000 + 3000) {
    std::string s;
    for (const std::string& line :
         {DateBanner("05.01.2027"), format(lines::kTrainingStart, start), std::string(lines::kParametersSet),
          format(lines::kStartPDA, pdaS), format(lines::kLength, 20u), format(lines::kTrainingEnd, end),
          lines::ActualTime(actualMs), std::string(kClosingRule)})
        s += line + "\r\n";
    return toCp1251(s);
}

TEST(Reminder, SaysTheDaysPdaAndLength) {
    TodaysTraining t;
    t.pdaS = 34;
    t.parameters.trainingLengthMs = 20 * 60000;
    EXPECT_EQ(ReminderText(t), "Пора тренироваться: ПДА 34 с, 20 мин");
}

struct DueCase {
    const char* story;
    int trainingsDone;  // trainings that day, the morning's first
    int day;            // of January 2027; the 5th is a Tuesday
    int hour;
    bool remindersOn;
    std::optional<int> number;    // the training reminded of, or none
    bool morningStopped = false;  // the morning's training stopped after 10 minutes
};

TEST(Reminder, IsDueAtAnHourWhoseTrainingIsNotDone) {
    const std::string morning = WholeTraining(34, "08:05:00", "08:25:03");
    const std::string evening = WholeTraining(35, "19:05:00", "19:25:03");
    const std::string stoppedMorning = WholeTraining(34, "08:05:00", "08:15:00", 10 * 60000);
    const std::vector<DueCase> cases{
        {"before the first hour: none", 0, 5, 7, true, std::nullopt},
        {"the first hour, nothing done: the first", 0, 5, 8, true, 1},
        {"later in the morning, nothing done: the first", 0, 5, 12, true, 1},
        {"the morning's done: none until the evening", 1, 5, 12, true, std::nullopt},
        {"the evening, the morning's done: the second", 1, 5, 19, true, 2},
        {"the evening, both done: none", 2, 5, 21, true, std::nullopt},
        {"a rest day: none", 0, 9, 8, true, std::nullopt},
        {"reminders off: none", 0, 5, 8, false, std::nullopt},
        {"the morning's stopped: at noon the first again", 1, 5, 12, true, 1, true},
        {"the morning's stopped, the evening's whole: the second still due", 2, 5, 21, true, 2, true},
    };
    for (const DueCase& c : cases) {
        TrainingPlan p = TwiceOnWeekdays();
        p.reminders = c.remindersOn;
        const std::string diary = (c.trainingsDone > 0 ? (c.morningStopped ? stoppedMorning : morning) : "") +
                                  (c.trainingsDone > 1 ? evening : "");
        const auto due = DueReminder(p, ReadDiary(diary), year{2027} / January / c.day, c.hour);
        EXPECT_EQ(due ? std::optional<int>(due->number) : std::nullopt, c.number) << c.story;
    }
}

TEST(ReminderUnits, TheTimerFiresAtThePlansHoursOnItsDays) {
    EXPECT_EQ(ReminderTimerUnit(TwiceOnWeekdays()),
              "[Unit]\nDescription=Vendaro: напоминание о тренировке по плану\n\n[Timer]\n"
              "OnCalendar=Mon,Tue,Wed,Thu,Fri *-*-* 08:00:00\nOnCalendar=Mon,Tue,Wed,Thu,Fri *-*-* 19:00:00\n"
              "AccuracySec=1min\n\n[Install]\nWantedBy=timers.target\n");
}

TEST(ReminderUnits, TheServiceQuotesItsArguments) {
    EXPECT_EQ(UnitArgument("/home/a b/\"x\"\\100%$HOME"), "\"/home/a b/\\\"x\\\"\\\\100%%$$HOME\"");
    EXPECT_EQ(ReminderServiceUnit("/opt/vendaro/vendaro", "/home/anna/.local/share/Vendaro/Анна/"),
              "[Unit]\nDescription=Vendaro: проверка плана тренировок и напоминание\n\n[Service]\nType=exec\n"
              "ExecStart=\"/opt/vendaro/vendaro\" --remind \"/home/anna/.local/share/Vendaro/Анна/\"\n");
}

// The service manager's own checker, on the units in `folder`; its status.
int Verify(const std::string& folder) {
    const std::string command = "systemd-analyze verify '" + folder + kReminderTimerName + "' '" + folder +
                                kReminderServiceName + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

TEST(ReminderUnits, PassTheServiceManagersChecker) {
    if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0) GTEST_SKIP() << "no systemd-analyze";
    test::TempDir dir;
    const auto write = [&](const std::string& service) {
        std::ofstream(dir.dir() + kReminderTimerName) << ReminderTimerUnit(TwiceOnWeekdays());
        std::ofstream(dir.dir() + kReminderServiceName) << service;
    };
    // A program that exists, and a folder with every character that needs quoting.
    write(ReminderServiceUnit("/bin/sh", "/home/a b/\"100%\" $x\\/"));
    EXPECT_EQ(Verify(dir.dir()), 0);
    // The checker does refuse a command it cannot run.
    write(ReminderServiceUnit("no/such/program", "/tmp/"));
    EXPECT_NE(Verify(dir.dir()), 0);
}

TEST(ReminderSwitch, OnWritesTheUnitsReloadsAndEnablesTheTimerOffUndoesIt) {
    test::TempDir dir;
    test::FakeServices svc(dir.dir());
    svc.unitDir = dir.dir() + "config/systemd/user/";
    TrainingPlan plan = TwiceOnWeekdays();
    ASSERT_EQ(SwitchReminders(svc, plan, "/data/Анна/"), ReminderSwitch::done);
    EXPECT_EQ(test::FileBytes(svc.unitDir + kReminderTimerName), ReminderTimerUnit(plan));
    EXPECT_EQ(test::FileBytes(svc.unitDir + kReminderServiceName),
              ReminderServiceUnit(dir.dir() + "vendaro", "/data/Анна/"));
    EXPECT_EQ(svc.callsStartingWith("run"),
              (std::vector<std::string>{"run systemctl --user show-environment",
                                        "run systemctl --user daemon-reload",
                                        "run systemctl --user enable --now vendaro-reminder.timer"}));
    svc.calls.clear();
    plan.reminders = false;
    ASSERT_EQ(SwitchReminders(svc, plan, "/data/Анна/"), ReminderSwitch::done);
    EXPECT_FALSE(std::filesystem::exists(svc.unitDir + kReminderTimerName));
    EXPECT_FALSE(std::filesystem::exists(svc.unitDir + kReminderServiceName));
    EXPECT_EQ(svc.callsStartingWith("run"),
              (std::vector<std::string>{"run systemctl --user show-environment",
                                        "run systemctl --user disable --now vendaro-reminder.timer",
                                        "run systemctl --user daemon-reload"}));
}

TEST(ReminderSwitch, WithoutAServiceManagerNothingIsWritten) {
    test::TempDir dir;
    test::FakeServices svc(dir.dir());
    svc.unitDir = dir.dir() + "units/";
    for (int status : {-1, 1}) {
        svc.programStatus["systemctl"] = status;
        EXPECT_EQ(SwitchReminders(svc, TwiceOnWeekdays(), dir.dir()), ReminderSwitch::noScheduler);
        EXPECT_FALSE(std::filesystem::exists(svc.unitDir));
    }
}

TEST(ReminderSwitch, AManagerThatRefusesTheTimerIsAFailure) {
    test::TempDir dir;
    test::FakeServices svc(dir.dir());
    svc.unitDir = dir.dir() + "units/";
    svc.programStatus["systemctl --user enable --now vendaro-reminder.timer"] = 1;
    EXPECT_EQ(SwitchReminders(svc, TwiceOnWeekdays(), dir.dir()), ReminderSwitch::failed);
}

}  // namespace
}  // namespace vendaro
