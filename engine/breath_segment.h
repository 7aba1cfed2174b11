#pragma once

#include <cstdint>
#include <vector>

namespace vendaro {

// Segment kinds of one breath act, with their stored codes.
enum TSegmentKind : std::uint8_t {
    skInhale = 0,
    skExhale = 1,
    skRelax = 2,
    skPrepressure = 3,
};

// One segment of the breath act; times in ms from the start of the act.
struct TBreathSegment {
    std::uint8_t kind = skInhale;
    std::int32_t tEnd = 0;
    std::int32_t duration = 0;

    friend bool operator==(const TBreathSegment&, const TBreathSegment&) = default;
};

using SegmentList = std::vector<TBreathSegment>;

// Builds the segment list of one breath act. P: ПДА, I: inhale, R: prepressure,
// S: one exhale portion, Q: the relaxation between portions (all ms).
SegmentList BuildSegments(std::int32_t P, std::int32_t I, std::int32_t R, bool portioned, std::int32_t S,
                          std::int32_t Q);

}  // namespace vendaro
