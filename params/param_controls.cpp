// The five training parameters of the main window and its keyboard shortcuts.
// A spinner step is live (field, segments, redraw); its release commits: a
// diary block while a training is started, and a clock step to re-plan.

#include <cstdlib>
#include <string>

#include "app/main_form.h"
#include "app/texts.h"
#include "params/texts.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

void TfmMain::udTimePDAClick(UDBtnType) {
    MarkModified();
    edTimePDA.setText(std::to_string(udTimePDA.position()));
    timePDA = udTimePDA.position() * 1000;
    if (flSteps && timePDA < timePDAMin) {
        cbBrSteps.setChecked(false);
        flSteps = false;
    }
    CalcSegments();
    DrawAll();
}

void TfmMain::edTimePDAChange() {
    long v = std::strtol(edTimePDA.text().c_str(), nullptr, 10);
    if (v < 7) {
        v = 7;
        edTimePDA.setText("7");
    }
    udTimePDA.setPosition(static_cast<int>(std::min<long>(v, udTimePDA.max())));
    timePDA = static_cast<std::int32_t>(udTimePDA.position()) * 1000;
    if (flSteps && timePDA < timePDAMin) {
        cbBrSteps.setChecked(false);
        flSteps = false;
    }
    CalcSegments();
    DrawAll();
}

void TfmMain::udTimePDAMouseUp() {
    MarkModified();
    edTimePDA.setText(std::to_string(udTimePDA.position()));
    timePDA = udTimePDA.position() * 1000;
    if (flStarted) {
        WriteDiary(format(lines::kCorrectPDA, TimeStr().c_str()));
        WriteDiary(format(lines::kPDA, timePDA / 1000));
        if (!flWithoutTrainer) {
            flRealignSwitch = true;
            DoTick();
        }
    }
}

void TfmMain::udTimeTrainingClick(UDBtnType) {
    MarkModified();
    edTimeTraining.setText(std::to_string(udTimeTraining.position()));
    timeTraining = udTimeTraining.position() * 60000;
    CalcSegments();
    DrawAll();
}

void TfmMain::udTimeTrainingMouseUp() {
    MarkModified();
    edTimeTraining.setText(std::to_string(udTimeTraining.position()));
    timeTraining = udTimeTraining.position() * 60000;
    if (flStarted) {
        WriteDiary(format(lines::kCorrectLength, TimeStr().c_str()));
        WriteDiary(format(lines::kLength, static_cast<unsigned>(timeTraining / 60000)));
        if (!flWithoutTrainer) {
            flRealignSwitch = true;
            DoTick();
        }
    }
}

void TfmMain::tbBreathChange() {
    MarkModified();
    timeInhalation = tbBreath.position() * 100;
    CalcSegments();
    DrawAll();
    if (flStarted) {
        WriteDiary(format(lines::kCorrectInhale, TimeStr().c_str()));
        WriteDiary(lines::Inhale(timeInhalation));
    }
}

void TfmMain::tbPrepressureChange() {
    // Positions below 1.0 s are not kept: the bar snaps to "Выкл". Setting it
    // runs this handler again for position 0, which does the rest, so the
    // diary gets one block.
    if (tbPrepressure.position() > 0 && tbPrepressure.position() < 10) {
        tbPrepressure.setPosition(0);
        return;
    }
    MarkModified();
    timePrepressure = tbPrepressure.position() * 100;
    CalcSegments();
    DrawAll();
    if (flStarted) {
        WriteDiary(format(lines::kCorrectPrepressure, TimeStr().c_str()));
        WriteDiary(lines::Prepressure(timePrepressure));
    }
}

void TfmMain::cbBrStepsClick() {
    MarkModified();
    if (!cbBrSteps.checked()) {
        flSteps = false;
    } else if (timePDA < timePDAMin) {
        svc.messageBox(texts::kPDATooShort, texts::kMessageCaption);
        cbBrSteps.setChecked(false);
        flSteps = false;
    } else {
        flSteps = true;
    }
    CalcSegments();
    DrawAll();
}

// Neither read-only edit keeps the focus. While a training runs Start is
// disabled, and the focus stays where it is.
void TfmMain::edTimePDAClick() { setActiveControl(&bbStart); }
void TfmMain::edTimeTrainingClick() { setActiveControl(&bbStart); }

void TfmMain::FormKeyDown(int key) {
    switch (key) {
        case vk::kReturn:
        case vk::kSpace:
            // On Start or Pause the button answers the key itself.
            if (activeControl() == &bbStart || activeControl() == &bbPause) return;
            if (!flStarted || flPaused)
                bbStartClick();
            else
                bbPauseClick();
            return;
        case vk::kPrior:
        case vk::kNumpad9:
            udTimeTraining.setPosition(udTimeTraining.position() + 1);
            udTimeTrainingMouseUp();
            return;
        case vk::kNext:
        case vk::kNumpad3:
            udTimeTraining.setPosition(udTimeTraining.position() - 1);
            udTimeTrainingMouseUp();
            return;
        case vk::kMultiply:
            // Setting the box raises its click, which runs cbBrStepsClick.
            cbBrSteps.setChecked(!cbBrSteps.checked());
            return;
        case vk::kAdd:
        case vk::kOemPlus:
            udTimePDA.setPosition(udTimePDA.position() + 1);
            udTimePDAMouseUp();
            return;
        case vk::kSubtract:
        case vk::kOemMinus:
            udTimePDA.setPosition(udTimePDA.position() - 1);
            udTimePDAMouseUp();
            return;
        default: return;
    }
}

}  // namespace vendaro
