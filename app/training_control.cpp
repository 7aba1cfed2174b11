// Start, Pause and Stop.

#include "app/main_window.h"

namespace vendaro {

// Inside a tick, clockReading() returns that tick's reading, not a fresh one.
void MainWindow::startOrResume() { present(training_.startOrResume(clockReading())); }

void MainWindow::pause() { present(training_.pause(clockReading())); }

void MainWindow::pauseIfUnderWay() { present(training_.pauseIfUnderWay(clockReading())); }

void MainWindow::endTraining() { present(training_.stop(clockReading())); }

void MainWindow::resumeIfPaused() {
    // Closing the user dialog also comes here; unchecked, it could start an idle training.
    if (training_.view().paused()) startOrResume();
}

}  // namespace vendaro
