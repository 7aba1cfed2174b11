// A settings file is whatever bytes the user opens. Whatever they are, every
// value the reader obtains fits its field, so that the clock's sums cannot
// overflow, and the file the writer makes of those values reads back as the
// same values: what a user saves after loading loads again unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "fuzz_check.h"
#include "store/settings_file.h"

namespace {

using vendaro::kMaxFileMs;
using vendaro::SettingsFields;
using vendaro::SettingsValues;

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60000;
// Inhale and prepressure are written in tenths of a second.
constexpr std::int64_t kWrittenStepMs = 100;

bool Within(std::int64_t value, std::int64_t low, std::int64_t high) { return value >= low && value <= high; }

void CheckFits(const SettingsValues& v) {
    if (v.timePDA) {
        FUZZ_CHECK(Within(*v.timePDA, kMsPerSecond, kMaxFileMs));
        FUZZ_CHECK(*v.timePDA % kMsPerSecond == 0);
    }
    if (v.timeTraining) {
        FUZZ_CHECK(Within(*v.timeTraining, kMsPerMinute, kMaxFileMs));
        FUZZ_CHECK(*v.timeTraining % kMsPerMinute == 0);
    }
    for (const auto& seconds : {v.timeInhalation, v.timePrepressure})
        if (seconds) FUZZ_CHECK(Within(*seconds, -kMaxFileMs, kMaxFileMs));
    for (const auto& period : {v.autoPause, v.autoInc})
        if (period) FUZZ_CHECK(Within(period->minutes, 1, kMaxFileMs / kMsPerMinute));
    if (v.waitStart)
        FUZZ_CHECK(Within(v.waitStart->seconds, -kMaxFileMs / kMsPerSecond, kMaxFileMs / kMsPerSecond));
    if (v.steps) FUZZ_CHECK(vendaro::IntervalPlanFits(v.steps->timeMin, v.steps->pauseMin, v.steps->num));
}

// The values read over the defaults, as a window that loaded them holds them.
SettingsFields Fields(const SettingsValues& v) {
    SettingsFields f;
    f.timePDA = v.timePDA.value_or(f.timePDA);
    f.timeTraining = v.timeTraining.value_or(f.timeTraining);
    f.flSteps = v.flSteps.value_or(f.flSteps);
    f.timeInhalation = v.timeInhalation.value_or(f.timeInhalation);
    f.timePrepressure = v.timePrepressure.value_or(f.timePrepressure);
    f.view = v.view.value_or(f.view);
    f.scheme = v.scheme.value_or(f.scheme);
    for (std::size_t i = 0; i < f.userColors.size(); ++i)
        f.userColors[i] = v.userColors[i].value_or(f.userColors[i]);
    f.flSounds = v.flSounds.value_or(f.flSounds);
    // A group line comes whole or not at all.
    if (v.autoPause)
        std::tie(f.autoPauseMin, f.flAutoPause) = std::tie(v.autoPause->minutes, v.autoPause->on);
    if (v.autoInc) std::tie(f.autoIncMin, f.flAutoInc) = std::tie(v.autoInc->minutes, v.autoInc->on);
    if (v.waitStart)
        std::tie(f.waitStartSec, f.flWaitStart) = std::tie(v.waitStart->seconds, v.waitStart->on);
    if (v.steps)
        std::tie(f.stepTimeMin, f.stepPauseMin, f.flStepsTraining, f.stepNum) =
            std::tie(v.steps->timeMin, v.steps->pauseMin, v.steps->on, v.steps->num);
    return f;
}

// Times in tenths of a second come back rounded to the tenth.
bool SameToTheTenth(const std::optional<std::int32_t>& back, std::int32_t written) {
    return back && *back % kWrittenStepMs == 0 &&
           std::llabs(std::int64_t{*back} - written) <= kWrittenStepMs / 2;
}

void CheckReadsBack(const SettingsFields& f) {
    const SettingsValues b = vendaro::ReadSettings(vendaro::WriteSettings(f));
    FUZZ_CHECK(b.timePDA == f.timePDA);
    FUZZ_CHECK(b.timeTraining == f.timeTraining);
    FUZZ_CHECK(b.flSteps == f.flSteps);
    FUZZ_CHECK(SameToTheTenth(b.timeInhalation, f.timeInhalation));
    FUZZ_CHECK(SameToTheTenth(b.timePrepressure, f.timePrepressure));
    FUZZ_CHECK(b.view == f.view);
    FUZZ_CHECK(b.scheme == f.scheme);
    for (std::size_t i = 0; i < f.userColors.size(); ++i) FUZZ_CHECK(b.userColors[i] == f.userColors[i]);
    FUZZ_CHECK(b.autoPause && b.autoPause->minutes == f.autoPauseMin && b.autoPause->on == f.flAutoPause);
    FUZZ_CHECK(b.autoInc && b.autoInc->minutes == f.autoIncMin && b.autoInc->on == f.flAutoInc);
    FUZZ_CHECK(b.flSounds == f.flSounds);
    FUZZ_CHECK(b.waitStart && b.waitStart->seconds == f.waitStartSec && b.waitStart->on == f.flWaitStart);
    FUZZ_CHECK(b.steps && b.steps->timeMin == f.stepTimeMin && b.steps->pauseMin == f.stepPauseMin &&
               b.steps->on == f.flStepsTraining && b.steps->num == f.stepNum);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SettingsValues v = vendaro::ReadSettings(vendaro::fuzz::AsText(data, size));
    CheckFits(v);
    CheckReadsBack(Fields(v));
    return 0;
}
