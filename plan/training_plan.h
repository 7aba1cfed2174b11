#pragma once
// A training plan across days: where the ПДА begins and where it should
// arrive, how a step up is earned, how many trainings a day at which hours and
// on which days of the week, and the training each of them is (its length,
// inhale, prepressure, portioned exhale and options). The plan holds values
// only; today's training is worked out from it and the diary
// (plan/todays_training.h), and its file is plan/plan_file.h.

#include <array>
#include <chrono>
#include <cstddef>
#include <vector>

#include "engine/training.h"
#include "engine/training_options.h"

namespace vendaro {

// How a step up of the ПДА is earned.
enum class StepRule {
    wholeTraining,  // by every training that ran its whole length without a stop
    trainingDays,   // after every N days with such a training
};

inline constexpr int kMostTrainingsPerDay = 3;
inline constexpr int kDaysPerWeek = 7;
// The longest step and the most training days a step may wait for.
inline constexpr int kLongestStepS = 60;
inline constexpr int kMostDaysPerStep = 30;

struct TrainingPlan {
    // The day the plan began: trainings before it are not the plan's.
    std::chrono::year_month_day began{std::chrono::year{2000}, std::chrono::January, std::chrono::day{1}};
    int startPdaS = 12;
    int goalPdaS = 30;
    int stepS = 1;
    StepRule stepRule = StepRule::wholeTraining;
    int daysPerStep = 3;  // with StepRule::trainingDays
    // One hour of the day (0..23) per training, 1 to 3 of them, earliest first.
    std::vector<int> hours{18};
    // Monday first.
    std::array<bool, kDaysPerWeek> weekdays{true, true, true, true, true, true, true};
    int lengthMinutes = 20;
    int inhaleMs = 2000;
    int prepressureMs = 2000;  // 0: off
    bool portionedExhale = false;
    // The options the day's training takes; sounds stay as the person has them.
    bool delayedStart = false;
    int delayedStartSeconds = 5;
    bool autoPause = false;
    int autoPauseMinutes = 5;
    bool autoIncrease = false;
    int autoIncreaseMinutes = 5;
    bool intervalTraining = false;
    int withTrainerMinutes = 5;
    int withoutTrainerMinutes = 2;
    int cycles = 3;
    // A desktop notification at each hour while that training is not done.
    bool reminders = false;

    int trainingsPerDay() const { return static_cast<int>(hours.size()); }
    friend bool operator==(const TrainingPlan&, const TrainingPlan&) = default;
};

// The limits of every value (inhale and prepressure in tenths of a second); a plan outside them is no plan
// (the dialog stops at them, the reader refuses a file past them).
struct PlanLimits {
    static constexpr int leastInhaleMs = kInhaleUnit.toMs(kInhaleRange.least);
    static constexpr int mostInhaleMs = kInhaleUnit.toMs(kInhaleRange.most);
    static constexpr int leastPrepressureMs = kPrepressureUnit.toMs(kShortestPrepressure);  // or 0, off
    static constexpr int mostPrepressureMs = kPrepressureUnit.toMs(kPrepressureRange.most);
};

// Whether every value lies within its limits and the goal is not below the
// start, the hours rise from one training to the next and at least one day
// of the week is a training day.
bool PlanIsValid(const TrainingPlan& plan);

// The parameters and options of a training of the plan at `pdaS`: the person's
// own `current` options lend what the plan does not set (the sounds).
BreathActParameters PlanParameters(const TrainingPlan& plan, int pdaS);
Options PlanOptions(const TrainingPlan& plan, const Options& current);

// The ready plans to start from; the first is the default.
struct ReadyPlan {
    const char* name;
    TrainingPlan plan;
};
const std::vector<ReadyPlan>& ReadyPlans();
// The default plan, beginning on `today`.
TrainingPlan DefaultPlan(std::chrono::year_month_day today);

}  // namespace vendaro
