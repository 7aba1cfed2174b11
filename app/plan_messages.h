#pragma once
// The plan file's and the reminders' problems as messages the Qt layer words:
// each kind its own text, in the context of the place that says it ("PlanFile",
// "Reminder"), the person's paths and quotes as written.

#include "base/message.h"
#include "plan/plan_file.h"
#include "plan/reminder.h"

namespace vendaro {

// Why a plan was refused, one sentence; the line's number and quote put in.
Message MessageOf(const PlanProblem& problem);
// A refused plan file, whole: its path, that it is left as it is, and why.
Message RefusedPlanMessage(const PlanFile& file);
Message MessageOf(const ReminderProblem& problem);

}  // namespace vendaro
