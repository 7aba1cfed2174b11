#pragma once
// The figures of the progress view, made from the trainings the diary reader
// found: a chart point for each training, the time trained on each day, and
// totals, over a range of days ending today. "Today" is passed in, never read
// from the clock.
//
// A training is placed on the date of its start; one without a readable
// start date is left out of every range. An unfinished training (no end in
// the diary) or one whose actual time is unreadable counts as a training, on
// its day and with its highest ПДА, but adds nothing to the time trained and
// is no candidate for the longest training.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/diary_reader.h"

namespace vendaro {

enum class ProgressRange {
    week,     // today and the 6 days before
    month,    // 30 days
    quarter,  // 90 days
    year,     // 365 days
    // From the first training's day to today, or to the last training's if it
    // is later; dates more than a century from today are taken for slips of
    // a hand edit and left out.
    all,
};

// The number of days of a bounded range (0 for `all`).
int RangeDays(ProgressRange range);

// One training on the chart.
struct ProgressPoint {
    std::chrono::year_month_day date;
    std::optional<std::chrono::seconds> startTime;  // time of day; unknown if unreadable
    std::optional<int> highestPdaS;                 // unknown if no ПДА was readable
    friend bool operator==(const ProgressPoint&, const ProgressPoint&) = default;
};

// The trainings started on one day and their actual time.
struct ProgressDay {
    std::chrono::year_month_day date;
    int trainings = 0;
    std::int64_t seconds = 0;
    friend bool operator==(const ProgressDay&, const ProgressDay&) = default;
};

struct ProgressTotals {
    int trainings = 0;
    std::int64_t totalSeconds = 0;    // actual time summed
    std::int64_t longestSeconds = 0;  // the longest actual time of one training
    std::optional<int> highestPdaS;
    // The longest run of consecutive days with a training, within the range.
    int longestStreakDays = 0;
    // The run that ends today, or yesterday while today has no training yet;
    // 0 when neither day has one.
    int currentStreakDays = 0;
    friend bool operator==(const ProgressTotals&, const ProgressTotals&) = default;
};

struct DiaryProgress {
    std::chrono::year_month_day firstDay;  // the range's days, both included;
    std::chrono::year_month_day lastDay;   // for `all` without trainings both are today
    std::vector<ProgressPoint> points;     // in diary order
    std::vector<ProgressDay> days;         // every day of the range in order, days without training at 0
    ProgressTotals totals;
};

// The minutes chart shows one bar a day up to this many days in the range, and
// one bar a week over longer ranges.
inline constexpr int kDailyBarsUpToDays = 366;

// The minutes trained in each bar of the minutes chart, bars counted from the
// range's first day; over a long range the last bar, which holds the range's
// last day, may be part of a week.
struct MinutesBars {
    int daysPerBar = 1;
    std::vector<double> minutes;  // one for each bar, days without training at 0
};

MinutesBars MinutesPerBar(const DiaryProgress& progress);

// The progress over `range` ending `today`. Trainings dated after today fall
// outside the bounded ranges.
DiaryProgress Progress(const std::vector<DiaryTraining>& trainings, ProgressRange range,
                       std::chrono::year_month_day today);

}  // namespace vendaro
