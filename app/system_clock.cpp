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

LocalDateTime readLocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace vendaro
