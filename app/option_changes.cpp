// How a committed option change reaches the training and the diary.

#include <string>

#include "app/main_window.h"
#include "app/options_dialog.h"

namespace vendaro {

void MainWindow::showOptions() {
    OptionsDialog& o = *optionsDialog_;
    // Centred on the main window anew at every opening, so it follows the window.
    CentreOver(o, *this);
    o.visible = true;
    o.bringToFront();
    o.prepareToShow();
}

// The training takes the options changed, re-plans its stage for the change
// with a step of the clock, and records it while started.
void MainWindow::applyOptionChange(OptionChange change, const Options& options) {
    markModified();
    present(training_.changeOption(clockReading(), change, options));
}

}  // namespace vendaro
