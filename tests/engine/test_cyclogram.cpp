/*
 * Checks how BuildSegments divides one breath act into inhale, exhale, relax and prepressure
 * segments, with the exhale either in one piece or in portions separated by relaxes. A table of
 * inputs and expected lists feeds one parameterized test, which compares each list exactly and
 * then walks it to confirm that it covers the act without gaps. A separate test calls the function
 * twice with the same arguments and expects equal lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/breath_segment.h"

namespace vendaro {
namespace {

struct Row {
    std::int32_t P, I, R;
    bool portioned;
    std::vector<BreathSegment> expected;
};

constexpr std::uint8_t In = kInhaleSegment, Ex = kExhaleSegment, Rl = kRelaxSegment, Pr = kPrepressureSegment;

// Gives the list as kind:end/duration for the failure message.
std::string describe(const SegmentList& l) {
    std::string s;
    for (const auto& seg : l)
        s += std::to_string(seg.kind) + ":" + std::to_string(seg.tEnd) + "/" + std::to_string(seg.duration) +
             " ";
    return s;
}

class CyclogramTable : public ::testing::TestWithParam<Row> {};

TEST_P(CyclogramTable, BuildsTheListOfTheBreathAct) {
    const Row& r = GetParam();
    // 6000 is the length of an exhale portion and 1000 that of the relax after it, the same for
    // each row.
    const SegmentList got = BuildSegments(r.P, r.I, r.R, r.portioned, 6000, 1000);
    EXPECT_EQ(got, r.expected) << describe(got);
    // Contiguous from 0 to the end of the breath act.
    std::int32_t start = 0;
    for (const auto& s : got) {
        // A segment stores no start, so it is derived from end and duration; a gap or an overlap
        // shows up as a mismatch with the previous end.
        EXPECT_EQ(s.tEnd - s.duration, start);
        start = s.tEnd;
    }
    EXPECT_EQ(start, r.P);
}

// In the split rows the last exhale and the prepressure together last at least 6000. In the 20000
// row, 9000 of exhale remain after the relax; another 6000 + 1000 would leave 2000, or 4000 with
// the prepressure, so they stay one segment.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamplesAndEdges, CyclogramTable,
    ::testing::Values(
        Row{12000, 2000, 2000, false, {{In, 2000, 2000}, {Ex, 10000, 8000}, {Pr, 12000, 2000}}},
        Row{12000, 2000, 0, false, {{In, 2000, 2000}, {Ex, 12000, 10000}}},
        Row{7000, 3000, 4000, false, {{In, 3000, 3000}, {Pr, 7000, 4000}}},
        Row{15000,
            2000,
            2000,
            true,
            {{In, 2000, 2000}, {Ex, 8000, 6000}, {Rl, 9000, 1000}, {Ex, 13000, 4000}, {Pr, 15000, 2000}}},
        Row{20000,
            2000,
            2000,
            true,
            {{In, 2000, 2000}, {Ex, 8000, 6000}, {Rl, 9000, 1000}, {Ex, 18000, 9000}, {Pr, 20000, 2000}}},
        Row{22000,
            2000,
            0,
            true,
            {{In, 2000, 2000},
             {Ex, 8000, 6000},
             {Rl, 9000, 1000},
             {Ex, 15000, 6000},
             {Rl, 16000, 1000},
             {Ex, 22000, 6000}}},
        Row{16000,
            3000,
            4000,
            true,
            {{In, 3000, 3000}, {Ex, 9000, 6000}, {Rl, 10000, 1000}, {Ex, 12000, 2000}, {Pr, 16000, 4000}}},
        Row{30000,
            2500,
            1500,
            true,
            {{In, 2500, 2500},
             {Ex, 8500, 6000},
             {Rl, 9500, 1000},
             {Ex, 15500, 6000},
             {Rl, 16500, 1000},
             {Ex, 22500, 6000},
             {Rl, 23500, 1000},
             {Ex, 28500, 5000},
             {Pr, 30000, 1500}}},
        // Minimum portioned act (I + 13000): the last portion is 6000 - R.
        Row{15000,
            2000,
            3000,
            true,
            {{In, 2000, 2000}, {Ex, 8000, 6000}, {Rl, 9000, 1000}, {Ex, 12000, 3000}, {Pr, 15000, 3000}}},
        // Exactly one portion fits (inhale raised after portioned exhale was
        // switched on): the same list as the plain layout.
        Row{12000, 3000, 2000, true, {{In, 3000, 3000}, {Ex, 10000, 7000}, {Pr, 12000, 2000}}},
        Row{9000, 3000, 0, true, {{In, 3000, 3000}, {Ex, 9000, 6000}}},
        // No portion fits at all: falls back to the plain layout instead of
        // leaving the exhale without a record.
        Row{8000, 3000, 4000, true, {{In, 3000, 3000}, {Ex, 4000, 1000}, {Pr, 8000, 4000}}},
        Row{7000, 3000, 4000, true, {{In, 3000, 3000}, {Pr, 7000, 4000}}},
        Row{7000, 2000, 0, true, {{In, 2000, 2000}, {Ex, 7000, 5000}}}));

TEST(Cyclogram, RecomputingGivesTheSameList) {
    const auto a = BuildSegments(30000, 2500, 1500, true, 6000, 1000);
    const auto b = BuildSegments(30000, 2500, 1500, true, 6000, 1000);
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace vendaro
