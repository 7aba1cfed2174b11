#pragma once
// The real clock readings, from the C library: a never-jumping reading folded
// into a day's milliseconds, and the local wall-clock time.

#include <cstdint>

#include "base/services.h"

namespace vendaro {

inline constexpr std::int32_t kMsPerDay = 86'400'000;

// Folds a monotonic millisecond count into 0 .. kMsPerDay - 1.
std::int32_t foldClock(std::int64_t monotonicMs);

// CLOCK_BOOTTIME in ms (counts a suspend in full, never goes back), folded.
std::int32_t readBootClock();
// The CLOCK_MONOTONIC instant, in µs, at which readBootClock() turns to
// `readingMs`: the nearer such instant, ahead or past, within half a day.
std::int64_t monotonicMicrosecondsAt(std::int32_t readingMs);

LocalDateTime readLocalTime();

}  // namespace vendaro
