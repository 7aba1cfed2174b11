#pragma once
// The options dialog "Дополнительные настройки": automatic pause, automatic ПДА
// increase, delayed start, interval training and sounds. Every click and every
// spinner release is stored at once and handed to the main window's
// ApplyOptionChange; the dialog has no OK or Cancel.

#include "app/controls.h"

namespace vendaro {

class TfmMain;

class TfmOptions : public Form {
  public:
    explicit TfmOptions(TfmMain& main);

    // Option fields, read directly by the rest of the program.
    int autoPauseMin = 5;
    bool flAutoPause = false;
    int autoIncMin = 5;
    bool flAutoInc = false;
    bool flSounds = true;
    int waitStartSec = 5;
    bool flWaitStart = false;
    bool flStepsTraining = false;
    int stepTimeMin = 5;
    int stepPauseMin = 2;
    int stepNum = 3;

    void UpdateControls();
    void FormShow();
    void FormKeyDown(int key);

    void cbAutoIncPDAClick();
    void udAutoIncPDAChanging();
    void udAutoIncPDAMouseUp();
    void cbAutoPauseClick();
    void udAutoPauseChanging();
    void udAutoPauseMouseUp();
    void cbSoundsClick();
    void cbWaitStartClick();
    void udWaitStartChanging();
    void udWaitStartMouseUp();
    void cbStepsTrainingClick();
    void udStepTimeChanging();
    void udStepTimeMouseUp();
    void udStepPauseChanging();
    void udStepPauseMouseUp();
    void udStepNumChanging();
    void udStepNumMouseUp();

    CheckBox cbAutoIncPDA{"cbAutoIncPDA", "Авто прирост ПДА через каждые (мин)", false};
    UpDown udAutoIncPDA{"udAutoIncPDA", 1, 100, 5};
    Edit edAutoIncPDA{"edAutoIncPDA", "5"};
    CheckBox cbAutoPause{"cbAutoPause", "Авто пауза через каждые (мин)", false};
    UpDown udAutoPause{"udAutoPause", 1, 100, 5};
    Edit edAutoPause{"edAutoPause", "5"};
    CheckBox cbWaitStart{"cbWaitStart", "Отсрочка старта (сек)", false};
    UpDown udWaitStart{"udWaitStart", 1, 15, 5};
    Edit edWaitStart{"edWaitStart", "5"};
    Panel pSteps{"pSteps"};
    CheckBox cbStepsTraining{"cbStepsTraining", "Интервальная тренировка", false};
    Label lbStepTime{"lbStepTime", "Дыхание с тренажером"};
    UpDown udStepTime{"udStepTime", 1, 30, 5};
    Edit edStepTime{"edStepTime", "5"};
    Label lbStepPause{"lbStepPause", "Дыхание без тренажера"};
    UpDown udStepPause{"udStepPause", 1, 10, 2};
    Edit edStepPause{"edStepPause", "2"};
    Label lbStepNum{"lbStepNum", "Количество циклов"};
    UpDown udStepNum{"udStepNum", 1, 10, 3};
    Edit edStepNum{"edStepNum", "3"};
    CheckBox cbSounds{"cbSounds", "Звуковые эффекты", true};

  private:
    TfmMain& fmMain;
    // Set while UpdateControls brings the boxes in line with the fields, so
    // that doing so is not taken for the user's click.
    bool updating_ = false;
};

}  // namespace vendaro
