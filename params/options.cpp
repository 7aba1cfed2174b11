#include "params/options.h"

#include <cmath>

namespace vendaro {

std::int32_t IntervalTrainingLength(const Options& o, std::int32_t pdaMs) {
    // pad: from the end of a with-trainer stage that began with a breath act to
    // the end of the breath act in progress then.
    const double q = static_cast<double>(o.withTrainerMinutes) * 60000.0 / pdaMs;
    double pad = (1.0 - (q - std::trunc(q))) * pdaMs;
    if (pad == pdaMs) pad = 0;
    return static_cast<std::int32_t>(
        static_cast<double>((o.withTrainerMinutes * o.cycles + o.withoutTrainerMinutes * (o.cycles - 1)) *
                            60000) +
        pad);
}

}  // namespace vendaro
