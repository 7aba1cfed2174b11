// The training clock: every tick measures the real time since the previous one
// and turns it into training time and a position inside the breath act.

#include <cmath>

#include "app/main_window.h"
#include "app/system_clock.h"
#include "app/texts.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

std::int32_t MainWindow::readClock() { return svc.readClock(); }

void MainWindow::tickAndRedraw() {
    tick();
    buildSegments();
    redraw();
}

// The first end of a breath act at or after `base`, `span` being the time from
// the start of a breath act to `base`.
std::int32_t MainWindow::roundUpToBreathAct(std::int32_t base, std::int32_t span) const {
    const double r = static_cast<double>(span) / training.pdaMs;
    const auto n = static_cast<std::int64_t>(r);
    const auto t = static_cast<std::int32_t>((1.0 - (r - static_cast<double>(n))) * training.pdaMs);
    return t == training.pdaMs ? base : base + t;
}

void MainWindow::tick() {
    const std::int32_t now = readClock();
    const bool stepsTraining = options.intervalTraining;

    std::int32_t elapsed = 0;
    if (!training.started || training.paused) {
        elapsed = 0;
    } else if (training.firstTick) {
        // The first tick after a start or resume counts one interval, whatever
        // really passed. A countdown set just before the wrap may end after it:
        // the reading went back, so the start time goes back a day with it.
        elapsed = kTimerIntervalMs;
        if (training.startAtMs > 0 && now < previousClock) {
            training.startAtMs -= kMsPerDay;
            if (training.startAtMs < 0) training.startAtMs = 0;
        }
    } else {
        elapsed = now - previousClock;
        if (elapsed < 0) {
            elapsed += kMsPerDay;
            training.startAtMs = 0;
        }
    }
    previousClock = now;

    // Counting down: the training stands still.
    if (now < training.startAtMs) {
        pauseButton.enabled = false;
        return;
    }

    // A paused training keeps its idle buttons even when a handler runs a step.
    if (!training.paused && !pauseButton.enabled) {
        pauseButton.enabled = true;
        setActiveControl(&pauseButton);
    }

    if (stepsTraining && ((!training.paused && !training.withoutTrainer && training.firstTick &&
                           training.previousIntervalStage == 1) ||
                          training.realignSwitch)) {
        training.realignSwitch = false;
        training.stageEndMs = std::min(training.stageEndMs, training.trainingLengthMs);
        training.nextStageSwitchMs = roundUpToBreathAct(
            training.stageEndMs, training.stageEndMs - training.elapsedMs + training.breathActElapsedMs);
    }

    if (training.firstTick && !training.paused) training.firstTick = false;

    training.elapsedMs += elapsed;
    if (training.withoutTrainer)
        training.breathActElapsedMs = 0;
    else
        training.breathActElapsedMs += elapsed;
    bool actDone = false;
    if (training.breathActElapsedMs >= training.pdaMs) {
        training.breathActElapsedMs -= training.pdaMs;
        actDone = true;
    }

    // The training ends at the first end of a breath act at or after its length.
    if (training.elapsedMs >= training.trainingLengthMs && (actDone || training.withoutTrainer)) {
        endTraining();
        redraw();
        svc.messageBox(texts::kTrainingOver, texts::kMessageCaption);
        buildSegments();
        return;
    }

    if (stepsTraining) {
        const std::int32_t stepTime = options.withTrainerMinutes * 60000;
        const std::int32_t stepPause = options.withoutTrainerMinutes * 60000;
        // A stage planned while a breath act is under way must end with one of
        // its acts, or the switch (which waits for the end of an act) never
        // comes: the span is counted from where the act stood at the previous
        // tick. At a training's first tick and after a pause that is 0.
        const std::int32_t intoAct = training.breathActElapsedMs - elapsed;
        if (training.previousIntervalStage == 0) {
            training.stageEndMs = std::min(training.elapsedMs + stepTime, training.trainingLengthMs);
            training.nextStageSwitchMs =
                roundUpToBreathAct(training.stageEndMs, training.stageEndMs - training.elapsedMs + intoAct);
            while (training.nextStageSwitchMs - training.trainingLengthMs >= training.pdaMs)
                training.nextStageSwitchMs -= training.pdaMs;
            training.withoutTrainer = false;
        }
        if (training.intervalChanged) {
            training.intervalChanged = false;
            // A shorter stage applies now; a longer one from the next stage.
            if (training.withoutTrainer) {
                if (stepPause < training.nextStageSwitchMs - training.elapsedMs) {
                    training.stageEndMs = std::min(training.elapsedMs + stepPause, training.trainingLengthMs);
                    training.nextStageSwitchMs = training.stageEndMs;
                }
            } else if (stepTime < training.nextStageSwitchMs - training.elapsedMs) {
                training.stageEndMs = std::min(training.elapsedMs + stepTime, training.trainingLengthMs);
                training.nextStageSwitchMs = roundUpToBreathAct(
                    training.stageEndMs, training.stageEndMs - training.elapsedMs + intoAct);
                while (training.nextStageSwitchMs - training.trainingLengthMs >= training.pdaMs)
                    training.nextStageSwitchMs -= training.pdaMs;
            }
        }
        if (std::abs(training.elapsedMs - training.nextStageSwitchMs) <= 2 * kTimerIntervalMs && actDone &&
            !training.withoutTrainer) {
            training.withoutTrainer = true;
            training.stageEndMs = std::min(training.elapsedMs + stepPause, training.trainingLengthMs);
            training.nextStageSwitchMs = training.stageEndMs;  // no breath acts without the trainer
            svc.stopSound();
            writeDiary(format(lines::kPause, clockTimeText().c_str()));
            putDiaryOnDisk();
        }
        if (training.elapsedMs >= training.nextStageSwitchMs && training.withoutTrainer) {
            training.withoutTrainer = false;
            training.stageEndMs = std::min(training.elapsedMs + stepTime, training.trainingLengthMs);
            training.nextStageSwitchMs =
                roundUpToBreathAct(training.stageEndMs, training.stageEndMs - training.elapsedMs);
            while (training.nextStageSwitchMs - training.trainingLengthMs > training.pdaMs)
                training.nextStageSwitchMs -= training.pdaMs;
            svc.stopSound();
            writeDiary(format(lines::kResume, clockTimeText().c_str()));
        }
    } else {
        training.withoutTrainer = false;
    }
    training.previousIntervalStage = stepsTraining ? 1 : 0;

    if (options.autoPause) {
        const std::int32_t period = options.autoPauseMinutes * 60000;
        if (!autoPauseWasOn) training.nextAutoPauseMs = training.elapsedMs + period;
        if (training.elapsedMs >= training.nextAutoPauseMs && actDone) {
            training.nextAutoPauseMs = training.elapsedMs + period;
            redraw();
            pause();
            svc.messageBox(texts::kAutoPause, texts::kMessageCaption);
        }
    }
    autoPauseWasOn = options.autoPause;

    if (options.autoIncrease) {
        const std::int32_t period = options.autoIncreaseMinutes * 60000;
        if (!autoIncreaseWasOn) training.nextAutoIncreaseMs = training.elapsedMs + period;
        // The increase does not wait for the end of the breath act.
        if (training.elapsedMs >= training.nextAutoIncreaseMs) {
            training.nextAutoIncreaseMs = training.elapsedMs + period;
            pdaSpinner.setPosition(pdaSpinner.position() + 1);
            stepPda(SpinArrow::up);
            commitPda();
        }
    }
    autoIncreaseWasOn = options.autoIncrease;
}

// The breath act's segments for the parameters in force, and the display
// that follows them.
void MainWindow::buildSegments() {
    training.segments = BuildSegments(training.pdaMs, training.inhaleMs, training.prepressureMs,
                                      training.portionedExhale, training.exhalePortionMs, training.relaxMs);
    training.segmentCount = static_cast<std::uint32_t>(training.segments.size());
}

void MainWindow::refreshCyclogram() {
    buildSegments();
    redraw();
}

}  // namespace vendaro
