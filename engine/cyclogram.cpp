#include "engine/breath_segment.h"

namespace vendaro {

SegmentList BuildSegments(std::int32_t P, std::int32_t I, std::int32_t R, bool portioned, std::int32_t S,
                          std::int32_t Q) {
    std::int32_t n = 0;
    bool plain = !portioned;
    if (portioned) {
        // Portions of S separated by Q; the prepressure is not counted here.
        std::int32_t c = (P - I >= S) ? (P - I + Q) / (S + Q) : 0;
        // Fewer than two portions is no portioned exhale at all: lay the act
        // out plainly rather than leave the exhale without a record.
        if (c < 2)
            plain = true;
        else
            n = 2 * c + 1;
    }
    if (plain) n = (P - I - R == 0) ? 2 : 3;

    SegmentList list(static_cast<std::size_t>(n));
    list[0] = {kInhaleSegment, I, I};
    for (std::int32_t i = 1; i <= n - 2; ++i) {
        BreathSegment& s = list[static_cast<std::size_t>(i)];
        const std::int32_t prevEnd = list[static_cast<std::size_t>(i - 1)].tEnd;
        if (i % 2 == 1) {
            s.kind = kExhaleSegment;
            if (plain)
                s.duration = P - R - I;
            else if (i == n - 2)
                s.duration = P - R - prevEnd;
            else
                s.duration = S;
        } else {
            s.kind = kRelaxSegment;
            s.duration = Q;
        }
        s.tEnd = prevEnd + s.duration;
    }
    if (R >= 1) {
        list[static_cast<std::size_t>(n - 1)] = {kPrepressureSegment, P, R};
    } else {
        list.pop_back();
    }
    return list;
}

}  // namespace vendaro
