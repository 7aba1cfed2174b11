// The training plan in the windows: the plan dialog keeping every change in
// the plan file, the plan's training of the day set as a settings file sets
// its values, the plan line, and the reminders switched from the dialog.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/dialog_texts.h"
#include "app/plan_messages.h"
#include "app/plan_texts.h"
#include "app/texts.h"
#include "plan/reminder.h"
#include "plan/texts.h"
#include "session.h"
#include "store/journal.h"

namespace vendaro {
namespace {

using namespace std::chrono;

// The fake wall clock's day, Monday 14 December 2026.
constexpr year_month_day kToday = year{2026} / December / 14;

// Most tests here start from this plan or from DefaultPlan. It begins on the fake clock's own day,
// so today's training is the first one and its PDA is startPdaS, 34. The fields not set here keep
// their defaults, among them a single training a day, which is why the plan line reads "1 из 1".
TrainingPlan ThirtyFour() {
    TrainingPlan p;
    p.began = kToday;
    p.startPdaS = 34;
    p.goalPdaS = 40;
    p.lengthMinutes = 20;
    // Milliseconds here: 1500 shows up as position 15 on the window's inhale bar and as "1.5 с" in
    // the diary.
    p.inhaleMs = 1500;
    p.prepressureMs = 0;
    p.autoPause = true;
    p.autoPauseMinutes = 7;
    return p;
}

// The same plan with one-minute trainings that nothing pauses, so that a test
// trains a whole one in a few steps of the clock.
TrainingPlan OneMinuteThirtyFour() {
    // Tests that train a whole minute run the clock for 70'000 ms: 60 s of training and 10 s to
    // spare for its end.
    TrainingPlan p = ThirtyFour();
    p.lengthMinutes = 1;
    p.autoPause = false;
    return p;
}

// The file name is joined on with no separator, so dir() has to end in a slash, as it does for the
// other paths built from it.
std::string PlanPath(test::Session& s) { return s.dir.dir() + kPlanFileName; }

// Follows a plan from the file to the diary: the menu command fills the window's controls and the
// options, and the start block of the next training then has to show the same values.
TEST(PlanCommands, TodaysTrainingIsSetAsASettingsFileSetsItAndStartsFromStart) {
    test::Session s;
    ASSERT_TRUE(SavePlanFile(s.dir.dir(), ThirtyFour()));
    // The plan was saved without going through the window, so the line has to be told to read it.
    s.m().refreshPlanStatus();
    EXPECT_TRUE(s.m().planStatusLabel.visible);
    EXPECT_EQ(s.m().planStatusLabel.caption, "План: сегодня ПДА 34 с, 20 мин, тренировка 1 из 1");
    s.m().todaysTrainingItem.onClick();
    EXPECT_EQ(s.m().pdaEdit.text(), "34");
    EXPECT_EQ(s.m().trainingLengthEdit.text(), "20");
    // The bar counts tenths of a second: 1500 ms is 15.
    EXPECT_EQ(s.m().inhaleBar.position(), 15);
    EXPECT_EQ(s.m().prepressureBar.position(), 0);
    EXPECT_TRUE(s.m().options().autoPause);
    EXPECT_EQ(s.m().options().autoPauseMinutes, 7);
    EXPECT_TRUE(s.o().autoPauseBox.checked()) << "the options dialog shows the options set";
    // Start has the focus after the command, so the training set can be started from the keyboard
    // straight away.
    EXPECT_EQ(s.m().activeControl(), &s.m().startButton);
    s.m().startOrResume();
    const std::vector<std::string> diary = s.diary();
    ASSERT_GE(diary.size(), 10u);
    EXPECT_EQ(diary[3], "         ПДА = 34 с");
    EXPECT_EQ(diary[4], "         Вдох = 1.5 с");
    EXPECT_EQ(diary[7], "         Авто пауза вкл., через каждые 7 мин");
    EXPECT_EQ(diary[9], "         Время тренировки = 20 мин");
}

// The plan's training set during a training: the diary says the breath act
// the scale paces from then on, and the length it runs to.
TEST(PlanCommands, TodaysTrainingSetDuringATrainingIsInTheDiary) {
    test::Session s;
    TrainingPlan p;
    p.began = kToday;
    p.startPdaS = 20;
    p.goalPdaS = 40;
    p.lengthMinutes = 3;
    p.inhaleMs = 2000;
    p.prepressureMs = 2000;
    ASSERT_TRUE(SavePlanFile(s.dir.dir(), p));
    s.m().startOrResume();
    s.run(2000);
    // The diary's length before the command lets the last check look at just the lines the command
    // added, leaving the start block out.
    const std::size_t before = s.diary().size();
    s.m().todaysTrainingItem.onClick();
    // The running training itself has taken the plan's 20 s, as 20000 ms, and not just the edit
    // box.
    ASSERT_EQ(s.m().trainingView().parameters.pdaMs, 20000);
    const std::vector<std::string> diary = s.diary();
    // The clock starts at 10:00:00 and has run 2000 ms, hence 10:00:02. The list is compared
    // whole, so an extra correction line would fail the test as surely as a missing one.
    EXPECT_EQ(std::vector<std::string>(diary.begin() + static_cast<std::ptrdiff_t>(before), diary.end()),
              (std::vector<std::string>{"10:00:02 Корректировка ПДА", "         ПДА = 20",
                                        "10:00:02 Корректировка времени тренировки",
                                        "         Время тренировки = 3 мин"}));
}

// Goes through three states of the plan file in turn: none, damaged, and not readable. Each press
// of the command must give exactly one message, so the recorded calls are cleared before the
// second and the third.
TEST(PlanCommands, WithoutAPlanOrWithADamagedOneTheCommandSaysSoAndChangesNothing) {
    test::Session s;
    s.m().todaysTrainingItem.onClick();
    EXPECT_EQ(s.svc.callsStartingWith("message"),
              std::vector<std::string>{std::string("message Сообщение: ") + texts::kNoPlan});
    std::ofstream(PlanPath(s)) << "version = 1\nstart_pda = 34 с\n";
    s.svc.calls.clear();
    s.m().todaysTrainingItem.onClick();
    ASSERT_EQ(s.svc.callsStartingWith("message").size(), 1u);
    EXPECT_NE(s.svc.calls.back().find("повреждён"), std::string::npos) << s.svc.calls.back();
    // 12 is the PDA the window had from the start; a damaged plan must not get even a part of its
    // values into the controls.
    EXPECT_EQ(s.m().pdaEdit.text(), "12");
    // The command leaves the damaged file in place byte for byte. Putting it aside is left to a
    // save from the plan dialog.
    EXPECT_EQ(test::FileBytes(PlanPath(s)), "version = 1\nstart_pda = 34 с\n");
    s.m().refreshPlanStatus();
    EXPECT_EQ(s.m().planStatusLabel.caption, texts::kPlanLineDamaged);
    // A file that cannot be read is no plan either, and not a damaged one.
    std::filesystem::remove(PlanPath(s));
    // Opening a pipe to read normally blocks until someone opens it to write, and nobody does
    // here, so a plain open in the reading code would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(PlanPath(s).c_str(), 0600), 0);
    s.svc.calls.clear();
    s.m().todaysTrainingItem.onClick();
    ASSERT_EQ(s.svc.callsStartingWith("message").size(), 1u);
    EXPECT_NE(s.svc.calls.back().find("Это не обычный файл: из него план не читается."), std::string::npos)
        << s.svc.calls.back();
    s.m().refreshPlanStatus();
    EXPECT_TRUE(s.m().planStatusLabel.visible);
    EXPECT_EQ(s.m().planStatusLabel.caption, texts::kPlanLineNotRead);
}

// After a whole training the line turns to the next one. The timer's handler is called by hand, so
// the line is brought up to date at a known moment.
TEST(PlanCommands, ThePlanLineFollowsTheDiary) {
    test::Session s;
    TrainingPlan p = OneMinuteThirtyFour();
    ASSERT_TRUE(SavePlanFile(s.dir.dir(), p));
    s.m().followPlan();
    EXPECT_EQ(s.m().planStatusLabel.caption, "План: сегодня ПДА 34 с, 1 мин, тренировка 1 из 1");
    s.m().todaysTrainingItem.onClick();
    s.m().startOrResume();
    s.run(70'000);
    s.m().planFollowTimer.onTimer();
    // The training earned raises the PDA by one second, from 34 to 35, and with one training a day
    // nothing is left for today.
    EXPECT_EQ(s.m().planStatusLabel.caption, "План: сегодня всё сделано; следующая: ПДА 35 с, 1 мин");
}

// Twice a day: a training stopped is started, not earned.
TEST(PlanCommands, ThePlanLineCountsTheTrainingsEarnedNotStarted) {
    test::Session s;
    TrainingPlan p = OneMinuteThirtyFour();
    // Two hours mean two trainings a day, which gives the "из 2" in the line.
    p.hours = {8, 19};
    ASSERT_TRUE(SavePlanFile(s.dir.dir(), p));
    s.m().followPlan();
    s.m().todaysTrainingItem.onClick();
    s.m().startOrResume();
    // Half of the one-minute training, so that ending it leaves it unearned: the line stays at 34
    // s and training 1 of 2.
    s.run(30'000);
    s.m().endTraining();
    s.m().planFollowTimer.onTimer();
    EXPECT_EQ(s.m().planStatusLabel.caption, "План: сегодня ПДА 34 с, 1 мин, тренировка 1 из 2");
    s.m().startOrResume();
    s.run(70'000);
    s.m().planFollowTimer.onTimer();
    // The whole training moves both numbers at once, 34 to 35 s and 1 to 2. The PDA goes up with
    // each training earned, so it can rise within one day.
    EXPECT_EQ(s.m().planStatusLabel.caption, "План: сегодня ПДА 35 с, 1 мин, тренировка 2 из 2");
}

// Left open over midnight, the line turns to the new day's training though
// neither the plan nor the diary changed.
TEST(PlanCommands, ThePlanLineTurnsOverAtMidnight) {
    test::Session s;
    TrainingPlan p = OneMinuteThirtyFour();
    ASSERT_TRUE(SavePlanFile(s.dir.dir(), p));
    // Set before the training starts, so that it runs from 23:57:00 to 23:58:00 and is counted for
    // Monday.
    s.svc.wall = {2026, 12, 14, 23, 57, 0};
    s.m().todaysTrainingItem.onClick();
    s.m().startOrResume();
    s.run(70'000);
    s.m().planFollowTimer.onTimer();
    EXPECT_EQ(s.m().planStatusLabel.caption, "План: сегодня всё сделано; следующая: ПДА 35 с, 1 мин");
    // 23:58:10: the follow timer's second ticks go on into Tuesday.
    for (int second = 0; second < 120; ++second) {
        // 120 ticks of a second take the clock from 23:58:10 to 00:00:10. The clock is moved first
        // and the handler called after it, so each call sees the new time.
        s.svc.advance(MainWindow::kPlanFollowIntervalMs);
        s.m().planFollowTimer.onTimer();
    }
    // Without this check the test could fail on the caption below when the real cause is a clock
    // that never reached the new day.
    ASSERT_EQ(s.svc.wall.day, 15) << "the fake wall clock went into Tuesday";
    EXPECT_EQ(s.m().planStatusLabel.caption, "План: сегодня ПДА 35 с, 1 мин, тренировка 1 из 1");
}

// Works the controls one after another on the same dialog, so each step starts from the plan the
// step before left. Each spinner change is followed by release() before the plan is looked at, as
// when a user lets go of the arrow.
TEST(PlanDialog, OpensOnTheDefaultAndKeepsEveryChangeInTheFile) {
    test::Session s;
    PlanDialog& d = s.m().planDialog;
    s.m().planItem.onClick();
    EXPECT_TRUE(d.visible);
    EXPECT_EQ(d.plan(), DefaultPlan(kToday));
    EXPECT_FALSE(std::filesystem::exists(PlanPath(s))) << "opening writes nothing";
    d.startPda.spinner.arrowStep(SpinArrow::up);
    d.startPda.spinner.release();
    EXPECT_EQ(d.startPda.edit.text(), "13");
    // Read back from the file, not from the dialog, to show that the change was written without
    // any save command. The default start is 12 s, so one step up gives 13.
    PlanReading kept = ReadPlan(test::FileBytes(PlanPath(s)));
    ASSERT_TRUE(kept.plan) << RussianText(MessageOf(kept.problem));
    EXPECT_EQ(kept.plan->startPdaS, 13);
    // The main window's line follows a change made in the dialog; the test does not refresh it.
    EXPECT_EQ(s.m().planStatusLabel.caption, "План: сегодня ПДА 13 с, 20 мин, тренировка 1 из 1");
    // Start and goal carry each other: the goal is never below the start.
    d.goalPda.spinner.setPosition(10);
    // The start stood at 13, above the new goal of 10, and is pulled down to 10 with it. Below,
    // the start set to 50 pulls the goal up in the same way.
    d.goalPda.spinner.release();
    EXPECT_EQ(d.plan().startPdaS, 10);
    EXPECT_EQ(d.plan().goalPdaS, 10);
    d.startPda.spinner.setPosition(50);
    d.startPda.spinner.release();
    EXPECT_EQ(d.plan().goalPdaS, 50);
    // Off is below a second of prepressure, and from off the arrow up gives one.
    d.prepressure.spinner.setPosition(10);
    // From position 10 one step down lands on 0, shown as "Выкл", and one step up from there gives
    // 1000 ms at once.
    d.prepressure.spinner.release();
    d.prepressure.spinner.arrowStep(SpinArrow::down);
    d.prepressure.spinner.release();
    EXPECT_EQ(d.plan().prepressureMs, 0);
    EXPECT_EQ(d.prepressure.edit.text(), "Выкл");
    d.prepressure.spinner.arrowStep(SpinArrow::up);
    d.prepressure.spinner.release();
    EXPECT_EQ(d.plan().prepressureMs, 1000);
    // A second training's hour comes after the first's.
    d.trainingsPerDay.spinner.arrowStep(SpinArrow::up);
    d.trainingsPerDay.spinner.release();
    // Hour 3 would come before the first training at 18, so it is moved to 19, the first hour
    // after it.
    d.hours[1].spinner.setPosition(3);
    d.hours[1].spinner.release();
    EXPECT_EQ(d.plan().hours, (std::vector<int>{18, 19}));
    // Every day unticked leaves the last one.
    for (int day = 0; day < kDaysPerWeek; ++day) d.weekdays[day].setChecked(false);
    // The loop unticks all seven days, but a plan needs at least one day to train on, so one tick
    // has to survive.
    EXPECT_EQ(std::count(d.plan().weekdays.begin(), d.plan().weekdays.end(), true), 1);
    // After all these corrections the file and the dialog still hold the same plan; a value
    // corrected on the screen alone would show up here.
    EXPECT_EQ(*ReadPlan(test::FileBytes(PlanPath(s))).plan, d.plan());
    d.handleKey(vk::kEscape);
    EXPECT_FALSE(d.visible);
}

// Pressing the button is enough to put the ready plan into the controls and the file. Just its
// beginning is replaced, with today's date; everything else must come through as listed.
TEST(PlanDialog, AReadyPlanBeginsToday) {
    test::Session s;
    PlanDialog& d = s.m().planDialog;
    d.open();
    d.readyPlanChoice.setSelected(2);
    d.readyPlanButton.onClick();
    TrainingPlan want = ReadyPlans()[2].plan;
    want.began = kToday;
    EXPECT_EQ(d.plan(), want);
    EXPECT_EQ(d.hours[1].edit.text(), "19");
    EXPECT_EQ(*ReadPlan(test::FileBytes(PlanPath(s))).plan, want);
}

TEST(PlanDialog, ADamagedFileIsSaidAndKeptAsideBeforeAChangeReplacesIt) {
    test::Session s;
    // The first 120 bytes of a valid plan file, so the text starts well and breaks off.
    const std::string damaged = WritePlan(ThirtyFour()).substr(0, 120);
    std::ofstream(PlanPath(s)) << damaged;
    PlanDialog& d = s.m().planDialog;
    d.open();
    ASSERT_EQ(s.svc.callsStartingWith("message").size(), 1u);
    EXPECT_NE(d.fileLabel.caption.find("повреждён"), std::string::npos);
    EXPECT_EQ(test::FileBytes(PlanPath(s)), damaged) << "opening leaves it as it is";
    // Saving moves the damaged file to the ".damaged" name and writes a valid plan in its place,
    // and the label then tells where the old one went.
    d.savePlan();
    EXPECT_EQ(test::FileBytes(PlanPath(s) + ".damaged"), damaged);
    EXPECT_TRUE(ReadPlan(test::FileBytes(PlanPath(s))).plan);
    EXPECT_NE(d.fileLabel.caption.find(".damaged"), std::string::npos) << d.fileLabel.caption;
    // Later changes replace the plan, never the damaged file put aside.
    d.startPda.spinner.arrowStep(SpinArrow::up);
    d.startPda.spinner.release();
    d.startPda.spinner.arrowStep(SpinArrow::up);
    d.startPda.spinner.release();
    // 14 is the default start of 12 and two steps up: the dialog went on from the default plan,
    // not from the 34 s in the damaged text.
    EXPECT_EQ(ReadPlan(test::FileBytes(PlanPath(s))).plan->startPdaS, 14);
    // A second save must not put the now valid plan over the file kept aside, which may be the
    // user's one copy of the old plan.
    EXPECT_EQ(test::FileBytes(PlanPath(s) + ".damaged"), damaged);
}

// A pipe under the plan's name is never waited on: it is said to be no file
// the plan can be read from, and a change puts it aside like a damaged one.
TEST(PlanDialog, AFileThatCannotBeReadIsSaidAndKeptAsideBeforeAChangeReplacesIt) {
    test::Session s;
    ASSERT_EQ(::mkfifo(PlanPath(s).c_str(), 0600), 0);
    PlanDialog& d = s.m().planDialog;
    d.open();
    // Word for word as the program has always said it.
    const std::string notRead =
        "Файл плана тренировок «" + PlanPath(s) +
        "» не прочитан; он оставлен как есть. Это не обычный файл: из него план не читается.";
    // The box and the label in the dialog carry the same text, so the reason can still be read
    // once the box is closed.
    EXPECT_EQ(s.svc.callsStartingWith("message"),
              std::vector<std::string>{std::string("message ") + texts::kErrorCaption + ": " + notRead});
    EXPECT_EQ(d.fileLabel.caption, notRead);
    EXPECT_EQ(d.fileLabel.message.context, "PlanFile");
    d.savePlan();
    // The thing put aside is still a pipe, so it was renamed. Copying its contents would have
    // meant reading it, and waiting.
    EXPECT_TRUE(std::filesystem::is_fifo(PlanPath(s) + ".damaged"));
    EXPECT_TRUE(ReadPlan(test::FileBytes(PlanPath(s))).plan);
    EXPECT_EQ(d.fileLabel.caption, format(texts::kPlanSavedIn, PlanPath(s).c_str()) +
                                       format(texts::kNotReadKept, (PlanPath(s) + ".damaged").c_str()));
    // The caption is now joined from two texts, so no single message stands behind it, unlike the
    // one above with its "PlanFile" context.
    EXPECT_TRUE(d.fileLabel.message.empty());
}

// What `systemctl --user enable` does to the user's units: the timer linked.
void EnableLinks(test::FakeServices& svc) {
    // The command is expected as systemctl, --user, enable, --now, unit, so the unit is a[4] and
    // shorter calls are passed over. svc is captured by reference: unitDir is read when the
    // program runs, not when this is set up.
    svc.onProgram = [&svc](const std::vector<std::string>& a) {
        if (a.size() < 5 || a[0] != "systemctl" || a[2] != "enable") return;
        std::filesystem::create_directories(svc.unitDir + "timers.target.wants");
        std::error_code ec;
        // Enabling again finds the link already there; the error goes into ec and is ignored
        // instead of throwing.
        std::filesystem::create_symlink(svc.unitDir + a[4], svc.unitDir + "timers.target.wants/" + a[4], ec);
    };
}

// The started programs answer when finishPrograms() is called, so the captions can be checked both
// while the manager is still at work and after it.
TEST(PlanDialog, RemindersAreSwitchedWithTheSchedulerOrSaidUnavailable) {
    test::Session s;
    s.svc.unitDir = s.dir.dir() + "units/";
    EnableLinks(s.svc);
    // The unit's name is derived from the plan's folder, so two folders have reminders of their
    // own.
    const std::string timer = s.svc.unitDir + TimerOf(*ReminderUnitName(s.dir.dir()));
    PlanDialog& d = s.m().planDialog;
    s.svc.programStatus["systemctl"] = 1;
    d.open();
    EXPECT_TRUE(d.visible) << "the dialog opens before the manager answers";
    s.svc.finishPrograms();
    EXPECT_EQ(d.remindersLabel.caption, texts::kNoScheduler);
    EXPECT_FALSE(d.remindersBox.enabled);
    // Opening the dialog asks the manager again, so one failure does not leave the box disabled
    // for good.
    s.svc.programStatus.clear();
    d.open();
    s.svc.finishPrograms();
    EXPECT_TRUE(d.remindersBox.enabled);
    EXPECT_EQ(d.remindersLabel.caption, "");
    d.remindersBox.setChecked(true);
    EXPECT_EQ(d.remindersLabel.caption, texts::kRemindersSwitchingOn);
    s.svc.finishPrograms();
    EXPECT_EQ(d.remindersLabel.caption, texts::kRemindersOn);
    // The timer on disk is exactly what the plan gives, and the command checked next is what puts
    // it into effect.
    EXPECT_EQ(test::FileBytes(timer), ReminderTimerUnit(d.plan()));
    EXPECT_EQ(s.svc.calls.back(),
              "run systemctl --user enable --now " + TimerOf(*ReminderUnitName(s.dir.dir())));
    // Opened again, it says this user's reminders are on.
    d.open();
    s.svc.finishPrograms();
    EXPECT_EQ(d.remindersLabel.caption, texts::kRemindersOn);
    // A new hour rewrites the timer.
    d.hours[0].spinner.arrowStep(SpinArrow::up);
    d.hours[0].spinner.release();
    s.svc.finishPrograms();
    // The default hour is 18, and one step up makes it 19:00:00 in the timer. Reminders that are
    // on must follow the plan without being switched off and on.
    EXPECT_NE(test::FileBytes(timer).find("19:00:00"), std::string::npos);
    d.remindersBox.setChecked(false);
    // Checked before finishPrograms(): the timer file goes as soon as the box is unticked,
    // whatever the manager answers later.
    EXPECT_FALSE(std::filesystem::exists(timer));
    s.svc.finishPrograms();
    EXPECT_EQ(d.remindersLabel.caption, "");
}

// Switching off must not depend on the manager. The timer file is gone at once, the caption says
// the switching is under way, and when the hung call is ended by finishPrograms(true) it says that
// no answer came.
TEST(PlanDialog, RemindersOffWhileTheManagerHangsAreOffAtOnceAndTheAnswerSaidWhenItComes) {
    test::Session s;
    s.svc.unitDir = s.dir.dir() + "units/";
    EnableLinks(s.svc);
    PlanDialog& d = s.m().planDialog;
    d.open();
    d.remindersBox.setChecked(true);
    s.svc.finishPrograms();
    ASSERT_EQ(d.remindersLabel.caption, texts::kRemindersOn);
    s.svc.hangingPrograms = {"systemctl"};
    d.remindersBox.setChecked(false);
    EXPECT_FALSE(std::filesystem::exists(s.svc.unitDir + TimerOf(*ReminderUnitName(s.dir.dir()))));
    EXPECT_EQ(d.remindersLabel.caption, texts::kRemindersSwitchingOff);
    s.svc.finishPrograms(true);
    EXPECT_EQ(d.remindersLabel.caption, texts::kRemindersOffUnanswered);
}

// The plan's own mark is not taken as proof. With reminders set in the plan but no timer in the
// unit folder, the dialog says they are not on.
TEST(PlanDialog, RemindersMarkedInThePlanButNotOnAreSaid) {
    test::Session s;
    s.svc.unitDir = s.dir.dir() + "units/";
    TrainingPlan p = DefaultPlan(kToday);
    p.reminders = true;
    ASSERT_TRUE(SavePlanFile(s.dir.dir(), p));
    PlanDialog& d = s.m().planDialog;
    d.open();
    s.svc.finishPrograms();
    EXPECT_EQ(d.remindersLabel.caption, texts::kRemindersNotOn);
}

// Units under the shared name, with this folder in the service, are replaced when the dialog is
// opened: the folder's own timer is written with the same plan, the shared service is removed, and
// the user sees reminders simply on.
TEST(PlanDialog, RemindersOnUnderTheEarlierSharedTimerGoOnWithTheFoldersOwn) {
    test::Session s;
    s.svc.unitDir = s.dir.dir() + "units/";
    EnableLinks(s.svc);
    TrainingPlan p = DefaultPlan(kToday);
    p.reminders = true;
    ASSERT_TRUE(SavePlanFile(s.dir.dir(), p));
    std::filesystem::create_directories(s.svc.unitDir);
    std::ofstream(s.svc.unitDir + "vendaro-reminder.timer") << ReminderTimerUnit(p);
    std::ofstream(s.svc.unitDir + "vendaro-reminder.service")
        << ReminderServiceUnit("/opt/vendaro", s.dir.dir());
    PlanDialog& d = s.m().planDialog;
    d.open();
    s.svc.finishPrograms();
    EXPECT_EQ(d.remindersLabel.caption, texts::kRemindersOn);
    EXPECT_FALSE(std::filesystem::exists(s.svc.unitDir + "vendaro-reminder.service"));
    EXPECT_EQ(test::FileBytes(s.svc.unitDir + TimerOf(*ReminderUnitName(s.dir.dir()))), ReminderTimerUnit(p));
}

// Built without Session because the program's folder itself must have the backslash in its name,
// which is legal in a Linux path.
TEST(PlanDialog, RemindersFromAFolderTheManagerCannotRunFromAreRefusedWithTheReason) {
    test::TempDir dir;
    const std::string programFolder = dir.dir() + "back\\slash/";
    std::filesystem::create_directories(programFolder);
    test::FakeServices svc(programFolder);
    svc.unitDir = dir.dir() + "units/";
    Application app(svc);
    PlanDialog& d = app.mainWindow().planDialog;
    d.open();
    svc.finishPrograms();
    d.remindersBox.setChecked(true);
    svc.finishPrograms();
    EXPECT_NE(d.remindersLabel.caption.find("«\\»"), std::string::npos) << d.remindersLabel.caption;
    // The refusal comes before anything is written: not even the unit folder is made.
    EXPECT_FALSE(std::filesystem::exists(svc.unitDir));
    EXPECT_FALSE(d.remindersBox.checked()) << "kept as on though they can never be";
    // The plan file has to agree with the unticked box, or the next opening would find reminders
    // marked that were never on.
    EXPECT_FALSE(ReadPlan(test::FileBytes(programFolder + kPlanFileName)).plan->reminders);
}

// Takes samples from the different groups of controls. hours[2] is among them though the default
// plan has one training a day, so the hours not in use need names too.
TEST(PlanDialog, EveryControlIsNamedForAScreenReader) {
    test::Session s;
    PlanDialog& d = s.m().planDialog;
    for (const Spinner* arrows : {&d.startPda.spinner, &d.hours[2].spinner, &d.inhale.spinner,
                                  &d.autoPause.spinner, &d.cycles.spinner})
        EXPECT_NE(arrows->accessibleName.find(texts::kArrowsSuffix), std::string::npos) << arrows->name();
    EXPECT_EQ(d.startPda.spinner.accessibleName, std::string(texts::kStartPdaLabel) + texts::kArrowsSuffix);
    EXPECT_EQ(d.readyPlanChoice.accessibleName, texts::kReadyPlanLabel);
    // The weekdays are counted from Monday, so index 6 is Sunday.
    EXPECT_EQ(d.weekdays[6].accessibleName, "воскресенье");
}

}  // namespace
}  // namespace vendaro
