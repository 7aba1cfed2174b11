// Today's training from a plan and a diary: a table of diaries written the
// way the program writes them, read back by the diary reader, and the
// training each gives for a day.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan/todays_training.h"
#include "store/cp1251.h"
#include "store/diary_reader.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {
namespace {

using namespace std::chrono;

// One training of a test's diary.
struct Trained {
    const char* date;  // dd.mm.yyyy
    int pdaS = 20;
    int lengthMin = 20;
    // The default is 1204 s, four more than the 20 minutes of lengthMin, so a row that names just
    // a date gives a training that ran its whole length.
    int actualS = 20 * 60 + 4;  // negative: the program was killed before the end
    int raisedToS = 0;          // a ПДА correction during the training, if not 0
    const char* time = "08:00:00";
    int lengthenedToMin = 0;  // a length correction during the training, if not 0
};

// Writes the lines in diary order: banner, start, parameters, corrections, end. The text stays
// UTF-8 here and the tests turn it into CP1251 just before reading, so a row can still search and
// cut it.
std::string Block(const Trained& t) {
    std::string s;
    const auto add = [&](const std::string& line) { s += line + "\r\n"; };
    add(DateBanner(t.date));
    add(format(lines::kTrainingStart, t.time));
    add(lines::kParametersSet);
    add(format(lines::kStartPDA, static_cast<unsigned>(t.pdaS)));
    add(lines::StartInhale(2000));
    add(lines::StartPrepressure(2000));
    add(lines::AutoInc(false, 5));
    add(lines::AutoPause(false, 5));
    add(lines::kStartIntervalOff);
    add(format(lines::kLength, static_cast<unsigned>(t.lengthMin)));
    if (t.raisedToS) {
        add(format(lines::kCorrectPDA, t.time));
        add(format(lines::kPDA, t.raisedToS));
    }
    if (t.lengthenedToMin) {
        add(format(lines::kCorrectLength, t.time));
        add(format(lines::kLength, static_cast<unsigned>(t.lengthenedToMin)));
    }
    // A killed training stops here: no end line, no actual time and no closing rule, so the next
    // block's banner follows straight on its last parameter or correction.
    if (t.actualS < 0) return s;
    add(format(lines::kTrainingEnd, t.time));
    // ActualTime takes milliseconds: 1204 s goes in as 1,204,000. The end line above repeats the
    // start time, so how long the training ran is told by this line and not by the two clock
    // times.
    add(lines::ActualTime(t.actualS * 1000));
    add(kClosingRule);
    return s;
}

std::string Diary(const std::vector<Trained>& trainings) {
    std::string s;
    for (const Trained& t : trainings) s += Block(t);
    return s;
}

// 2027-01-04 is a Monday.
year_month_day Day(int d) { return year{2027} / January / d; }

// The plan the others below are built on: three steps of 1 lead from 20 to the goal of 23. It
// begins on 1 January, so a training of 31.12.2026 falls before it and earns nothing.
TrainingPlan BasePlan() {
    TrainingPlan p;
    p.began = Day(1);
    p.startPdaS = 20;
    p.goalPdaS = 23;
    p.stepS = 1;
    p.lengthMinutes = 20;
    return p;
}

TrainingPlan TwiceADay() {
    TrainingPlan p = BasePlan();
    p.hours = {8, 19};
    return p;
}

// The list starts with Monday, so the two false entries are Saturday and Sunday. The 9th is a
// Saturday and a rest day; the 11th is the Monday on which the plan goes on.
TrainingPlan Weekdays() {
    TrainingPlan p = BasePlan();
    p.weekdays = {true, true, true, true, true, false, false};
    return p;
}

// A step here takes two earned training days, which need not be adjacent: whole trainings on the
// 4th and 6th give 21 on the 7th. A step shows from the day after it was earned, so the 5th still
// expects 20 after its own whole training.
TrainingPlan EveryTwoDays() {
    TrainingPlan p = BasePlan();
    p.stepRule = StepRule::trainingDays;
    p.daysPerStep = 2;
    return p;
}

// A step of 2 from 22 with the goal at 23, every two training days.
TrainingPlan EveryTwoDaysPastTheGoal() {
    TrainingPlan p = EveryTwoDays();
    p.startPdaS = 22;
    p.stepS = 2;
    return p;
}

constexpr int kStopped = 10 * 60;
constexpr int kKilled = -1;

struct Case {
    const char* story;
    TrainingPlan plan;
    std::string diary;  // UTF-8; written as the diary's CP1251
    int today;          // day of January 2027
    int pdaS;
    // Counts from 1 and stays at the last training once the day is done: two whole trainings of
    // two expect 2, not 3.
    int number = 1;
    bool done = false;
    bool trainingDay = true;
};

// A row traced: raised by hand from 20 to 22 and run whole on the 4th, the training earns one step
// above the 22 it reached, so the 5th expects 23. A whole training at 18 against a planned 21
// earns nothing, and the plan stays at 21.
std::vector<Case> Cases() {
    const TrainingPlan base = BasePlan();
    return {
        {"no diary: the start", base, "", 5, 20},
        {"a whole training yesterday: one step up", base, Diary({{"04.01.2027"}}), 5, 21},
        {"raised by hand to 22: one step above what was reached", base,
         Diary({{"04.01.2027", 20, 20, 1204, 22}}), 5, 23},
        {"stopped short: repeated", base, Diary({{"04.01.2027", 20, 20, kStopped}}), 5, 20},
        {"killed before its end: repeated", base, Diary({{"04.01.2027", 20, 20, kKilled}}), 5, 20},
        {"whole but below the plan: nothing earned, not done", base,
         Diary({{"03.01.2027"}, {"04.01.2027", 18}}), 4, 21},
        {"whole but shorter than the plan: nothing earned", base, Diary({{"04.01.2027", 20, 5, 5 * 60 + 3}}),
         5, 20},
        {"set to 30 min and stopped at 20: nothing earned", base, Diary({{"04.01.2027", 20, 30, 1204}}), 5,
         20},
        {"lengthened to 30 min and stopped at 20: nothing earned", base,
         Diary({{"04.01.2027", 20, 20, 1204, 0, "08:00:00", 30}}), 5, 20},
        {"lengthened to 30 min and run whole: one step up", base,
         Diary({{"04.01.2027", 20, 20, 30 * 60 + 4, 0, "08:00:00", 30}}), 5, 21},
        {"missed days earn nothing and take nothing", base, Diary({{"01.01.2027"}}), 9, 21},
        {"three whole days reach the goal", base,
         Diary({{"02.01.2027"}, {"03.01.2027", 21}, {"04.01.2027", 22}}), 5, 23},
        {"the goal, once reached, holds through stops and lower trainings", base,
         Diary({{"02.01.2027"},
                {"03.01.2027", 21},
                {"04.01.2027", 22},
                {"05.01.2027", 23},
                {"06.01.2027", 23, 20, kStopped},
                {"07.01.2027", 15}}),
         8, 23},
        {"trainings before the plan began are not the plan's", base, Diary({{"31.12.2026"}}), 5, 20},
        {"today's whole training is done", base, Diary({{"05.01.2027"}}), 5, 21, 1, true},
        {"one a day: a second whole training today earns nothing", base,
         Diary({{"05.01.2027"}, {"05.01.2027", 21, 20, 1204, 0, "12:00:00"}}), 6, 21},
        {"two a day: the morning's earns, the evening's is next", TwiceADay(), Diary({{"05.01.2027"}}), 5, 21,
         2},
        {"two a day: both whole, done, two steps", TwiceADay(),
         Diary({{"05.01.2027"}, {"05.01.2027", 21, 20, 1204, 0, "19:00:00"}}), 5, 22, 2, true},
        {"two a day: the evening stopped is repeated", TwiceADay(),
         Diary({{"05.01.2027"}, {"05.01.2027", 21, 20, kStopped, 0, "19:00:00"}}), 5, 21, 2},
        {"two a day: the morning stopped, the first is next", TwiceADay(),
         Diary({{"05.01.2027", 20, 20, kStopped}}), 5, 20, 1},
        {"two a day: the morning stopped, the next whole one is the first earned", TwiceADay(),
         Diary({{"05.01.2027", 20, 20, kStopped}, {"05.01.2027", 20, 20, 1204, 0, "12:00:00"}}), 5, 21, 2},
        {"a rest day: no training, the ПДА carries", Weekdays(), Diary({{"08.01.2027"}}), 9, 21, 1, false,
         false},
        {"after the weekend the plan goes on", Weekdays(), Diary({{"08.01.2027"}}), 11, 21},
        {"every two days: one day earns nothing yet", EveryTwoDays(), Diary({{"04.01.2027"}}), 5, 20},
        {"every two days: the second day earns a step", EveryTwoDays(),
         Diary({{"04.01.2027"}, {"05.01.2027"}}), 6, 21},
        {"every two days: a missed day between does not count", EveryTwoDays(),
         Diary({{"04.01.2027"}, {"06.01.2027"}}), 7, 21},
        {"every two days: a stopped day does not count", EveryTwoDays(),
         Diary({{"04.01.2027"}, {"05.01.2027", 20, 20, kStopped}}), 6, 20},
        {"every two days: the step earned today comes tomorrow", EveryTwoDays(),
         Diary({{"04.01.2027"}, {"05.01.2027"}}), 5, 20, 1, true},
        {"every two days: earned, stopped, earned: not yet on the second earned day", EveryTwoDays(),
         Diary({{"04.01.2027"}, {"05.01.2027", 20, 20, kStopped}, {"06.01.2027"}}), 6, 20, 1, true},
        {"every two days: earned, stopped, earned: the step the day after", EveryTwoDays(),
         Diary({{"04.01.2027"}, {"05.01.2027", 20, 20, kStopped}, {"06.01.2027"}}), 7, 21},
        {"every two days: a step of 2 from 22 stops at the goal of 23", EveryTwoDaysPastTheGoal(),
         Diary({{"04.01.2027", 22}, {"05.01.2027", 22}}), 6, 23},
        {"every two days: at the goal of 23 the plan holds", EveryTwoDaysPastTheGoal(),
         Diary({{"04.01.2027", 22}, {"05.01.2027", 22}, {"06.01.2027", 23}, {"07.01.2027", 23}}), 9, 23},
        {"a damaged diary reads as far as it can", base,
         Diary({{"03.01.2027"}}) + "\x01\x02 garbage ********\r\nПДА = abc\r\n" +
             Diary({{"04.01.2027", 21}}) + Block({"05.01.2027", 22}).substr(0, 60),
         6, 22},
        {"the first date banner damaged: the later days still count", base,
         Diary({{"3x.01.2027"}, {"04.01.2027"}}), 5, 21},
        {"the first banner's stars damaged: the later days still count", base,
         [] {
             std::string d = Diary({{"03.01.2027"}, {"04.01.2027"}});
             // Overwrites the front of the first banner, so the training of the 3rd has no banner
             // that reads. The banner of the 4th is whole, and its training at 20 still earns the
             // step to 21.
             d.replace(0, 21, "*** 03");
             return d;
         }(),
         5, 21},
        {"an unreadable ПДА earns nothing", base,
         [] {
             std::string d = Diary({{"04.01.2027"}});
             // The first hit is the start block's own line. Sizes are in UTF-8 bytes, where a
             // Cyrillic letter takes two, hence size() and not a count of letters. If the line's
             // wording changed, find() would give npos and replace() would throw.
             d.replace(d.find("ПДА = 20 с"), std::string("ПДА = 20 с").size(), "ПДА = два с");
             return d;
         }(),
         5, 20},
        {"a day's blocks in the wrong order still count in date order", base,
         Diary({{"04.01.2027", 21}, {"03.01.2027"}}), 5, 22},
    };
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.story; }

class TodaysTrainingTable : public testing::TestWithParam<Case> {};

TEST_P(TodaysTrainingTable, GivesTheDaysTraining) {
    const Case& c = GetParam();
    const TodaysTraining t = TodaysTrainingOf(c.plan, ReadDiary(toCp1251(c.diary)), Day(c.today));
    EXPECT_EQ(t.pdaS, c.pdaS) << c.story;
    EXPECT_EQ(t.number, c.number) << c.story;
    EXPECT_EQ(t.perDay, c.plan.trainingsPerDay()) << c.story;
    EXPECT_EQ(t.done, c.done) << c.story;
    EXPECT_EQ(t.trainingDay, c.trainingDay) << c.story;
    // Compared with the plan's parameters at the expected ПДА, so a result that kept the start
    // value in its parameters would fail even with pdaS right.
    EXPECT_EQ(t.parameters, PlanParameters(c.plan, c.pdaS)) << c.story;
}

INSTANTIATE_TEST_SUITE_P(Stories, TodaysTrainingTable, testing::ValuesIn(Cases()));

// The diary is empty, so the ПДА stays at the start of 20, given as 20000 ms. BasePlan() leaves
// lengthMinutes at 20; the expected 9 shows that an interval plan takes its length from the stages
// instead.
TEST(TodaysTraining, TakesThePlansParametersAndAnIntervalPlansLength) {
    TrainingPlan p = BasePlan();
    p.inhaleMs = 1500;
    p.prepressureMs = 0;
    p.portionedExhale = true;
    p.intervalTraining = true;
    p.withTrainerMinutes = 4;
    p.withoutTrainerMinutes = 1;
    p.cycles = 2;
    const TodaysTraining t = TodaysTrainingOf(p, {}, Day(5));
    EXPECT_EQ(t.parameters.pdaMs, 20000);
    EXPECT_EQ(t.parameters.inhaleMs, 1500);
    EXPECT_EQ(t.parameters.prepressureMs, 0);
    EXPECT_TRUE(t.parameters.portionedExhale);
    // Two 4-minute stages with the trainer and the minute between.
    EXPECT_EQ(t.lengthMinutes(), 9);
    Options mine;
    mine.sounds = false;
    const Options o = PlanOptions(p, mine);
    EXPECT_TRUE(o.intervalTraining);
    EXPECT_FALSE(o.sounds) << "the sounds stay the person's";
}

TEST(PlanCourse, GivesEachDayItsPlannedPdaBesideTheHighestReached) {
    // On the 4th the ПДА is raised from 20 to 21 and the training runs whole, so the plan asks for
    // 22 from the 5th. The training of the 6th reaches 22 but is stopped, so 22 is repeated on the
    // 7th.
    const std::vector<DiaryTraining> diary =
        ReadDiary(toCp1251(Diary({{"04.01.2027", 20, 20, 1204, 21}, {"06.01.2027", 22, 20, kStopped}})));
    const PlanCourse c = FollowPlan(Weekdays(), diary, Day(3), Day(7));
    ASSERT_EQ(c.days.size(), 5u);
    // The last two numbers of a row are the trainings done and those that earned: the 6th has 1
    // and 0 because its training was stopped.
    const std::vector<PlanDay> want{
        {Day(3), false, 20, std::nullopt, 0, 0}, {Day(4), true, 20, 21, 1, 1},
        {Day(5), true, 22, std::nullopt, 0, 0},  {Day(6), true, 22, 22, 1, 0},
        {Day(7), true, 22, std::nullopt, 0, 0},
    };
    EXPECT_EQ(c.days, want);
    EXPECT_EQ(c.nextPdaS, 22);
}

struct GoalCase {
    const char* story;
    int goalPdaS;
    year_month_day began;
    std::string diary;
    std::optional<year_month_day> goal;  // today is 10 January 2027
};

TEST(GoalDate, FollowsThePaceOfTheLastFourWeeks) {
    const year_month_day today = Day(10);
    // Adds days through sys_days, since a year_month_day has no day arithmetic and would not carry
    // into the next month: after(40) is 19 February 2027.
    const auto after = [&](int n) { return year_month_day{sys_days{today} + days{n}}; };
    const std::vector<GoalCase> cases{
        {"nothing gained: no date", 30, Day(1), "", std::nullopt},
        // Two seconds over the ten days since the plan began: eight more take forty.
        {"two seconds in ten days", 30, Day(1), Diary({{"02.01.2027"}, {"05.01.2027", 21}}), after(40)},
        {"gains older than four weeks do not count", 30, year{2026} / November / 1,
         Diary({{"02.11.2026"}, {"03.11.2026", 21}}), std::nullopt},
        {"at the goal: today", 21, Day(1), Diary({{"02.01.2027"}}), today},
        {"more than a century away: no date", kLongestPdaS, Day(1), Diary({{"02.01.2027"}}), std::nullopt},
    };
    for (const GoalCase& c : cases) {
        // A fresh plan per row, at 20 with a step of 1, so where it stands follows from the row's
        // diary alone: one whole training puts it at 21, which in the fourth row already is the
        // goal.
        TrainingPlan p = BasePlan();
        p.goalPdaS = c.goalPdaS;
        p.began = c.began;
        EXPECT_EQ(GoalDate(p, ReadDiary(toCp1251(c.diary)), today), c.goal) << c.story;
    }
}

}  // namespace
}  // namespace vendaro
