#pragma once
// The options of a training (engine/training_options.h) and the length an
// interval plan gives the training.

#include <cstdint>

#include "engine/training_options.h"

namespace vendaro {

// The length of an interval training (ms): the with-trainer and without-trainer
// stages of every cycle, the last cycle without its pause, and then the rest of
// the breath act a with-trainer stage ends in.
std::int32_t IntervalTrainingLength(const Options& options, std::int32_t pdaMs);

}  // namespace vendaro
