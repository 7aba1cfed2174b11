// The training's parts on their own: its clock, its interval plan, its
// automatic pause and increase, and its cue planner. Each table gives the
// part's inputs in order and what it said.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/auto_steps.h"
#include "engine/cue_planner.h"
#include "engine/interval_plan.h"
#include "engine/training_clock.h"

namespace vendaro {
namespace {

// --- the clock ---

TEST(TrainingClockPart, WhatEachTickCounts) {
    // One call to measure and what it must give back: the clock reading passed in, the
    // milliseconds counted for it, and whether it is reported as the training's first counted
    // tick.
    struct Tick {
        std::int32_t readingMs;
        std::int32_t countedMs;
        bool first;
    };
    // Readings are milliseconds of the day and wrap at 86'400'000. The countdown set at 86'398'000
    // for 5000 ms therefore ends at 3000 the next day, so the tick at 3040 counts 40. In the last
    // row but one, 960 ms remain before midnight and 60 follow, which makes 1020. With no
    // countdown the first tick counts a flat 40, but after a countdown it counts from the
    // countdown's end: 6030 less 6000 is 30.
    const struct {
        const char* name;
        std::int32_t startMs;
        std::int32_t countdownMs;
        std::vector<Tick> ticks;
        bool countingDown;  // after the last tick
    } rows[] = {
        {"the first tick counts one interval whatever passed",
         1000,
         0,
         {{1700, 40, true}, {1740, 40, false}},
         false},
        {"a countdown stands still, then counts from its end",
         1000,
         5000,
         {{1040, 0, false}, {5990, 0, false}, {6030, 30, true}, {6070, 40, false}},
         false},
        {"a countdown set before midnight ends after it, on time",
         86'398'000,
         5000,
         {{86'399'960, 0, false}, {20, 0, false}, {2990, 0, false}, {3040, 40, true}},
         false},
        {"the wrap at midnight is counted",
         86'399'000,
         0,
         {{86'399'040, 40, true}, {60, 1020, false}},
         false},
        {"a countdown not yet over", 1000, 5000, {{1040, 0, false}, {4000, 0, false}}, true},
    };
    for (const auto& r : rows) {
        TrainingClock clock;
        clock.start(r.startMs, r.countdownMs);
        for (const Tick& t : r.ticks) {
            // The ticks of a row share one clock, since a tick after the first is measured against
            // the reading before it.
            const TrainingClock::Span span = clock.measure(t.readingMs, true);
            EXPECT_EQ(span.ms, t.countedMs) << r.name << " at " << t.readingMs;
            EXPECT_EQ(span.first, t.first) << r.name << " at " << t.readingMs;
        }
        EXPECT_EQ(clock.countingDown(), r.countingDown) << r.name;
    }
}

TEST(TrainingClockPart, AHaltMakesTheNextTickTheFirstAgainAndNothingCountsMeanwhile) {
    TrainingClock clock;
    clock.start(1000, 0);
    // This uses up the first tick, so the flag seen after the halt can only come from the halt and
    // the new start.
    clock.measure(1040, true);
    clock.halt();
    // The second argument says whether the training is running. With false, the 3960 ms since the
    // last tick are not counted.
    EXPECT_EQ(clock.measure(5000, false).ms, 0) << "paused";
    clock.start(9000, 0);
    // 500 ms have passed since the new start, yet one interval is counted, as for any first tick
    // without a countdown.
    const TrainingClock::Span span = clock.measure(9500, true);
    EXPECT_EQ(span.ms, kTickMs);
    EXPECT_TRUE(span.first);
}

// The cues after the first are handed out as much earlier as the timer's first
// tick came after the press's plan; a stalled first tick moves none.
TEST(TrainingClockPart, TheFirstTickShowsHowLateTheTimerStarted) {
    // The press's plan is noted at 1000 and the first tick is expected one interval later, at
    // 1040. A tick at 1043 is 3 ms late and shifts the cues by 3. Lateness counts up to one whole
    // interval: 1080 gives 40, while 1081 would give 41 and is taken as a stall, so the shift is
    // 0.
    const struct {
        std::int32_t firstTickMs;
        std::int32_t shiftMs;
    } rows[] = {{1040, 0}, {1043, 3}, {1080, 40}, {1081, 0}, {1900, 0}};
    for (const auto& r : rows) {
        TrainingClock clock;
        clock.start(1000, 0);
        clock.notePressPlan(1000);
        // If this later plan replaced the first, the tick at 1080 would show a shift of 30 instead
        // of 40.
        clock.notePressPlan(1010);  // the first plan counts
        clock.measure(r.firstTickMs, true);
        EXPECT_EQ(clock.cueShiftMs(), r.shiftMs) << r.firstTickMs;
    }
}

// --- the interval plan ---

TEST(IntervalPlanPart, StagesSwitchAtTheEndsOfBreathActs) {
    Options o;
    o.intervalTraining = true;  // 5 min with the trainer, 2 without, 3 cycles
    // With acts of 12 s, 25 of them fill 5 min exactly. With 14 s, 21 acts end at 294 s, so the
    // stage runs on to the end of the 22nd at 308 s. In the last row the training itself ends at
    // 120 s, before the 5 min are up.
    const struct {
        const char* name;
        std::int32_t pdaMs;
        std::int32_t lengthMs;
        std::int32_t firstSwitchMs;  // the end of the act under way at 5 min
    } rows[] = {
        {"whole acts fill the stage", 12'000, 1'140'000, 300'000},
        {"the stage stretches to the act's end", 14'000, 1'148'000, 308'000},
        {"the training's length cuts the stage", 12'000, 120'000, 120'000},
    };
    for (const auto& r : rows) {
        IntervalPlan plan;
        // The figures are the time elapsed, the time into the breath act, the time since the
        // previous tick, the training's length and the ПДА. The first flag tells that an act has
        // just ended. The first call sets up the stage and reports no switch.
        EXPECT_FALSE(plan.follow({40, 40, 40, r.lengthMs, r.pdaMs}, false, false, o)) << r.name;
        EXPECT_EQ(plan.stage(), IntervalStage::withTrainer) << r.name;
        EXPECT_EQ(plan.nextSwitchMs(), r.firstSwitchMs) << r.name;
        // The tick that finds the act over comes late: the stage begins where the act ended.
        const std::optional<IntervalPlan::Switch> off =
            plan.follow({r.firstSwitchMs + 30, 30, 70, r.lengthMs, r.pdaMs}, true, false, o);
        ASSERT_TRUE(off) << r.name;
        EXPECT_EQ(off->stage, IntervalStage::withoutTrainer) << r.name;
        EXPECT_EQ(off->atMs, r.firstSwitchMs) << r.name;
        // The stage without the trainer lasts 2 min from the switch, not from the late tick, and
        // is also cut at the training's length. In the last row both limits meet at 120'000, so it
        // has no duration at all.
        const std::int32_t backMs = std::min(r.firstSwitchMs + 120'000, r.lengthMs);
        // The way back needs no finished act: the flag is false here and in the next call, and the
        // time alone decides.
        EXPECT_FALSE(plan.follow({backMs - 10, 0, 40, r.lengthMs, r.pdaMs}, false, false, o)) << r.name;
        const std::optional<IntervalPlan::Switch> back =
            plan.follow({backMs + 500, 0, 510, r.lengthMs, r.pdaMs}, false, false, o);
        ASSERT_TRUE(back) << r.name;
        EXPECT_EQ(back->stage, IntervalStage::withTrainer) << r.name;
        EXPECT_EQ(back->atMs, backMs) << r.name << ": where the stage without the trainer ended";
    }
}

TEST(IntervalPlanPart, AChangeRealignsTheStageEndAndAShorterStageAppliesAtOnce) {
    Options o;
    o.intervalTraining = true;
    IntervalPlan plan;
    plan.follow({40, 40, 40, 1'140'000, 12'000}, false, false, o);
    // The ПДА becomes 13 s 30 s in, 6 s into an act: the stage's 5 min end with an act of 13 s.
    plan.replan(IntervalPlan::Replan::stageEnd);
    EXPECT_TRUE(plan.replanPending());
    // The act under way began at 24 s. Counting acts of 13 s from there, 21 end at 297 s, short of
    // the 300 s wanted, and 22 end at 310 s, which is the new switch.
    EXPECT_FALSE(plan.realign(30'000, 6'000, 1'140'000, 13'000)) << "a parameter leaves the stages' lengths";
    EXPECT_FALSE(plan.replanPending());
    EXPECT_EQ(plan.nextSwitchMs(), 310'000);
    // The stage with the trainer shortened to 3 min, 66 s in at ПДА 12 s.
    IntervalPlan shortened;
    shortened.follow({40, 40, 40, 1'140'000, 12'000}, false, false, o);
    o.withTrainerMinutes = 3;
    shortened.replan(IntervalPlan::Replan::stageEnd);
    // The second request widens the first before either is carried out, so a single realign serves
    // both and returns true for the changed lengths.
    shortened.replan(IntervalPlan::Replan::stageEndAndLengths);
    const bool lengths = shortened.realign(66'000, 6'000, 1'140'000, 12'000);
    EXPECT_TRUE(lengths);
    // The result of realign has to be passed on here, as this is the call that applies the new
    // length. Three minutes from 66 s is 246 s; the act began at 60 s, and 16 acts of 12 s from
    // there end at 252 s.
    EXPECT_FALSE(shortened.follow({66'000, 6'000, 0, 1'140'000, 12'000}, false, lengths, o));
    EXPECT_EQ(shortened.nextSwitchMs(), 252'000) << "3 min from the change, to the act's end";
    // A longer stage waits for the next.
    o.withTrainerMinutes = 10;
    shortened.replan(IntervalPlan::Replan::stageEndAndLengths);
    // Ten minutes from 70 s would be 670 s, later than the end already set, so the switch stays at
    // 252 s.
    EXPECT_FALSE(shortened.follow({70'000, 10'000, 0, 1'140'000, 12'000}, false,
                                  shortened.realign(70'000, 10'000, 1'140'000, 12'000), o));
    EXPECT_EQ(shortened.nextSwitchMs(), 252'000);
}

// --- the automatic pause and increase ---

TEST(AutoStepsPart, EachFallsDueAPeriodAfterItWasSwitchedOnOrLastFell) {
    // The options stay the same through a row; only the time and the end of an act vary.
    struct Tick {
        std::int32_t elapsedMs;
        bool actDone;
        bool pause, increase;  // what fell due
    };
    // The periods differ, 2 min for the pause and 1 min for the increase, so one cannot be
    // mistaken for the other.
    Options both;
    both.autoPause = true;
    both.autoPauseMinutes = 2;
    both.autoIncrease = true;
    both.autoIncreaseMinutes = 1;
    const struct {
        const char* name;
        std::vector<Tick> ticks;
    } rows[] = {
        {"the pause waits for the end of a breath act; the increase does not",
         {{40, false, false, false},
          {60'040, false, false, true},
          {120'000, true, false, false},
          {120'040, false, false, true},
          {130'000, true, true, false},
          {180'040, false, false, true},
          {240'040, false, false, true},
          {249'990, true, false, false},
          {250'000, true, true, false}}},
    };
    for (const auto& r : rows) {
        AutoSteps steps;
        for (const Tick& t : r.ticks) {
            // Counting starts at the first call, at 40 ms, so the increase falls due at 60'040 and
            // the pause at 120'040. The act ending at 120'000 is 40 ms too early, and the pause
            // waits for the one at 130'000. The next period runs from there, not from 120'040,
            // which is why 249'990 gives nothing and 250'000 does.
            const AutoSteps::Due due = steps.follow(t.elapsedMs, t.actDone, both);
            EXPECT_EQ(due.pause, t.pause) << r.name << " at " << t.elapsedMs;
            EXPECT_EQ(due.increase, t.increase) << r.name << " at " << t.elapsedMs;
        }
    }
}

TEST(AutoStepsPart, SwitchedOnAgainOrInANewTrainingThePeriodCountsAfresh) {
    Options o;
    o.autoPause = true;
    o.autoPauseMinutes = 1;
    AutoSteps steps;
    steps.follow(1'000, false, o);  // due at 61 s
    Options off = o;
    off.autoPause = false;
    // The call with the option off is what drops the old due time; the object learns of the switch
    // only through follow.
    steps.follow(30'000, true, off);
    steps.follow(40'000, false, o);  // on again: due at 100 s
    // An act ends exactly at the old due time of 61 s, so a due time that had survived would show
    // here.
    EXPECT_FALSE(steps.follow(61'000, true, o).pause);
    EXPECT_TRUE(steps.follow(100'000, true, o).pause);
    // A training ended: the next counts from its own start.
    steps.trainingEnded(o);
    // The period now runs from 0 and not from the first call of the new training, so it is
    // complete at 60'000 exactly.
    EXPECT_FALSE(steps.follow(59'990, true, o).pause);
    EXPECT_TRUE(steps.follow(60'000, true, o).pause);
    // Switched off when the training ended, it counts from where it is switched on.
    AutoSteps fresh;
    // The options given have the pause on, but this object has never followed a tick with it on.
    // The period therefore starts at the call at 40 ms and ends at 60'040.
    fresh.trainingEnded(o);
    fresh.follow(40, false, o);
    EXPECT_FALSE(fresh.follow(60'000, true, o).pause);
    EXPECT_TRUE(fresh.follow(60'040, true, o).pause);
}

// --- the cue planner ---

Cue At(CueSound sound, std::int32_t dueMs, bool loop = false) { return {sound, loop, dueMs}; }

TEST(CuePlannerPart, EachCueIsHandedOutOnceAndAMovedOneIsWithdrawn) {
    // Withdrawal starts 1 ms before the earliest cue that no longer stands, so a cue due at 2'000
    // gives 1'999. Whatever was due later goes with it: the inhale at 12'000 is still planned, yet
    // it must be handed out again once the prepressure at 10'000 is withdrawn.
    const struct {
        const char* name;
        std::vector<Cue> handedOut;  // before
        std::int32_t nowMs;
        std::vector<Cue> ahead;  // what the training now plans
        std::optional<std::int32_t> withdrawnFromMs;
        std::vector<Cue> handedOutNow;
    } rows[] = {
        {"the same plan again hands out nothing",
         {At(CueSound::exhale, 2'000, true)},
         1'900,
         {At(CueSound::exhale, 2'000, true)},
         std::nullopt,
         {}},
        {"a tick's worth of difference is the same cue",
         {At(CueSound::exhale, 2'000, true)},
         1'900,
         {At(CueSound::exhale, 2'002, true)},
         std::nullopt,
         {}},
        {
            "a moved cue is withdrawn and handed out anew",
            {At(CueSound::exhale, 2'000, true)},
            1'900,
            {At(CueSound::exhale, 2'500, true)},
            1'999,
            {At(CueSound::exhale, 2'500, true)},
        },
        {"a cue no longer planned is withdrawn with those after it",
         {At(CueSound::prepressure, 10'000), At(CueSound::inhale, 12'000)},
         9'900,
         {At(CueSound::inhale, 12'000)},
         9'999,
         {At(CueSound::inhale, 12'000)}},
        {"a cue begun already stays", {At(CueSound::exhale, 2'000, true)}, 2'010, {}, std::nullopt, {}},
        {"across midnight",
         {At(CueSound::inhale, 100)},
         86'399'900,
         {At(CueSound::inhale, 300)},
         99,
         {At(CueSound::inhale, 300)}},
    };
    for (const auto& r : rows) {
        CuePlanner planner;
        planner.handOut(r.handedOut);
        // Withdrawing comes before handing out, because the planner must forget the moved cues
        // first; handOut then returns only those it does not hold as given.
        EXPECT_EQ(planner.withdrawMoved(r.nowMs, r.ahead), r.withdrawnFromMs) << r.name;
        EXPECT_EQ(planner.handOut(r.ahead), r.handedOutNow) << r.name;
    }
}

TEST(CuePlannerPart, TheTickThatMeetsAHandedOutCueDoesNotGiveItAgain) {
    CuePlanner planner;
    planner.handOut({At(CueSound::inhale, 12'000)});
    // The tick that reaches the cue may read up to an interval late, so 12'040 still matches
    // 12'000. Another sound at the same time, or the same sound a second away, does not.
    EXPECT_TRUE(planner.handedOut(At(CueSound::inhale, 12'040)));
    EXPECT_FALSE(planner.handedOut(At(CueSound::exhale, 12'000)));
    EXPECT_FALSE(planner.handedOut(At(CueSound::inhale, 13'000)));
    planner.forgetPast(13'001);
    EXPECT_FALSE(planner.handedOut(At(CueSound::inhale, 12'040))) << "a second after, it is no longer ahead";
    planner.handOut({At(CueSound::inhale, 24'000)});
    // Silence drops the cues still ahead, so the inhale at 24'000 counts as not given and can be
    // handed out again.
    planner.silence();
    EXPECT_FALSE(planner.handedOut(At(CueSound::inhale, 24'000)));
}

TEST(CuePlannerPart, ASegmentIsCuedAtItsEntryAndAfterARestartWhicheverComesFirst) {
    CuesSaid said;
    EXPECT_TRUE(said.enters(0));
    EXPECT_FALSE(said.enters(0));
    EXPECT_TRUE(said.enters(1));
    said.restart();
    // Segment 1 was already cued before the restart, and segment 0 is skipped here; neither keeps
    // the cue from being given.
    EXPECT_TRUE(said.enters(1)) << "a stalled machine's first tick after a pause lands in the exhale";
    EXPECT_FALSE(said.enters(1));
}

TEST(CuePlannerPart, TheCountdownSaysEachNumberOnce) {
    CountdownCues countdown;
    std::vector<std::string> said;
    // Steps of 40 ms land exactly on the whole seconds and run on to -80, which shows that nothing
    // is said at zero or below.
    for (std::int32_t left = 5'000; left >= -100; left -= 40)
        if (const std::optional<CueSound> n = countdown.follow(left))
            said.push_back(std::to_string(static_cast<int>(*n) - static_cast<int>(CueSound::one) + 1));
    EXPECT_EQ(said, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
}

}  // namespace
}  // namespace vendaro
