// An edit of the plan in the plan dialog: the plan kept for what the controls
// ask, and whether the edit switches the reminders again.

#include <gtest/gtest.h>

#include <functional>

#include "plan/plan_edit.h"

namespace vendaro {
namespace {

using Change = std::function<void(TrainingPlan&)>;

// The Change that does nothing. Every slot of a case is called, and calling an empty std::function
// would throw, so a step with nothing to add names this one. As the last step of an edit case it
// means the plan is expected back exactly as asked.
void Unchanged(TrainingPlan&) {}

// The changes build on one another: the default plan takes `before`, a copy of that takes
// `wanted`, and a copy of the wanted plan takes `kept`. So `kept` names only what PlanEdit has to
// correct, not the whole result.
struct EditCase {
    const char* story;
    Change before;  // the plan the controls last showed, from the default
    Change wanted;  // what the controls now ask, from `before`
    Change kept;    // the plan kept, from what they ask
};

class PlanEditCases : public testing::TestWithParam<EditCase> {};

// Traced for a start moved past the goal: the default goal is 30, the controls ask for a start of
// 40, and the expected plan is that same wish with its goal raised to 40. Whole plans are
// compared, so a correction that touched some other value would fail as well.
TEST_P(PlanEditCases, KeepsThePlanWithinItsRules) {
    const EditCase& c = GetParam();
    TrainingPlan before;
    c.before(before);
    TrainingPlan wanted = before;
    c.wanted(wanted);
    TrainingPlan expected = wanted;
    c.kept(expected);
    EXPECT_EQ(PlanEdit(before, wanted), expected) << c.story;
}

// gtest numbers the cases by their place in this array, so one added in the middle shifts the
// numbers after it. The story in the failure message is what tells cases apart.
const EditCase kEditCases[] = {
    {"nothing moved keeps the plan", Unchanged, Unchanged, Unchanged},
    {"a start below the goal is taken", Unchanged, [](TrainingPlan& p) { p.startPdaS = 20; }, Unchanged},
    {"a start moved past the goal carries the goal", Unchanged, [](TrainingPlan& p) { p.startPdaS = 40; },
     [](TrainingPlan& p) { p.goalPdaS = 40; }},
    {"a goal moved below the start carries the start", Unchanged, [](TrainingPlan& p) { p.goalPdaS = 10; },
     [](TrainingPlan& p) { p.startPdaS = 10; }},
    {"a goal equal to the start is kept", Unchanged, [](TrainingPlan& p) { p.goalPdaS = 12; }, Unchanged},
    {"both moved, the start past the goal: the start carries the goal", Unchanged,
     [](TrainingPlan& p) {
         // Both values differ from the plan before, so which one moved cannot settle it: the start
         // wins, and 50 with 45 becomes 50 with 50.
         p.startPdaS = 50;
         p.goalPdaS = 45;
     },
     [](TrainingPlan& p) { p.goalPdaS = 50; }},
    {"hours in order are kept", Unchanged,
     [](TrainingPlan& p) {
         p.hours = {7, 12, 20};
     },
     Unchanged},
    {"a later hour moved to an earlier one's is pushed an hour later", Unchanged,
     [](TrainingPlan& p) {
         p.hours = {9, 9};
     },
     [](TrainingPlan& p) {
         p.hours = {9, 10};
     }},
    {"an earlier hour moved past a later one pushes it on", Unchanged,
     [](TrainingPlan& p) {
         p.hours = {15, 12, 20};
     },
     [](TrainingPlan& p) {
         // The 12 has to come after 15, so it becomes 16; the 20 is already later than 16 and
         // stays.
         p.hours = {15, 16, 20};
     }},
    {"hours pushed past the day's end are pulled back within it", Unchanged,
     [](TrainingPlan& p) {
         p.hours = {23, 23, 23};
     },
     [](TrainingPlan& p) {
         // Pushing on alone would give 23, 24 and 25. Three different hours that end by 23 can
         // start no later than 21, so here the earlier hours give way too.
         p.hours = {21, 22, 23};
     }},
    {"one training at the last hour is kept", Unchanged, [](TrainingPlan& p) { p.hours = {23}; }, Unchanged},
    {"a day cleared among others is cleared", Unchanged, [](TrainingPlan& p) { p.weekdays[6] = false; },
     Unchanged},
    {"the last training day cannot be cleared",
     [](TrainingPlan& p) { p.weekdays = {false, false, true, false, false, false, false}; },
     [](TrainingPlan& p) { p.weekdays[2] = false; },
     [](TrainingPlan& p) { p.weekdays = {false, false, true, false, false, false, false}; }},
    {"the prepressure from off up one arrow takes a second", [](TrainingPlan& p) { p.prepressureMs = 0; },
     [](TrainingPlan& p) { p.prepressureMs = 100; }, [](TrainingPlan& p) { p.prepressureMs = 1000; }},
    {"the prepressure down below a second is off", [](TrainingPlan& p) { p.prepressureMs = 1000; },
     [](TrainingPlan& p) { p.prepressureMs = 900; }, [](TrainingPlan& p) { p.prepressureMs = 0; }},
    {"a prepressure within its range is taken", Unchanged, [](TrainingPlan& p) { p.prepressureMs = 3500; },
     Unchanged},
    {"values without a rule are taken as asked", Unchanged,
     [](TrainingPlan& p) {
         // None of these values is tied to another by a rule, so a clamp or a reset of any of them
         // would show as a difference from the plan asked for.
         p.stepS = 4;
         p.stepRule = StepRule::trainingDays;
         p.daysPerStep = 5;
         p.lengthMinutes = 45;
         p.inhaleMs = 3100;
         p.portionedExhale = true;
         p.autoPause = true;
         p.autoPauseMinutes = 9;
         p.intervalTraining = true;
         p.cycles = 6;
         p.reminders = true;
     },
     Unchanged},
};

INSTANTIATE_TEST_SUITE_P(PlanEdit, PlanEditCases, testing::ValuesIn(kEditCases));

// `kept` is applied to a copy of the plan the reminders were switched for, so the two plans differ
// only by what `kept` does.
struct SwitchCase {
    const char* story;
    Change switchedFor;  // the plan the reminders were last switched for, from the default
    Change kept;         // the plan kept now, from `switchedFor`
    bool switches;
};

class RemindersSwitchCases : public testing::TestWithParam<SwitchCase> {};

// Hours and days count only while reminders are on: the same move of the hour to 19 expects a
// switch after On and none after Unchanged. Turning the reminders on or off counts by itself.
TEST_P(RemindersSwitchCases, SwitchOnlyForTheReminderOrItsHoursAndDays) {
    const SwitchCase& c = GetParam();
    TrainingPlan switchedFor;
    c.switchedFor(switchedFor);
    TrainingPlan kept = switchedFor;
    c.kept(kept);
    EXPECT_EQ(RemindersNeedSwitching(switchedFor, kept), c.switches) << c.story;
}

void On(TrainingPlan& p) { p.reminders = true; }

const SwitchCase kSwitchCases[] = {
    {"nothing changed, off", Unchanged, Unchanged, false},
    {"nothing changed, on", On, Unchanged, false},
    {"switched on", Unchanged, On, true},
    {"switched off", On, [](TrainingPlan& p) { p.reminders = false; }, true},
    {"an hour moved while on", On, [](TrainingPlan& p) { p.hours = {19}; }, true},
    {"a training added while on", On,
     [](TrainingPlan& p) {
         p.hours = {18, 20};
     },
     true},
    {"a day cleared while on", On, [](TrainingPlan& p) { p.weekdays[0] = false; }, true},
    {"an hour moved while off", Unchanged, [](TrainingPlan& p) { p.hours = {19}; }, false},
    {"a day cleared while off", Unchanged, [](TrainingPlan& p) { p.weekdays[0] = false; }, false},
    {"the ПДА or the length changed while on", On,
     [](TrainingPlan& p) {
         // These values change what a training is like, not when it takes place, so the reminders
         // already set still hold.
         p.startPdaS = 20;
         p.goalPdaS = 40;
         p.lengthMinutes = 30;
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Reminders, RemindersSwitchCases, testing::ValuesIn(kSwitchCases));

}  // namespace
}  // namespace vendaro
