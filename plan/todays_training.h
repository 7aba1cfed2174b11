#pragma once
// Today's training of a plan, worked out from the plan and the diary alone:
// no clock is read, "today" is passed in.
//
// The plan's ПДА begins at its start ПДА. A training earns a step when it ran
// its whole length (at least the plan's, and at least its own) without a
// stop, at the planned ПДА or above; a stopped training, one cut short or one
// below the plan earns nothing, and the same ПДА is planned again. Under the
// rule of whole trainings each earning training sets the plan's ПДА one step
// above the highest ПДА it reached; under the rule of training days the step
// comes at the end of every N-th day with an earning training, one step above
// the highest ПДА reached that day. So the planned ПДА is never more than one
// step above what the diary shows was reached in the last training that earned
// a step, and never above the goal; once at the goal it stays there. No more
// trainings a day earn than the plan has a day. Missed days earn nothing and
// take nothing away; trainings before the plan began, after the day asked
// for, or without a readable date are not the plan's; a training whose ПДА or
// time is unreadable earns nothing.

#include <chrono>
#include <optional>
#include <vector>

#include "engine/training.h"
#include "plan/training_plan.h"
#include "store/diary_reader.h"

namespace vendaro {

// One day of the plan beside what the diary shows of it.
struct PlanDay {
    std::chrono::year_month_day date;
    bool trainingDay = false;        // one of the plan's days of the week
    int plannedPdaS = 0;             // the planned ПДА of the day's first training
    std::optional<int> highestPdaS;  // the highest ПДА reached that day
    int trainings = 0;               // trainings started that day
    int earned = 0;                  // of them, those that earned a step (or would at the goal)
    friend bool operator==(const PlanDay&, const PlanDay&) = default;
};

struct PlanCourse {
    // Every day from `firstDay` (or the plan's beginning, if later) to `lastDay`.
    std::vector<PlanDay> days;
    // The planned ПДА of the next training after what the diary shows up to
    // `lastDay`; under the rule of training days a step earned on `lastDay`
    // itself comes the day after.
    int nextPdaS = 0;
};

// Linear in the diary's trainings plus the days asked for.
PlanCourse FollowPlan(const TrainingPlan& plan, const std::vector<DiaryTraining>& trainings,
                      std::chrono::year_month_day firstDay, std::chrono::year_month_day lastDay);

struct TodaysTraining {
    bool trainingDay = false;  // today is one of the plan's days of the week
    int pdaS = 0;
    int number = 1;  // the next of today's trainings, 1 .. perDay
    int perDay = 1;
    bool done = false;  // today's trainings have all earned (on a training day)
    bool goalReached = false;
    BreathActParameters parameters;  // the training at pdaS
    int lengthMinutes() const { return parameters.trainingLengthMs / 60000; }
    friend bool operator==(const TodaysTraining&, const TodaysTraining&) = default;
};

TodaysTraining TodaysTrainingOf(const TrainingPlan& plan, const std::vector<DiaryTraining>& trainings,
                                std::chrono::year_month_day today);

// When the goal is reached at the pace of the planned ПДА over the last four
// weeks (or since the plan began, if later): `today` once it is reached,
// nullopt while the pace gains nothing or would take more than a century.
inline constexpr int kPaceDays = 28;
std::optional<std::chrono::year_month_day> GoalDate(const TrainingPlan& plan,
                                                    const std::vector<DiaryTraining>& trainings,
                                                    std::chrono::year_month_day today);

}  // namespace vendaro
