#pragma once
// An edit of a training plan in the plan dialog: the plan kept when the
// person moves its controls, and whether that edit must switch the reminders.
// The dialog reads its controls into the plan they ask for and shows the plan
// these functions keep; it decides nothing itself.

#include "plan/training_plan.h"

namespace vendaro {

// The plan kept when the controls, last showing `before`, now ask for
// `wanted`: the goal is never below the start (the one the person moved
// carries the other along), the hours rise from one training to the next
// within the day (a later one pushed later, then an earlier one pulled back
// from the day's end), the last training day of the week cannot be
// cleared, and the prepressure is kept as the training keeps it (from off
// the arrow up gives a second). Everything else is taken as asked.
TrainingPlan PlanEdit(const TrainingPlan& before, const TrainingPlan& wanted);

// Whether the reminders, last switched for `switchedFor`, must be switched
// again for `kept`: switched on or off, or on with other hours or days.
bool RemindersNeedSwitching(const TrainingPlan& switchedFor, const TrainingPlan& kept);

}  // namespace vendaro
