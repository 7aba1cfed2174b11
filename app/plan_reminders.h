#pragma once
// The plan's reminders switched on and off with the desktop's per-user
// scheduler: on, the timer and its service are written among the user's unit
// files, the service manager reloads them and the timer is enabled and
// started; off, the timer is stopped and disabled, both files removed and the
// manager reloaded. Nothing is written where there is no such manager.

#include <string>

#include "base/services.h"
#include "plan/training_plan.h"

namespace vendaro {

enum class ReminderSwitch {
    done,
    noScheduler,  // no per-user service manager answers
    failed,       // the units could not be written or the manager refused them
};

// Whether a per-user service manager answers.
bool SchedulerAnswers(Services& services);

// Reminders on for `plan` in `folder` (the program checks that folder's plan
// and diary), or off, as plan.reminders says.
ReminderSwitch SwitchReminders(Services& services, const TrainingPlan& plan, const std::string& folder);

}  // namespace vendaro
