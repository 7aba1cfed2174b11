#include "app/system_clock.h"

#include <ctime>

namespace vendaro {

std::int32_t foldClock(std::int64_t monotonicMs) {
    std::int64_t r = monotonicMs % kMsPerDay;
    if (r < 0) r += kMsPerDay;
    return static_cast<std::int32_t>(r);
}

std::int32_t readBootClock() {
    // The time of day goes back an hour when summer time ends and jumps with a
    // manual clock change; a training clock built on it would leap a day ahead.
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return foldClock(static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000);
}

std::int64_t monotonicMicrosecondsAt(std::int32_t readingMs) {
    const auto micros = [](clockid_t clock) {
        timespec ts{};
        clock_gettime(clock, &ts);
        return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
    };
    const std::int64_t bootUs = micros(CLOCK_BOOTTIME);
    const std::int64_t monotonicUs = micros(CLOCK_MONOTONIC);
    constexpr std::int64_t kDayUs = std::int64_t{kMsPerDay} * 1000;
    std::int64_t aheadUs = std::int64_t{readingMs} * 1000 - bootUs % kDayUs;
    if (aheadUs > kDayUs / 2) aheadUs -= kDayUs;
    if (aheadUs <= -kDayUs / 2) aheadUs += kDayUs;
    return monotonicUs + aheadUs;
}

LocalDateTime readLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace vendaro
