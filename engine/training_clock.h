#pragma once
// The training's clock: the readings the commands bring (ms of the day,
// wrapping at midnight), the time each tick counts, the countdown before a
// start, and how far the timer's first tick lies from the press's plan. It
// counts; what the time means is the training's business.

#include <cstdint>
#include <optional>

namespace vendaro {

// The timer's period: the first tick after a start or resume counts this much.
inline constexpr std::int32_t kTickMs = 40;
// The clock wraps to 0 after a day.
inline constexpr std::int32_t kDayMs = 86'400'000;

// A reading of the clock folded into the day.
std::int32_t OnTheClock(std::int64_t ms);
// From one reading to another, across midnight either way.
std::int32_t Between(std::int32_t fromMs, std::int32_t toMs);

class TrainingClock {
  public:
    // What a tick counted: the time since the last reading, and whether it
    // was the first tick after a start or resume (past any countdown).
    struct Span {
        std::int32_t ms = 0;
        bool first = false;
    };

    // A start or resume at `nowMs`, a countdown of `countdownMs` first when
    // it is positive.
    void start(std::int32_t nowMs, std::int32_t countdownMs);
    // Paused or ended: the next start counts its first tick again.
    void halt() { nextTick_ = NextTick::firstAfterStart; }
    // A stopped training has no countdown.
    void endCountdown() { startAtMs_ = 0; }
    void read(std::int32_t nowMs) { readingMs_ = nowMs; }
    // The tick at `nowMs`: the time counted (none unless `running`).
    Span measure(std::int32_t nowMs, bool running);

    std::int32_t readingMs() const { return readingMs_; }
    bool countingDown() const { return readingMs_ < startAtMs_; }
    std::int32_t countdownLeftMs() const { return startAtMs_ - readingMs_; }
    std::int32_t countdownEndMs() const { return startAtMs_; }

    // The cues at a start or resume are planned at the press; the timer's
    // first tick, which counts one interval whatever passed, shows how late
    // it started after that plan, and the cues after the first are handed
    // out as much earlier (cueShiftMs).
    void notePressPlan(std::int32_t nowMs);
    std::int32_t cueShiftMs() const { return cueShiftMs_; }

  private:
    std::int32_t readingMs_ = 0;          // the last reading a command had
    std::int32_t lastTickReadingMs_ = 0;  // the reading the next tick counts from
    // Whether the next tick is the first after a start or resume, which
    // counts one interval whatever passed.
    enum class NextTick : std::uint8_t { firstAfterStart, following };
    NextTick nextTick_ = NextTick::firstAfterStart;
    std::int32_t startAtMs_ = 0;  // a countdown runs until this reading
    std::optional<std::int32_t> pressPlanReadingMs_;
    std::int32_t cueShiftMs_ = 0;
};

}  // namespace vendaro
