#include "params/options.h"

#include <string>

#include "app/main_form.h"
#include "params/texts.h"

namespace vendaro {

namespace {
void show(Edit& edit, const UpDown& ud) { edit.setText(std::to_string(ud.position())); }

void place(Control& c, int left, int top, int width, int height) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}

// A row: the check box or label on the left, the edit and its spinner on the right.
void placeRow(Control& caption, Edit& edit, UpDown& ud, int left, int top, int right) {
    place(caption, left, top + 1, right - 66 - left, 20);
    place(edit, right - 59, top, 42, 22);
    place(ud, right - 17, top, 17, 22);
}
}  // namespace

TfmOptions::TfmOptions(TfmMain& main) : Form("fmOptions"), fmMain(main) {
    caption = texts::kOptionsCaption;
    width = 392;
    height = 280;
    visible = false;
    udStepTime.hint = edStepTime.hint = texts::kStepTimeHint;
    udStepPause.hint = edStepPause.hint = texts::kStepPauseHint;
    udStepNum.hint = edStepNum.hint = texts::kStepNumHint;

    // Design layout, top to bottom; the interval rows count from their panel.
    placeRow(cbAutoIncPDA, edAutoIncPDA, udAutoIncPDA, 12, 12, 380);
    placeRow(cbAutoPause, edAutoPause, udAutoPause, 12, 42, 380);
    placeRow(cbWaitStart, edWaitStart, udWaitStart, 12, 72, 380);
    place(pSteps, 8, 104, 376, 132);
    place(cbStepsTraining, 8, 8, 250, 20);
    placeRow(lbStepTime, edStepTime, udStepTime, 26, 38, 368);
    placeRow(lbStepPause, edStepPause, udStepPause, 26, 68, 368);
    placeRow(lbStepNum, edStepNum, udStepNum, 26, 98, 368);
    place(cbSounds, 12, 248, 250, 20);

    cbAutoIncPDA.onClick = [this] {
        if (!updating_) cbAutoIncPDAClick();
    };
    udAutoIncPDA.onChanging = [this] { udAutoIncPDAChanging(); };
    cbAutoPause.onClick = [this] {
        if (!updating_) cbAutoPauseClick();
    };
    udAutoPause.onChanging = [this] { udAutoPauseChanging(); };
    cbSounds.onClick = [this] {
        if (!updating_) cbSoundsClick();
    };
    cbWaitStart.onClick = [this] {
        if (!updating_) cbWaitStartClick();
    };
    udWaitStart.onChanging = [this] { udWaitStartChanging(); };
    cbStepsTraining.onClick = [this] {
        if (!updating_) cbStepsTrainingClick();
    };
    udStepTime.onChanging = [this] { udStepTimeChanging(); };
    udStepPause.onChanging = [this] { udStepPauseChanging(); };
    udStepNum.onChanging = [this] { udStepNumChanging(); };
    udAutoIncPDA.onMouseUp = [this] { udAutoIncPDAMouseUp(); };
    udAutoPause.onMouseUp = [this] { udAutoPauseMouseUp(); };
    udWaitStart.onMouseUp = [this] { udWaitStartMouseUp(); };
    udStepTime.onMouseUp = [this] { udStepTimeMouseUp(); };
    udStepPause.onMouseUp = [this] { udStepPauseMouseUp(); };
    udStepNum.onMouseUp = [this] { udStepNumMouseUp(); };
    onKeyDown = [this](int key) { FormKeyDown(key); };
    onShow = [this] { FormShow(); };
    // The close box hides the dialog and leaves the controls as they are.
    onClose = [this] { visible = false; };

    // Creation: the fields take the design values of the controls.
    show(edAutoIncPDA, udAutoIncPDA);
    show(edAutoPause, udAutoPause);
    autoPauseMin = udAutoPause.position();
    flAutoPause = cbAutoPause.checked();
    autoIncMin = udAutoIncPDA.position();
    flAutoInc = cbAutoIncPDA.checked();
    flSounds = cbSounds.checked();
    show(edWaitStart, udWaitStart);
    waitStartSec = udWaitStart.position();
    flWaitStart = cbWaitStart.checked();
    show(edStepTime, udStepTime);
    stepTimeMin = udStepTime.position();
    show(edStepPause, udStepPause);
    stepPauseMin = udStepPause.position();
    flStepsTraining = cbStepsTraining.checked();
    stepNum = udStepNum.position();
}

void TfmOptions::UpdateControls() {
    updating_ = true;
    udAutoPause.setPosition(autoPauseMin);
    cbAutoPause.setChecked(flAutoPause);
    udAutoIncPDA.setPosition(autoIncMin);
    cbAutoIncPDA.setChecked(flAutoInc);
    cbSounds.setChecked(flSounds);
    show(edAutoIncPDA, udAutoIncPDA);
    show(edAutoPause, udAutoPause);
    udWaitStart.setPosition(waitStartSec);
    show(edWaitStart, udWaitStart);
    cbWaitStart.setChecked(flWaitStart);
    udStepTime.setPosition(stepTimeMin);
    udStepPause.setPosition(stepPauseMin);
    cbStepsTraining.setChecked(flStepsTraining);
    show(edStepTime, udStepTime);
    show(edStepPause, udStepPause);
    udStepNum.setPosition(stepNum);
    show(edStepNum, udStepNum);
    updating_ = false;
}

void TfmOptions::FormShow() { UpdateControls(); }

void TfmOptions::FormKeyDown(int key) {
    if (key != vk::kEscape) return;
    // Every change was applied when it was made: Esc only hides.
    UpdateControls();
    visible = false;
}

void TfmOptions::cbAutoIncPDAClick() {
    flAutoInc = cbAutoIncPDA.checked();
    fmMain.ApplyOptionChange(ocAutoInc);
}
void TfmOptions::udAutoIncPDAChanging() { show(edAutoIncPDA, udAutoIncPDA); }
void TfmOptions::udAutoIncPDAMouseUp() {
    show(edAutoIncPDA, udAutoIncPDA);
    autoIncMin = udAutoIncPDA.position();
    fmMain.ApplyOptionChange(ocAutoIncPeriod);
}

void TfmOptions::cbAutoPauseClick() {
    flAutoPause = cbAutoPause.checked();
    fmMain.ApplyOptionChange(ocAutoPause);
}
void TfmOptions::udAutoPauseChanging() { show(edAutoPause, udAutoPause); }
void TfmOptions::udAutoPauseMouseUp() {
    show(edAutoPause, udAutoPause);
    autoPauseMin = udAutoPause.position();
    fmMain.ApplyOptionChange(ocAutoPausePeriod);
}

void TfmOptions::cbSoundsClick() {
    flSounds = cbSounds.checked();
    if (!flSounds) fmMain.services().stopSound();
    fmMain.ApplyOptionChange(ocSounds);
}

void TfmOptions::cbWaitStartClick() {
    flWaitStart = cbWaitStart.checked();
    fmMain.ApplyOptionChange(ocWaitStart);
}
void TfmOptions::udWaitStartChanging() { show(edWaitStart, udWaitStart); }
void TfmOptions::udWaitStartMouseUp() {
    show(edWaitStart, udWaitStart);
    waitStartSec = udWaitStart.position();
    flWaitStart = cbWaitStart.checked();
    fmMain.ApplyOptionChange(ocWaitStartSec);
}

void TfmOptions::cbStepsTrainingClick() {
    flStepsTraining = cbStepsTraining.checked();
    fmMain.RefreshCyclogram();
    fmMain.ApplyOptionChange(ocStepsTraining);
    fmMain.SetStepsTraining(!cbStepsTraining.checked());
}
void TfmOptions::udStepTimeChanging() { show(edStepTime, udStepTime); }
void TfmOptions::udStepTimeMouseUp() {
    show(edStepTime, udStepTime);
    stepTimeMin = udStepTime.position();
    fmMain.ApplyOptionChange(ocStepTime);
}
void TfmOptions::udStepPauseChanging() { show(edStepPause, udStepPause); }
void TfmOptions::udStepPauseMouseUp() {
    show(edStepPause, udStepPause);
    stepPauseMin = udStepPause.position();
    fmMain.ApplyOptionChange(ocStepPause);
}
void TfmOptions::udStepNumChanging() { show(edStepNum, udStepNum); }
void TfmOptions::udStepNumMouseUp() {
    show(edStepNum, udStepNum);
    stepNum = udStepNum.position();
    fmMain.ApplyOptionChange(ocStepNum);
}

}  // namespace vendaro
