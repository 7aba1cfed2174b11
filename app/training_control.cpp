// Start, Pause and Stop, and the reset that returns the training to idle.

#include "app/main_form.h"
#include "params/options.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

void TfmMain::bbStartClick() {
    Vendaro.enabled = true;
    const bool waitStart = fmOptions && fmOptions->flWaitStart;
    const int waitSec = fmOptions ? fmOptions->waitStartSec : 0;
    if (!flStarted) {
        flStarted = true;
        flFirstTick = true;
        ResetTraining();
        if (waitStart) {
            // The clock compares its readings with this one to notice the wrap.
            clockPrev = ReadClock();
            timeStartAt = clockPrev + waitSec * 1000;
        } else {
            timeStartAt = 0;
        }
        WriteDiary(DateBanner(DateStr()));
        WriteDiary(format(lines::kTrainingStart, TimeStr().c_str()));
        WriteDiary(lines::kParametersSet);
        WriteDiary(format(lines::kStartPDA, static_cast<unsigned>(timePDA / 1000)));
        WriteDiary(lines::StartInhale(timeInhalation));
        WriteDiary(lines::StartPrepressure(timePrepressure));
        const TfmOptions* o = fmOptions;
        WriteDiary(lines::AutoInc(o && o->flAutoInc, o ? o->autoIncMin : 0));
        WriteDiary(lines::AutoPause(o && o->flAutoPause, o ? o->autoPauseMin : 0));
        if (o && o->flStepsTraining) {
            WriteDiary(lines::kIntervalOn);
            WriteDiary(format(lines::kStepTime, static_cast<unsigned>(o->stepTimeMin)));
            WriteDiary(format(lines::kStepPause, static_cast<unsigned>(o->stepPauseMin)));
            WriteDiary(format(lines::kStepNum, static_cast<unsigned>(o->stepNum)));
        } else {
            WriteDiary(lines::kStartIntervalOff);
        }
        WriteDiary(format(lines::kLength, static_cast<unsigned>(timeTraining / 60000)));
    } else if (flPaused) {
        WriteDiary(format(lines::kResume, TimeStr().c_str()));
        // A resume without the trainer has no countdown.
        if (waitStart && !flWithoutTrainer) {
            clockPrev = ReadClock();
            timeStartAt = clockPrev + waitSec * 1000;
        }
    }
    flPaused = false;
    bbStart.enabled = false;
    bbPause.enabled = true;
    setActiveControl(&bbPause);
    // With a countdown the clock enables Pause at its first tick past it.
    if (waitStart) bbPause.enabled = false;
    bbStop.enabled = true;
}

void TfmMain::bbPauseClick() {
    if (flStarted && !flPaused) {
        svc.stopSound();
        WriteDiary(format(lines::kPause, TimeStr().c_str()));
    }
    Vendaro.enabled = false;
    flPaused = true;
    bbStart.enabled = true;
    bbPause.enabled = false;
    bbStop.enabled = true;
    setActiveControl(&bbStart);
    // The breath act starts again with the inhale after the resume.
    timeInPDA = 0;
    CalcSegments();
    DrawAll();
    flFirstTick = true;
    flRestartCue = true;
}

void TfmMain::bbStopClick() {
    if (flStarted) {
        flWithoutTrainer = false;
        flFirstTick = true;
        flRestartCue = true;
        svc.stopSound();
        WriteDiary(format(lines::kTrainingEnd, TimeStr().c_str()));
        WriteDiary(lines::ActualTime(timeCurrent));
        WriteDiary(kClosingRule);
    }
    flPaused = false;
    Vendaro.enabled = false;
    flStarted = false;
    // A stopped training has no countdown: left set, the time label would keep
    // showing the countdown in red while idle.
    timeStartAt = 0;
    DrawAll();
    timeNextAutoPause = (fmOptions ? fmOptions->autoPauseMin : 0) * 60000;
    timeNextAutoInc = (fmOptions ? fmOptions->autoIncMin : 0) * 60000;
    ResetTraining();
    // The redraw above still saw the training's time and filling; an idle
    // window shows zero and empty panels.
    DrawAll();
}

void TfmMain::ResetTraining() {
    bbStart.enabled = true;
    bbPause.enabled = false;
    bbStop.enabled = false;
    setActiveControl(&bbStart);
    flStepsChanged = false;
    timeNextSwitch = 0;
    timeStageEnd = 0;
    prevStepsTraining = 0;
    flRealignSwitch = false;
    segCurrent = 0;
    timeCurrent = 0;
    timeInPDA = 0;
    timeInhalation = tbBreath.position() * 100;
    timePrepressure = tbPrepressure.position() * 100;
    if (fmOptions && fmOptions->flStepsTraining)
        SetStepsTraining(false);
    else
        timeTraining = udTimeTraining.position() * 60000;
    timePDA = udTimePDA.position() * 1000;
    timePDAMin = 2 * timeExhStep + timeInhalation + timeExhPause;
    CalcSegments();
}

void TfmMain::ResumeIfPaused() {
    if (flStarted && flPaused) bbStartClick();
}

}  // namespace vendaro
