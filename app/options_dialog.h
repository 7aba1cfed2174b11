#pragma once
// The options dialog "Дополнительные настройки": automatic pause, automatic ПДА
// increase, delayed start, interval training and sounds. Every click and every
// spinner release hands the options with that change to the main window's
// applyOptionChange at once; the dialog has no OK or Cancel.

#include "app/controls.h"
#include "base/marked_texts.h"
#include "engine/training_options.h"

namespace vendaro {

// What the options dialog asks of the window whose options it changes.
class OptionsOwner {
  public:
    // An option has just changed: `options` are the owner's with that change,
    // which the training, its length and the diary follow.
    virtual void applyOptionChange(OptionChange change, const Options& options) = 0;
    // The options in force (the training's), which the dialog shows.
    virtual const Options& options() const = 0;

  protected:
    ~OptionsOwner() = default;
};

class OptionsDialog : public Form {
  public:
    explicit OptionsDialog(OptionsOwner& owner);

    // The main window's options, which this dialog shows.
    const Options& options() const { return owner_.options(); }

    void updateControls();
    void prepareToShow();
    void handleKey(int key);

    void toggleAutoIncrease();
    void showAutoIncreaseStep();
    void commitAutoIncreasePeriod();
    void toggleAutoPause();
    void showAutoPauseStep();
    void commitAutoPausePeriod();
    void toggleSounds();
    void toggleDelayedStart();
    void showDelayedStartStep();
    void commitDelayedStartSeconds();
    void toggleIntervalTraining();
    void showWithTrainerStep();
    void commitWithTrainerMinutes();
    void showWithoutTrainerStep();
    void commitWithoutTrainerMinutes();
    void showCyclesStep();
    void commitCycles();

    CheckBox autoIncreaseBox{"autoIncreaseBox", VENDARO_TR("Vendaro", "Авто прирост ПДА через каждые (мин)"),
                             false};
    Spinner autoIncreaseSpinner{"autoIncreaseSpinner", kAutoIncreaseMinutesRange.least,
                                kAutoIncreaseMinutesRange.most, 5};
    Edit autoIncreaseEdit{"autoIncreaseEdit", "5"};
    CheckBox autoPauseBox{"autoPauseBox", VENDARO_TR("Vendaro", "Авто пауза через каждые (мин)"), false};
    Spinner autoPauseSpinner{"autoPauseSpinner", kAutoPauseMinutesRange.least, kAutoPauseMinutesRange.most,
                             5};
    Edit autoPauseEdit{"autoPauseEdit", "5"};
    CheckBox delayedStartBox{"delayedStartBox", VENDARO_TR("Vendaro", "Отсрочка старта (сек)"), false};
    Spinner delayedStartSpinner{"delayedStartSpinner", kDelayedStartSecondsRange.least,
                                kDelayedStartSecondsRange.most, 5};
    Edit delayedStartEdit{"delayedStartEdit", "5"};
    Panel intervalPanel{"intervalPanel"};
    CheckBox intervalTrainingBox{"intervalTrainingBox", VENDARO_TR("Vendaro", "Интервальная тренировка"),
                                 false};
    Label withTrainerLabel{"withTrainerLabel", VENDARO_TR("Vendaro", "Дыхание с тренажером")};
    Spinner withTrainerSpinner{"withTrainerSpinner", kWithTrainerMinutesRange.least,
                               kWithTrainerMinutesRange.most, 5};
    Edit withTrainerEdit{"withTrainerEdit", "5"};
    Label withoutTrainerLabel{"withoutTrainerLabel", VENDARO_TR("Vendaro", "Дыхание без тренажера")};
    Spinner withoutTrainerSpinner{"withoutTrainerSpinner", kWithoutTrainerMinutesRange.least,
                                  kWithoutTrainerMinutesRange.most, 2};
    Edit withoutTrainerEdit{"withoutTrainerEdit", "2"};
    Label cyclesLabel{"cyclesLabel", VENDARO_TR("Vendaro", "Количество циклов")};
    Spinner cyclesSpinner{"cyclesSpinner", kCyclesRange.least, kCyclesRange.most, 3};
    Edit cyclesEdit{"cyclesEdit", "3"};
    CheckBox soundsBox{"soundsBox", VENDARO_TR("Vendaro", "Звуковые эффекты"), true};

  private:
    // The options in force with `edit` made to them, handed to the owner as `change`.
    template <typename Edit>
    void change(OptionChange change, Edit edit);

    OptionsOwner& owner_;
    // Set while updateControls brings the boxes in line with the fields, so
    // that doing so is not taken for the user's click.
    bool updating_ = false;
};

}  // namespace vendaro
