// The training on its own, with no window: each story gives commands at
// readings of the clock and expects what the training says happened, and
// where it stands at the end.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/overloaded.h"
#include "engine/interval_stages.h"
#include "engine/training.h"

namespace vendaro {
namespace {

enum class Do {
    start,
    pause,
    pauseIfUnderWay,
    stop,
    ticks,
    commitPda,
    commitLength,
    changeOption,
    takeSettings
};

// A command at `atMs` after the story began; `ticks` ticks every 40 ms from
// `atMs` to `untilMs` while the timer would run (a training started and not
// paused).
struct Step {
    std::int32_t atMs;
    Do what;
    std::int32_t untilMs = 0;
    std::int32_t value = 0;
    std::int32_t periodMs = kTickMs;  // a late timer ticks less often
    // A stalled machine: the first tick due after each of these instants
    // comes `stallMs` late.
    std::vector<std::int32_t> stallsAtMs = {};
    std::int32_t stallMs = 0;
    // For changeOption: which option, and how the options change.
    OptionChange option = OptionChange::soundsOnOff;
    void (*edit)(Options&) = nullptr;
    // For takeSettings: how the parameters the file brings differ from those in force.
    void (*editAct)(BreathActParameters&) = nullptr;
};

struct Story {
    const char* name;
    Options options;
    BreathActParameters parameters;
    std::int32_t clockAtStartMs;  // the reading when the story begins
    std::vector<Step> steps;
    bool withCues;            // whether the cues are among the events expected
    std::int32_t noteFromMs;  // events before this are not expected
    std::vector<std::string> events;
    TrainingPhase phase;
    std::int32_t elapsedMs;
    std::int32_t pdaMs;
};

// An event's name in the stories, and the number it brings (0: none).
struct Named {
    const char* name;
    std::int32_t value = 0;
};

Named Name(const TrainingEvent& event) {
    using E = TrainingEvent;
    return std::visit(Overloaded{
                          [](const E::Started&) { return Named{"started"}; },
                          [](const E::Resumed&) { return Named{"resumed"}; },
                          [](const E::Paused&) { return Named{"paused"}; },
                          [](const E::AutomaticPause&) { return Named{"automatic pause"}; },
                          [](const E::Finished& e) {
                              return Named{"finished", e.trainedMs};
                          },
                          [](const E::Stopped& e) {
                              return Named{"stopped", e.trainedMs};
                          },
                          [](const E::WithoutTrainerStage& e) {
                              return Named{"without trainer", e.atTrainingMs};
                          },
                          [](const E::WithTrainerStage& e) {
                              return Named{"with trainer", e.atTrainingMs};
                          },
                          [](const E::PdaRaised& e) {
                              return Named{"ПДА raised", e.pdaMs};
                          },
                          [](const E::PdaCorrected& e) {
                              return Named{"ПДА corrected", e.pdaMs};
                          },
                          [](const E::LengthCorrected& e) {
                              return Named{"length corrected", e.lengthMs};
                          },
                          [](const E::InhaleCorrected& e) {
                              return Named{"inhale corrected", e.inhaleMs};
                          },
                          [](const E::PrepressureCorrected& e) {
                              return Named{"prepressure corrected", e.prepressureMs};
                          },
                          [](const E::OptionCorrected&) { return Named{"option corrected"}; },
                          [](const E::CueDue&) { return Named{"cue"}; },
                          [](const E::CuesWithdrawn& e) {
                              return Named{"cues withdrawn", e.afterReadingMs};
                          },
                          [](const E::SoundsOff&) { return Named{"sounds off"}; },
                          [](const E::PortionedExhaleOff& e) {
                              return Named{"portioned exhale off", e.pdaMs};
                          },
                          [](const E::PortionedExhaleRefused&) { return Named{"portioned exhale refused"}; },
                          [](const E::LengthSetByPlan& e) {
                              return Named{"length set by plan", e.lengthMs};
                          },
                      },
                      event.what);
}

const char* SoundName(CueSound sound) {
    constexpr const char* kNames[] = {"inhale", "exhale", "relax", "prepressure", "1", "2", "3", "4", "5"};
    return kNames[static_cast<int>(sound)];
}

// "<ms into the story> <event>[ <value>]", a cue with its sound and the ms
// into the story it is due at.
std::string Describe(std::int32_t atMs, const TrainingEvent& e, std::int32_t storyStartMs) {
    const Named named = Name(e);
    std::string text = std::to_string(atMs) + " " + named.name;
    if (const auto* due = e.as<TrainingEvent::CueDue>())
        text += std::string(" ") + SoundName(due->cue.sound) + (due->cue.loop ? " loop" : "") + " @" +
                std::to_string((due->cue.dueMs - storyStartMs + kDayMs) % kDayMs);
    else if (named.value != 0)
        text += " " + std::to_string(named.value);
    return text;
}

struct Played {
    std::vector<std::string> events;
    Training training;
};

std::int32_t NextTick(const Step& step, std::int32_t atMs) {
    std::int32_t next = atMs + step.periodMs;
    for (const std::int32_t stall : step.stallsAtMs)
        if (atMs < stall && stall <= next) next += step.stallMs;
    return next;
}

void Play(const Story& story, Played& out) {
    Training& t = out.training;
    t.takeSettings(story.clockAtStartMs, story.parameters, story.options);
    const auto reading = [&](std::int32_t atMs) { return (story.clockAtStartMs + atMs) % kDayMs; };
    const auto note = [&](std::int32_t atMs, const TrainingEvents& events) {
        for (const TrainingEvent& e : events)
            if (atMs >= story.noteFromMs && (story.withCues || !e.is<TrainingEvent::CueDue>()))
                out.events.push_back(Describe(atMs, e, story.clockAtStartMs));
    };
    for (const Step& step : story.steps) {
        switch (step.what) {
            case Do::start: note(step.atMs, t.startOrResume(reading(step.atMs))); break;
            case Do::pause: note(step.atMs, t.pause(reading(step.atMs))); break;
            case Do::pauseIfUnderWay: note(step.atMs, t.pauseIfUnderWay(reading(step.atMs))); break;
            case Do::stop: note(step.atMs, t.stop(reading(step.atMs))); break;
            case Do::commitPda:
                note(step.atMs, t.commitParameter(reading(step.atMs), Parameter::pda, step.value));
                break;
            case Do::commitLength:
                note(step.atMs, t.commitParameter(reading(step.atMs), Parameter::trainingLength, step.value));
                break;
            case Do::changeOption: {
                Options o = t.options();
                step.edit(o);
                note(step.atMs, t.changeOption(reading(step.atMs), step.option, o));
                break;
            }
            case Do::takeSettings: {
                BreathActParameters p = t.view().parameters;
                step.editAct(p);
                note(step.atMs, t.takeSettings(reading(step.atMs), p, t.options()));
                break;
            }
            case Do::ticks:
                for (std::int32_t at = step.atMs;
                     at <= step.untilMs && t.view().started() && !t.view().paused(); at = NextTick(step, at))
                    note(at, t.tick(reading(at)));
                break;
        }
    }
}

Options With(void (*change)(Options&)) {
    Options o;
    change(o);
    return o;
}

BreathActParameters Act(std::int32_t pdaMs, std::int32_t lengthMs) {
    BreathActParameters p;
    p.pdaMs = pdaMs;
    p.trainingLengthMs = lengthMs;
    return p;
}

TEST(Training, Stories) {
    const Options plain;
    const Options delayed = With([](Options& o) {
        o.delayedStart = true;
        o.delayedStartSeconds = 5;
    });
    const Options interval = With([](Options& o) { o.intervalTraining = true; });
    const Options automatic = With([](Options& o) {
        o.autoPause = true;
        o.autoPauseMinutes = 2;
        o.autoIncrease = true;
        o.autoIncreaseMinutes = 3;
    });
    const Story stories[] = {
        {"a minute at ПДА 7 s ends with the ninth breath act",
         plain,
         Act(7000, 60000),
         36'000'000,
         {{0, Do::start}, {40, Do::ticks, 70'000}},
         false,
         0,
         {"0 started", "63000 finished 63000"},
         TrainingPhase::idle,
         0,
         7000},
        // Inhale 2 s, exhale 3 s (looped), prepressure 2 s; after a pause the
        // act starts again with the inhale. Each cue is handed out four ticks
        // ahead, due at its segment's start; the first at the press itself.
        {"each segment is cued once at its entry, and again after a pause",
         plain,
         Act(7000, 60000),
         36'000'000,
         {{0, Do::start},
          {40, Do::ticks, 7000},
          {7010, Do::pause},
          {10'000, Do::start},
          {10'040, Do::ticks, 11'000}},
         true,
         0,
         {"0 started", "0 cue inhale @0", "1840 cue exhale loop @2000", "4840 cue prepressure @5000",
          "6840 cue inhale @7000", "7010 paused", "10000 resumed", "10000 cue inhale @10000"},
         TrainingPhase::running,
         7000 + 1000,
         7000},
        {"a countdown says five to one, then the training starts",
         delayed,
         Act(12000, 720000),
         36'000'000,
         {{1000, Do::start}, {1040, Do::ticks, 6200}},
         true,
         0,
         {"1000 started", "1000 cue 5 @1000", "1840 cue 4 @2000", "2840 cue 3 @3000", "3840 cue 2 @4000",
          "4840 cue 1 @5000", "5840 cue inhale @6000"},
         TrainingPhase::running,
         200,  // the training begins where the countdown ends
         12000},
        {"a countdown across midnight ends on time",
         delayed,
         Act(12000, 720000),
         86'398'000,
         {{0, Do::start}, {40, Do::ticks, 5200}},
         true,
         0,
         {"0 started", "0 cue 5 @0", "840 cue 4 @1000", "1840 cue 3 @2000", "2840 cue 2 @3000",
          "3840 cue 1 @4000", "4840 cue inhale @5000"},
         TrainingPhase::running,
         200,
         12000},
        {"the clock's wrap at midnight is counted",
         plain,
         Act(12000, 720000),
         86'399'000,
         {{0, Do::start}, {40, Do::ticks, 3000}},
         false,
         0,
         {"0 started"},
         TrainingPhase::running,
         3000,
         12000},
        // A timer that ticks every 45 ms finds each cue handed out already,
        // due at its segment's start, never at the tick.
        {"a late timer's ticks leave the cues on their instants",
         plain,
         Act(12000, 720000),
         36'000'000,
         {{0, Do::start}, {40, Do::ticks, 12'100, 0, 45}},
         true,
         0,
         {"0 started", "0 cue inhale @0", "1840 cue exhale loop @2000", "9850 cue prepressure @10000",
          "11875 cue inhale @12000"},
         TrainingPhase::running,
         12'100,
         12000},
        // The timer's first tick comes 3 ms late and counts one interval, so
        // the training's clock runs 3 ms behind the press; the cues keep their
        // distance from the first, which was due at the press.
        {"a timer started late moves no cue",
         plain,
         Act(12000, 720000),
         36'000'000,
         {{0, Do::start}, {43, Do::ticks, 12'100}},
         true,
         0,
         {"0 started", "0 cue inhale @0", "1843 cue exhale loop @2000", "9843 cue prepressure @10000",
          "11843 cue inhale @12000"},
         TrainingPhase::running,
         12'080,
         12000},
        // One minute with the trainer, one without: the last five seconds
        // without it are counted down, and the first inhale with it is due
        // where the stage ends, though the late timer's tick comes after.
        {"the return to the trainer is counted down and its inhale is on time",
         With([](Options& o) {
             o.intervalTraining = true;
             o.withTrainerMinutes = 1;
             o.withoutTrainerMinutes = 1;
             o.cycles = 2;
         }),
         Act(12000, 180'000),
         36'000'000,
         {{0, Do::start}, {40, Do::ticks, 122'500, 0, 45}},
         true,
         59'000,
         {"60025 without trainer 60000", "114880 cue 5 @115000", "115870 cue 4 @116000",
          "116860 cue 3 @117000", "117850 cue 2 @118000", "118840 cue 1 @119000", "119875 cue inhale @120000",
          "120010 with trainer 120000", "121855 cue exhale loop @122000"},
         TrainingPhase::running,
         122'485,
         12000},
        // A resume without the trainer has no countdown, though the start had
        // one: no numbers until the return, and the stage's time goes on.
        {"a resume without the trainer is not delayed",
         With([](Options& o) {
             o.intervalTraining = true;
             o.withTrainerMinutes = 1;
             o.withoutTrainerMinutes = 1;
             o.cycles = 2;
             o.delayedStart = true;
             o.delayedStartSeconds = 5;
         }),
         Act(12000, 180'000),
         36'000'000,
         {{0, Do::start},
          {40, Do::ticks, 75'000},
          {75'010, Do::pause},
          {80'000, Do::start},
          {80'040, Do::ticks, 132'500}},
         true,
         64'000,
         {"65000 without trainer 60000", "75010 paused", "80000 resumed", "124840 cue 5 @125000",
          "125840 cue 4 @126000", "126840 cue 3 @127000", "127840 cue 2 @128000", "128840 cue 1 @129000",
          "129840 cue inhale @130000", "130000 with trainer 120000", "131840 cue exhale loop @132000"},
         TrainingPhase::running,
         122'480,
         12000},
        // The increase lengthens the act during its prepressure: the exhale
        // comes back once, at once, when the increase comes, not ahead of it.
        // ПДА 9 s, prepressure 3.5 s: 60 s of training fall 0.5 s into the
        // seventh act's prepressure, and ПДА 10 s puts them into its exhale.
        {"the automatic increase in the prepressure brings the exhale back once",
         With([](Options& o) {
             o.autoIncrease = true;
             o.autoIncreaseMinutes = 1;
         }),
         [] {
             BreathActParameters p = Act(9000, 720000);
             p.prepressureMs = 3500;
             return p;
         }(),
         36'000'000,
         {{0, Do::start}, {40, Do::ticks, 61'000}},
         true,
         59'000,
         {"59360 cue prepressure @59500", "60000 ПДА raised 10000", "60000 cue exhale loop @56000",
          "60360 cue prepressure @60500"},
         TrainingPhase::running,
         61'000,
         10000},
        // Five minutes with the trainer, two without, three cycles: 19 min.
        {"interval stages switch at the end of a breath act",
         interval,
         Act(12000, 1'140'000),
         36'000'000,
         {{0, Do::start}, {40, Do::ticks, 1'200'000}},
         false,
         0,
         {"0 started", "300000 without trainer 300000", "420000 with trainer 420000",
          "720000 without trainer 720000", "840000 with trainer 840000", "1140000 finished 1140000"},
         TrainingPhase::idle,
         0,
         12000},
        // Switched on before the start, each counts its period from the
        // training's start: the pause falls due at 2 min, an act's end, and
        // the increase on the third minute of training time, paused time not
        // counted.
        {"automatic pause and increase",
         automatic,
         Act(10000, 300000),
         36'000'000,
         {{0, Do::start}, {40, Do::ticks, 135'000}, {140'000, Do::start}, {140'040, Do::ticks, 200'000}},
         false,
         0,
         {"0 started", "120000 automatic pause", "140000 resumed", "200000 ПДА raised 11000"},
         TrainingPhase::running,
         180'000,
         11000},
        // The first tick counts one interval however late it comes; a pause
        // does not count, and the act starts again after it.
        {"the first tick after a start or resume counts one interval",
         plain,
         Act(12000, 720000),
         36'000'000,
         {{0, Do::start},
          {700, Do::ticks, 1660},
          {1670, Do::pause},
          {11'670, Do::start},
          {12'003, Do::ticks, 12'003}},
         false,
         0,
         {"0 started", "1670 paused", "11670 resumed"},
         TrainingPhase::running,
         1040,
         12000},
        // The countdown stands still: a stop in the resumed countdown ends a
        // training of no time.
        {"a pause in the countdown, the resume counts down again, a stop in it",
         delayed,
         Act(12000, 720000),
         36'000'000,
         {{0, Do::start},
          {40, Do::ticks, 2000},
          {2010, Do::pause},
          {12'000, Do::start},
          {12'040, Do::ticks, 16'900},
          {16'910, Do::stop}},
         false,
         0,
         {"0 started", "2010 paused", "12000 resumed", "16910 stopped"},
         TrainingPhase::idle,
         0,
         12000},
        // Before the Users menu asks anything, a training in its countdown is
        // paused like a running one, and its resume counts down from five.
        {"paused for a question in the countdown, the resume counts down from the start",
         delayed,
         Act(12000, 720000),
         36'000'000,
         {{0, Do::start}, {40, Do::ticks, 1000}, {1010, Do::pauseIfUnderWay}, {4000, Do::start}},
         true,
         0,
         {"0 started", "0 cue 5 @0", "840 cue 4 @1000", "1010 paused", "4000 resumed", "4000 cue 5 @4000"},
         TrainingPhase::countingDown,
         0,
         12000},
        {"paused for a question while running; an idle or paused training is left alone",
         plain,
         Act(12000, 720000),
         36'000'000,
         {{0, Do::pauseIfUnderWay},
          {10, Do::start},
          {50, Do::ticks, 3000},
          {3010, Do::pauseIfUnderWay},
          {3020, Do::pauseIfUnderWay}},
         false,
         0,
         {"10 started", "3010 paused"},
         TrainingPhase::paused,
         2960,
         12000},
        // A settings file or the plan's training set during a training: each
        // parameter it changes is recorded, the values it keeps are not, and
        // the new ПДА paces the breath act from the correction on.
        {"parameters a file sets during a training are recorded, each that changed",
         plain,
         Act(12000, 720000),
         36'000'000,
         {{0, Do::start},
          {40, Do::ticks, 5000},
          {5010,
           Do::takeSettings,
           0,
           0,
           kTickMs,
           {},
           0,
           OptionChange::soundsOnOff,
           nullptr,
           [](BreathActParameters& p) {
               p.pdaMs = 20000;
               p.trainingLengthMs = 180000;
               p.prepressureMs = 3000;
           }},
          {5020,
           Do::takeSettings,
           0,
           0,
           kTickMs,
           {},
           0,
           OptionChange::soundsOnOff,
           nullptr,
           [](BreathActParameters&) {}},
          {5030, Do::ticks, 20'000}},
         false,
         0,
         {"0 started", "5010 ПДА corrected 20000", "5010 length corrected 180000",
          "5010 prepressure corrected 3000"},
         TrainingPhase::running,
         19'990,
         20000},
        // Yesterday's start time must not bring the countdown back.
        {"a countdown before midnight, the training across it",
         delayed,
         Act(12000, 720000),
         86'380'000,
         {{0, Do::start}, {40, Do::ticks, 21'000}},
         false,
         0,
         {"0 started"},
         TrainingPhase::running,
         16'000,
         12000},
        {"a length cut below the time trained ends the training at the next act's end",
         plain,
         Act(12000, 720000),
         36'000'000,
         {{0, Do::start},
          {40, Do::ticks, 126'000},
          {126'010, Do::commitLength, 0, 60'000},
          {126'040, Do::ticks, 140'000}},
         false,
         0,
         {"0 started", "126010 length corrected 60000", "132000 finished 132000"},
         TrainingPhase::idle,
         0,
         12000},
        // Without the trainer there is no act to wait for, nor a step for the change.
        {"a length passed without the trainer ends the training at the next tick",
         interval,
         Act(12000, 1'140'000),
         36'000'000,
         {{0, Do::start},
          {40, Do::ticks, 300'020},
          {300'030, Do::commitLength, 0, 300'000},
          {300'060, Do::ticks, 300'100}},
         false,
         0,
         {"0 started", "300000 without trainer 300000", "300030 length corrected 300000",
          "300060 finished 300060",
          "300060 length set by plan 1140000"},  // the plan's length for the next training
         TrainingPhase::idle,
         0,
         12000},
        // Five minutes from the change, carried to the end of the act then under way.
        {"interval training switched on mid-act ends its stage with a breath act",
         plain,
         Act(12000, 720000),
         36'000'000,
         {{0, Do::start},
          {40, Do::ticks, 30'000},
          {30'000,
           Do::changeOption,
           0,
           0,
           kTickMs,
           {},
           0,
           OptionChange::intervalTrainingOnOff,
           [](Options& o) { o.intervalTraining = true; }},
          {30'040, Do::ticks, 340'000}},
         false,
         0,
         {"0 started", "30000 length set by plan 1140000", "30000 option corrected",
          "336000 without trainer 336000"},
         TrainingPhase::running,
         340'000,
         12000},
        // A shorter stage with the trainer applies at once; a stage without
        // it changed while it runs waits for the next. The plan sets the
        // training's length anew each time.
        {"a shorter stage applies at once, a stage without the trainer waits",
         interval,
         Act(12000, 1'140'000),
         36'000'000,
         {{0, Do::start},
          {40, Do::ticks, 66'000},
          {66'000,
           Do::changeOption,
           0,
           0,
           kTickMs,
           {},
           0,
           OptionChange::withTrainerMinutes,
           [](Options& o) { o.withTrainerMinutes = 3; }},
          {66'040, Do::ticks, 260'000},
          {260'000,
           Do::changeOption,
           0,
           0,
           kTickMs,
           {},
           0,
           OptionChange::withoutTrainerMinutes,
           [](Options& o) { o.withoutTrainerMinutes = 1; }},
          {260'040, Do::ticks, 380'000}},
         false,
         0,
         {"0 started", "66000 length set by plan 780000", "66000 option corrected",
          "252000 without trainer 252000", "260000 length set by plan 660000", "260000 option corrected",
          "372000 with trainer 372000"},
         TrainingPhase::running,
         380'000,
         12000},
        {"a ПДА set during the training is recorded; Stop ends it",
         plain,
         Act(12000, 720000),
         36'000'000,
         {{0, Do::start}, {40, Do::ticks, 5000}, {5010, Do::commitPda, 0, 15000}, {5020, Do::stop}},
         false,
         0,
         {"0 started", "5010 ПДА corrected 15000", "5020 stopped 5010"},
         TrainingPhase::idle,
         0,
         15000},
    };
    for (const Story& story : stories) {
        Played played;
        Play(story, played);
        EXPECT_EQ(played.events, story.events) << story.name;
        const TrainingView view = played.training.view();
        EXPECT_EQ(view.phase, story.phase) << story.name;
        if (story.phase != TrainingPhase::idle) {
            EXPECT_EQ(view.elapsedMs, story.elapsedMs) << story.name;
        }
        EXPECT_EQ(view.parameters.pdaMs, story.pdaMs) << story.name;
    }
}

// The prepressure keeps off and 1.0 to 4.0 s. A value between them is kept
// by the way it was reached: up from below (a step from off, a thumb dragged
// up) a second, down from above off; a file's such value is off. The same
// rule keeps the plan's prepressure.
TEST(Training, APrepressureBetweenOffAndASecondIsKeptByTheWayItWasReached) {
    const struct {
        const char* what;
        std::int32_t inForceMs;
        std::int32_t askedMs;
        std::optional<std::int32_t> fromMs;
        std::int32_t keptMs;
    } rows[] = {
        {"a step up from off", 0, 500, {}, 1000},
        {"a step down from a second", 1000, 500, {}, 0},
        {"a thumb moved down to 0.5 s", 2000, 500, {}, 0},
        {"a thumb dragged up between off and a second", 1000, 300, 200, 1000},
        {"a thumb dragged down between off and a second", 1000, 200, 300, 0},
        {"a second and a half down to a second", 1500, 1000, {}, 1000},
        {"off from the longest", 4000, 0, {}, 0},
    };
    for (const auto& r : rows) {
        Training t;
        BreathActParameters p;
        p.prepressureMs = r.inForceMs;
        t.takeSettings(0, p, Options{});
        ASSERT_EQ(t.view().parameters.prepressureMs, r.inForceMs) << r.what;
        t.commitParameter(0, Parameter::prepressure, r.askedMs, r.fromMs);
        EXPECT_EQ(t.view().parameters.prepressureMs, r.keptMs) << r.what;
    }
    for (const std::int32_t inForceMs : {0, 2000}) {
        Training t;
        BreathActParameters p;
        p.prepressureMs = inForceMs;
        t.takeSettings(0, p, Options{});
        p.prepressureMs = 500;
        t.takeSettings(0, p, Options{});
        EXPECT_EQ(t.view().parameters.prepressureMs, 0)
            << "a file's 0.5 s, with " << inForceMs << " in force";
    }
    EXPECT_EQ(KeptPrepressureMs(900, 0), 1000);
    EXPECT_EQ(KeptPrepressureMs(900, 1000), 0);
}

// However late the ticks that find them, the stages begin and end at the ends
// of breath acts on the training's own time line: ПДА 12 s fills a stage of
// 5 min with whole acts; 14 s stretches it to 22 acts, 308 s.
TEST(Training, StagesEndOnTheirBreathActsWhateverTheTicks) {
    const Options interval = With([](Options& o) { o.intervalTraining = true; });
    const struct {
        std::int32_t pdaMs;
        std::vector<std::int32_t> stagesAtMs;  // without, with, without, with
        std::int32_t lengthMs;
        std::int32_t endMs;  // the first end of an act at or after the length
    } plans[] = {
        {12'000, {300'000, 420'000, 720'000, 840'000}, 1'140'000, 1'140'000},
        {14'000, {308'000, 428'000, 736'000, 856'000}, 1'148'000, 1'150'000},
    };
    for (const auto& plan : plans) {
        ASSERT_EQ(IntervalTrainingLengthMs(5, 2, 3, plan.pdaMs), plan.lengthMs);
        for (const std::int32_t lateMs : {0, 40, 200, 500, 1'200}) {
            Step ticks{40, Do::ticks, 1'300'000};
            // The tick due just after each stage's end, and one due just before it.
            for (const std::int32_t at : plan.stagesAtMs)
                ticks.stallsAtMs.insert(ticks.stallsAtMs.end(), {at - 30, at + 10});
            ticks.stallMs = lateMs;
            const Story story{"",
                              interval,
                              Act(plan.pdaMs, plan.lengthMs),
                              36'000'000,
                              {{0, Do::start}, ticks},
                              false,
                              0,
                              {},
                              TrainingPhase::idle,
                              0,
                              plan.pdaMs};
            Played played;
            Play(story, played);
            std::vector<std::string> stages;
            for (const std::string& e : played.events)
                if (e.find("trainer") != std::string::npos || e.find("finished") != std::string::npos)
                    stages.push_back(e.substr(e.find(' ') + 1));
            const std::vector<std::string> want = {"without trainer " + std::to_string(plan.stagesAtMs[0]),
                                                   "with trainer " + std::to_string(plan.stagesAtMs[1]),
                                                   "without trainer " + std::to_string(plan.stagesAtMs[2]),
                                                   "with trainer " + std::to_string(plan.stagesAtMs[3]),
                                                   "finished " + std::to_string(plan.endMs)};
            EXPECT_EQ(stages, want) << "ПДА " << plan.pdaMs << ", ticks " << lateMs << " ms late";
        }
    }
}

// A change during the training that moves or removes a cue handed out ahead
// withdraws it: what the player sounds afterwards is one cue for each segment
// the new parameters plan, at its instant, or at once where the change makes
// it due now. Each change is made 20, 60 and 120 ms before the boundary whose
// cue it moves, as the window makes it.
TEST(Training, AChangeWithdrawsTheCuesItMoves) {
    using Change = std::function<TrainingEvents(Training&, std::int32_t nowMs)>;
    const auto commit = [](Parameter which, std::int32_t valueMs) -> Change {
        return [=](Training& t, std::int32_t now) { return t.commitParameter(now, which, valueMs); };
    };
    const Options interval = With([](Options& o) {
        o.intervalTraining = true;
        o.withTrainerMinutes = 1;
        o.withoutTrainerMinutes = 1;
        o.cycles = 2;
    });
    const struct {
        const char* name;
        Options options;
        BreathActParameters parameters;
        std::int32_t boundaryMs;  // the instant of the cue the change moves
        Change change;
        std::vector<std::string> heard;  // within a second of the boundary
    } rows[] = {
        {"ПДА 12 -> 13 s moves the prepressure",
         {},
         Act(12'000, 720'000),
         10'000,
         commit(Parameter::pda, 13'000),
         {"prepressure@11000"}},
        {"inhale 2.0 -> 2.5 s moves the exhale",
         {},
         Act(12'000, 720'000),
         14'000,
         commit(Parameter::inhale, 2'500),
         {"exhale loop@14500"}},
        {"inhale 2.5 -> 2.0 s makes the exhale due now",
         {},
         [] {
             BreathActParameters p = Act(12'000, 720'000);
             p.inhaleMs = 2'500;
             return p;
         }(),
         14'500,
         commit(Parameter::inhale, 2'000),
         {"exhale loop@now"}},
        {"prepressure 2.0 -> 3.0 s makes it due now",
         {},
         Act(12'000, 720'000),
         22'000,
         commit(Parameter::prepressure, 3'000),
         {"prepressure@now"}},
        {"prepressure off removes it",
         {},
         Act(12'000, 720'000),
         22'000,
         commit(Parameter::prepressure, 0),
         {}},
        {"the portioned exhale off removes the relaxation",
         {},
         [] {
             BreathActParameters p = Act(20'000, 720'000);
             p.portionedExhale = true;
             return p;
         }(),
         28'000,
         [](Training& t, std::int32_t now) { return t.setPortionedExhale(now, false); },
         {}},
        {"the length cut to a minute ends the training at the act's end",
         {},
         Act(12'000, 720'000),
         60'000,
         // The spinner's arrow held, then released.
         [](Training& t, std::int32_t now) {
             TrainingEvents events = t.moveParameter(now, Parameter::trainingLength, 60'000);
             const TrainingEvents committed = t.commitParameter(now, Parameter::trainingLength, 60'000);
             events.insert(events.end(), committed.begin(), committed.end());
             return events;
         },
         {}},
        // Interval training switched off while the return to the trainer is
        // counted down: the numbers still to come go, the trainer is back now.
        {"interval training off in the countdown",
         interval,
         Act(12'000, 180'000),
         116'000,
         [](Training& t, std::int32_t now) {
             Options o = t.options();
             o.intervalTraining = false;
             return t.changeOption(now, OptionChange::intervalTrainingOnOff, o);
         },
         {"5@115000", "inhale@now"}},
    };
    for (const auto& row : rows) {
        for (const std::int32_t leadMs : {20, 60, 120}) {
            constexpr std::int32_t kStartMs = 36'000'000;
            Training t;
            t.takeSettings(kStartMs, row.parameters, row.options);
            const std::int32_t changeAtMs = row.boundaryMs - leadMs;
            // The player: every cue laid at its instant, at once if that has
            // passed; a withdrawal takes back those due after its reading.
            std::vector<std::pair<std::int32_t, std::string>> laid;
            std::int32_t nowMs = 0;
            const auto play = [&](const TrainingEvents& events) {
                for (const TrainingEvent& e : events) {
                    if (const auto* withdrawn = e.as<TrainingEvent::CuesWithdrawn>())
                        std::erase_if(laid, [&](const auto& c) {
                            return c.first > withdrawn->afterReadingMs - kStartMs;
                        });
                    // Silence cuts short what sounds and takes back what is to come.
                    if (e.silences()) std::erase_if(laid, [&](const auto& c) { return c.first >= nowMs; });
                    const auto* cue = e.as<TrainingEvent::CueDue>();
                    if (!cue) continue;
                    // Due at once (now, or with the tick that finds the change,
                    // where the training starts what the change brings) or at
                    // its own instant.
                    const std::int32_t due = cue->cue.dueMs - kStartMs;
                    const bool atOnce = due < nowMs || (due - 50) % kTickMs == 0;
                    const std::string when = atOnce ? "now" : std::to_string(due);
                    laid.emplace_back(std::max(due, nowMs), std::string(SoundName(cue->cue.sound)) +
                                                                (cue->cue.loop ? " loop" : "") + "@" + when);
                }
            };
            play(t.startOrResume(kStartMs));
            // The timer's ticks come 10 ms after the boundaries.
            for (nowMs = 50; nowMs <= row.boundaryMs + 2'000 && t.view().started(); nowMs += 40) {
                if (nowMs - 40 < changeAtMs && changeAtMs <= nowMs) {
                    const std::int32_t tickAtMs = nowMs;
                    nowMs = changeAtMs;
                    play(row.change(t, kStartMs + nowMs));
                    nowMs = tickAtMs;
                }
                play(t.tick(kStartMs + nowMs));
            }
            std::vector<std::string> heard;
            for (const auto& [atMs, cue] : laid)
                if (std::abs(atMs - row.boundaryMs) <= 1'000) heard.push_back(cue);
            EXPECT_EQ(heard, row.heard) << row.name << ", " << leadMs << " ms before";
        }
    }
}

// Sounds switched off silence the cues handed out ahead; switched on again
// before their instant, those cues are planned and heard once more.
TEST(Training, SoundsOnAgainBringBackTheCuesHandedOutBefore) {
    Options options;
    Training t;
    constexpr std::int32_t kStartMs = 36'000'000;
    t.takeSettings(kStartMs, Act(12'000, 720'000), options);
    t.startOrResume(kStartMs);
    std::vector<std::string> cues;
    const auto note = [&](const TrainingEvents& events) {
        for (const TrainingEvent& e : events)
            if (const auto* due = e.as<TrainingEvent::CueDue>())
                cues.push_back(std::string(SoundName(due->cue.sound)) + "@" +
                               std::to_string(due->cue.dueMs - kStartMs));
    };
    for (std::int32_t at = 40; at <= 10'500; at += 40) {
        if (at == 9'880) {
            options.sounds = false;
            t.changeOption(kStartMs + at, OptionChange::soundsOnOff, options);
            cues.clear();  // the window silenced what was handed out
            options.sounds = true;
            note(t.changeOption(kStartMs + at, OptionChange::soundsOnOff, options));
        }
        note(t.tick(kStartMs + at));
    }
    EXPECT_EQ(cues, std::vector<std::string>{"prepressure@10000"});
}

TEST(IntervalStages, RoundingUpToTheEndOfABreathAct) {
    const struct {
        std::int32_t baseMs, spanMs, pdaMs, endMs;
    } rows[] = {
        {300'040, 300'000, 12'000, 300'040},  // the span is whole acts
        {300'000, 295'000, 10'000, 305'000},  // 29 acts and 5 s: 5 s to go
        {100'000, -5'000, 7'000, 112'000},    // counted back from before the act
        // 24 acts and 2 s: 10 s to go, less the float quotient's shortfall,
        // which the truncation to the millisecond keeps.
        {300'000, 290'000, 12'000, 309'999},
        {180'000, 180'000, 7'000, 181'999},  // the same shortfall the training's length makes up
    };
    for (const auto& r : rows)
        EXPECT_EQ(RoundUpToBreathAct(r.baseMs, r.spanMs, r.pdaMs), r.endMs) << r.baseMs << " " << r.spanMs;
}

TEST(IntervalStages, TheLengthOfAnIntervalTraining) {
    const struct {
        int withTrainer, withoutTrainer, cycles;
        std::int32_t pdaMs, lengthMs;
    } rows[] = {
        {5, 2, 3, 12'000, 1'140'000},  // the stage is whole acts
        {5, 2, 3, 7'000, 1'141'000},   // 42 acts and 6 s: 1 s to the act's end
        // 25 acts and 5 s: 2 s to go, which the float quotient leaves a hair
        // short; the sum, rounded as a whole, makes it up.
        {3, 1, 1, 7'000, 182'000},
        {1, 1, 1, 45'000, 90'000},  // one cycle: no pause; 60 s is an act and 15 s
    };
    for (const auto& r : rows)
        EXPECT_EQ(IntervalTrainingLengthMs(r.withTrainer, r.withoutTrainer, r.cycles, r.pdaMs), r.lengthMs)
            << r.pdaMs;
}

}  // namespace
}  // namespace vendaro
