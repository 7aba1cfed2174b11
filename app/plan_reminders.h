#pragma once
// The plan's reminders switched on and off with the desktop's per-user
// scheduler, for one folder (one user) at a time: on, the folder's timer and
// its service are written among the user's unit files, checked with the
// service manager's own checker, the manager reloads them and the timer is
// enabled and started; off, both files and the timer's link are removed at
// once, then the timer is stopped and the manager reloaded. Other folders'
// units are never touched. Nothing is written where there is no such manager.
// No call waits for the manager: each step starts when the one before ends,
// and the result is told when the last one has.

#include <functional>
#include <memory>
#include <string>

#include "base/services.h"
#include "plan/training_plan.h"

namespace vendaro {

enum class ReminderSwitch {
    on,
    off,
    offUnanswered,  // the files are removed, but the manager did not take it
    noScheduler,    // no per-user service manager answers
    failed,         // the units could not be written, or the checker or the manager refused them
    notFromHere,    // the manager cannot run the program from its folder
    folderTooLong,  // the folder's path makes too long a unit name
};

class ReminderSwitcher {
  public:
    explicit ReminderSwitcher(Services& services);

    // Whether a per-user service manager answers, told to `answered`.
    void askScheduler(std::function<void(bool answers)> answered);
    // Reminders on for `plan` in `folder` (the program checks that folder's
    // plan and diary), or off, as plan.reminders says; `done` is told the
    // result, unless another switch was asked for before it came.
    void switchFor(const TrainingPlan& plan, const std::string& folder,
                   std::function<void(ReminderSwitch)> done);
    // Whether the timer of `folder` is among the user's units and enabled.
    bool onFor(const std::string& folder);
    // Whether the single pair that earlier versions wrote for every user
    // checks `folder`: switching on replaces it with the folder's own.
    bool earlierPairFor(const std::string& folder);

  private:
    struct Steps;
    Services& svc_;
    std::shared_ptr<unsigned> latest_ = std::make_shared<unsigned>(0);
};

}  // namespace vendaro
