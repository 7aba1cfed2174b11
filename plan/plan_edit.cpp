#include "plan/plan_edit.h"

#include <algorithm>

namespace vendaro {

namespace {

constexpr int kLastHour = 23;

// The hours rise from one training to the next and stay within the day.
void KeepHoursInOrder(std::vector<int>& hours) {
    const int n = static_cast<int>(hours.size());
    for (int k = 1; k < n; ++k) hours[k] = std::max(hours[k], hours[k - 1] + 1);
    for (int k = n - 1; k >= 0; --k) hours[k] = std::min(hours[k], kLastHour - (n - 1 - k));
}

}  // namespace

TrainingPlan PlanEdit(const TrainingPlan& before, const TrainingPlan& wanted) {
    TrainingPlan kept = wanted;
    // The goal is never below the start: the one moved carries the other.
    if (kept.goalPdaS < kept.startPdaS) {
        if (kept.startPdaS != before.startPdaS)
            kept.goalPdaS = kept.startPdaS;
        else
            kept.startPdaS = kept.goalPdaS;
    }
    KeepHoursInOrder(kept.hours);
    // The last training day stays: a plan has at least one.
    if (std::find(kept.weekdays.begin(), kept.weekdays.end(), true) == kept.weekdays.end())
        kept.weekdays = before.weekdays;
    kept.prepressureMs = KeptPrepressureMs(wanted.prepressureMs, before.prepressureMs);
    return kept;
}

bool RemindersNeedSwitching(const TrainingPlan& switchedFor, const TrainingPlan& kept) {
    if (kept.reminders != switchedFor.reminders) return true;
    return kept.reminders && (kept.hours != switchedFor.hours || kept.weekdays != switchedFor.weekdays);
}

}  // namespace vendaro
