/*
 * Replays the diary's trainings against a plan in date order to work out which of them earned,
 * what ПДА comes next and when the goal may be reached. FollowPlan filters and sorts the
 * trainings, then drives a PlanWalk day by day; enterDay must come before take, because it settles
 * the previous day first. TodaysTrainingOf and GoalDate both read their answers from the
 * PlanCourse it returns. The running state lives in one call's PlanWalk, so nothing carries over
 * between calls.
 */
#include "plan/todays_training.h"

#include <algorithm>

namespace vendaro {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr int kMsPerMinute = 60000;
constexpr int kSecondsPerMinute = 60;
constexpr int kCenturyDays = 36525;

// iso_encoding runs from Monday 1 to Sunday 7; less 1 it indexes the Monday-first array, so Sunday
// reads element 6.
bool IsTrainingDay(const TrainingPlan& plan, sys_days day) {
    return plan.weekdays[std::chrono::weekday{day}.iso_encoding() - 1];
}

// The length a training last set for itself: a correction of the length, or
// of the options when interval training recomputed it, else the start's.
std::optional<int> OwnLengthMinutes(const DiaryTraining& t) {
    std::optional<int> length = t.parameters.lengthMin;
    // The last correction that names a length wins: 20 at the start, then 25, then one without a
    // length gives 25.
    for (const DiaryCorrection& c : t.corrections)
        if (c.values.lengthMin) length = c.values.lengthMin;
    return length;
}

// The plan's ПДА as the diary's trainings move it, one training at a time.
class PlanWalk {
  public:
    explicit PlanWalk(const TrainingPlan& plan)
        : plan_(plan), pdaS_(std::min(plan.startPdaS, plan.goalPdaS)) {}

    int pdaS() const { return pdaS_; }

    // The trainings of `day` follow; a step the day before earned comes now.
    void enterDay(sys_days day) {
        // inDay_ keeps the first call from closing a day that never was; entering the same day
        // again changes nothing.
        if (inDay_ && day_ != day) closeDay();
        day_ = day;
        inDay_ = true;
    }

    // Whether the training earned.
    bool take(const DiaryTraining& t) {
        // Measured against pdaS_ as it stands now: under wholeTraining with a step of 1, a
        // training at 12 lifts a planned 12 to 13, so a second one at 12 that day earns nothing.
        if (earnedToday_ >= plan_.trainingsPerDay() || !RanWhole(t) || !t.highestPdaS ||
            *t.highestPdaS < pdaS_)
            return false;
        ++earnedToday_;
        if (plan_.stepRule == StepRule::wholeTraining)
            pdaS_ = StepAbove(*t.highestPdaS);
        else
            highestEarnedToday_ = std::max(highestEarnedToday_, *t.highestPdaS);
        return true;
    }

  private:
    void closeDay() {
        // The counter moves only on a day that earned, so the days need not be consecutive: with
        // daysPerStep 3 the step comes when the third, sixth or ninth such day closes. Under
        // wholeTraining highestEarnedToday_ stays 0 and this just resets the day.
        if (highestEarnedToday_ > 0 && ++earnedDays_ % plan_.daysPerStep == 0)
            pdaS_ = StepAbove(highestEarnedToday_);
        highestEarnedToday_ = 0;
        earnedToday_ = 0;
    }

    // With a step of 1 and a goal of 30, reaching 15 plans 16, and reaching 34 plans 30.
    int StepAbove(int reachedS) const {
        return std::min(plan_.goalPdaS, std::max(pdaS_, reachedS + plan_.stepS));
    }

    bool RanWhole(const DiaryTraining& t) const {
        if (!t.finished || !t.actualSeconds) return false;
        // Asked at the current pdaS_ because an interval training's length depends on the ПДА; a
        // part of a minute is dropped.
        const int planned = PlanParameters(plan_, pdaS_).trainingLengthMs / kMsPerMinute;
        const int own = OwnLengthMinutes(t).value_or(planned);
        // With 20 minutes planned, a training set to 25 needs 1500 s and one set to 10 still needs
        // 1200 s. The product is 64-bit so that a huge length from the diary cannot overflow it.
        return *t.actualSeconds >= std::int64_t{std::max(planned, own)} * kSecondsPerMinute;
    }

    // Held by reference: the plan must outlive the walk.
    const TrainingPlan& plan_;
    int pdaS_;
    sys_days day_{};
    bool inDay_ = false;
    int earnedToday_ = 0;
    int highestEarnedToday_ = 0;  // 0 while no training earned today
    int earnedDays_ = 0;
};

}  // namespace

PlanCourse FollowPlan(const TrainingPlan& plan, const std::vector<DiaryTraining>& trainings,
                      year_month_day firstDay, year_month_day lastDay) {
    const sys_days began{plan.began};
    const sys_days last{lastDay};
    std::vector<const DiaryTraining*> plans;
    // ok() is tested before the conversion to sys_days, which gives no specified result for an
    // impossible date such as 31 February.
    for (const DiaryTraining& t : trainings)
        if (t.start.date && t.start.date->ok() && sys_days{*t.start.date} >= began &&
            sys_days{*t.start.date} <= last)
            plans.push_back(&t);
    // The diary runs in time order but for hand edits; a day's trainings keep
    // their order.
    std::stable_sort(plans.begin(), plans.end(), [](const DiaryTraining* a, const DiaryTraining* b) {
        return *a->start.date < *b->start.date;
    });

    PlanWalk walk(plan);
    const sys_days from = std::max(sys_days{firstDay}, began);
    std::size_t next = 0;
    // Trainings before the first day asked for leave no PlanDay, but they must be walked to bring
    // the ПДА and the count of earning days up to date.
    for (; next < plans.size() && sys_days{*plans[next]->start.date} < from; ++next) {
        walk.enterDay(sys_days{*plans[next]->start.date});
        walk.take(*plans[next]);
    }
    PlanCourse course;
    for (sys_days d = from; d <= last; d += days{1}) {
        // Entered even on a day without trainings, and before pdaS() is read, so that a step
        // earned the day before shows in this day's plan.
        walk.enterDay(d);
        PlanDay day{year_month_day{d}, IsTrainingDay(plan, d), walk.pdaS(), std::nullopt, 0, 0};
        for (; next < plans.size() && sys_days{*plans[next]->start.date} == d; ++next) {
            const DiaryTraining& t = *plans[next];
            ++day.trainings;
            if (t.highestPdaS) day.highestPdaS = std::max(day.highestPdaS.value_or(0), *t.highestPdaS);
            if (walk.take(t)) ++day.earned;
        }
        course.days.push_back(day);
    }
    course.nextPdaS = walk.pdaS();
    return course;
}

TodaysTraining TodaysTrainingOf(const TrainingPlan& plan, const std::vector<DiaryTraining>& trainings,
                                year_month_day today) {
    const PlanCourse course = FollowPlan(plan, trainings, today, today);
    TodaysTraining t;
    t.trainingDay = IsTrainingDay(plan, sys_days{today});
    t.pdaS = course.nextPdaS;
    t.perDay = plan.trainingsPerDay();
    // There are no days when the plan begins after today.
    const int earned = course.days.empty() ? 0 : course.days.back().earned;
    t.done = t.trainingDay && earned >= t.perDay;
    // With two trainings a day, one earned gives number 2, and two earned still give 2.
    t.number = std::min(t.perDay, earned + 1);
    t.goalReached = t.pdaS >= plan.goalPdaS;
    t.parameters = PlanParameters(plan, t.pdaS);
    return t;
}

std::optional<year_month_day> GoalDate(const TrainingPlan& plan, const std::vector<DiaryTraining>& trainings,
                                       year_month_day today) {
    const sys_days now{today};
    const sys_days from = std::max(now - days{kPaceDays}, sys_days{plan.began});
    // Past this point the course has at least one day, which front() below relies on.
    if (from > now) return std::nullopt;
    const PlanCourse course = FollowPlan(plan, trainings, year_month_day{from}, today);
    if (course.nextPdaS >= plan.goalPdaS) return today;
    const int gained = course.nextPdaS - course.days.front().plannedPdaS;
    const int spanDays = static_cast<int>((now - from).count()) + 1;
    if (gained <= 0) return std::nullopt;
    // Rounds up to whole days: 10 s to go at 7 s gained in 29 days is (290 + 6) / 7 = 42. The
    // check above keeps the divisor from being 0.
    const long long needed =
        (static_cast<long long>(plan.goalPdaS - course.nextPdaS) * spanDays + gained - 1) / gained;
    if (needed > kCenturyDays) return std::nullopt;
    return year_month_day{now + days{needed}};
}

}  // namespace vendaro
