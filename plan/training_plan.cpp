/*
 * Checks a plan's values, turns a plan into the parameters and options of one training, and
 * supplies the ready plans. PlanParameters and PlanOptions convert without checking, so a plan
 * from outside should pass PlanIsValid first. The ready plans are built from TrainingPlan's own
 * defaults with a few fields changed, and DefaultPlan copies the first of them.
 */
#include "plan/training_plan.h"

#include <algorithm>

#include "engine/interval_stages.h"
#include "plan/texts.h"

namespace vendaro {

namespace {

// Both ends are allowed.
bool Within(int value, int least, int most) { return value >= least && value <= most; }
bool Within(int value, OptionRange range) { return Within(value, range.least, range.most); }

constexpr int kMsPerSecond = 1000;
constexpr int kMsPerMinute = 60000;
constexpr int kLastHour = 23;
// Inhale and prepressure are set in tenths of a second.
constexpr int kWrittenStepMs = 100;

}  // namespace

bool PlanIsValid(const TrainingPlan& p) {
    // Looks for a neighbouring pair that does not rise, so {8, 19} passes and {8, 8} fails. An
    // empty list passes here and is refused by the trainingsPerDay() range below.
    const bool hoursRise = std::adjacent_find(p.hours.begin(), p.hours.end(),
                                              [](int a, int b) { return a >= b; }) == p.hours.end();
    // Numbers are checked even while their option is off: autoPauseMinutes must be in range with
    // autoPause false, and daysPerStep under either step rule. The goal may equal the start. An
    // inhale of 2050 ms fails, being no whole tenth of a second.
    return p.inhaleMs % kWrittenStepMs == 0 && p.prepressureMs % kWrittenStepMs == 0 &&
           Within(p.startPdaS, kShortestPdaS, kLongestPdaS) &&
           Within(p.goalPdaS, p.startPdaS, kLongestPdaS) && Within(p.stepS, 1, kLongestStepS) &&
           Within(p.daysPerStep, 1, kMostDaysPerStep) &&
           Within(p.trainingsPerDay(), 1, kMostTrainingsPerDay) &&
           std::all_of(p.hours.begin(), p.hours.end(), [](int h) { return Within(h, 0, kLastHour); }) &&
           hoursRise && std::find(p.weekdays.begin(), p.weekdays.end(), true) != p.weekdays.end() &&
           Within(p.lengthMinutes, kShortestTrainingMinutes, kLongestTrainingMinutes) &&
           Within(p.inhaleMs, PlanLimits::leastInhaleMs, PlanLimits::mostInhaleMs) &&
           (p.prepressureMs == 0 ||
            Within(p.prepressureMs, PlanLimits::leastPrepressureMs, PlanLimits::mostPrepressureMs)) &&
           Within(p.delayedStartSeconds, kDelayedStartSecondsRange) &&
           Within(p.autoPauseMinutes, kAutoPauseMinutesRange) &&
           Within(p.autoIncreaseMinutes, kAutoIncreaseMinutesRange) &&
           Within(p.withTrainerMinutes, kWithTrainerMinutesRange) &&
           Within(p.withoutTrainerMinutes, kWithoutTrainerMinutesRange) && Within(p.cycles, kCyclesRange);
}

Options PlanOptions(const TrainingPlan& p, const Options& current) {
    // Starts from the person's options, so whatever is not overwritten below stays theirs; an
    // option newly added to the plan has to be copied here too, or the person's setting would
    // silently win.
    Options o = current;
    o.delayedStart = p.delayedStart;
    o.delayedStartSeconds = p.delayedStartSeconds;
    o.autoPause = p.autoPause;
    o.autoPauseMinutes = p.autoPauseMinutes;
    o.autoIncrease = p.autoIncrease;
    o.autoIncreaseMinutes = p.autoIncreaseMinutes;
    o.intervalTraining = p.intervalTraining;
    o.withTrainerMinutes = p.withTrainerMinutes;
    o.withoutTrainerMinutes = p.withoutTrainerMinutes;
    o.cycles = p.cycles;
    return o;
}

BreathActParameters PlanParameters(const TrainingPlan& p, int pdaS) {
    BreathActParameters b;
    // Set before the length, because IntervalTrainingLengthMs reads b.pdaMs. With intervalTraining
    // on, lengthMinutes is ignored; otherwise 20 minutes become 1200000 ms.
    b.pdaMs = pdaS * kMsPerSecond;
    b.inhaleMs = p.inhaleMs;
    b.prepressureMs = p.prepressureMs;
    b.portionedExhale = p.portionedExhale;
    // An interval training's length is its plan's, as the options dialog makes it.
    b.trainingLengthMs =
        p.intervalTraining
            ? IntervalTrainingLengthMs(p.withTrainerMinutes, p.withoutTrainerMinutes, p.cycles, b.pdaMs)
            : p.lengthMinutes * kMsPerMinute;
    return b;
}

const std::vector<ReadyPlan>& ReadyPlans() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<ReadyPlan> plans = [] {
        // Left at TrainingPlan's defaults; changing a default there changes this plan, and the
        // others wherever they do not set the field.
        TrainingPlan gentle;
        TrainingPlan calm;
        calm.stepRule = StepRule::trainingDays;
        calm.daysPerStep = 3;
        calm.weekdays = {true, true, true, true, true, false, false};
        TrainingPlan twice;
        twice.hours = {8, 19};
        twice.lengthMinutes = 15;
        TrainingPlan interval;
        interval.intervalTraining = true;
        // The order matters: DefaultPlan takes the front one.
        return std::vector<ReadyPlan>{{texts::kGentlePlan, gentle},
                                      {texts::kCalmPlan, calm},
                                      {texts::kTwiceADayPlan, twice},
                                      {texts::kIntervalPlan, interval}};
    }();
    return plans;
}

TrainingPlan DefaultPlan(std::chrono::year_month_day today) {
    // A copy, so setting began leaves the shared list alone. Without a new began the plan would
    // keep its default of 2000 and count diary trainings from long before today.
    TrainingPlan p = ReadyPlans().front().plan;
    p.began = today;
    return p;
}

}  // namespace vendaro
