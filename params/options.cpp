/*
 * Hands the plan's minutes and cycle count, with the ПДА in ms, to the engine.
 */
#include "params/options.h"

#include "engine/interval_stages.h"

namespace vendaro {

std::int32_t IntervalTrainingLength(const Options& o, std::int32_t pdaMs) {
    return IntervalTrainingLengthMs(o.withTrainerMinutes, o.withoutTrainerMinutes, o.cycles, pdaMs);
}

}  // namespace vendaro
