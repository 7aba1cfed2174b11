#pragma once
// Where an interval training stands: the stage (with or without the
// trainer), where its time is up and where it switches. A stage with the
// trainer ends with the breath act under way when its time is up; a stage
// without the trainer has no breath acts. The training asks the plan at
// every tick; the plan tells it which stage begins.

#include <cstdint>
#include <optional>

#include "engine/training_options.h"

namespace vendaro {

// Where an interval training stands; `none` while interval training was off
// at the last tick (or no tick has planned a stage yet).
enum class IntervalStage : std::uint8_t { none, withTrainer, withoutTrainer };

class IntervalPlan {
  public:
    // The training's time as a tick left it.
    struct Time {
        std::int32_t elapsedMs;     // the training's time
        std::int32_t actElapsedMs;  // into the breath act under way
        std::int32_t spanMs;        // what this tick counted
        std::int32_t lengthMs;      // the training's length
        std::int32_t pdaMs;
    };
    // A stage that began at this tick, at `atMs` on the training's time line.
    struct Switch {
        IntervalStage stage;
        std::int32_t atMs;
    };

    // Back to the start of a training.
    void reset();
    // A parameter or an option changed; an option may shorten the stages.
    enum class Replan : std::uint8_t { none, stageEnd, stageEndAndLengths };
    void replan(Replan what);
    bool replanPending() const { return replan_ != Replan::none; }
    // The end of the stage with the trainer moves to the end of a breath act
    // as it now is: at the first tick after a start or resume, and after a
    // change. Returns whether the change may shorten the stages.
    bool realign(std::int32_t elapsedMs, std::int32_t actElapsedMs, std::int32_t lengthMs,
                 std::int32_t pdaMs);
    // Follows the tick; `actDone` says a breath act ended in it.
    std::optional<Switch> follow(const Time& time, bool actDone, bool lengthsChanged, const Options& options);
    // Interval training is off.
    void leave() { stage_ = IntervalStage::none; }
    // The training ended in the stage without the trainer: the next one
    // begins with the trainer.
    void endWithTrainer();

    IntervalStage stage() const { return stage_; }
    bool withoutTrainer() const { return stage_ == IntervalStage::withoutTrainer; }
    // Where on the training's time line the stage switches next.
    std::int32_t nextSwitchMs() const { return nextSwitchMs_; }

  private:
    IntervalStage stage_ = IntervalStage::none;
    std::int32_t stageEndMs_ = 0;
    std::int32_t nextSwitchMs_ = 0;
    Replan replan_ = Replan::none;
};

}  // namespace vendaro
