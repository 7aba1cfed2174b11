// The one redraw: time labels, the countdown and its cues, the current segment,
// the stage text and its cue, and the three panels.

#include <filesystem>

#include "app/main_window.h"
#include "display/canvas.h"
#include "display/panels.h"
#include "display/texts.h"
#include "store/journal.h"

namespace vendaro {

namespace {
const char* cueFile(std::uint8_t kind) {
    switch (kind) {
        case kInhaleSegment: return "sounds/inh.wav";
        case kExhaleSegment: return "sounds/exh.wav";
        case kRelaxSegment: return "sounds/psh.wav";
        default: return "sounds/pre.wav";
    }
}

const char* kindText(std::uint8_t kind) {
    switch (kind) {
        case kInhaleSegment: return texts::kStageInhale;
        case kExhaleSegment: return texts::kStageExhale;
        case kRelaxSegment: return texts::kStageRelax;
        default: return texts::kStagePrepressure;
    }
}
}  // namespace

bool MainWindow::soundsOn() const { return options.sounds; }
bool MainWindow::stepsTrainingOn() const { return options.intervalTraining; }

void MainWindow::redraw() {
    if (!redrawnOnce) {
        lastCuedSegment = training.currentSegment == 0 ? 1 : 0;
        redrawnOnce = true;
    }
    const std::int32_t now = readClock();
    const bool sounds = soundsOn();

    // Time labels and the countdown.
    if (now < training.startAtMs) {
        lastCuedSegment = training.currentSegment;
        training.restartCue = true;
        trainingTimeCaptionLabel.caption = texts::kCountdownCaption;
        trainingTimeCaptionLabel.fontColor = trainingTimeLabel.fontColor = kRed;
        trainingTimeLabel.caption = DurationStr(training.startAtMs + 1000 - now);
        if (sounds) soundCountdown(training.startAtMs - now);
    } else if (training.withoutTrainer) {
        trainingTimeCaptionLabel.caption = texts::kTrainingTimeCaption;
        trainingTimeCaptionLabel.fontColor = trainingTimeLabel.fontColor = Label::kWindowText;
        training.restartCue = true;
        training.currentSegment = 0;
        lastCuedSegment = 0;
        trainingTimeLabel.caption = DurationStr(training.elapsedMs) + "/" +
                                    DurationStr(training.nextStageSwitchMs + 1000 - training.elapsedMs);
        // The last five seconds before the return to the trainer are counted.
        if (sounds) soundCountdown(training.nextStageSwitchMs - training.elapsedMs);
    } else {
        trainingTimeCaptionLabel.caption = texts::kTrainingTimeCaption;
        trainingTimeCaptionLabel.fontColor = trainingTimeLabel.fontColor = Label::kWindowText;
        if (training.restartCue) {
            training.restartCue = false;
            lastCuedSegment = training.currentSegment == 0 ? 1 : 0;
        }
        if (stepsTrainingOn())
            trainingTimeLabel.caption = DurationStr(training.elapsedMs) + "/" +
                                        DurationStr(training.nextStageSwitchMs + 1000 - training.elapsedMs);
        else
            trainingTimeLabel.caption = DurationStr(training.elapsedMs);
    }

    const std::int32_t t = training.withoutTrainer ? 0 : training.breathActElapsedMs;

    // Current segment: the first that ends after t.
    if (now >= training.startAtMs && !training.withoutTrainer) {
        for (std::uint32_t i = 0; i < training.segmentCount; ++i) {
            if (training.segments[i].tEnd > t) {
                training.currentSegment = i;
                break;
            }
        }
    }
    // A breath act shortened below the time already spent in it leaves no
    // segment after t until the next tick wraps: keep the last one.
    if (training.segmentCount > 0 && training.currentSegment >= training.segmentCount)
        training.currentSegment = training.segmentCount - 1;

    // Stage cue: once per entry into a segment.
    if (!training.started || training.paused) {
        lastCuedSegment = training.currentSegment == 0 ? 1 : 0;
    } else {
        if (training.currentSegment != lastCuedSegment && sounds &&
            training.currentSegment < training.segmentCount) {
            const std::uint8_t kind = training.segments[training.currentSegment].kind;
            playCue(programFolder + cueFile(kind), kind == kExhaleSegment);
        }
        lastCuedSegment = training.currentSegment;
    }

    // Stage text.
    stageColor = colors[kFontSlot];
    if (!training.started)
        stageText = texts::kStageStop;
    else if (now < training.startAtMs)
        stageText = texts::kStageGetReady;
    else if (training.paused)
        stageText = texts::kStagePaused;
    else if (training.withoutTrainer)
        stageText = texts::kStageWithoutTrainer;
    else if (training.currentSegment < training.segmentCount) {
        stageText = kindText(training.segments[training.currentSegment].kind);
        stageColor = SegmentColor(colors, training.segments[training.currentSegment].kind);
    }

    if (!scaleBitmap || !stageBitmap || !histogramBitmap) return;
    const PanelInput in{training.segments,       training.pdaMs, training.inhaleMs, t,
                        training.currentSegment, stageText,      stageColor,        colors};
    DrawScale(*scaleBitmap, in);
    DrawStagePanel(*stageBitmap, in);
    // The histogram spaces its labels by the height the stage panel measures.
    PanelInput histogram{in};
    histogram.labelHeight = stageBitmap->textHeight("1");
    DrawHistogram(*histogramBitmap, histogram);

    // Hand-over: each image takes a copy of its bitmap.
    scalePicture.assignPicture(scaleBitmap->width(), scaleBitmap->height());
    stagePicture.assignPicture(stageBitmap->width(), stageBitmap->height());
    histogramPicture.assignPicture(histogramBitmap->width(), histogramBitmap->height());
}

void MainWindow::playCue(const std::string& path, bool loop) {
    std::error_code ec;
    // A missing file is skipped; a looping exhale keeps playing.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    svc.playSound(path, loop);
}

void MainWindow::soundCountdown(std::int32_t a) {
    const std::int32_t m = a < 0 ? -a : a;
    if (m <= 5000 && a - 4000 > 900) countdownNumber = 5;
    if (m <= 4000 && a - 3000 > 900) countdownNumber = 4;
    if (m <= 3000 && a - 2000 > 900) countdownNumber = 3;
    if (m <= 2000 && a - 1000 > 900) countdownNumber = 2;
    if (m <= 1000 && a > 900) countdownNumber = 1;
    if (countdownNumber != lastCountdownNumber && countdownNumber >= 1 && countdownNumber <= 5)
        playCue(programFolder + "sounds/" + std::to_string(countdownNumber) + ".wav", false);
    lastCountdownNumber = countdownNumber;
}

}  // namespace vendaro
