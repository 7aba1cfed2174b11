// How a committed option change reaches the training, and the interval-training
// length computed from its stages.

#include <cmath>
#include <string>

#include "app/main_form.h"
#include "params/options.h"
#include "store/journal.h"

namespace vendaro {

void TfmMain::miOptionsClick() {
    TfmOptions& o = *fmOptions;
    // Centred on the main window anew at every opening, so it follows the window.
    o.left = static_cast<int>((width - o.width) * 0.5 + left);
    o.top = static_cast<int>((height - o.height) * 0.5 + top);
    o.visible = true;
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

    const std::string head = format("%s Корректировка настроек", TimeStr().c_str());
    const auto autoIncLine = [&] {
        return o.flAutoInc
                   ? format("         Авто увеличение ПДА вкл., через каждые %u мин", static_cast<unsigned>(o.autoIncMin))
                   : std::string("         Авто увеличение ПДА выкл.");
    };
    const auto autoPauseLine = [&] {
        return o.flAutoPause
                   ? format("         Авто пауза вкл., через каждые %u мин", static_cast<unsigned>(o.autoPauseMin))
                   : std::string("         Авто пауза выкл.");
    };
    const auto intervalBlock = [&] {
        WriteDiary("         Интервальная тренировка вкл.");
        WriteDiary(format("         Дыхание с тренажером  %u м", static_cast<unsigned>(o.stepTimeMin)));
        WriteDiary(format("         Дыхание без тренажера %u м", static_cast<unsigned>(o.stepPauseMin)));
        WriteDiary(format("         Количество циклов     %u", static_cast<unsigned>(o.stepNum)));
        WriteDiary(format("         Время тренировки = %u мин", static_cast<unsigned>(timeTraining / 60000)));
    };

    switch (code) {
        case ocAutoInc:
            WriteDiary(head);
            WriteDiary(autoIncLine());
            break;
        case ocAutoIncPeriod:
            if (o.flAutoInc) {
                WriteDiary(head);
                WriteDiary(autoIncLine());
            }
            break;
        case ocAutoPause:
            WriteDiary(head);
            WriteDiary(autoPauseLine());
            break;
        case ocAutoPausePeriod:
            if (o.flAutoPause) {
                WriteDiary(head);
                WriteDiary(autoPauseLine());
            }
            break;
        case ocStepsTraining:
            WriteDiary(head);
            if (o.flStepsTraining) intervalBlock();
            else WriteDiary("         Интервальная тренировка выкл.");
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
