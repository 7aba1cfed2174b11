#pragma once
// The plan dialog "План тренировок": the plan's values, a ready plan to start
// from, today's training of the plan, and the reminders. Every change is
// checked against the plan's limits, kept in the plan file in the user's
// folder at once (there is no OK or Cancel), and, with the reminders on, in
// the scheduler's timer. A plan file that cannot be read is said in the
// dialog and kept aside under another name before a change replaces it.

#include <array>
#include <functional>
#include <string>

#include "app/controls.h"
#include "app/plan_reminders.h"
#include "base/services.h"
#include "plan/plan_file.h"
#include "plan/todays_training.h"

namespace vendaro {

// A number with its caption, its field and its arrows.
struct NumberField {
    NumberField(const std::string& name, const char* caption, int least, int most);
    Label label;
    Edit edit;
    Spinner spinner;
};

// An option switched on and off, with its number.
struct SwitchedField {
    SwitchedField(const std::string& name, const char* caption, OptionRange range);
    CheckBox box;
    Edit edit;
    Spinner spinner;
};

class PlanDialog : public Form {
  public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 604;

    // `folder` names the folder of the plan (the user's); `changed` is told
    // after every change of the plan kept.
    PlanDialog(Services& services, std::function<std::string()> folder, std::function<void()> changed);

    // Reads the plan of the folder and shows it, brought to the front.
    void open();
    void handleKey(int key);
    // The plan the dialog shows and keeps.
    const TrainingPlan& plan() const { return plan_; }
    // Takes the ready plan chosen, beginning today.
    void takeReadyPlan();
    // Keeps the plan shown in its file even unchanged (the default, say).
    void savePlan();

    Label readyPlanLabel;
    Choice readyPlanChoice;
    Button readyPlanButton;
    NumberField startPda;
    NumberField goalPda;
    NumberField step;
    Label stepRuleLabel;
    Choice stepRuleChoice;
    NumberField daysPerStep;
    NumberField trainingsPerDay;
    std::array<NumberField, kMostTrainingsPerDay> hours;
    Label weekdaysLabel;
    std::array<CheckBox, kDaysPerWeek> weekdays;
    NumberField length;
    NumberField inhale;       // tenths of a second
    NumberField prepressure;  // tenths of a second, below 1 s off
    CheckBox portionedExhaleBox;
    SwitchedField delayedStart;
    SwitchedField autoPause;
    SwitchedField autoIncrease;
    CheckBox intervalBox;
    NumberField withTrainer;
    NumberField withoutTrainer;
    NumberField cycles;
    CheckBox remindersBox;
    Label remindersLabel;
    Label todayLabel;
    Label fileLabel;
    Button saveButton;
    Button closeButton;

  private:
    void place();
    void bind();
    // The controls from plan_, without their events.
    void showPlan();
    // A control changed: the plan the controls ask for, kept as PlanEdit
    // keeps it, is saved and shown.
    void takeControls();
    void keep();
    void switchReminders();
    // What the label says of this user's reminders as their units stand.
    void showRemindersState();
    void remindersSwitched(ReminderSwitch result);
    void showToday();
    std::chrono::year_month_day today();

    Services& svc_;
    std::function<std::string()> folder_;
    std::function<void()> changed_;
    TrainingPlan plan_;
    bool showing_ = false;
    // The plan file could not be read: it is kept aside before the first change.
    bool fileRefused_ = false;
    bool fileDamaged_ = false;  // refused as damaged; otherwise it could not be read
    // The plan the reminders were last switched for (RemindersNeedSwitching).
    TrainingPlan switchedFor_;
    ReminderSwitcher reminders_;
    // Counts the askings of the scheduler and the switches: an answer to an
    // earlier one is not said over a later one.
    unsigned remindersAsked_ = 0;
};

// The plan's training of the day in words: "сегодня ПДА 34 с, 20 мин,
// тренировка 1 из 2", or that today's are done, or a rest day.
std::string TodayInWords(const TodaysTraining& today);

}  // namespace vendaro
