// Start, Pause and Stop, and the reset that returns the training to idle.

#include "app/main_window.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

void MainWindow::startOrResume() {
    trainingTimer.enabled = true;
    const bool waitStart = options.delayedStart;
    const int waitSec = options.delayedStartSeconds;
    if (!training.started) {
        training.started = true;
        training.firstTick = true;
        resetTraining();
        if (waitStart) {
            // The clock compares its readings with this one to notice the wrap.
            previousClock = readClock();
            training.startAtMs = previousClock + waitSec * 1000;
        } else {
            training.startAtMs = 0;
        }
        writeDiary(DateBanner(clockDateText()));
        writeDiary(format(lines::kTrainingStart, clockTimeText().c_str()));
        writeDiary(lines::kParametersSet);
        writeDiary(format(lines::kStartPDA, static_cast<unsigned>(training.pdaMs / 1000)));
        writeDiary(lines::StartInhale(training.inhaleMs));
        writeDiary(lines::StartPrepressure(training.prepressureMs));
        const Options& o = options;
        writeDiary(lines::AutoInc(o.autoIncrease, o.autoIncreaseMinutes));
        writeDiary(lines::AutoPause(o.autoPause, o.autoPauseMinutes));
        if (o.intervalTraining) {
            writeDiary(lines::kIntervalOn);
            writeDiary(format(lines::kStepTime, static_cast<unsigned>(o.withTrainerMinutes)));
            writeDiary(format(lines::kStepPause, static_cast<unsigned>(o.withoutTrainerMinutes)));
            writeDiary(format(lines::kStepNum, static_cast<unsigned>(o.cycles)));
        } else {
            writeDiary(lines::kStartIntervalOff);
        }
        writeDiary(format(lines::kLength, static_cast<unsigned>(training.trainingLengthMs / 60000)));
    } else if (training.paused) {
        writeDiary(format(lines::kResume, clockTimeText().c_str()));
        // A resume without the trainer has no countdown.
        if (waitStart && !training.withoutTrainer) {
            previousClock = readClock();
            training.startAtMs = previousClock + waitSec * 1000;
        }
    }
    training.paused = false;
    startButton.enabled = false;
    pauseButton.enabled = true;
    setActiveControl(&pauseButton);
    // With a countdown the clock enables Pause at its first tick past it.
    if (waitStart) pauseButton.enabled = false;
    stopButton.enabled = true;
}

void MainWindow::pause() {
    if (training.started && !training.paused) {
        svc.stopSound();
        writeDiary(format(lines::kPause, clockTimeText().c_str()));
        putDiaryOnDisk();
    }
    trainingTimer.enabled = false;
    training.paused = true;
    startButton.enabled = true;
    pauseButton.enabled = false;
    stopButton.enabled = true;
    setActiveControl(&startButton);
    // The breath act starts again with the inhale after the resume.
    training.breathActElapsedMs = 0;
    buildSegments();
    redraw();
    training.firstTick = true;
    training.restartCue = true;
}

void MainWindow::endTraining() {
    if (training.started) {
        training.withoutTrainer = false;
        training.firstTick = true;
        training.restartCue = true;
        svc.stopSound();
        writeDiary(format(lines::kTrainingEnd, clockTimeText().c_str()));
        writeDiary(lines::ActualTime(training.elapsedMs));
        writeDiary(kClosingRule);
        putDiaryOnDisk();
    }
    training.paused = false;
    trainingTimer.enabled = false;
    training.started = false;
    // A stopped training has no countdown: left set, the time label would keep
    // showing the countdown in red while idle.
    training.startAtMs = 0;
    redraw();
    training.nextAutoPauseMs = options.autoPauseMinutes * 60000;
    training.nextAutoIncreaseMs = options.autoIncreaseMinutes * 60000;
    resetTraining();
    // The redraw above still saw the training's time and filling; an idle
    // window shows zero and empty panels.
    redraw();
}

void MainWindow::resetTraining() {
    startButton.enabled = true;
    pauseButton.enabled = false;
    stopButton.enabled = false;
    setActiveControl(&startButton);
    training.intervalChanged = false;
    training.nextStageSwitchMs = 0;
    training.stageEndMs = 0;
    training.previousIntervalStage = 0;
    training.realignSwitch = false;
    training.currentSegment = 0;
    training.elapsedMs = 0;
    training.breathActElapsedMs = 0;
    training.inhaleMs = inhaleBar.position() * 100;
    training.prepressureMs = prepressureBar.position() * 100;
    if (options.intervalTraining)
        followIntervalPlan(true);
    else
        training.trainingLengthMs = trainingLengthSpinner.position() * 60000;
    training.pdaMs = pdaSpinner.position() * 1000;
    training.minPortionedPdaMs = 2 * training.exhalePortionMs + training.inhaleMs + training.relaxMs;
    buildSegments();
}

void MainWindow::resumeIfPaused() {
    if (training.started && training.paused) startOrResume();
}

}  // namespace vendaro
