// The five training parameters of the main window and its keyboard shortcuts.
// A spinner step is live (field, segments, redraw); its release commits: a
// diary block while a training is started, and a re-plan of its stage.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/dialog_texts.h"
#include "app/main_window.h"
#include "app/texts.h"

namespace vendaro {

void MainWindow::stepPda(SpinArrow) {
    markModified();
    present(training_.moveParameter(clockReading(), Parameter::pda, kPdaUnit.toMs(pdaSpinner.position())));
}

// The edit is read-only: its text changes with the spinner, and a text below
// the shortest ПДА is raised to it.
void MainWindow::takeTypedPda() {
    const long typed = std::strtol(pdaEdit.text().c_str(), nullptr, 10);
    const int pda = static_cast<int>(std::clamp<long>(typed, kPdaRange.least, kPdaRange.most));
    present(training_.moveParameter(clockReading(), Parameter::pda, kPdaUnit.toMs(pda)));
}

// A commit is recorded while a training is started, and re-plans its stage
// with a step of the clock.
void MainWindow::commitPda() {
    markModified();
    present(training_.commitParameter(clockReading(), Parameter::pda, kPdaUnit.toMs(pdaSpinner.position())));
}

void MainWindow::stepTrainingLength(SpinArrow) {
    markModified();
    present(training_.moveParameter(clockReading(), Parameter::trainingLength,
                                    kLengthUnit.toMs(trainingLengthSpinner.position())));
}

void MainWindow::commitTrainingLength() {
    markModified();
    present(training_.commitParameter(clockReading(), Parameter::trainingLength,
                                      kLengthUnit.toMs(trainingLengthSpinner.position())));
}

void MainWindow::commitInhale() {
    markModified();
    present(
        training_.commitParameter(clockReading(), Parameter::inhale, kInhaleUnit.toMs(inhaleBar.position())));
}

// Positions between "Выкл" and 1.0 s are not kept; the training keeps one
// by the way the thumb moved to it, and a held thumb by the way the hand did.
void MainWindow::commitPrepressure() {
    markModified();
    present(training_.commitParameter(clockReading(), Parameter::prepressure,
                                      kPrepressureUnit.toMs(prepressureBar.position()),
                                      kPrepressureUnit.toMs(prepressureBar.movedFrom())));
}

void MainWindow::setPortionedExhale() {
    markModified();
    present(training_.setPortionedExhale(clockReading(), portionedExhaleBox.checked()));
}

// Neither read-only edit keeps the focus. While a training runs Start is
// disabled, and the focus stays where it is.
void MainWindow::passFocusFromPdaEdit() { setActiveControl(&startButton); }
void MainWindow::passFocusFromLengthEdit() { setActiveControl(&startButton); }

void MainWindow::handleKey(int key) {
    switch (key) {
        case vk::kReturn:
        case vk::kSpace:
            // A focused button answers both keys itself, as any button does.
            if (dynamic_cast<const Button*>(activeControl())) return;
            if (!training_.view().started() || training_.view().paused())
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
            // Setting the box raises its click, which runs setPortionedExhale.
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
