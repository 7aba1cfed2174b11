#pragma once
// The options dialog "Дополнительные настройки": automatic pause, automatic ПДА
// increase, delayed start, interval training and sounds. Every click and every
// spinner release is stored at once and handed to the main window's
// applyOptionChange; the dialog has no OK or Cancel.

#include "app/controls.h"
#include "engine/training_options.h"

namespace vendaro {

// What the options dialog asks of the window whose options it changes.
class OptionsOwner {
  public:
    // An option has just changed: the training, its length and the diary
    // follow it.
    virtual void applyOptionChange(OptionChange change) = 0;
    // The owner's options, which the dialog shows and changes in place.
    virtual Options& optionsToChange() = 0;

  protected:
    ~OptionsOwner() = default;
};

class OptionsDialog : public Form {
  public:
    explicit OptionsDialog(OptionsOwner& owner);

    // The main window's options, which this dialog shows and changes.
    Options& options;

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

    CheckBox autoIncreaseBox{"autoIncreaseBox", "Авто прирост ПДА через каждые (мин)", false};
    Spinner autoIncreaseSpinner{"autoIncreaseSpinner", kAutoIncreaseMinutesRange.least,
                                kAutoIncreaseMinutesRange.most, 5};
    Edit autoIncreaseEdit{"autoIncreaseEdit", "5"};
    CheckBox autoPauseBox{"autoPauseBox", "Авто пауза через каждые (мин)", false};
    Spinner autoPauseSpinner{"autoPauseSpinner", kAutoPauseMinutesRange.least, kAutoPauseMinutesRange.most,
                             5};
    Edit autoPauseEdit{"autoPauseEdit", "5"};
    CheckBox delayedStartBox{"delayedStartBox", "Отсрочка старта (сек)", false};
    Spinner delayedStartSpinner{"delayedStartSpinner", kDelayedStartSecondsRange.least,
                                kDelayedStartSecondsRange.most, 5};
    Edit delayedStartEdit{"delayedStartEdit", "5"};
    Panel intervalPanel{"intervalPanel"};
    CheckBox intervalTrainingBox{"intervalTrainingBox", "Интервальная тренировка", false};
    Label withTrainerLabel{"withTrainerLabel", "Дыхание с тренажером"};
    Spinner withTrainerSpinner{"withTrainerSpinner", kWithTrainerMinutesRange.least,
                               kWithTrainerMinutesRange.most, 5};
    Edit withTrainerEdit{"withTrainerEdit", "5"};
    Label withoutTrainerLabel{"withoutTrainerLabel", "Дыхание без тренажера"};
    Spinner withoutTrainerSpinner{"withoutTrainerSpinner", kWithoutTrainerMinutesRange.least,
                                  kWithoutTrainerMinutesRange.most, 2};
    Edit withoutTrainerEdit{"withoutTrainerEdit", "2"};
    Label cyclesLabel{"cyclesLabel", "Количество циклов"};
    Spinner cyclesSpinner{"cyclesSpinner", kCyclesRange.least, kCyclesRange.most, 3};
    Edit cyclesEdit{"cyclesEdit", "3"};
    CheckBox soundsBox{"soundsBox", "Звуковые эффекты", true};

  private:
    OptionsOwner& owner_;
    // Set while updateControls brings the boxes in line with the fields, so
    // that doing so is not taken for the user's click.
    bool updating_ = false;
};

}  // namespace vendaro
