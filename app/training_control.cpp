// Start, Pause and Stop, and the reset that returns the training to idle.

#include "app/main_window.h"

namespace vendaro {

void MainWindow::startOrResume() {
    trainingTimer.enabled = true;
    if (!training_.started()) resetTraining();
    applyEvents(training_.startOrResume(clockReading(), options_));
    startButton.enabled = false;
    pauseButton.enabled = true;
    setActiveControl(&pauseButton);
    // With a countdown the clock enables Pause at its first tick past it.
    if (options_.delayedStart) pauseButton.enabled = false;
    stopButton.enabled = true;
    // The first cue is due at the press itself, not at the first tick; the
    // timer starts as the press is done, and its first tick counts one
    // interval from then.
    applyEvents(training_.planCues(svc.readClock(), options_));
}

void MainWindow::pause() {
    applyEvents(training_.pause(clockReading(), options_));
    showPaused();
    redraw();
}

void MainWindow::showPaused() {
    trainingTimer.enabled = false;
    startButton.enabled = true;
    pauseButton.enabled = false;
    stopButton.enabled = true;
    setActiveControl(&startButton);
}

void MainWindow::endTraining() {
    applyEvents(training_.stop(clockReading(), options_));
    showFinished();
}

// The training is idle again: the window shows zero and empty panels.
void MainWindow::showFinished() {
    trainingTimer.enabled = false;
    resetTraining();
    present();
}

BreathActParameters MainWindow::parametersFromControls() const {
    BreathActParameters p = training_.parameters();
    p.inhaleMs = kInhaleUnit.toMs(inhaleBar.position());
    p.prepressureMs = kPrepressureUnit.toMs(prepressureBar.position());
    p.trainingLengthMs = kLengthUnit.toMs(trainingLengthSpinner.position());
    p.pdaMs = kPdaUnit.toMs(pdaSpinner.position());
    return p;
}

void MainWindow::resetTraining() {
    startButton.enabled = true;
    pauseButton.enabled = false;
    stopButton.enabled = false;
    setActiveControl(&startButton);
    BreathActParameters p = parametersFromControls();
    // An interval plan sets the length, from the ПДА in force before the reset.
    if (options_.intervalTraining) {
        followIntervalPlan(true);
        p.trainingLengthMs = training_.parameters().trainingLengthMs;
    }
    training_.reset(p);
}

void MainWindow::resumeIfPaused() {
    if (training_.started() && training_.paused()) startOrResume();
}

}  // namespace vendaro
