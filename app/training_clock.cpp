// The training clock: every tick measures the real time since the previous one
// and turns it into training time and a position inside the breath act.

#include <cmath>

#include "app/main_form.h"
#include "app/system_clock.h"
#include "app/texts.h"
#include "engine/texts.h"
#include "params/options.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

std::int32_t TfmMain::ReadClock() { return svc.ReadClock(); }

void TfmMain::VendaroTimer() {
    DoTick();
    CalcSegments();
    DrawAll();
}

// The first end of a breath act at or after `base`, `span` being the time from
// the start of a breath act to `base`.
std::int32_t TfmMain::roundUpToBreathAct(std::int32_t base, std::int32_t span) const {
    const double r = static_cast<double>(span) / timePDA;
    const auto n = static_cast<std::int64_t>(r);
    const auto t = static_cast<std::int32_t>((1.0 - (r - static_cast<double>(n))) * timePDA);
    return t == timePDA ? base : base + t;
}

void TfmMain::DoTick() {
    const std::int32_t now = ReadClock();
    const bool stepsTraining = fmOptions && fmOptions->flStepsTraining;

    std::int32_t elapsed = 0;
    if (!flStarted || flPaused) {
        elapsed = 0;
    } else if (flFirstTick) {
        // The first tick after a start or resume counts one interval, whatever
        // really passed. A countdown set just before the wrap may end after it:
        // the reading went back, so the start time goes back a day with it.
        elapsed = kTimerIntervalMs;
        if (timeStartAt > 0 && now < clockPrev) {
            timeStartAt -= kMsPerDay;
            if (timeStartAt < 0) timeStartAt = 0;
        }
    } else {
        elapsed = now - clockPrev;
        if (elapsed < 0) {
            elapsed += kMsPerDay;
            timeStartAt = 0;
        }
    }
    clockPrev = now;

    // Counting down: the training stands still.
    if (now < timeStartAt) {
        bbPause.enabled = false;
        return;
    }

    // A paused training keeps its idle buttons even when a handler runs a step.
    if (!flPaused && !bbPause.enabled) {
        bbPause.enabled = true;
        setActiveControl(&bbPause);
    }

    if (stepsTraining &&
        ((!flPaused && !flWithoutTrainer && flFirstTick && prevStepsTraining == 1) || flRealignSwitch)) {
        flRealignSwitch = false;
        timeStageEnd = std::min(timeStageEnd, timeTraining);
        timeNextSwitch = roundUpToBreathAct(timeStageEnd, timeStageEnd - timeCurrent + timeInPDA);
    }

    if (flFirstTick && !flPaused) flFirstTick = false;

    timeCurrent += elapsed;
    if (flWithoutTrainer)
        timeInPDA = 0;
    else
        timeInPDA += elapsed;
    bool actDone = false;
    if (timeInPDA >= timePDA) {
        timeInPDA -= timePDA;
        actDone = true;
    }

    // The training ends at the first end of a breath act at or after its length.
    if (timeCurrent >= timeTraining && (actDone || flWithoutTrainer)) {
        bbStopClick();
        DrawAll();
        svc.messageBox(texts::kTrainingOver, texts::kMessageCaption);
        CalcSegments();
        return;
    }

    if (stepsTraining) {
        const std::int32_t stepTime = fmOptions->stepTimeMin * 60000;
        const std::int32_t stepPause = fmOptions->stepPauseMin * 60000;
        // A stage planned while a breath act is under way must end with one of
        // its acts, or the switch (which waits for the end of an act) never
        // comes: the span is counted from where the act stood at the previous
        // tick. At a training's first tick and after a pause that is 0.
        const std::int32_t intoAct = timeInPDA - elapsed;
        if (prevStepsTraining == 0) {
            timeStageEnd = std::min(timeCurrent + stepTime, timeTraining);
            timeNextSwitch = roundUpToBreathAct(timeStageEnd, timeStageEnd - timeCurrent + intoAct);
            while (timeNextSwitch - timeTraining >= timePDA) timeNextSwitch -= timePDA;
            flWithoutTrainer = false;
        }
        if (flStepsChanged) {
            flStepsChanged = false;
            // A shorter stage applies now; a longer one from the next stage.
            if (flWithoutTrainer) {
                if (stepPause < timeNextSwitch - timeCurrent) {
                    timeStageEnd = std::min(timeCurrent + stepPause, timeTraining);
                    timeNextSwitch = timeStageEnd;
                }
            } else if (stepTime < timeNextSwitch - timeCurrent) {
                timeStageEnd = std::min(timeCurrent + stepTime, timeTraining);
                timeNextSwitch = roundUpToBreathAct(timeStageEnd, timeStageEnd - timeCurrent + intoAct);
                while (timeNextSwitch - timeTraining >= timePDA) timeNextSwitch -= timePDA;
            }
        }
        if (std::abs(timeCurrent - timeNextSwitch) <= 2 * kTimerIntervalMs && actDone && !flWithoutTrainer) {
            flWithoutTrainer = true;
            timeStageEnd = std::min(timeCurrent + stepPause, timeTraining);
            timeNextSwitch = timeStageEnd;  // no breath acts without the trainer
            svc.stopSound();
            WriteDiary(format(lines::kPause, TimeStr().c_str()));
        }
        if (timeCurrent >= timeNextSwitch && flWithoutTrainer) {
            flWithoutTrainer = false;
            timeStageEnd = std::min(timeCurrent + stepTime, timeTraining);
            timeNextSwitch = roundUpToBreathAct(timeStageEnd, timeStageEnd - timeCurrent);
            while (timeNextSwitch - timeTraining > timePDA) timeNextSwitch -= timePDA;
            svc.stopSound();
            WriteDiary(format(lines::kResume, TimeStr().c_str()));
        }
    } else {
        flWithoutTrainer = false;
    }
    prevStepsTraining = stepsTraining ? 1 : 0;

    if (fmOptions && fmOptions->cbAutoPause.checked()) {
        const std::int32_t period = fmOptions->autoPauseMin * 60000;
        if (!prevAutoPauseOn) timeNextAutoPause = timeCurrent + period;
        if (timeCurrent >= timeNextAutoPause && actDone) {
            timeNextAutoPause = timeCurrent + period;
            DrawAll();
            bbPauseClick();
            svc.messageBox(texts::kAutoPause, texts::kMessageCaption);
        }
    }
    prevAutoPauseOn = fmOptions && fmOptions->cbAutoPause.checked();

    if (fmOptions && fmOptions->cbAutoIncPDA.checked()) {
        const std::int32_t period = fmOptions->autoIncMin * 60000;
        if (!prevAutoIncOn) timeNextAutoInc = timeCurrent + period;
        // The increase does not wait for the end of the breath act.
        if (timeCurrent >= timeNextAutoInc) {
            timeNextAutoInc = timeCurrent + period;
            udTimePDA.setPosition(udTimePDA.position() + 1);
            udTimePDAClick(UDBtnType::btNext);
            udTimePDAMouseUp();
        }
    }
    prevAutoIncOn = fmOptions && fmOptions->cbAutoIncPDA.checked();
}

// The breath act's segments for the parameters in force, and the display
// that follows them.
void TfmMain::CalcSegments() {
    segments = BuildSegments(timePDA, timeInhalation, timePrepressure, flSteps, timeExhStep, timeExhPause);
    segCount = static_cast<std::uint32_t>(segments.size());
    segAlloc = segCount;
}

void TfmMain::RefreshCyclogram() {
    CalcSegments();
    DrawAll();
}

}  // namespace vendaro
