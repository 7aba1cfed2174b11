// The five training parameters of the main window and its keyboard shortcuts.
// A spinner step is live (field, segments, redraw); its release commits: a
// diary block while a training is started, and a re-plan of its stage.

#include <cstdlib>
#include <string>

#include "app/dialog_texts.h"
#include "app/main_window.h"
#include "app/texts.h"

namespace vendaro {

void MainWindow::stepPda(SpinArrow) {
    markModified();
    pdaEdit.setText(std::to_string(pdaSpinner.position()));
    takeSpinnerPda();
}

void MainWindow::takeTypedPda() {
    long v = std::strtol(pdaEdit.text().c_str(), nullptr, 10);
    if (v < kShortestPdaS) {
        v = kShortestPdaS;
        pdaEdit.setText(std::to_string(kShortestPdaS));
    }
    pdaSpinner.setPosition(static_cast<int>(std::min<long>(v, pdaSpinner.max())));
    takeSpinnerPda();
}

// The spinner's ПДА becomes the training's; a breath act too short for
// portions turns the portioned exhale off.
void MainWindow::takeSpinnerPda() {
    training_.setPda(kPdaUnit.toMs(pdaSpinner.position()));
    if (training_.parameters().portionedExhale &&
        training_.parameters().pdaMs < training_.shortestPortionedPdaMs()) {
        portionedExhaleBox.setChecked(false);
        training_.setPortionedExhale(false);
    }
    present();
}

// A commit is recorded while a training is started, and re-plans its stage
// with a step of the clock (which may enable Pause after a countdown).
void MainWindow::commitPda() {
    markModified();
    pdaEdit.setText(std::to_string(pdaSpinner.position()));
    const bool steps = training_.started() && !training_.withoutTrainer();
    applyEvents(training_.commitPda(clockReading(), kPdaUnit.toMs(pdaSpinner.position()), options_));
    if (steps) showPauseAvailability();
}

void MainWindow::stepTrainingLength(SpinArrow) {
    markModified();
    trainingLengthEdit.setText(std::to_string(trainingLengthSpinner.position()));
    training_.setTrainingLength(kLengthUnit.toMs(trainingLengthSpinner.position()));
    present();
}

void MainWindow::commitTrainingLength() {
    markModified();
    trainingLengthEdit.setText(std::to_string(trainingLengthSpinner.position()));
    const bool steps = training_.started() && !training_.withoutTrainer();
    applyEvents(training_.commitTrainingLength(clockReading(),
                                               kLengthUnit.toMs(trainingLengthSpinner.position()), options_));
    if (steps) showPauseAvailability();
}

void MainWindow::commitInhale() {
    markModified();
    training_.setInhale(kInhaleUnit.toMs(inhaleBar.position()));
    present();
    applyEvents(training_.commitInhale(kInhaleUnit.toMs(inhaleBar.position())));
}

void MainWindow::commitPrepressure() {
    // Positions below 1.0 s are not kept: the bar snaps to "Выкл". Setting it
    // runs this handler again for position 0, which does the rest, so the
    // diary gets one block.
    if (prepressureBar.position() > 0 && prepressureBar.position() < 10) {
        prepressureBar.setPosition(0);
        return;
    }
    markModified();
    training_.setPrepressure(kPrepressureUnit.toMs(prepressureBar.position()));
    present();
    applyEvents(training_.commitPrepressure(kPrepressureUnit.toMs(prepressureBar.position())));
}

void MainWindow::togglePortionedExhale() {
    markModified();
    if (!portionedExhaleBox.checked()) {
        training_.setPortionedExhale(false);
    } else if (!training_.setPortionedExhale(true)) {
        svc.messageBox(texts::kPDATooShort, texts::kMessageCaption);
        portionedExhaleBox.setChecked(false);
    }
    present();
}

// Neither read-only edit keeps the focus. While a training runs Start is
// disabled, and the focus stays where it is.
void MainWindow::passFocusFromPdaEdit() { setActiveControl(&startButton); }
void MainWindow::passFocusFromLengthEdit() { setActiveControl(&startButton); }

void MainWindow::handleKey(int key) {
    switch (key) {
        case vk::kReturn:
        case vk::kSpace:
            // On Start or Pause the button answers the key itself.
            if (activeControl() == &startButton || activeControl() == &pauseButton) return;
            if (!training_.started() || training_.paused())
                startOrResume();
            else
                pause();
            return;
        case vk::kPrior:
        case vk::kNumpad9:
            trainingLengthSpinner.setPosition(trainingLengthSpinner.position() + 1);
            commitTrainingLength();
            return;
        case vk::kNext:
        case vk::kNumpad3:
            trainingLengthSpinner.setPosition(trainingLengthSpinner.position() - 1);
            commitTrainingLength();
            return;
        case vk::kMultiply:
            // Setting the box raises its click, which runs togglePortionedExhale.
            portionedExhaleBox.setChecked(!portionedExhaleBox.checked());
            return;
        case vk::kAdd:
        case vk::kOemPlus:
            pdaSpinner.setPosition(pdaSpinner.position() + 1);
            commitPda();
            return;
        case vk::kSubtract:
        case vk::kOemMinus:
            pdaSpinner.setPosition(pdaSpinner.position() - 1);
            commitPda();
            return;
        default: return;
    }
}

}  // namespace vendaro
