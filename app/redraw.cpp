// The picture: the time labels, the stage text and the three panels, drawn
// from the training's view.

#include "app/main_window.h"
#include "app/texts.h"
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
// The same stages as a screen reader says them.
const char* spokenKind(std::uint8_t kind) {
    switch (kind) {
        case kInhaleSegment: return texts::kSpokenInhale;
        case kExhaleSegment: return texts::kSpokenExhale;
        case kRelaxSegment: return texts::kSpokenRelax;
        default: return texts::kSpokenPrepressure;
    }
}
// Whole seconds, a part of one counting as one: "осталось 1 с" until the end.
std::int32_t SecondsUp(std::int32_t ms) { return ms <= 0 ? 0 : (ms + 999) / 1000; }
// The whole seconds of a time label that counts down with the second under
// way added, as the screen reader says them too.
std::int32_t ShownSeconds(std::int32_t shownMs) { return shownMs <= 0 ? 0 : shownMs / 1000; }
}  // namespace

void MainWindow::redraw() {
    const TrainingView tr = training_.view();
    // The time labels count the second under way.
    const std::int32_t untilSwitch = tr.stageLeftMs + 1000;
    const std::int32_t untilStart = tr.countdownLeftMs + 1000;

    // Time labels and the countdown.
    if (tr.countingDown()) {
        trainingTimeCaptionLabel.caption = texts::kCountdownCaption;
        trainingTimeCaptionLabel.fontColor = trainingTimeLabel.fontColor = kRed;
        trainingTimeLabel.caption = DurationStr(untilStart);
    } else {
        trainingTimeCaptionLabel.caption = texts::kTrainingTimeCaption;
        trainingTimeCaptionLabel.fontColor = trainingTimeLabel.fontColor = Label::kWindowText;
        if (tr.withoutTrainer() || tr.lengthSetByPlan)
            trainingTimeLabel.caption = DurationStr(tr.elapsedMs) + "/" + DurationStr(untilSwitch);
        else
            trainingTimeLabel.caption = DurationStr(tr.elapsedMs);
    }

    const std::int32_t t = tr.actElapsedMs;
    const std::span<const BreathSegment> segments = tr.segments;
    const std::uint32_t current = tr.currentSegment;

    // Stage text, and the stage in words for a screen reader: its name is
    // told when it changes, whatever has the focus, the seconds left (as the
    // time label counts them where it shows them) are read when asked for.
    stageColor_ = colors_[kFontSlot];
    const char* spoken = texts::kSpokenStop;
    std::string left;
    if (!tr.started()) {
        stageText_ = texts::kStageStop;
    } else if (tr.countingDown()) {
        stageText_ = texts::kStageGetReady;
        spoken = texts::kSpokenGetReady;
        left = format(texts::kSpokenStartsIn, ShownSeconds(untilStart));
    } else if (tr.paused()) {
        stageText_ = texts::kStagePaused;
        spoken = texts::kSpokenPaused;
    } else if (tr.withoutTrainer()) {
        stageText_ = texts::kStageWithoutTrainer;
        spoken = texts::kSpokenWithoutTrainer;
        left = format(texts::kSpokenLeft, ShownSeconds(untilSwitch));
    } else if (current < segments.size()) {
        stageText_ = kindText(segments[current].kind);
        stageColor_ = SegmentColor(colors_, segments[current].kind);
        spoken = spokenKind(segments[current].kind);
        left = format(texts::kSpokenLeft, SecondsUp(segments[current].tEnd - t));
    }
    stagePicture.accessibleName = std::string(texts::kStageName) + ": " + spoken;
    stagePicture.spokenState = left;
    stageNotice.text = spoken;
    scalePicture.spokenState = format(texts::kSpokenBreathAct, t / 1000, tr.parameters.pdaMs / 1000);

    if (!scaleBitmap_ || !stageBitmap_ || !histogramBitmap_) return;
    const PanelInput in{
        segments, tr.parameters.pdaMs, tr.parameters.inhaleMs, t, current, stageText_, stageColor_, colors_};
    DrawScale(*scaleBitmap_, in);
    DrawStagePanel(*stageBitmap_, in);
    // The histogram spaces its labels by the height the stage panel measures.
    PanelInput histogram{in};
    histogram.labelHeight = stageBitmap_->textHeight("1");
    DrawHistogram(*histogramBitmap_, histogram);

    // Hand-over: each image takes a copy of its bitmap.
    scalePicture.assignPicture(scaleBitmap_->width(), scaleBitmap_->height());
    stagePicture.assignPicture(stageBitmap_->width(), stageBitmap_->height());
    histogramPicture.assignPicture(histogramBitmap_->width(), histogramBitmap_->height());
}

}  // namespace vendaro
