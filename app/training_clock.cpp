// The timer's tick and how the window presents what the training says
// happened: sounds, the diary, the buttons and the messages.

#include <filesystem>

#include "app/main_window.h"
#include "app/texts.h"
#include "store/journal.h"
#include "store/training_diary.h"

namespace vendaro {

namespace {

const char* CueFile(CueSound sound) {
    switch (sound) {
        case CueSound::inhale: return "sounds/inh.wav";
        case CueSound::exhale: return "sounds/exh.wav";
        case CueSound::relax: return "sounds/psh.wav";
        case CueSound::prepressure: return "sounds/pre.wav";
        case CueSound::one: return "sounds/1.wav";
        case CueSound::two: return "sounds/2.wav";
        case CueSound::three: return "sounds/3.wav";
        case CueSound::four: return "sounds/4.wav";
        case CueSound::five: return "sounds/5.wav";
    }
    return "";
}

}  // namespace

std::int32_t MainWindow::clockReading() { return tickReadingMs_ ? *tickReadingMs_ : svc.readClock(); }

void MainWindow::tickAndRedraw() {
    const std::int32_t now = svc.readClock();
    tickReadingMs_ = now;
    applyEvents(training_.tick(now, options_));
    showPauseAvailability();
    present();
    tickReadingMs_.reset();
}

void MainWindow::showPauseAvailability() {
    if (training_.countingDown()) {
        pauseButton.enabled = false;
    } else if (training_.phase() == TrainingPhase::running && !pauseButton.enabled) {
        pauseButton.enabled = true;
        setActiveControl(&pauseButton);
    }
}

void MainWindow::applyEvents(const TrainingEvents& events) {
    using Kind = TrainingEvent::Kind;
    for (const TrainingEvent& e : events) {
        if (e.kind == Kind::cue) {
            playCue(e.cue);
            continue;
        }
        if (e.kind == Kind::cuesWithdrawn) {
            svc.withdrawSounds(e.valueMs);
            continue;
        }
        if (e.silences()) svc.stopSound();
        recordInDiary(e);
        if (e.kind == Kind::automaticPause) {
            showPaused();
            // Told once the tick is over, never from inside it.
            svc.queueMessageBox(texts::kAutoPause, texts::kMessageCaption);
        } else if (e.kind == Kind::finished) {
            showFinished();
            svc.queueMessageBox(texts::kTrainingOver, texts::kMessageCaption);
        } else if (e.kind == Kind::pdaRaised) {
            showRaisedPda(e.valueMs);
        }
    }
}

void MainWindow::recordInDiary(const TrainingEvent& event) {
    // A diary that has caught up is old news by the next training.
    if (event.kind == TrainingEvent::Kind::started && !journals_.keepsLines())
        journalNoticeLabel.visible = false;
    const std::string date = event.kind == TrainingEvent::Kind::started ? clockDateText() : std::string();
    const std::string time = clockTimeText();
    for (const std::string& line : DiaryLines(event, training_.parameters(), options_, time, date))
        writeDiary(line);
    // A pause and a training's end are on the disk before anything else can
    // happen to the machine.
    switch (event.kind) {
        case TrainingEvent::Kind::paused:
        case TrainingEvent::Kind::automaticPause:
        case TrainingEvent::Kind::withoutTrainerStage:
        case TrainingEvent::Kind::finished:
        case TrainingEvent::Kind::stopped: putDiaryOnDisk(); break;
        default: break;
    }
}

void MainWindow::playCue(const Cue& cue) {
    const std::string path = programFolder_ + CueFile(cue.sound);
    std::error_code ec;
    // A missing file is skipped; a looping exhale keeps playing.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    svc.playSound(path, cue.loop, cue.dueMs);
}

// The automatic increase moves the ПДА controls as a click on the spinner would.
void MainWindow::showRaisedPda(std::int32_t pdaMs) {
    pdaSpinner.setPosition(kPdaUnit.toPosition(pdaMs));
    stepPda(SpinArrow::up);
    markModified();
}

}  // namespace vendaro
