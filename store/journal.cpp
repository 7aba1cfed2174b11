/*
 * Builds the short texts that journal lines are made of. The clock and date helpers go through the
 * printf-style formatter, while Fixed1 and DurationStr use std::to_chars and so ignore the locale.
 * Nothing here keeps state.
 */
#include "store/journal.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>


namespace vendaro {

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // Measuring uses up a va_list, so it gets a copy and args stays fresh for the printing pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        // One byte more for the NUL that vsnprintf writes; the second resize drops it.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, args);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    return out;
}

std::string TimeText(const LocalDateTime& t) { return format("%02i:%02i:%02i", t.hour, t.minute, t.second); }

std::string DateText(const LocalDateTime& t) { return format("%02i.%02i.%04i", t.day, t.month, t.year); }

std::string DateBanner(const std::string& date) {
    return "******************** " + date + " ********************";
}

std::string Fixed1(std::int32_t ms) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, ms * 0.001, std::chars_format::fixed, 1);
    std::string out(buf, res.ptr);
    if (out.size() < 2) out.insert(out.begin(), ' ');
    return out;
}

namespace {

// At least two digits, a minus before them: printf's "%.2d".
void AppendTwoDigitsAtLeast(std::string& text, std::int32_t value) {
    if (value < 0) text += '-';
    char digits[12];
    // Widened to 64 bits first: the absolute value of INT32_MIN does not fit in 32.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, std::abs(std::int64_t{value}));
    if (end - digits < 2) text += '0';
    text.append(digits, end);
}

}  // namespace

std::string DurationStr(std::int32_t ms) {
    // Part seconds are dropped: 3725000 ms gives 3725 s, hours 1, minutes 62 - 60 = 2, seconds
    // 3725 - 120 - 3600 = 5, so "01:02:05".
    const std::int32_t s = ms / 1000;
    const std::int32_t hours = s / 3600;
    const std::int32_t minutes = s / 60 - 60 * hours;
    const std::int32_t seconds = s - 60 * minutes - 3600 * hours;
    // The training time is shown at every tick: the fields are put together
    // by hand, as "%.2d:%.2d:%.2d" would.
    std::string text;
    text.reserve(12);
    for (const std::int32_t field : {hours, minutes, seconds}) {
        if (!text.empty()) text += ':';
        AppendTwoDigitsAtLeast(text, field);
    }
    return text;
}

}  // namespace vendaro
