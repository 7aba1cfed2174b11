/*
 * Keeps the next due instant of two periodic steps: follow tests both at a tick, while
 * optionsChanged and trainingEnded set the instants anew.
 */
#include "engine/auto_steps.h"

namespace vendaro {

namespace {

// Whether the step whose next instant is `next` falls due; switched on just
// now, it counts its period from here.
bool FallsDue(std::optional<std::int32_t>& next, bool on, int minutes, std::int32_t elapsedMs, bool ready) {
    if (!on) {
        next.reset();
        return false;
    }
    const std::int32_t period = minutes * 60000;
    if (!next) next = elapsedMs + period;
    // A step that is due but not ready keeps its instant, so the pause comes at the first later
    // tick that ends an act.
    if (elapsedMs < *next || !ready) return false;
    // Counted from this tick: a one-minute step due at 60000 but met at 63000 comes next at
    // 123000.
    next = elapsedMs + period;
    return true;
}

}  // namespace

AutoSteps::Due AutoSteps::follow(std::int32_t elapsedMs, bool actDone, const Options& o) {
    Due due;
    due.pause = FallsDue(nextPauseMs_, o.autoPause, o.autoPauseMinutes, elapsedMs, actDone);
    due.increase = FallsDue(nextIncreaseMs_, o.autoIncrease, o.autoIncreaseMinutes, elapsedMs, true);
    return due;
}

void AutoSteps::optionsChanged(const Options& before, const Options& now, std::int32_t elapsedMs) {
    if (now.autoPause && !before.autoPause) nextPauseMs_ = elapsedMs + now.autoPauseMinutes * 60000;
    if (now.autoIncrease && !before.autoIncrease) nextIncreaseMs_ = elapsedMs + now.autoIncreaseMinutes * 60000;
}

void AutoSteps::trainingEnded(const Options& o) {
    // The next training's time starts at 0, so the period itself is the instant.
    if (nextPauseMs_) nextPauseMs_ = o.autoPauseMinutes * 60000;
    if (nextIncreaseMs_) nextIncreaseMs_ = o.autoIncreaseMinutes * 60000;
}

}  // namespace vendaro
