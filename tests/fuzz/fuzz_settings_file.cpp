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
    if (v.pdaMs) {
        FUZZ_CHECK(Within(*v.pdaMs, kMsPerSecond, kMaxFileMs));
        FUZZ_CHECK(*v.pdaMs % kMsPerSecond == 0);
    }
    if (v.trainingLengthMs) {
        FUZZ_CHECK(Within(*v.trainingLengthMs, kMsPerMinute, kMaxFileMs));
        FUZZ_CHECK(*v.trainingLengthMs % kMsPerMinute == 0);
    }
    for (const auto& seconds : {v.inhaleMs, v.prepressureMs})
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
    f.pdaMs = v.pdaMs.value_or(f.pdaMs);
    f.trainingLengthMs = v.trainingLengthMs.value_or(f.trainingLengthMs);
    f.portionedExhale = v.portionedExhale.value_or(f.portionedExhale);
    f.inhaleMs = v.inhaleMs.value_or(f.inhaleMs);
    f.prepressureMs = v.prepressureMs.value_or(f.prepressureMs);
    f.view = v.view.value_or(f.view);
    f.scheme = v.scheme.value_or(f.scheme);
    for (std::size_t i = 0; i < f.userColors.size(); ++i)
        f.userColors[i] = v.userColors[i].value_or(f.userColors[i]);
    f.sounds = v.sounds.value_or(f.sounds);
    // A group line comes whole or not at all.
    if (v.autoPause)
        std::tie(f.autoPauseMinutes, f.autoPause) = std::tie(v.autoPause->minutes, v.autoPause->on);
    if (v.autoInc)
        std::tie(f.autoIncreaseMinutes, f.autoIncrease) = std::tie(v.autoInc->minutes, v.autoInc->on);
    if (v.waitStart)
        std::tie(f.delayedStartSeconds, f.delayedStart) = std::tie(v.waitStart->seconds, v.waitStart->on);
    if (v.steps)
        std::tie(f.withTrainerMinutes, f.withoutTrainerMinutes, f.intervalTraining, f.cycles) =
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
    FUZZ_CHECK(b.pdaMs == f.pdaMs);
    FUZZ_CHECK(b.trainingLengthMs == f.trainingLengthMs);
    FUZZ_CHECK(b.portionedExhale == f.portionedExhale);
    FUZZ_CHECK(SameToTheTenth(b.inhaleMs, f.inhaleMs));
    FUZZ_CHECK(SameToTheTenth(b.prepressureMs, f.prepressureMs));
    FUZZ_CHECK(b.view == f.view);
    FUZZ_CHECK(b.scheme == f.scheme);
    for (std::size_t i = 0; i < f.userColors.size(); ++i) FUZZ_CHECK(b.userColors[i] == f.userColors[i]);
    FUZZ_CHECK(b.autoPause && b.autoPause->minutes == f.autoPauseMinutes && b.autoPause->on == f.autoPause);
    FUZZ_CHECK(b.autoInc && b.autoInc->minutes == f.autoIncreaseMinutes && b.autoInc->on == f.autoIncrease);
    FUZZ_CHECK(b.sounds == f.sounds);
    FUZZ_CHECK(b.waitStart && b.waitStart->seconds == f.delayedStartSeconds &&
               b.waitStart->on == f.delayedStart);
    FUZZ_CHECK(b.steps && b.steps->timeMin == f.withTrainerMinutes &&
               b.steps->pauseMin == f.withoutTrainerMinutes && b.steps->on == f.intervalTraining &&
               b.steps->num == f.cycles);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SettingsValues v = vendaro::ReadSettings(vendaro::fuzz::AsText(data, size));
    CheckFits(v);
    CheckReadsBack(Fields(v));
    return 0;
}
