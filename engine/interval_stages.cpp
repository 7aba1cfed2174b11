#include "engine/interval_stages.h"

namespace vendaro {

double RestOfBreathAct(std::int32_t spanMs, std::int32_t pdaMs) {
    const double acts = static_cast<double>(spanMs) / pdaMs;
    const auto whole = static_cast<std::int64_t>(acts);
    const double rest = (1.0 - (acts - static_cast<double>(whole))) * pdaMs;
    // A whole act to go is none: the span ends with an act.
    return static_cast<std::int32_t>(rest) == pdaMs ? 0.0 : rest;
}

std::int32_t RoundUpToBreathAct(std::int32_t baseMs, std::int32_t spanMs, std::int32_t pdaMs) {
    return baseMs + static_cast<std::int32_t>(RestOfBreathAct(spanMs, pdaMs));
}

std::int32_t WithTrainerStageEnd(std::int32_t stageEndMs, std::int32_t actStartMs,
                                 std::int32_t trainingLengthMs, std::int32_t pdaMs) {
    std::int32_t end = RoundUpToBreathAct(stageEndMs, stageEndMs - actStartMs, pdaMs);
    while (end - trainingLengthMs >= pdaMs) end -= pdaMs;
    return end;
}

std::int32_t IntervalTrainingLengthMs(int withTrainerMinutes, int withoutTrainerMinutes, int cycles,
                                      std::int32_t pdaMs) {
    const std::int32_t stagesMs =
        (withTrainerMinutes * cycles + withoutTrainerMinutes * (cycles - 1)) * 60000;
    // The sum is rounded to the millisecond as a whole, the rest of the act
    // not on its own.
    return static_cast<std::int32_t>(static_cast<double>(stagesMs) +
                                     RestOfBreathAct(withTrainerMinutes * 60000, pdaMs));
}

}  // namespace vendaro
