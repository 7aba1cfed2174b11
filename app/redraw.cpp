// The picture: the training follows the clock (its cues with it), then the
// time labels, the stage text and the three panels are drawn from it.

#include "app/main_window.h"
#include "display/canvas.h"
#include "display/panels.h"
#include "display/texts.h"
#include "store/journal.h"

namespace vendaro {

namespace {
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

void MainWindow::present() {
    applyEvents(training_.followForDisplay(clockReading(), soundsOn()));
    redraw();
}

void MainWindow::redraw() {
    const Training& tr = training_;
    const std::int32_t elapsed = tr.elapsedMs();
    const std::int32_t untilSwitch = tr.nextStageSwitchMs() + 1000 - elapsed;

    // Time labels and the countdown.
    if (tr.countingDown()) {
        trainingTimeCaptionLabel.caption = texts::kCountdownCaption;
        trainingTimeCaptionLabel.fontColor = trainingTimeLabel.fontColor = kRed;
        trainingTimeLabel.caption = DurationStr(tr.countdownLeftMs() + 1000);
    } else {
        trainingTimeCaptionLabel.caption = texts::kTrainingTimeCaption;
        trainingTimeCaptionLabel.fontColor = trainingTimeLabel.fontColor = Label::kWindowText;
        if (tr.withoutTrainer() || stepsTrainingOn())
            trainingTimeLabel.caption = DurationStr(elapsed) + "/" + DurationStr(untilSwitch);
        else
            trainingTimeLabel.caption = DurationStr(elapsed);
    }

    const std::int32_t t = tr.withoutTrainer() ? 0 : tr.breathActElapsedMs();
    const SegmentList& segments = tr.segments();
    const std::uint32_t current = tr.currentSegment();

    // Stage text.
    stageColor = colors[kFontSlot];
    if (!tr.started())
        stageText = texts::kStageStop;
    else if (tr.countingDown())
        stageText = texts::kStageGetReady;
    else if (tr.paused())
        stageText = texts::kStagePaused;
    else if (tr.withoutTrainer())
        stageText = texts::kStageWithoutTrainer;
    else if (current < segments.size()) {
        stageText = kindText(segments[current].kind);
        stageColor = SegmentColor(colors, segments[current].kind);
    }

    if (!scaleBitmap || !stageBitmap || !histogramBitmap) return;
    const PanelInput in{
        segments, tr.parameters().pdaMs, tr.parameters().inhaleMs, t, current, stageText, stageColor, colors};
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

}  // namespace vendaro
