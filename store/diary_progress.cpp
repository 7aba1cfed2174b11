/*
 * Turns a list of trainings into per-day sums, chart points and totals for a range of days, then
 * groups the days into bars. Progress first fixes the range, lays out one entry for each of its
 * days, fills these in a single pass over the trainings, and reads the streaks off the finished
 * days. MinutesPerBar works only from that result, so it relies on the first and last day matching
 * the day list.
 */
#include "store/diary_progress.h"

#include <algorithm>

namespace vendaro {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr days kCentury{36'525};

}  // namespace

int RangeDays(ProgressRange range) {
    switch (range) {
        case ProgressRange::week: return 7;
        case ProgressRange::month: return 30;
        case ProgressRange::quarter: return 90;
        case ProgressRange::year: return 365;
        case ProgressRange::all: break;
    }
    return 0;
}

DiaryProgress Progress(const std::vector<DiaryTraining>& trainings, ProgressRange range,
                       year_month_day today) {
    const sys_days todayDays{today};
    sys_days first = todayDays;
    sys_days last = todayDays;
    if (range == ProgressRange::all) {
        for (const DiaryTraining& t : trainings) {
            if (!t.start.date) continue;
            const sys_days d{*t.start.date};
            // Bounds the day list at 73,051 entries, however far off a mistyped year is; the
            // second pass drops the same dates, as they lie outside first..last.
            if (d < todayDays - kCentury || d > todayDays + kCentury) continue;
            first = std::min(first, d);
            last = std::max(last, d);
        }
    } else {
        // Both ends count, hence the minus one: a week ending on the 10th starts on the 4th.
        first = todayDays - days{RangeDays(range) - 1};
    }

    DiaryProgress p;
    p.firstDay = year_month_day{first};
    p.lastDay = year_month_day{last};
    const auto dayCount = static_cast<std::size_t>((last - first).count() + 1);
    p.days.reserve(dayCount);
    for (sys_days d = first; d <= last; d += days{1}) p.days.push_back({year_month_day{d}, 0, 0});

    ProgressTotals& totals = p.totals;
    for (const DiaryTraining& t : trainings) {
        if (!t.start.date) continue;
        const sys_days d{*t.start.date};
        if (d < first || d > last) continue;
        p.points.push_back({*t.start.date, t.start.timeOfDay, t.highestPdaS});
        // The list has no gaps, so the distance from the first day is the index; the check above
        // keeps it in bounds.
        ProgressDay& day = p.days[static_cast<std::size_t>((d - first).count())];
        ++day.trainings;
        ++totals.trainings;
        if (t.actualSeconds) {
            day.seconds += *t.actualSeconds;
            totals.totalSeconds += *t.actualSeconds;
            totals.longestSeconds = std::max(totals.longestSeconds, *t.actualSeconds);
        }
        if (t.highestPdaS && (!totals.highestPdaS || *t.highestPdaS > *totals.highestPdaS))
            totals.highestPdaS = t.highestPdaS;
    }

    int run = 0;
    for (const ProgressDay& day : p.days) {
        run = day.trainings > 0 ? run + 1 : 0;
        totals.longestStreakDays = std::max(totals.longestStreakDays, run);
    }
    // Back from today, or from yesterday while today is still empty.
    auto i = static_cast<std::ptrdiff_t>((todayDays - first).count());
    // May leave i at -1 when the range is a single empty day; the loop's i >= 0 test then ends it
    // at once. The streak cannot reach back past the range's first day.
    if (i < static_cast<std::ptrdiff_t>(p.days.size()) && p.days[static_cast<std::size_t>(i)].trainings == 0)
        --i;
    for (; i >= 0 && p.days[static_cast<std::size_t>(i)].trainings > 0; --i) ++totals.currentStreakDays;
    return p;
}

MinutesBars MinutesPerBar(const DiaryProgress& progress) {
    const sys_days first{progress.firstDay};
    const int days = static_cast<int>((sys_days{progress.lastDay} - first).count()) + 1;
    MinutesBars bars;
    bars.daysPerBar = days > kDailyBarsUpToDays ? 7 : 1;
    // Rounds up: 367 days give 53 weekly bars, the last holding 3 days.
    const int count = (days + bars.daysPerBar - 1) / bars.daysPerBar;
    bars.minutes.assign(static_cast<std::size_t>(count), 0.0);
    for (const ProgressDay& day : progress.days) {
        const int bar = static_cast<int>((sys_days{day.date} - first).count()) / bars.daysPerBar;
        if (bar < 0 || bar >= count) continue;
        bars.minutes[static_cast<std::size_t>(bar)] += static_cast<double>(day.seconds) / 60.0;
    }
    return bars;
}

}  // namespace vendaro
