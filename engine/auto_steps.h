#pragma once
// The automatic pause and the automatic ПДА increase: each falls due a period
// after it was switched on or last fell due, counted in the training's time.
// The pause waits for the end of a breath act; the increase does not.

#include <cstdint>
#include <optional>

#include "engine/training_options.h"

namespace vendaro {

class AutoSteps {
  public:
    // What fell due at a tick.
    struct Due {
        bool pause = false;
        bool increase = false;
    };
    // The tick that brought the training to `elapsedMs`; `actDone` says a
    // breath act ended in it. An option just switched on counts its period
    // from here.
    Due follow(std::int32_t elapsedMs, bool actDone, const Options& options);
    // The options changed at `elapsedMs` of the training (0 before it
    // starts): a step just switched on counts its period from there.
    void optionsChanged(const Options& before, const Options& now, std::int32_t elapsedMs);
    // A training ended: the next one counts each period still switched on
    // from its start.
    void trainingEnded(const Options& options);

  private:
    // Where each falls due next in the training's time; none while its
    // option is off.
    std::optional<std::int32_t> nextPauseMs_;
    std::optional<std::int32_t> nextIncreaseMs_;
};

}  // namespace vendaro
