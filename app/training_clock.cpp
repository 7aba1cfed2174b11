// The timer's tick and how the window presents what the training says
// happened: sounds, the diary, the buttons and the messages.

#include <filesystem>

#include "app/dialog_texts.h"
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
    present(training_.tick(now));
    tickReadingMs_.reset();
}

void MainWindow::present(const TrainingEvents& events) {
    applyEvents(events);
    const TrainingView view = training_.view();
    showPhase(view.phase);
    showParameters(view);
    redraw();
}

void MainWindow::showPhase(TrainingPhase phase) {
    const bool started = phase != TrainingPhase::idle;
    const bool offersStart = phase == TrainingPhase::idle || phase == TrainingPhase::paused;
    trainingTimer.enabled = phase == TrainingPhase::countingDown || phase == TrainingPhase::running;
    startButton.enabled = offersStart;
    stopButton.enabled = started;
    if (phase != shownPhase_) {
        // The focus waits on Pause through a countdown.
        Button& first = offersStart ? startButton : pauseButton;
        first.enabled = true;
        setActiveControl(&first);
    }
    pauseButton.enabled = phase == TrainingPhase::running;
    shownPhase_ = phase;
}

void MainWindow::showParameters(const TrainingView& view) {
    const BreathActParameters& p = view.parameters;
    pdaSpinner.setPosition(kPdaUnit.toPosition(p.pdaMs));
    pdaEdit.showText(std::to_string(pdaSpinner.position()));
    inhaleBar.showPosition(kInhaleUnit.toPosition(p.inhaleMs));
    // A held thumb stays under the hand; let go, it shows the value kept.
    if (!prepressureBar.thumbHeld())
        prepressureBar.showPosition(kPrepressureUnit.toPosition(p.prepressureMs));
    portionedExhaleBox.showChecked(p.portionedExhale);
    trainingLengthSpinner.setPosition(kLengthUnit.toPosition(p.trainingLengthMs));
    trainingLengthEdit.showText(std::to_string(trainingLengthSpinner.position()));
    // An interval training takes its length from its plan.
    trainingLengthSpinner.enabled = !view.lengthSetByPlan;
}

void MainWindow::applyEvents(const TrainingEvents& events) {
    using E = TrainingEvent;
    for (const TrainingEvent& e : events) {
        if (const auto* due = e.as<E::CueDue>()) {
            playCue(due->cue);
            continue;
        }
        if (const auto* withdrawn = e.as<E::CuesWithdrawn>()) {
            svc.withdrawSounds(withdrawn->afterReadingMs);
            continue;
        }
        if (e.silencesOnlyTheSounds())
            svc.silenceSounds();
        else if (e.silences())
            svc.stopSound();
        recordInDiary(e);
        // Told once the tick is over, never from inside it.
        if (e.is<E::AutomaticPause>()) svc.queueMessageBox(texts::kAutoPause, texts::kMessageCaption);
        if (e.is<E::Finished>()) svc.queueMessageBox(texts::kTrainingOver, texts::kMessageCaption);
        // The automatic increase changes the settings as a click on the spinner would.
        if (e.is<E::PdaRaised>()) markModified();
        // Only a click asks for portions: the answer comes before anything else.
        if (e.is<E::PortionedExhaleRefused>()) svc.messageBox(texts::kPDATooShort, texts::kMessageCaption);
    }
}

void MainWindow::recordInDiary(const TrainingEvent& event) {
    using E = TrainingEvent;
    const bool started = event.is<E::Started>();
    // A diary that has caught up is old news by the next training.
    if (started && !journals_.keepsLines()) journalNoticeLabel.visible = false;
    const std::string date = started ? clockDateText() : std::string();
    const std::string time = clockTimeText();
    for (const std::string& line : DiaryLines(event, training_.view().parameters, options(), time, date))
        writeDiary(line);
    // A pause and a training's end are on the disk before anything else can
    // happen to the machine.
    if (event.isOneOf<E::Paused, E::AutomaticPause, E::WithoutTrainerStage, E::Finished, E::Stopped>())
        putDiaryOnDisk();
}

void MainWindow::playCue(const Cue& cue) {
    const std::string path = programFolder_ + CueFile(cue.sound);
    std::error_code ec;
    // A missing file is skipped; a looping exhale keeps playing.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    svc.playSound(path, cue.loop, cue.dueMs);
}

}  // namespace vendaro
