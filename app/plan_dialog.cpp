/*
 * Lets a person edit a training plan and writes each accepted change to the plan file at once. A
 * control's event leads to takeControls, which builds a new plan from the controls, passes it to
 * keep for writing and then calls showPlan, so that the controls show what was really kept. While
 * showPlan fills the controls, showing_ stops their events from being taken as edits. A plan must
 * be loaded by open before the dialog is used. The reminders are switched from keep, and their
 * result comes back through a callback that may change the plan and keep it again.
 */
#include "app/plan_dialog.h"

#include <algorithm>
#include <filesystem>

#include "app/dialog_texts.h"
#include "app/plan_messages.h"
#include "app/plan_reminders.h"
#include "app/plan_texts.h"
#include "app/texts.h"
#include "app/virtual_keys.h"
#include "plan/plan_edit.h"
#include "plan/reminder.h"
#include "store/journal.h"

namespace vendaro {

namespace {

using std::chrono::year_month_day;

// The inhale and prepressure spinners count tenths of a second while the plan holds milliseconds:
// 2500 ms is position 25. The division drops any remainder, so 2550 ms would also show as 25 and
// be read back as 2500.
constexpr int kTenthMs = 100;
constexpr int kLastHour = 23;
// The step from one row to the next; the fields are 22 high, which leaves a gap of 6.
constexpr int kRowHeight = 28;
// Where a refused plan file is kept before a change replaces it.
constexpr const char* kDamagedSuffix = ".damaged";

// The names keep the order of ReadyPlans(), because takeReadyPlan uses the selected index directly
// on that list. Sorting or filtering here would make a name bring in another plan.
std::vector<std::string> ReadyPlanNames() {
    std::vector<std::string> names;
    for (const ReadyPlan& r : ReadyPlans()) names.emplace_back(r.name);
    return names;
}

// Fixed1 is given milliseconds, so 25 tenths go in as 2500.
std::string Tenths(int tenths) { return Fixed1(tenths * kTenthMs); }

// Caption on the left, field and arrows on the right, as in the options dialog.
void PlaceRow(Control& caption, Edit& edit, Spinner& arrows, int left, int top, int right) {
    // All three parts are measured back from the right edge. With left 12 and right 310 the
    // caption covers 12 to 244, the edit 251 to 293, and the arrows touch the edit and end at 310.
    place(caption, left, top + 1, right - 66 - left, 20);
    place(edit, right - 59, top, 42, 22);
    place(arrows, right - 17, top, 17, 22);
}
void PlaceRow(NumberField& f, int left, int top, int right) {
    PlaceRow(f.label, f.edit, f.spinner, left, top, right);
}
// The check box stands where a plain field has its label, and its caption names the number as
// well.
void PlaceRow(SwitchedField& f, int left, int top, int right) {
    PlaceRow(f.box, f.edit, f.spinner, left, top, right);
}

// The edit and its arrows are separate controls, so each needs a spoken name of its own. The
// callers pass a null unit for plain counts and hours.
void NameFor(Edit& edit, Spinner& arrows, const std::string& caption, const char* unit) {
    edit.accessibleName = caption;
    arrows.accessibleName = caption + texts::kArrowsSuffix;
    arrows.speakPositionIn(unit);
}

// The text is read back from the spinner rather than made from the value, so the edit and the
// arrows show the same number even if the spinner limits what it is given.
void Show(NumberField& f, int value) {
    f.spinner.setPosition(value);
    f.edit.showText(std::to_string(f.spinner.position()));
}
// The number is shown whether or not the switch is on. As takeControls reads it in both cases too,
// switching an option off and on again does not lose its seconds or minutes.
void Show(SwitchedField& f, bool on, int value) {
    f.box.showChecked(on);
    f.spinner.setPosition(value);
    f.edit.showText(std::to_string(f.spinner.position()));
}

}  // namespace

// The edit and the spinner both start at the least value, so they agree before the first plan is
// shown.
NumberField::NumberField(const std::string& name, const char* caption, int least, int most)
    : label(name + "Label", caption),
      edit(name + "Edit", std::to_string(least)),
      spinner(name + "Spinner", least, most, least) {}

SwitchedField::SwitchedField(const std::string& name, const char* caption, OptionRange range)
    : box(name + "Box", caption, false),
      edit(name + "Edit", std::to_string(range.least)),
      spinner(name + "Spinner", range.least, range.most, range.least) {}

// The folder comes as a function and is asked for at each use, so the dialog follows a change of
// user. The three hour fields must cover kMostTrainingsPerDay, since showPlan loops up to it, and
// the day boxes must stand in the order of the plan's weekdays. The first step rule in the list
// must stay the one for whole trainings, because the rule is read and shown by its index.
PlanDialog::PlanDialog(Services& services, std::function<std::string()> folder, std::function<void()> changed)
    : Form("planDialog"),
      readyPlanLabel("readyPlanLabel", texts::kReadyPlanLabel),
      readyPlanChoice("readyPlanChoice", ReadyPlanNames(), 0),
      readyPlanButton("readyPlanButton", texts::kTakeReadyPlan),
      startPda("startPda", texts::kStartPdaLabel, kShortestPdaS, kLongestPdaS),
      goalPda("goalPda", texts::kGoalPdaLabel, kShortestPdaS, kLongestPdaS),
      step("step", texts::kPlanStepLabel, 1, kLongestStepS),
      stepRuleLabel("stepRuleLabel", texts::kStepRuleLabel),
      stepRuleChoice("stepRuleChoice", {texts::kStepPerTraining, texts::kStepPerDays}, 0),
      daysPerStep("daysPerStep", texts::kDaysPerStepLabel, 1, kMostDaysPerStep),
      trainingsPerDay("trainingsPerDay", texts::kTrainingsPerDayLabel, 1, kMostTrainingsPerDay),
      hours{NumberField("hour1", texts::kHourLabels[0], 0, kLastHour),
            NumberField("hour2", texts::kHourLabels[1], 0, kLastHour),
            NumberField("hour3", texts::kHourLabels[2], 0, kLastHour)},
      weekdaysLabel("weekdaysLabel", texts::kWeekdaysLabel),
      weekdays{CheckBox("monday", texts::kWeekdayNames[0], true),
               CheckBox("tuesday", texts::kWeekdayNames[1], true),
               CheckBox("wednesday", texts::kWeekdayNames[2], true),
               CheckBox("thursday", texts::kWeekdayNames[3], true),
               CheckBox("friday", texts::kWeekdayNames[4], true),
               CheckBox("saturday", texts::kWeekdayNames[5], true),
               CheckBox("sunday", texts::kWeekdayNames[6], true)},
      length("length", texts::kPlanLengthLabel, kShortestTrainingMinutes, kLongestTrainingMinutes),
      inhale("inhale", texts::kPlanInhaleLabel, PlanLimits::leastInhaleMs / kTenthMs,
             PlanLimits::mostInhaleMs / kTenthMs),
      prepressure("prepressure", texts::kPlanPrepressureLabel, 0, PlanLimits::mostPrepressureMs / kTenthMs),
      portionedExhaleBox("portionedExhaleBox", texts::kPlanPortionedExhale, false),
      delayedStart("delayedStart", texts::kPlanDelayedStart, kDelayedStartSecondsRange),
      autoPause("autoPause", texts::kPlanAutoPause, kAutoPauseMinutesRange),
      autoIncrease("autoIncrease", texts::kPlanAutoIncrease, kAutoIncreaseMinutesRange),
      intervalBox("intervalBox", texts::kPlanIntervalTraining, false),
      withTrainer("withTrainer", texts::kPlanWithTrainer, kWithTrainerMinutesRange.least,
                  kWithTrainerMinutesRange.most),
      withoutTrainer("withoutTrainer", texts::kPlanWithoutTrainer, kWithoutTrainerMinutesRange.least,
                     kWithoutTrainerMinutesRange.most),
      cycles("cycles", texts::kPlanCycles, kCyclesRange.least, kCyclesRange.most),
      remindersBox("remindersBox", texts::kPlanReminders, false),
      remindersLabel("remindersLabel", ""),
      todayLabel("todayLabel", ""),
      fileLabel("fileLabel", ""),
      saveButton("saveButton", texts::kSavePlan),
      closeButton("closeButton", texts::kClosePlan),
      svc_(services),
      folder_(std::move(folder)),
      changed_(std::move(changed)),
      reminders_(services) {
    caption = texts::kPlanCaption;
    width = kWidth;
    height = kHeight;
    // Stays hidden until open() has loaded a plan; before that there is nothing meaningful to
    // edit.
    visible = false;
    place();
    bind();
}

// Two columns start at 50 and grow by rows. The left one ends with top at 326 and the right one
// with top at 358, both above the full-width part that begins at 382.
void PlanDialog::place() {
    // The right edge of the widest rows.
    static constexpr int kRight = kWidth - 12;
    // The namespace is spelled out because the member place() hides the free function of the same
    // name.
    vendaro::place(readyPlanLabel, 12, 15, 110, 20);
    vendaro::place(readyPlanChoice, 124, 12, kRight - 292, 24);
    vendaro::place(readyPlanButton, kRight - 160, 11, 160, 26);
    // Left: the ПДА and the days; right: the training and its options.
    int top = 50;
    for (NumberField* f : {&startPda, &goalPda, &step}) {
        PlaceRow(*f, 12, top, 310);
        top += kRowHeight;
    }
    vendaro::place(stepRuleLabel, 12, top + 1, 298, 20);
    vendaro::place(stepRuleChoice, 12, top + 22, 298, 24);
    top += 52;
    for (NumberField* f : {&daysPerStep, &trainingsPerDay, &hours[0], &hours[1], &hours[2]}) {
        PlaceRow(*f, 12, top, 310);
        top += kRowHeight;
    }
    top = 50;
    for (NumberField* f : {&length, &inhale, &prepressure}) {
        PlaceRow(*f, 330, top, kRight);
        top += kRowHeight;
    }
    vendaro::place(portionedExhaleBox, 330, top + 1, 260, 20);
    top += kRowHeight;
    for (SwitchedField* f : {&delayedStart, &autoPause, &autoIncrease}) {
        PlaceRow(*f, 330, top, kRight);
        top += kRowHeight;
    }
    vendaro::place(intervalBox, 330, top + 1, 260, 20);
    top += kRowHeight;
    // These rows begin 18 further right than the interval box above them, as they count only while
    // it is checked.
    for (NumberField* f : {&withTrainer, &withoutTrainer, &cycles}) {
        PlaceRow(*f, 348, top, kRight);
        top += kRowHeight;
    }
    // From here down the tops are fixed numbers and do not follow the columns. Rows added above
    // need these moved by hand once a column reaches 382.
    top = 382;
    vendaro::place(weekdaysLabel, 12, top + 1, 110, 20);
    for (int d = 0; d < kDaysPerWeek; ++d) vendaro::place(weekdays[d], 124 + d * 70, top, 64, 20);
    vendaro::place(remindersBox, 12, 414, kRight - 12, 20);
    // Two lines for why the reminders cannot be switched on.
    vendaro::place(remindersLabel, 12, 438, kRight - 12, 36);
    vendaro::place(todayLabel, 12, 480, kRight - 12, 20);
    // Three lines for a refused file's path and what is wrong with it.
    vendaro::place(fileLabel, 12, 504, kRight - 12, 48);
    vendaro::place(saveButton, kRight - 256, 562, 124, 30);
    vendaro::place(closeButton, kRight - 124, 562, 124, 30);
}

void PlanDialog::bind() {
    // Shared by the controls that edit the plan. Without the check, filling the controls could
    // bring a half-shown plan back in as an edit and write it to the file.
    const auto take = [this] {
        if (!showing_) takeControls();
    };
    // A step of the arrows changes only the text; the plan and its file wait for onMouseUp, so
    // running through many values does not write each one. The handlers hold a reference to the
    // field, which is a member and lives as long as the dialog.
    const auto numbers = [&](NumberField& f, const char* unit) {
        NameFor(f.edit, f.spinner, f.label.caption, unit);
        f.spinner.onChanging = [&f] { f.edit.showText(std::to_string(f.spinner.position())); };
        f.spinner.onMouseUp = take;
    };
    // The spoken name is passed in separately, because the box's caption names the option and not
    // its number of seconds or minutes.
    const auto switched = [&](SwitchedField& f, const char* name, const char* unit) {
        NameFor(f.edit, f.spinner, name, unit);
        f.spinner.onChanging = [&f] { f.edit.showText(std::to_string(f.spinner.position())); };
        f.spinner.onMouseUp = take;
        f.box.onClick = take;
    };
    numbers(startPda, texts::kSpokenSeconds);
    numbers(goalPda, texts::kSpokenSeconds);
    numbers(step, texts::kSpokenSeconds);
    numbers(daysPerStep, nullptr);
    numbers(trainingsPerDay, nullptr);
    for (NumberField& h : hours) numbers(h, nullptr);
    numbers(length, texts::kSpokenMinutes);
    numbers(withTrainer, texts::kSpokenMinutes);
    numbers(withoutTrainer, texts::kSpokenMinutes);
    numbers(cycles, nullptr);
    switched(delayedStart, texts::kPlanDelayedStartSecondsName, texts::kSpokenSeconds);
    switched(autoPause, texts::kPlanAutoPauseMinutesName, texts::kSpokenMinutes);
    switched(autoIncrease, texts::kPlanAutoIncreaseMinutesName, texts::kSpokenMinutes);
    // Tenths of a second, shown and said as seconds; the prepressure below a
    // second is off.
    for (NumberField* f : {&inhale, &prepressure}) {
        // NameFor is not used for these two, as it would have the arrows speak the bare position,
        // such as 25 for 2500 ms. Instead showPlan hands the arrows the edit's text as their
        // spoken value.
        f->edit.accessibleName = f->label.caption;
        f->spinner.accessibleName = f->label.caption + texts::kArrowsSuffix;
        f->spinner.onChanging = [f] { f->edit.showText(Tenths(f->spinner.position())); };
        f->spinner.onMouseUp = take;
    }
    remindersLabel.accessibleName = texts::kRemindersName;
    todayLabel.accessibleName = texts::kTodayName;
    fileLabel.accessibleName = texts::kFileName;
    readyPlanChoice.accessibleName = readyPlanLabel.caption;
    stepRuleChoice.accessibleName = stepRuleLabel.caption;
    for (int d = 0; d < kDaysPerWeek; ++d) {
        weekdays[d].accessibleName = texts::kWeekdayFullNames[d];
        weekdays[d].onClick = take;
    }
    stepRuleChoice.onChange = take;
    portionedExhaleBox.onClick = take;
    intervalBox.onClick = take;
    remindersBox.onClick = take;
    readyPlanButton.onClick = [this] { takeReadyPlan(); };
    saveButton.onClick = [this] { savePlan(); };
    // Closing only hides the dialog and asks nothing, since changes are written as they are made.
    // The next open() reads the file afresh, so a change that could not be written does not come
    // back.
    closeButton.onClick = [this] { visible = false; };
    onKeyDown = [this](int key) { handleKey(key); };
    onClose = [this] { visible = false; };
}

// The date is read anew at each call, so a dialog left open past midnight uses the new day at its
// next refresh.
year_month_day PlanDialog::today() {
    const LocalDateTime now = svc_.localTime();
    return year_month_day{std::chrono::year{now.year}, std::chrono::month{static_cast<unsigned>(now.month)},
                          std::chrono::day{static_cast<unsigned>(now.day)}};
}

// Loads the plan afresh at each opening. With no file, or with one that was refused, the default
// plan beginning today is shown, but nothing is written until a change or the save button.
void PlanDialog::open() {
    const PlanFile file = LoadPlanFile(folder_());
    fileRefused_ = file.state == PlanFile::State::refused;
    fileDamaged_ = file.damaged;
    plan_ = file.state == PlanFile::State::read ? file.plan : DefaultPlan(today());
    // The loaded plan counts as the one the reminders were last switched for, so only a later
    // difference from it makes keep() switch them.
    switchedFor_ = plan_;
    const std::string path = folder_() + kPlanFileName;
    fileLabel.message = fileRefused_ ? RefusedPlanMessage(file) : Message{};
    fileLabel.caption = fileRefused_                          ? RussianText(fileLabel.message)
                        : file.state == PlanFile::State::none ? format(texts::kPlanNotYetSaved, path.c_str())
                                                              : format(texts::kPlanSavedIn, path.c_str());
    // Without a scheduler the reminders cannot be switched on, only off: the
    // manager is asked without waiting, and the dialog says what it answers.
    showRemindersState();
    remindersBox.enabled = true;
    // Each question carries its own number, so a late answer can be told from a current one. If
    // this opening asks as 1 and a switch then raises the count to 2, the answer to 1 is dropped
    // and does not overwrite the newer caption.
    const unsigned asked = ++remindersAsked_;
    reminders_.askScheduler([this, asked](bool answers) {
        // A switch since, or a later opening, says what is now.
        if (answers || asked != remindersAsked_) return;
        remindersLabel.caption = texts::kNoScheduler;
        remindersBox.enabled = plan_.reminders;
    });
    showPlan();
    // Reminders on under an earlier version, with its one timer for every
    // user, go on with this folder's own.
    if (plan_.reminders && reminders_.earlierPairFor(folder_())) switchReminders();
    visible = true;
    setActiveControl(&readyPlanChoice);
    bringToFront();
    if (fileRefused_) svc_.messageBox(fileLabel.message, texts::kErrorCaption);
}

void PlanDialog::handleKey(int key) {
    if (key == vk::kEscape) visible = false;
}

// Fills every control from plan_, and enables just those that matter under its rules. The flag
// must be cleared at the end: an early return would leave the dialog ignoring all later edits.
void PlanDialog::showPlan() {
    showing_ = true;
    const TrainingPlan& p = plan_;
    Show(startPda, p.startPdaS);
    Show(goalPda, p.goalPdaS);
    Show(step, p.stepS);
    stepRuleChoice.setSelected(p.stepRule == StepRule::wholeTraining ? 0 : 1);
    Show(daysPerStep, p.daysPerStep);
    daysPerStep.spinner.enabled = daysPerStep.edit.enabled = p.stepRule == StepRule::trainingDays;
    Show(trainingsPerDay, p.trainingsPerDay());
    // Unused hours are disabled but still get a sensible value, because takeControls reads it once
    // the count is raised. With hours 8 and 20 the third field shows 20 + 2 + 1 - 2 = 21; with a
    // single hour of 22 both spare fields stop at 23. The plan must hold at least one hour for
    // back() to be valid.
    for (int k = 0; k < kMostTrainingsPerDay; ++k) {
        const bool used = k < p.trainingsPerDay();
        // An hour not used keeps the place after the last one.
        Show(hours[k], used ? p.hours[k] : std::min(kLastHour, p.hours.back() + k + 1 - p.trainingsPerDay()));
        hours[k].spinner.enabled = hours[k].edit.enabled = hours[k].label.enabled = used;
    }
    for (int d = 0; d < kDaysPerWeek; ++d) weekdays[d].showChecked(p.weekdays[d]);
    Show(length, p.lengthMinutes);
    // An interval training takes its times from the three fields further down, so the plain length
    // is locked; its value stays in the field and in the plan.
    length.spinner.enabled = length.edit.enabled = !p.intervalTraining;
    inhale.spinner.setPosition(p.inhaleMs / kTenthMs);
    inhale.edit.showText(Tenths(inhale.spinner.position()));
    prepressure.spinner.setPosition(p.prepressureMs / kTenthMs);
    // Zero is shown as a word and not as a number, so the text is made from the plan and not from
    // the spinner alone.
    prepressure.edit.showText(p.prepressureMs == 0 ? std::string(texts::kPlanOff)
                                                   : Tenths(prepressure.spinner.position()));
    // Done after both texts are set, so that the spoken value includes the word for a prepressure
    // that is off.
    for (NumberField* f : {&inhale, &prepressure}) f->spinner.accessibleValue = f->edit.text();
    portionedExhaleBox.showChecked(p.portionedExhale);
    Show(delayedStart, p.delayedStart, p.delayedStartSeconds);
    Show(autoPause, p.autoPause, p.autoPauseMinutes);
    Show(autoIncrease, p.autoIncrease, p.autoIncreaseMinutes);
    intervalBox.showChecked(p.intervalTraining);
    Show(withTrainer, p.withTrainerMinutes);
    Show(withoutTrainer, p.withoutTrainerMinutes);
    Show(cycles, p.cycles);
    for (NumberField* f : {&withTrainer, &withoutTrainer, &cycles})
        f->spinner.enabled = f->edit.enabled = f->label.enabled = p.intervalTraining;
    remindersBox.showChecked(p.reminders);
    showToday();
    showing_ = false;
}

// Reads all the controls, whichever one was used, so they must already show plan_. Starting from a
// copy keeps what has no control here, such as the day the plan began.
void PlanDialog::takeControls() {
    TrainingPlan p = plan_;
    p.startPdaS = startPda.spinner.position();
    p.goalPdaS = goalPda.spinner.position();
    p.stepS = step.spinner.position();
    p.stepRule = stepRuleChoice.selected() == 0 ? StepRule::wholeTraining : StepRule::trainingDays;
    p.daysPerStep = daysPerStep.spinner.position();
    // The hours are rebuilt from the count: at 2 only the first two fields are read, and going to
    // 3 takes the value already waiting in the third.
    p.hours.clear();
    for (int k = 0; k < trainingsPerDay.spinner.position(); ++k)
        p.hours.push_back(hours[k].spinner.position());
    for (int d = 0; d < kDaysPerWeek; ++d) p.weekdays[d] = weekdays[d].checked();
    p.lengthMinutes = length.spinner.position();
    p.inhaleMs = inhale.spinner.position() * kTenthMs;
    p.prepressureMs = prepressure.spinner.position() * kTenthMs;
    p.portionedExhale = portionedExhaleBox.checked();
    p.delayedStart = delayedStart.box.checked();
    p.delayedStartSeconds = delayedStart.spinner.position();
    p.autoPause = autoPause.box.checked();
    p.autoPauseMinutes = autoPause.spinner.position();
    p.autoIncrease = autoIncrease.box.checked();
    p.autoIncreaseMinutes = autoIncrease.spinner.position();
    p.intervalTraining = intervalBox.checked();
    p.withTrainerMinutes = withTrainer.spinner.position();
    p.withoutTrainerMinutes = withoutTrainer.spinner.position();
    p.cycles = cycles.spinner.position();
    p.reminders = remindersBox.checked();
    // PlanEdit gets the plan before and after the edit, and its result is what is kept, not the
    // raw control values. The showPlan below then brings the controls into line with it.
    plan_ = PlanEdit(plan_, p);
    keep();
    showPlan();
}

// Replaces the whole plan, hours and weekdays included, except for the reminders. The list index
// is the ready plan's index, and the plan begins today so that its progress is not counted from
// some other day.
void PlanDialog::takeReadyPlan() {
    TrainingPlan p = ReadyPlans()[readyPlanChoice.selected()].plan;
    p.began = today();
    // The reminders stay as the person set them.
    p.reminders = plan_.reminders;
    plan_ = p;
    keep();
    showPlan();
}

// Writes the plan even when nothing was edited, which is how a default plan first gets a file.
void PlanDialog::savePlan() { keep(); }

// Writes plan_ and, only once that has worked, updates the file line, the reminders and the
// caller. On a failure the edit stays in plan_ and the next change or save tries again.
void PlanDialog::keep() {
    const std::string folder = folder_();
    const std::string path = folder + kPlanFileName;
    std::string kept;
    if (fileRefused_) {
        // The file refused is the person's: it goes aside, not away.
        std::error_code ec;
        // If the move fails, the function returns with fileRefused_ still set, so the refused file
        // is not overwritten and the next attempt starts with the move again. A file already kept
        // under the suffix is replaced.
        std::filesystem::rename(path, path + kDamagedSuffix, ec);
        if (ec) {
            svc_.messageBox(format(texts::kPlanNotSaved, path.c_str()), texts::kErrorCaption);
            return;
        }
        kept =
            format(fileDamaged_ ? texts::kDamagedKept : texts::kNotReadKept, (path + kDamagedSuffix).c_str());
        // Cleared as soon as the file is moved, even if the write below fails. A second attempt
        // would otherwise try to move a file that is no longer there, and stop at that.
        fileRefused_ = false;
    }
    if (!SavePlanFile(folder, plan_)) {
        svc_.messageBox(format(texts::kPlanNotSaved, path.c_str()), texts::kErrorCaption);
        return;
    }
    fileLabel.message = {};
    fileLabel.caption = format(texts::kPlanSavedIn, path.c_str()) + kept;
    // The comparison is with the plan last switched for, not with the one before this edit. A
    // change whose write failed is therefore still noticed when a later write succeeds.
    if (RemindersNeedSwitching(switchedFor_, plan_)) switchReminders();
    if (changed_) changed_();
}

void PlanDialog::switchReminders() {
    // Set before the result arrives, so that another edit in the meantime is compared with the
    // plan now being switched. Raising the count below also drops a scheduler answer that open()
    // may still be waiting for.
    switchedFor_ = plan_;
    ++remindersAsked_;
    remindersLabel.caption = plan_.reminders ? texts::kRemindersSwitchingOn : texts::kRemindersSwitchingOff;
    reminders_.switchFor(plan_, folder_(), [this](ReminderSwitch result) { remindersSwitched(result); });
}

// Receives the result of switchReminders and puts it into words. The plan is corrected first and
// the caption set last, because keeping the plan can itself change the caption.
void PlanDialog::remindersSwitched(ReminderSwitch result) {
    // What can never be switched on from here is not kept as on.
    if ((result == ReminderSwitch::notFromHere || result == ReminderSwitch::folderTooLong) &&
        plan_.reminders) {
        plan_.reminders = false;
        // Must come before keep(): otherwise keep() would see reminders going from on to off and
        // start another switch, whose caption would hide the reason given below.
        switchedFor_ = plan_;
        keep();
        showPlan();
    }
    switch (result) {
        case ReminderSwitch::on:
        // The caption comes from the state asked for now, not from the result alone.
        case ReminderSwitch::off: showRemindersState(); break;
        case ReminderSwitch::offUnanswered: remindersLabel.caption = texts::kRemindersOffUnanswered; break;
        case ReminderSwitch::noScheduler: remindersLabel.caption = texts::kNoScheduler; break;
        case ReminderSwitch::failed: remindersLabel.caption = texts::kRemindersFailed; break;
        case ReminderSwitch::notFromHere:
            // The cause is looked up again here, as the result does not carry it. If none is
            // found, the general failure text is used.
            if (const auto problem = UnitExecutableProblem(svc_.executableDir())) {
                remindersLabel.message = MessageOf(*problem);
                remindersLabel.caption = RussianText(remindersLabel.message);
            } else {
                remindersLabel.caption = texts::kRemindersFailed;
            }
            break;
        case ReminderSwitch::folderTooLong: remindersLabel.caption = texts::kRemindersFolderTooLong; break;
    }
}

// Tells three cases apart: reminders on for this folder, whatever the plan says; wanted by the
// plan but not on; and neither, which leaves the line empty.
void PlanDialog::showRemindersState() {
    const bool on = reminders_.onFor(folder_());
    remindersLabel.caption = on ? texts::kRemindersOn : plan_.reminders ? texts::kRemindersNotOn : "";
}

// Works from plan_ in memory, so the line shows the effect of an edit even if its write failed.
// The diary is read again each time.
void PlanDialog::showToday() {
    const TodaysTraining t = TodaysTrainingOf(plan_, ReadDiaryIn(folder_()), today());
    todayLabel.caption = format(texts::kPlanLine, TodayInWords(t).c_str());
}

// A rest day is tested first, so it is worded as rest even if a training was done. Only a training
// still to do names its place in the day, such as 2 of 3. The goal suffix can follow any of the
// three wordings.
std::string TodayInWords(const TodaysTraining& t) {
    std::string words = !t.trainingDay ? format(texts::kTodayRest, t.pdaS, t.lengthMinutes())
                        : t.done
                            ? format(texts::kTodayDone, t.pdaS, t.lengthMinutes())
                            : format(texts::kTodayTraining, t.pdaS, t.lengthMinutes(), t.number, t.perDay);
    if (t.goalReached) words += texts::kGoalReachedSuffix;
    return words;
}

}  // namespace vendaro
