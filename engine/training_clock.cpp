#include "engine/training_clock.h"

#include <algorithm>
#include <cstdlib>

namespace vendaro {

std::int32_t OnTheClock(std::int64_t ms) {
    const std::int64_t folded = ms % kDayMs;
    return static_cast<std::int32_t>(folded < 0 ? folded + kDayMs : folded);
}

std::int32_t Between(std::int32_t fromMs, std::int32_t toMs) {
    std::int32_t d = toMs - fromMs;
    if (d > kDayMs / 2) d -= kDayMs;
    if (d <= -kDayMs / 2) d += kDayMs;
    return d;
}

void TrainingClock::start(std::int32_t nowMs, std::int32_t countdownMs) {
    readingMs_ = nowMs;
    cueShiftMs_ = 0;
    pressPlanReadingMs_.reset();
    nextTick_ = NextTick::firstAfterStart;
    if (countdownMs > 0) {
        // The clock compares its readings with this one to notice the wrap.
        lastTickReadingMs_ = nowMs;
        startAtMs_ = nowMs + countdownMs;
    } else {
        startAtMs_ = 0;
    }
}

TrainingClock::Span TrainingClock::measure(std::int32_t nowMs, bool running) {
    readingMs_ = nowMs;
    Span span;
    if (!running) {
        span.ms = 0;
    } else if (nextTick_ == NextTick::firstAfterStart) {
        // The first tick after a start or resume counts one interval, whatever
        // really passed. A countdown set just before the wrap may end after it:
        // the reading went back, so the start time goes back a day with it.
        span.ms = kTickMs;
        if (startAtMs_ > 0 && nowMs < lastTickReadingMs_) {
            startAtMs_ -= kDayMs;
            if (startAtMs_ < 0) startAtMs_ = 0;
        }
        // Past a countdown the training begins where the countdown ends, as
        // its last number said, not one interval before the tick.
        if (startAtMs_ > 0) span.ms = std::max(0, nowMs - startAtMs_);
        // A stalled tick moves none of the cues.
        if (startAtMs_ == 0 && pressPlanReadingMs_) {
            const std::int32_t late = Between(*pressPlanReadingMs_, nowMs - kTickMs);
            cueShiftMs_ = std::abs(late) <= kTickMs ? late : 0;
        }
        pressPlanReadingMs_.reset();
        if (!countingDown()) {
            nextTick_ = NextTick::following;
            span.first = true;
        }
    } else {
        span.ms = nowMs - lastTickReadingMs_;
        if (span.ms < 0) {
            span.ms += kDayMs;
            startAtMs_ = 0;
        }
    }
    lastTickReadingMs_ = nowMs;
    return span;
}

void TrainingClock::notePressPlan(std::int32_t nowMs) {
    if (nextTick_ == NextTick::firstAfterStart && startAtMs_ == 0 && !pressPlanReadingMs_)
        pressPlanReadingMs_ = nowMs;
}

}  // namespace vendaro
