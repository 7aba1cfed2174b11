#pragma once

#include <cstdint>
#include <vector>

namespace vendaro {

// Segment kinds of one breath act, with their stored codes.
enum SegmentKind : std::uint8_t {
    kInhaleSegment = 0,
    kExhaleSegment = 1,
    kRelaxSegment = 2,
    kPrepressureSegment = 3,
};

// One segment of the breath act; times in ms from the start of the act.
struct BreathSegment {
    std::uint8_t kind = kInhaleSegment;
    std::int32_t tEnd = 0;
    std::int32_t duration = 0;

    friend bool operator==(const BreathSegment&, const BreathSegment&) = default;
};

using SegmentList = std::vector<BreathSegment>;

// Builds the segment list of one breath act. P: ПДА, I: inhale, R: prepressure,
// S: one exhale portion, Q: the relaxation between portions (all ms).
SegmentList BuildSegments(std::int32_t P, std::int32_t I, std::int32_t R, bool portioned, std::int32_t S,
                          std::int32_t Q);

}  // namespace vendaro
