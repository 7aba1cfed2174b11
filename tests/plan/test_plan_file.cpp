// The plan's file: what the writer writes reads back the same, a damaged file
// is refused with the reason and left as it was, and the ready plans are plans.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "plan/plan_file.h"
#include "plan/texts.h"
#include "store/journal.h"
#include "test_dir.h"

namespace vendaro {
namespace {

using namespace std::chrono;

TrainingPlan EverythingSet() {
    TrainingPlan p;
    p.began = year{2027} / January / 3;
    p.startPdaS = 15;
    p.goalPdaS = 60;
    p.stepS = 2;
    p.stepRule = StepRule::trainingDays;
    p.daysPerStep = 4;
    p.hours = {7, 13, 21};
    p.weekdays = {true, false, true, false, true, false, true};
    p.lengthMinutes = 35;
    p.inhaleMs = 1500;
    p.prepressureMs = 0;
    p.portionedExhale = true;
    p.delayedStart = true;
    p.delayedStartSeconds = 9;
    p.autoPause = true;
    p.autoPauseMinutes = 11;
    p.autoIncrease = true;
    p.autoIncreaseMinutes = 7;
    p.intervalTraining = true;
    p.withTrainerMinutes = 6;
    p.withoutTrainerMinutes = 3;
    p.cycles = 4;
    p.reminders = true;
    return p;
}

TEST(PlanFile, WhatIsWrittenReadsBackTheSame) {
    std::vector<TrainingPlan> plans{EverythingSet(), TrainingPlan{}};
    for (const ReadyPlan& r : ReadyPlans()) plans.push_back(r.plan);
    for (const TrainingPlan& p : plans) {
        ASSERT_TRUE(PlanIsValid(p)) << WritePlan(p);
        const PlanReading back = ReadPlan(WritePlan(p));
        ASSERT_TRUE(back.plan) << back.problem << "\n" << WritePlan(p);
        EXPECT_EQ(*back.plan, p) << WritePlan(p);
    }
}

TEST(PlanFile, TakesAnyOrderLineEndsBlanksAndComments) {
    std::string text = WritePlan(EverythingSet());
    // Last line first, CR LF ends, blanks around the sign and a comment in Russian.
    const std::size_t last = text.rfind("reminders");
    text = "  reminders=1  \n# заметка\n\n" + text.substr(0, last);
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const PlanReading back = ReadPlan(crlf);
    ASSERT_TRUE(back.plan) << back.problem;
    EXPECT_EQ(*back.plan, EverythingSet());
}

struct Damage {
    const char* story;
    const char* from;  // a piece of the written file...
    const char* to;    // ...replaced by this
    std::string problem;
};

TEST(PlanFile, RefusesADamagedFileSayingWhy) {
    const std::vector<Damage> cases{
        {"a line without a sign", "step = 2\n", "step 2\n", format(texts::kPlanBadLine, 6, "step 2")},
        {"an unknown name", "step = 2\n", "stride = 2\n", format(texts::kPlanUnknownKey, 6, "stride")},
        {"a name twice", "step = 2\n", "step = 2\nstep = 3\n", format(texts::kPlanRepeatedKey, 7, "step")},
        {"a name missing", "goal_pda = 60\n", "", format(texts::kPlanMissingKey, "goal_pda")},
        {"a file cut short", "interval = 1 6 3 4\nreminders = 1\n", "interval = 1 6",
         format(texts::kPlanBadValue, 18, "1 6")},
        {"a ПДА below the shortest", "start_pda = 15", "start_pda = 6", format(texts::kPlanBadValue, 4, "6")},
        {"a negative step", "step = 2", "step = -2", format(texts::kPlanBadValue, 6, "-2")},
        {"a number with letters", "length = 35", "length = 35m", format(texts::kPlanBadValue, 11, "35m")},
        {"a day that does not exist", "2027-01-03", "2027-02-30",
         format(texts::kPlanBadValue, 3, "2027-02-30")},
        {"four trainings a day", "hours = 7 13 21", "hours = 7 9 13 21",
         format(texts::kPlanBadValue, 9, "7 9 13 21")},
        {"hours out of order", "hours = 7 13 21", "hours = 13 7", texts::kPlanInconsistent},
        {"the goal below the start", "goal_pda = 60", "goal_pda = 10", texts::kPlanInconsistent},
        {"no training day", "weekdays = 1010101", "weekdays = 0000000", texts::kPlanInconsistent},
        {"an inhale past its limit", "inhale = 1.5", "inhale = 3.5", format(texts::kPlanBadValue, 12, "3.5")},
        {"hundredths of a second", "inhale = 1.5", "inhale = 1.55", format(texts::kPlanBadValue, 12, "1.55")},
        {"another version", "version = 1", "version = 2", texts::kPlanWrongVersion},
        {"bytes that are no UTF-8", "# ", "#\xff ", texts::kPlanNotText},
    };
    const std::string written = WritePlan(EverythingSet());
    for (const Damage& d : cases) {
        std::string text = written;
        const std::size_t at = text.find(d.from);
        ASSERT_NE(at, std::string::npos) << d.story;
        text.replace(at, std::string(d.from).size(), d.to);
        const PlanReading r = ReadPlan(text);
        EXPECT_FALSE(r.plan) << d.story;
        EXPECT_EQ(r.problem, d.problem) << d.story;
    }
    EXPECT_EQ(ReadPlan(std::string(kLongestPlanFile + 1, '#')).problem, texts::kPlanTooLarge);
    EXPECT_EQ(ReadPlan("").problem, format(texts::kPlanMissingKey, "auto_increase"));
}

TEST(PlanFile, SavedWholeAndLoadedFromItsFolder) {
    test::TempDir dir;
    EXPECT_EQ(LoadPlanFile(dir.dir()).state, PlanFile::State::none);
    ASSERT_TRUE(SavePlanFile(dir.dir(), EverythingSet()));
    const PlanFile loaded = LoadPlanFile(dir.dir());
    ASSERT_EQ(loaded.state, PlanFile::State::read);
    EXPECT_EQ(loaded.plan, EverythingSet());
    // Saved over, nothing else is left in the folder.
    ASSERT_TRUE(SavePlanFile(dir.dir(), TrainingPlan{}));
    EXPECT_EQ(LoadPlanFile(dir.dir()).plan, TrainingPlan{});
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path), std::filesystem::directory_iterator()),
        1);
    EXPECT_FALSE(SavePlanFile(dir.dir() + "no-such-folder/", TrainingPlan{}));
}

TEST(PlanFile, ADamagedFileIsRefusedAndLeftUntouched) {
    test::TempDir dir;
    const std::string damaged = WritePlan(EverythingSet()).substr(0, 100);
    { std::ofstream(dir.dir() + kPlanFileName, std::ios::binary) << damaged; }
    const PlanFile loaded = LoadPlanFile(dir.dir());
    EXPECT_EQ(loaded.state, PlanFile::State::refused);
    EXPECT_NE(loaded.message.find(dir.dir() + kPlanFileName), std::string::npos) << loaded.message;
    EXPECT_NE(loaded.message.find("оставлен как есть"), std::string::npos) << loaded.message;
    EXPECT_EQ(test::FileBytes(dir.dir() + kPlanFileName), damaged);
}

TEST(PlanFile, TheDefaultIsTheGentlePlanBeginningToday) {
    const year_month_day today = year{2027} / March / 8;
    const TrainingPlan p = DefaultPlan(today);
    EXPECT_EQ(p.began, today);
    EXPECT_EQ(ReadyPlans().front().name, std::string(texts::kGentlePlan));
    EXPECT_EQ(p.stepS, 1);
    EXPECT_EQ(p.trainingsPerDay(), 1);
    EXPECT_FALSE(p.reminders) << "nothing is started at login unless switched on";
}

}  // namespace
}  // namespace vendaro
