// The five training parameters of the main window and its keyboard shortcuts.
// A spinner step is live (field, segments, redraw); its release commits: a
// diary block while a training is started, and a clock step to re-plan.

#include <cstdlib>
#include <string>

#include "app/main_window.h"
#include "app/texts.h"
#include "params/texts.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

void MainWindow::stepPda(SpinArrow) {
    markModified();
    pdaEdit.setText(std::to_string(pdaSpinner.position()));
    takeSpinnerPda();
}

void MainWindow::takeTypedPda() {
    long v = std::strtol(pdaEdit.text().c_str(), nullptr, 10);
    if (v < 7) {
        v = 7;
        pdaEdit.setText("7");
    }
    pdaSpinner.setPosition(static_cast<int>(std::min<long>(v, pdaSpinner.max())));
    takeSpinnerPda();
}

// The spinner's ПДА becomes the training's; a breath act too short for
// portions turns the portioned exhale off.
void MainWindow::takeSpinnerPda() {
    training.pdaMs = pdaSpinner.position() * 1000;
    if (training.portionedExhale && training.pdaMs < training.minPortionedPdaMs) {
        portionedExhaleBox.setChecked(false);
        training.portionedExhale = false;
    }
    buildSegments();
    redraw();
}

void MainWindow::commitPda() {
    markModified();
    pdaEdit.setText(std::to_string(pdaSpinner.position()));
    training.pdaMs = pdaSpinner.position() * 1000;
    if (training.started) {
        writeDiary(format(lines::kCorrectPDA, clockTimeText().c_str()));
        writeDiary(format(lines::kPDA, training.pdaMs / 1000));
        if (!training.withoutTrainer) {
            training.realignSwitch = true;
            tick();
        }
    }
}

void MainWindow::stepTrainingLength(SpinArrow) {
    markModified();
    trainingLengthEdit.setText(std::to_string(trainingLengthSpinner.position()));
    training.trainingLengthMs = trainingLengthSpinner.position() * 60000;
    buildSegments();
    redraw();
}

void MainWindow::commitTrainingLength() {
    markModified();
    trainingLengthEdit.setText(std::to_string(trainingLengthSpinner.position()));
    training.trainingLengthMs = trainingLengthSpinner.position() * 60000;
    if (training.started) {
        writeDiary(format(lines::kCorrectLength, clockTimeText().c_str()));
        writeDiary(format(lines::kLength, static_cast<unsigned>(training.trainingLengthMs / 60000)));
        if (!training.withoutTrainer) {
            training.realignSwitch = true;
            tick();
        }
    }
}

void MainWindow::commitInhale() {
    markModified();
    training.inhaleMs = inhaleBar.position() * 100;
    buildSegments();
    redraw();
    if (training.started) {
        writeDiary(format(lines::kCorrectInhale, clockTimeText().c_str()));
        writeDiary(lines::Inhale(training.inhaleMs));
    }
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
    training.prepressureMs = prepressureBar.position() * 100;
    buildSegments();
    redraw();
    if (training.started) {
        writeDiary(format(lines::kCorrectPrepressure, clockTimeText().c_str()));
        writeDiary(lines::Prepressure(training.prepressureMs));
    }
}

void MainWindow::togglePortionedExhale() {
    markModified();
    if (!portionedExhaleBox.checked()) {
        training.portionedExhale = false;
    } else if (training.pdaMs < training.minPortionedPdaMs) {
        svc.messageBox(texts::kPDATooShort, texts::kMessageCaption);
        portionedExhaleBox.setChecked(false);
        training.portionedExhale = false;
    } else {
        training.portionedExhale = true;
    }
    buildSegments();
    redraw();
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
            if (!training.started || training.paused)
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
