// A plan file is whatever bytes lie in the user's folder. Whatever they are,
// the reader either refuses them with a reason or gives a plan within its
// limits; the file the writer makes of that plan reads back as the same plan,
// and written again gives the same bytes.

#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "plan/plan_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vendaro::PlanReading first = vendaro::ReadPlan(vendaro::fuzz::AsText(data, size));
    if (!first.plan) {
        FUZZ_CHECK(first.problem.kind != vendaro::PlanProblem::Kind::none);
        return 0;
    }
    FUZZ_CHECK(vendaro::PlanIsValid(*first.plan));
    const std::string written = vendaro::WritePlan(*first.plan);
    const vendaro::PlanReading second = vendaro::ReadPlan(written);
    FUZZ_CHECK(second.plan && *second.plan == *first.plan);
    FUZZ_CHECK(vendaro::WritePlan(*second.plan) == written);
    return 0;
}
