// How a committed option change reaches the training and the diary, and the
// training length an interval plan sets.

#include <string>

#include "app/main_window.h"
#include "app/options_dialog.h"

namespace vendaro {

void MainWindow::showOptions() {
    OptionsDialog& o = *optionsDialog_;
    // Centred on the main window anew at every opening, so it follows the window.
    CentreOver(o, *this);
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
    training_.setTrainingLength(IntervalTrainingLength(options_, training_.parameters().pdaMs));
    trainingLengthSpinner.setPosition(kLengthUnit.toPosition(training_.parameters().trainingLengthMs));
    trainingLengthEdit.setText(std::to_string(trainingLengthSpinner.position()));
}

// The training re-plans its stage for the change with a step of the clock,
// and records it while started.
void MainWindow::silenceCues() { svc.stopSound(); }

void MainWindow::applyOptionChange(OptionChange change) {
    markModified();
    if (options_.intervalTraining) followIntervalPlan(true);
    const bool steps = training_.started() && !training_.withoutTrainer();
    applyEvents(training_.changeOption(clockReading(), change, options_));
    if (steps) showPauseAvailability();
}

}  // namespace vendaro
