// How a committed option change reaches the training and the diary, and the
// training length an interval plan sets.

#include <string>

#include "app/main_window.h"
#include "app/options_dialog.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

void MainWindow::showOptions() {
    OptionsDialog& o = *optionsDialog;
    // Centred on the main window anew at every opening, so it follows the window.
    o.left = static_cast<int>((width - o.width) * 0.5 + left);
    o.top = static_cast<int>((height - o.height) * 0.5 + top);
    o.visible = true;
    o.bringToFront();
    o.prepareToShow();
}

void MainWindow::followIntervalPlan(bool intervalTraining) {
    if (!intervalTraining) {
        trainingLengthSpinner.enabled = true;
        return;
    }
    trainingLengthSpinner.enabled = false;
    training.trainingLengthMs = IntervalTrainingLength(options, training.pdaMs);
    trainingLengthSpinner.setPosition(training.trainingLengthMs / 60000);
    trainingLengthEdit.setText(std::to_string(trainingLengthSpinner.position()));
}

void MainWindow::applyOptionChange(OptionChange change) {
    markModified();
    const Options& o = options;
    if (o.intervalTraining) followIntervalPlan(true);
    if (training.started && !training.withoutTrainer) {
        training.realignSwitch = true;
        training.intervalChanged = true;
        tick();
    }
    if (!training.started) return;

    const std::string head = format(lines::kCorrectOptions, clockTimeText().c_str());
    const auto intervalBlock = [&] {
        writeDiary(lines::kIntervalOn);
        writeDiary(format(lines::kStepTime, static_cast<unsigned>(o.withTrainerMinutes)));
        writeDiary(format(lines::kStepPause, static_cast<unsigned>(o.withoutTrainerMinutes)));
        writeDiary(format(lines::kStepNum, static_cast<unsigned>(o.cycles)));
        writeDiary(format(lines::kLength, static_cast<unsigned>(training.trainingLengthMs / 60000)));
    };

    switch (change) {
        case OptionChange::autoIncreaseOnOff:
            writeDiary(head);
            writeDiary(lines::AutoInc(o.autoIncrease, o.autoIncreaseMinutes));
            break;
        case OptionChange::autoIncreasePeriod:
            if (o.autoIncrease) {
                writeDiary(head);
                writeDiary(lines::AutoInc(o.autoIncrease, o.autoIncreaseMinutes));
            }
            break;
        case OptionChange::autoPauseOnOff:
            writeDiary(head);
            writeDiary(lines::AutoPause(o.autoPause, o.autoPauseMinutes));
            break;
        case OptionChange::autoPausePeriod:
            if (o.autoPause) {
                writeDiary(head);
                writeDiary(lines::AutoPause(o.autoPause, o.autoPauseMinutes));
            }
            break;
        case OptionChange::intervalTrainingOnOff:
            writeDiary(head);
            if (o.intervalTraining)
                intervalBlock();
            else
                writeDiary(lines::kIntervalOff);
            break;
        case OptionChange::withTrainerMinutes:
        case OptionChange::withoutTrainerMinutes:
        case OptionChange::cycles:
            if (o.intervalTraining) {
                writeDiary(head);
                intervalBlock();
            }
            break;
        default:  // sounds and delayed start are not recorded
            break;
    }
}

}  // namespace vendaro
