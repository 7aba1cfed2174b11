#include "engine/interval_plan.h"

#include <algorithm>

#include "engine/interval_stages.h"
#include "engine/training_clock.h"

namespace vendaro {

void IntervalPlan::reset() {
    replan_ = Replan::none;
    nextSwitchMs_ = 0;
    stageEndMs_ = 0;
    stage_ = IntervalStage::none;
}

void IntervalPlan::replan(Replan what) { replan_ = std::max(replan_, what); }

void IntervalPlan::endWithTrainer() {
    if (stage_ == IntervalStage::withoutTrainer) stage_ = IntervalStage::withTrainer;
}

bool IntervalPlan::realign(std::int32_t elapsedMs, std::int32_t actElapsedMs, std::int32_t lengthMs,
                           std::int32_t pdaMs) {
    const bool lengthsChanged = replan_ == Replan::stageEndAndLengths;
    replan_ = Replan::none;
    stageEndMs_ = std::min(stageEndMs_, lengthMs);
    nextSwitchMs_ = RoundUpToBreathAct(stageEndMs_, stageEndMs_ - elapsedMs + actElapsedMs, pdaMs);
    return lengthsChanged;
}

std::optional<IntervalPlan::Switch> IntervalPlan::follow(const Time& t, bool actDone, bool lengthsChanged,
                                                         const Options& options) {
    const std::int32_t withTrainerMs = options.withTrainerMinutes * 60000;
    const std::int32_t withoutTrainerMs = options.withoutTrainerMinutes * 60000;
    // Every stage begins and ends on the training's own time line, however
    // late the tick that finds it: a stage with the trainer lasts its time
    // from where it began and ends with the breath act under way then, the
    // acts counted from where the act under way began.
    const auto planWithTrainer = [&](std::int32_t stageStartMs, std::int32_t actElapsedMs) {
        stageEndMs_ = std::min(stageStartMs + withTrainerMs, t.lengthMs);
        nextSwitchMs_ = WithTrainerStageEnd(stageEndMs_, t.elapsedMs - actElapsedMs, t.lengthMs, t.pdaMs);
    };
    // Where this tick's span began: the training's start at its first tick,
    // the moment of a change for the tick a change runs.
    const std::int32_t spanStartMs = t.elapsedMs - t.spanMs;
    if (stage_ == IntervalStage::none) {
        planWithTrainer(spanStartMs, t.actElapsedMs);
        stage_ = IntervalStage::withTrainer;
    }
    if (lengthsChanged) {
        // A shorter stage applies now; a longer one from the next stage.
        if (withoutTrainer()) {
            if (withoutTrainerMs < nextSwitchMs_ - t.elapsedMs) {
                stageEndMs_ = std::min(t.elapsedMs + withoutTrainerMs, t.lengthMs);
                nextSwitchMs_ = stageEndMs_;
            }
        } else if (withTrainerMs < nextSwitchMs_ - t.elapsedMs) {
            planWithTrainer(spanStartMs, t.actElapsedMs);
        }
    }
    // The act that ended in this tick ended here on the time line; the switch
    // may lie a truncated millisecond or a first tick's interval past it.
    const std::int32_t actEndMs = t.elapsedMs - t.actElapsedMs;
    if (actDone && !withoutTrainer() && actEndMs >= nextSwitchMs_ - 2 * kTickMs) {
        stage_ = IntervalStage::withoutTrainer;
        stageEndMs_ = std::min(actEndMs + withoutTrainerMs, t.lengthMs);
        nextSwitchMs_ = stageEndMs_;  // no breath acts without the trainer
        return Switch{IntervalStage::withoutTrainer, actEndMs};
    }
    if (t.elapsedMs >= nextSwitchMs_ && withoutTrainer()) {
        stage_ = IntervalStage::withTrainer;
        // The breath act starts anew with the trainer where the stage without
        // it ended, as its countdown said, not at the tick that finds it over.
        const std::int32_t stageStartMs = nextSwitchMs_;
        planWithTrainer(stageStartMs, t.elapsedMs - stageStartMs);
        return Switch{IntervalStage::withTrainer, stageStartMs};
    }
    return std::nullopt;
}

}  // namespace vendaro
