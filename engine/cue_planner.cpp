#include "engine/cue_planner.h"

#include <algorithm>
#include <cstdlib>

#include "engine/training_clock.h"

namespace vendaro {

std::optional<CueSound> CountdownCues::follow(std::int32_t leftMs) {
    const std::int32_t m = leftMs < 0 ? -leftMs : leftMs;
    if (m <= 5000 && leftMs - 4000 > 900) number_ = 5;
    if (m <= 4000 && leftMs - 3000 > 900) number_ = 4;
    if (m <= 3000 && leftMs - 2000 > 900) number_ = 3;
    if (m <= 2000 && leftMs - 1000 > 900) number_ = 2;
    if (m <= 1000 && leftMs > 900) number_ = 1;
    std::optional<CueSound> said;
    if (number_ != lastNumber_ && number_ >= 1 && number_ <= 5) {
        static constexpr CueSound kNumbers[] = {CueSound::one, CueSound::two, CueSound::three, CueSound::four,
                                                CueSound::five};
        said = kNumbers[number_ - 1];
    }
    lastNumber_ = number_;
    return said;
}

bool CuesSaid::enters(std::uint32_t segment) {
    const bool entered = lastSegment_ != segment;
    lastSegment_ = segment;
    return entered;
}

bool CuePlanner::handedOut(const Cue& cue) const {
    // The same sound comes again a second later at the soonest.
    constexpr std::int32_t kSameCueMs = 250;
    return std::any_of(handedOut_.begin(), handedOut_.end(), [&](const Cue& given) {
        return given.sound == cue.sound && std::abs(Between(given.dueMs, cue.dueMs)) <= kSameCueMs;
    });
}

void CuePlanner::forgetPast(std::int32_t nowMs) {
    constexpr std::int32_t kForgetAfterMs = 1000;
    std::erase_if(handedOut_, [nowMs](const Cue& c) { return Between(c.dueMs, nowMs) > kForgetAfterMs; });
}

namespace {

// The instants of one cue planned twice agree to the millisecond; a cue
// moved by a change is another, though a tick's worth of difference in where
// the plan starts it would not hand it out twice.
bool SameCue(const Cue& a, const Cue& b) {
    constexpr std::int32_t kSameInstantMs = 2;
    return a.sound == b.sound && a.loop == b.loop && std::abs(Between(a.dueMs, b.dueMs)) <= kSameInstantMs;
}

}  // namespace

std::optional<std::int32_t> CuePlanner::withdrawMoved(std::int32_t nowMs, const std::vector<Cue>& ahead) {
    std::optional<std::int32_t> firstMovedMs;
    for (const Cue& given : handedOut_) {
        const std::int32_t leadMs = Between(nowMs, given.dueMs);
        if (leadMs <= 0) continue;  // begun already
        const bool stands =
            std::any_of(ahead.begin(), ahead.end(), [&](const Cue& c) { return SameCue(c, given); });
        if (!stands && (!firstMovedMs || leadMs < Between(nowMs, *firstMovedMs))) firstMovedMs = given.dueMs;
    }
    if (!firstMovedMs) return std::nullopt;
    // The player withdraws every cue due after the reading: the ones after the
    // first moved are handed out again from the new plan.
    const std::int32_t fromMs = OnTheClock(std::int64_t{*firstMovedMs} - 1);
    std::erase_if(handedOut_, [&](const Cue& c) { return Between(fromMs, c.dueMs) > 0; });
    return fromMs;
}

std::vector<Cue> CuePlanner::handOut(const std::vector<Cue>& ahead) {
    std::vector<Cue> fresh;
    for (const Cue& c : ahead) {
        if (handedOut(c)) continue;
        handedOut_.push_back(c);
        fresh.push_back(c);
    }
    return fresh;
}

}  // namespace vendaro
