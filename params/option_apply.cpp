// How a committed option change reaches the training, and the interval-training
// length computed from its stages.

#include <cmath>
#include <string>

#include "app/main_form.h"
#include "params/options.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

void TfmMain::miOptionsClick() {
    TfmOptions& o = *fmOptions;
    // Centred on the main window anew at every opening, so it follows the window.
    o.left = static_cast<int>((width - o.width) * 0.5 + left);
    o.top = static_cast<int>((height - o.height) * 0.5 + top);
    o.visible = true;
    o.bringToFront();
    o.FormShow();
}

void TfmMain::SetStepsTraining(bool off) {
    if (off) {
        udTimeTraining.enabled = true;
        return;
    }
    udTimeTraining.enabled = false;
    const TfmOptions& o = *fmOptions;
    // pad: from the end of a with-trainer stage that began with a breath act to
    // the end of the breath act in progress then.
    const double q = static_cast<double>(o.stepTimeMin) * 60000.0 / timePDA;
    double pad = (1.0 - (q - std::trunc(q))) * timePDA;
    if (pad == timePDA) pad = 0;
    timeTraining = static_cast<std::int32_t>(
        static_cast<double>((o.stepTimeMin * o.stepNum + o.stepPauseMin * (o.stepNum - 1)) * 60000) + pad);
    udTimeTraining.setPosition(timeTraining / 60000);
    edTimeTraining.setText(std::to_string(udTimeTraining.position()));
}

void TfmMain::ApplyOptionChange(unsigned code) {
    MarkModified();
    const TfmOptions& o = *fmOptions;
    if (o.flStepsTraining) SetStepsTraining(false);
    if (flStarted && !flWithoutTrainer) {
        flRealignSwitch = true;
        flStepsChanged = true;
        DoTick();
    }
    if (!flStarted) return;

    const std::string head = format(lines::kCorrectOptions, TimeStr().c_str());
    const auto intervalBlock = [&] {
        WriteDiary(lines::kIntervalOn);
        WriteDiary(format(lines::kStepTime, static_cast<unsigned>(o.stepTimeMin)));
        WriteDiary(format(lines::kStepPause, static_cast<unsigned>(o.stepPauseMin)));
        WriteDiary(format(lines::kStepNum, static_cast<unsigned>(o.stepNum)));
        WriteDiary(format(lines::kLength, static_cast<unsigned>(timeTraining / 60000)));
    };

    switch (code) {
        case ocAutoInc:
            WriteDiary(head);
            WriteDiary(lines::AutoInc(o.flAutoInc, o.autoIncMin));
            break;
        case ocAutoIncPeriod:
            if (o.flAutoInc) {
                WriteDiary(head);
                WriteDiary(lines::AutoInc(o.flAutoInc, o.autoIncMin));
            }
            break;
        case ocAutoPause:
            WriteDiary(head);
            WriteDiary(lines::AutoPause(o.flAutoPause, o.autoPauseMin));
            break;
        case ocAutoPausePeriod:
            if (o.flAutoPause) {
                WriteDiary(head);
                WriteDiary(lines::AutoPause(o.flAutoPause, o.autoPauseMin));
            }
            break;
        case ocStepsTraining:
            WriteDiary(head);
            if (o.flStepsTraining)
                intervalBlock();
            else
                WriteDiary(lines::kIntervalOff);
            break;
        case ocStepTime:
        case ocStepPause:
        case ocStepNum:
            if (o.flStepsTraining) {
                WriteDiary(head);
                intervalBlock();
            }
            break;
        default:  // sounds and delayed start are not recorded
            break;
    }
}

}  // namespace vendaro
