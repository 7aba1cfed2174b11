#pragma once
// The arithmetic of interval training: a stage with the trainer ends with the
// breath act under way when its time is up, and the training's length follows
// from the plan the same way.

#include <cstdint>

namespace vendaro {

// From `spanMs` after the start of a breath act to the end of the act then
// under way, unrounded; 0 when `spanMs` falls on the end of an act. A span
// before the act's start (negative) counts back from it.
double RestOfBreathAct(std::int32_t spanMs, std::int32_t pdaMs);

// The first end of a breath act at or after `baseMs`, `spanMs` being the time
// from the start of a breath act to `baseMs`.
std::int32_t RoundUpToBreathAct(std::int32_t baseMs, std::int32_t spanMs, std::int32_t pdaMs);

// Where a stage with the trainer whose time is up at `stageEndMs` really
// ends: at the end of the breath act under way then, the acts counted from
// one that began at `actStartMs`, and no later than the end of the act in
// which the training's length falls.
std::int32_t WithTrainerStageEnd(std::int32_t stageEndMs, std::int32_t actStartMs,
                                 std::int32_t trainingLengthMs, std::int32_t pdaMs);
// The length of an interval training (ms): the with-trainer and without-trainer
// stages of every cycle, the last cycle without its pause, and then the rest of
// the breath act a with-trainer stage ends in.
std::int32_t IntervalTrainingLengthMs(int withTrainerMinutes, int withoutTrainerMinutes, int cycles,
                                      std::int32_t pdaMs);

}  // namespace vendaro
