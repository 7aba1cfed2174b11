// The one redraw: time labels, the countdown and its cues, the current segment,
// the stage text and its cue, and the three panels.

#include <filesystem>

#include "app/main_form.h"
#include "display/canvas.h"
#include "display/panels.h"
#include "display/texts.h"
#include "params/options.h"
#include "store/journal.h"

namespace vendaro {

namespace {
const char* cueFile(std::uint8_t kind) {
    switch (kind) {
        case skInhale: return "sounds/inh.wav";
        case skExhale: return "sounds/exh.wav";
        case skRelax: return "sounds/psh.wav";
        default: return "sounds/pre.wav";
    }
}

const char* kindText(std::uint8_t kind) {
    switch (kind) {
        case skInhale: return texts::kStageInhale;
        case skExhale: return texts::kStageExhale;
        case skRelax: return texts::kStageRelax;
        default: return texts::kStagePrepressure;
    }
}

int kindSlot(std::uint8_t kind) {
    switch (kind) {
        case skInhale: return csInhale;
        case skExhale: return csExhale;
        case skRelax: return csRelax;
        default: return csPrepressure;
    }
}
}  // namespace

bool TfmMain::soundsOn() const { return fmOptions && fmOptions->cbSounds.checked(); }
bool TfmMain::stepsTrainingOn() const { return fmOptions && fmOptions->flStepsTraining; }

void TfmMain::DrawAll() {
    if (!flRedrawnOnce) {
        segLastCue = segCurrent == 0 ? 1 : 0;
        flRedrawnOnce = true;
    }
    const std::int32_t now = ReadClock();
    const bool sounds = soundsOn();

    // Time labels and the countdown.
    if (now < timeStartAt) {
        segLastCue = segCurrent;
        flRestartCue = true;
        lbTime.caption = texts::kCountdownCaption;
        lbTime.fontColor = lbTimeTrainCur.fontColor = kRed;
        lbTimeTrainCur.caption = DurationStr(timeStartAt + 1000 - now);
        if (sounds) CountdownCue(timeStartAt - now);
    } else if (flWithoutTrainer) {
        lbTime.caption = texts::kTrainingTimeCaption;
        lbTime.fontColor = lbTimeTrainCur.fontColor = Label::kWindowText;
        flRestartCue = true;
        segCurrent = 0;
        segLastCue = 0;
        lbTimeTrainCur.caption =
            DurationStr(timeCurrent) + "/" + DurationStr(timeNextSwitch + 1000 - timeCurrent);
        // The last five seconds before the return to the trainer are counted.
        if (sounds) CountdownCue(timeNextSwitch - timeCurrent);
    } else {
        lbTime.caption = texts::kTrainingTimeCaption;
        lbTime.fontColor = lbTimeTrainCur.fontColor = Label::kWindowText;
        if (flRestartCue) {
            flRestartCue = false;
            segLastCue = segCurrent == 0 ? 1 : 0;
        }
        if (stepsTrainingOn())
            lbTimeTrainCur.caption =
                DurationStr(timeCurrent) + "/" + DurationStr(timeNextSwitch + 1000 - timeCurrent);
        else
            lbTimeTrainCur.caption = DurationStr(timeCurrent);
    }

    const std::int32_t t = flWithoutTrainer ? 0 : timeInPDA;

    // Current segment: the first that ends after t.
    if (now >= timeStartAt && !flWithoutTrainer) {
        for (std::uint32_t i = 0; i < segCount; ++i) {
            if (segments[i].tEnd > t) {
                segCurrent = i;
                break;
            }
        }
    }
    // A breath act shortened below the time already spent in it leaves no
    // segment after t until the next tick wraps: keep the last one.
    if (segCount > 0 && segCurrent >= segCount) segCurrent = segCount - 1;

    // Stage cue: once per entry into a segment.
    if (!flStarted || flPaused) {
        segLastCue = segCurrent == 0 ? 1 : 0;
    } else {
        if (segCurrent != segLastCue && sounds && segCurrent < segCount) {
            const std::uint8_t kind = segments[segCurrent].kind;
            PlayCue(exeDir + cueFile(kind), kind == skExhale);
        }
        segLastCue = segCurrent;
    }

    // Stage text.
    stageColor = colors[csFont];
    if (!flStarted)
        stageText = texts::kStageStop;
    else if (now < timeStartAt)
        stageText = texts::kStageGetReady;
    else if (flPaused)
        stageText = texts::kStagePaused;
    else if (flWithoutTrainer)
        stageText = texts::kStageWithoutTrainer;
    else if (segCurrent < segCount) {
        stageText = kindText(segments[segCurrent].kind);
        stageColor = colors[kindSlot(segments[segCurrent].kind)];
    }

    if (!bmPDA || !bmStagePDA || !bmGistogram) return;
    const PanelInput in{segments, timePDA, timeInhalation, t, segCurrent, stageText, stageColor, colors};
    DrawScale(*bmPDA, in);
    DrawStagePanel(*bmStagePDA, in);
    // The histogram spaces its labels by the height the stage panel measures.
    PanelInput histogram{in};
    histogram.labelHeight = bmStagePDA->textHeight("1");
    DrawHistogram(*bmGistogram, histogram);

    // Hand-over: each image takes a copy of its bitmap.
    imPDA.assignPicture(bmPDA->width(), bmPDA->height());
    imStagePDA.assignPicture(bmStagePDA->width(), bmStagePDA->height());
    imGistogam.assignPicture(bmGistogram->width(), bmGistogram->height());
}

void TfmMain::PlayCue(const std::string& fileName, bool loop) {
    std::error_code ec;
    // A missing file is skipped; a looping exhale keeps playing.
    if (!std::filesystem::is_regular_file(fileName, ec)) return;
    svc.playSound(fileName, loop);
}

void TfmMain::CountdownCue(std::int32_t a) {
    const std::int32_t m = a < 0 ? -a : a;
    if (m <= 5000 && a - 4000 > 900) countdownNum = 5;
    if (m <= 4000 && a - 3000 > 900) countdownNum = 4;
    if (m <= 3000 && a - 2000 > 900) countdownNum = 3;
    if (m <= 2000 && a - 1000 > 900) countdownNum = 2;
    if (m <= 1000 && a > 900) countdownNum = 1;
    if (countdownNum != countdownLastNum && countdownNum >= 1 && countdownNum <= 5)
        PlayCue(exeDir + "sounds/" + std::to_string(countdownNum) + ".wav", false);
    countdownLastNum = countdownNum;
}

}  // namespace vendaro
