/*
 * Shows one diary file as text, as two charts and as a line of totals, and exports it as CSV.
 * Opening the window reads the file and starts a timer, which reads it again whenever its size or
 * time of writing changes. Each reading refills the trainings and the plan and then redraws the
 * chosen range; choosing another range redraws from the same data without touching the file. The
 * plan, where there is one, adds a guide line, a label and a CSV column.
 */
#include "app/diary_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/dialog_texts.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "plan/plan_file.h"
#include "plan/todays_training.h"
#include "store/diary_csv.h"
#include "store/diary_progress.h"
#include "store/regular_file.h"
#include "store/settings_file.h"
#include "store/texts.h"

namespace vendaro {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// Indexed by the selected row of rangeChoice, so the order and number must match the names in
// texts::kDiaryRanges.
constexpr ProgressRange kRanges[] = {ProgressRange::week, ProgressRange::month, ProgressRange::quarter,
                                     ProgressRange::year, ProgressRange::all};
constexpr int kMarksWanted = 8;
// Beyond this many trainings the line has no markers, which would run together.
constexpr std::size_t kMarkedPointsUpTo = 200;

std::vector<std::string> RangeNames() {
    return {std::begin(texts::kDiaryRanges), std::end(texts::kDiaryRanges)};
}

// The first snprintf only measures, the second writes. The extra character makes room for the
// terminating zero and is dropped afterwards; a formatting error ends as an empty text. Values go
// through C varargs, so they must match the pattern exactly, and a std::string has to be passed as
// c_str().
std::string Format(const char* pattern, auto... values) {
    const int size = std::snprintf(nullptr, 0, pattern, values...);
    std::string text(static_cast<std::size_t>(std::max(size, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, values...);
    text.pop_back();
    return text;
}

std::string DayText(year_month_day d) {
    return Format("%02u.%02u", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()));
}

// Marks every `step` units from 0, a step that gives about kMarksWanted of them.
int MarkStep(int units) {
    // The division drops the remainder. For 30 units, 30/1 and 30/2 are too many and 30/5 = 6
    // fits, so marks stand at 0, 5 and so on to 25; 17 units take step 2 and get nine marks.
    for (const int step : {1, 2, 5, 7, 14, 30, 61, 91, 182})
        if (units / step <= kMarksWanted) return step;
    // Reached only when even 182 is too fine: 2000 units give a step of 250.
    return std::max(1, units / kMarksWanted);
}

// Marks on an axis of `units` of `span` days each from `first`: the dates of
// every few units as dd.MM, or over more than a year the years at their
// first of January.
std::vector<Chart::Mark> DateMarks(sys_days first, int units, int span) {
    std::vector<Chart::Mark> marks;
    const int days = units * span;
    if (days <= kDailyBarsUpToDays) {
        const int step = MarkStep(units);
        // Positions are counted in units, while the date is u * span days on: with weekly bars,
        // mark 2 names the day 14 days after the first.
        for (int u = 0; u < units; u += step)
            marks.push_back({double(u), DayText(year_month_day{first + std::chrono::days(u * span)})});
        return marks;
    }
    const std::chrono::year firstYear = year_month_day{first}.year();
    const int years = days / 365 + 1;
    // Rounded up, so that the marks stay few: 7300 days count as 21 years, and (21 + 7) / 8 = 3
    // puts a mark at every third year.
    const int yearStep = std::max(1, (years + kMarksWanted - 1) / kMarksWanted);
    // Starts with the following year, as January 1 of the first year is never later than the first
    // day and mostly lies left of the axis.
    for (std::chrono::year y = firstYear + std::chrono::years(1);
         sys_days{y / 1 / 1} < first + std::chrono::days(days); y += std::chrono::years(yearStep)) {
        const auto offset = (sys_days{y / 1 / 1} - first).count();
        // Days become axis units here: a January 1 that is 70 days on stands at 10 when each bar
        // covers 7 days.
        marks.push_back({static_cast<double>(offset) / span, Format("%04d", static_cast<int>(y))});
    }
    return marks;
}

// The y axis: a little above the highest value, at least `floor`, in steps
// that give a few round marks.
struct YAxis {
    double max;
    double step;
};
// A highest value of 47 with floor 20 gives a top of 51.7; step 10 is the first to need no more
// than six steps, and the axis ends at 60. With no data the floor decides: 20 in steps of 5.
YAxis RoundedAxis(double highest, double floor) {
    const double top = std::max(highest * 1.1, floor);
    double step = 1;
    for (const double s : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0})
        if (top / s <= 6) {
            step = s;
            break;
        }
    // For tops above 30000, where no listed step is large enough.
    if (top / step > 6) step = std::ceil(top / 6);
    return {std::ceil(top / step) * step, step};
}

// Hours are not wrapped into days: 90000 seconds read 25:00:00.
std::string Duration(std::int64_t seconds) {
    return Format("%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
}

}  // namespace

// The main window is kept by reference, as a control cannot be copied, and must outlive this
// window. The handlers capture this object, whose address stays fixed because controls cannot be
// copied.
DiaryWindow::DiaryWindow(Services& services, const Form& mainWindow, const ColorSlots& colors)
    : Form("diaryWindow"),
      rangeChoice("rangeChoice", RangeNames(), kDefaultRange),
      svc_(services),
      main_(mainWindow),
      colors_(colors) {
    caption = texts::kDiaryCaption;
    width = kWidth;
    height = kHeight;
    visible = false;
    saveCsvButton.caption = texts::kDiarySaveCsv;
    planLabel.visible = false;
    planLabel.accessibleName = texts::kPlanLineName;
    pdaChart.title = texts::kPdaChartTitle;
    pdaChart.accessibleName = pdaChart.title;
    entriesText.accessibleName = texts::kDiaryTextName;
    rangeChoice.accessibleName = texts::kDiaryRangeLabel;
    rangeChoice.onChange = [this] { showChosenRange(); };
    saveCsvButton.onClick = [this] { saveCsv(); };
    followTimer.onTimer = [this] { followDiary(); };
    onClose = [this] { hide(); };
}

void DiaryWindow::open(const std::string& path) {
    path_ = path;
    read();
    // Only a hidden window is centred. One already open stays where it is and just shows the diary
    // of the new path.
    if (!visible) {
        // Opened over the main window, as the dialogs are.
        CentreOver(*this, main_);
    }
    visible = true;
    followTimer.enabled = true;
    // The text has the keys: Ctrl+A and Ctrl+C work at once.
    setActiveControl(&entriesText);
    bringToFront();
}

void DiaryWindow::hide() {
    visible = false;
    followTimer.enabled = false;
}

void DiaryWindow::followDiary() {
    // Stops the timer also when the window was hidden by its visible flag alone, without hide().
    if (!visible) {
        followTimer.enabled = false;
        return;
    }
    if (stampOf(path_) != stamp_) read();
}

// Uses the calls that report errors through a code, so a missing file throws nothing. It gets the
// default stamp, which differs from that of a file read earlier and so leads to a new reading once
// the file disappears.
DiaryWindow::FileStamp DiaryWindow::stampOf(const std::string& path) {
    FileStamp s;
    std::error_code ec;
    s.size = std::filesystem::file_size(path, ec);
    if (ec) return {};
    s.written = std::filesystem::last_write_time(path, ec);
    s.exists = !ec;
    return s;
}

void DiaryWindow::read() {
    // The stamp is taken before the bytes. If the diary is written in between, the stored stamp is
    // older than the file and the next tick reads again; in the other order that change would be
    // missed.
    stamp_ = stampOf(path_);
    const std::string bytes = ReadRegularFile(path_);
    trainings_ = ReadDiary(bytes);
    const PlanFile planFile = LoadPlanFile(FolderOf(path_));
    // Cleared first, so a plan that has gone or cannot be read does not linger from the previous
    // reading.
    plan_.reset();
    if (planFile.state == PlanFile::State::read) plan_ = planFile.plan;
    entriesText.setText(DiaryText(bytes));
    showChosenRange();
}

void DiaryWindow::showChosenRange() {
    // Today is asked for at every redraw, so a window left open past midnight uses the new date
    // from its next redraw on.
    const LocalDateTime now = svc_.localTime();
    const year_month_day today{std::chrono::year(now.year),
                               std::chrono::month(static_cast<unsigned>(now.month)),
                               std::chrono::day(static_cast<unsigned>(now.day))};
    const DiaryProgress p = Progress(trainings_, kRanges[rangeChoice.selected()], today);
    const sys_days first{p.firstDay};
    // Both end days count: March 1 to March 7 makes 7 days.
    const int days = static_cast<int>((sys_days{p.lastDay} - first).count()) + 1;

    // The highest ПДА of each training, at its day and time of day.
    pdaChart.points.clear();
    double highestPda = 0;
    for (const ProgressPoint& point : p.points) {
        // A training without a ПДА is left out rather than drawn at zero, which would also spoil
        // the lowest value in the summary.
        if (!point.highestPdaS) continue;
        const double day = static_cast<double>((sys_days{point.date} - first).count());
        // The time of day becomes a fraction of a day: noon is 43200 / 86400 = 0.5, so a training
        // at noon on day 3 stands at 3.5. Without a start time it stands at the day's beginning.
        const double time = point.startTime ? static_cast<double>(point.startTime->count()) / 86400.0 : 0.0;
        pdaChart.points.push_back({day + time, static_cast<double>(*point.highestPdaS)});
        highestPda = std::max(highestPda, static_cast<double>(*point.highestPdaS));
    }
    pdaChart.xMin = 0;
    pdaChart.xMax = days;
    const YAxis pdaAxis = RoundedAxis(highestPda, 20);
    pdaChart.yMax = pdaAxis.max;
    pdaChart.yStep = pdaAxis.step;
    pdaChart.xMarks = DateMarks(first, days, 1);
    // A marker a training while they stand apart.
    pdaChart.markers = pdaChart.points.size() <= kMarkedPointsUpTo;
    pdaChart.color = colors_[kInhaleSlot];
    ++pdaChart.revision;
    // The charts in a sentence each, for a screen reader.
    if (pdaChart.points.empty()) {
        pdaChart.accessibleValue = texts::kNoTrainingsSummary;
    } else {
        // Starting from the highest is enough, since no point lies above it and there is at least
        // one here.
        double lowestPda = highestPda;
        for (const Chart::Point& point : pdaChart.points) lowestPda = std::min(lowestPda, point.y);
        pdaChart.accessibleValue = Format(texts::kPdaChartSummary, static_cast<int>(pdaChart.points.size()),
                                          static_cast<int>(lowestPda), static_cast<int>(highestPda),
                                          static_cast<int>(pdaChart.points.back().y));
    }

    // Minutes trained per day, or per week over a long range.
    const MinutesBars bars = MinutesPerBar(p);
    const int span = bars.daysPerBar;
    const bool weekly = span > 1;
    double mostMinutes = 0;
    minutesChart.points.clear();
    for (std::size_t bar = 0; bar < bars.minutes.size(); ++bar) {
        const double m = bars.minutes[bar];
        // Empty days or weeks get no bar, so the number of points is the number of days or weeks
        // with training, as the summary below uses it. The axis still spans all of them.
        if (m > 0) minutesChart.points.push_back({double(bar), m});
        mostMinutes = std::max(mostMinutes, m);
    }
    minutesChart.title = weekly ? texts::kMinutesPerWeekChartTitle : texts::kMinutesChartTitle;
    minutesChart.accessibleName = minutesChart.title;
    minutesChart.xMin = 0;
    minutesChart.xMax = static_cast<double>(bars.minutes.size());
    const YAxis minutesAxis = RoundedAxis(mostMinutes, 10);
    minutesChart.yMax = minutesAxis.max;
    minutesChart.yStep = minutesAxis.step;
    // The same span as the bars must be passed, or the dates would drift away from them.
    minutesChart.xMarks = DateMarks(first, static_cast<int>(bars.minutes.size()), span);
    minutesChart.color = colors_[kExhaleSlot];
    ++minutesChart.revision;
    double allMinutes = 0;
    for (const double m : bars.minutes) allMinutes += m;
    minutesChart.accessibleValue =
        minutesChart.points.empty()
            ? std::string(texts::kNoTrainingsSummary)
            : Format(weekly ? texts::kWeeksChartSummary : texts::kDaysChartSummary,
                     static_cast<int>(minutesChart.points.size()), static_cast<int>(std::lround(allMinutes)),
                     static_cast<int>(std::lround(mostMinutes)));

    // Must follow the filling of the ПДА chart: it may raise the y axis set above and appends to
    // the accessible value, both of which would otherwise be overwritten.
    showPlanBeside(p.firstDay, p.lastDay, today);

    const ProgressTotals& t = p.totals;
    // The temporary strings behind c_str() live until the whole statement ends, so they are valid
    // while Format runs. A dash stands in where no training has a ПДА.
    totalsLabel.caption = Format(texts::kDiaryTotals, t.trainings, Duration(t.totalSeconds).c_str(),
                                 Duration(t.longestSeconds).c_str(),
                                 t.highestPdaS ? Format(texts::kSpokenSeconds, *t.highestPdaS).c_str() : "—",
                                 t.longestStreakDays);
}

void DiaryWindow::saveCsv() {
    const auto slash = path_.find_last_of('/');
    // A path without a slash means the current folder.
    const std::string folder = slash == std::string::npos ? std::string(".") : path_.substr(0, slash);
    const std::string target = svc_.saveFileName(texts::kCsvFilter, "csv", folder);
    // An empty name means that no file was chosen, and nothing is written.
    if (target.empty()) return;
    // Where a plan exists, the planned ПДА of each training's day.
    std::optional<CsvColumn> planned;
    if (plan_) {
        planned = CsvColumn{texts::kCsvPlannedPda, {}};
        std::optional<year_month_day> first, last;
        // The earliest and latest dates are searched for, so the trainings need not be in order.
        // Dates such as February 30 fail ok() and do not stretch the range.
        for (const DiaryTraining& t : trainings_)
            if (t.start.date && t.start.date->ok()) {
                first = first ? std::min(*first, *t.start.date) : *t.start.date;
                last = last ? std::max(*last, *t.start.date) : *t.start.date;
            }
        const PlanCourse course = first ? FollowPlan(*plan_, trainings_, *first, *last) : PlanCourse{};
        // One cell is added for every training, in the same order, so that the column lines up
        // with the rows; it stays empty for a training without a date or on a day outside the
        // course.
        for (const DiaryTraining& t : trainings_) {
            std::string cell;
            for (const PlanDay& day : course.days)
                if (t.start.date && day.date == *t.start.date) cell = std::to_string(day.plannedPdaS);
            planned->cells.push_back(cell);
        }
    }
    // Without a plan a null pointer is passed instead of a column.
    if (!SaveDiaryCsv(target, DiaryCsv(trainings_, planned ? &*planned : nullptr)))
        svc_.messageBox(texts::kCannotWrite, texts::kErrorCaption);
}

void DiaryWindow::showPlanBeside(year_month_day first, year_month_day last, year_month_day today) {
    planLabel.visible = plan_.has_value();
    pdaChart.guidePoints.clear();
    // Raised even when there is no plan, because the guide line has just been emptied and the
    // chart must be drawn anew.
    ++pdaChart.revision;
    if (!plan_) return;
    // Days planned up to today only: the rest of the range is still to come.
    const year_month_day until = std::min(last, today);
    int planned = 0, trained = 0;
    // A range that begins after today has no days to follow, and both counts stay 0.
    if (first <= until)
        for (const PlanDay& day : FollowPlan(*plan_, trainings_, first, until).days) {
            // The planned ПДА of each day along the day, beside the trainings' points.
            const double x = static_cast<double>((sys_days{day.date} - sys_days{first}).count());
            // Two points per training day make a level piece one day wide: 45 planned on day 3
            // gives (3, 45) and (4, 45). Other days add no points, so the line runs straight
            // across them to the next training day.
            if (day.trainingDay) {
                ++planned;
                // A day counts once, however many trainings it holds.
                trained += day.trainings > 0 ? 1 : 0;
                pdaChart.guidePoints.push_back({x, static_cast<double>(day.plannedPdaS)});
                pdaChart.guidePoints.push_back({x + 1, static_cast<double>(day.plannedPdaS)});
            }
        }
    pdaChart.guideColor = colors_[kAxesSlot];
    if (!pdaChart.guidePoints.empty()) {
        const auto highest =
            std::max_element(pdaChart.guidePoints.begin(), pdaChart.guidePoints.end(),
                             [](const Chart::Point& a, const Chart::Point& b) { return a.y < b.y; });
        // The axis is only ever raised, so the points reached still fit when the plan lies below
        // them.
        if (highest->y > pdaChart.yMax) {
            const YAxis axis = RoundedAxis(highest->y, 20);
            pdaChart.yMax = axis.max;
            pdaChart.yStep = axis.step;
        }
        // Appended to the sentence about the trainings; the two values are the first and last
        // planned ПДА within the range shown.
        pdaChart.accessibleValue +=
            Format(texts::kPlanChartSummary, static_cast<int>(pdaChart.guidePoints.front().y),
                   static_cast<int>(pdaChart.guidePoints.back().y));
    }
    // Worked out from today and all trainings, so the goal does not change with the chosen range,
    // unlike the counts of days before it in the label. No date at all selects the wording without
    // a pace.
    const std::optional<year_month_day> goal = GoalDate(*plan_, trainings_, today);
    std::string goalWords;
    if (goal && *goal == today) {
        goalWords = Format(texts::kPlanGoalReached, plan_->goalPdaS);
    } else if (goal) {
        const std::string day = Format(texts::kPlanGoalDay, static_cast<unsigned>(goal->day()),
                                       static_cast<unsigned>(goal->month()), static_cast<int>(goal->year()));
        goalWords = Format(texts::kPlanGoalDate, plan_->goalPdaS, day.c_str());
    } else {
        goalWords = Format(texts::kPlanGoalNoPace, plan_->goalPdaS);
    }
    planLabel.caption = Format(texts::kPlanDaysTrained, trained, planned) + goalWords;
}

}  // namespace vendaro
