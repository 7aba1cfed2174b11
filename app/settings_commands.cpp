// Loading and saving the settings file, and the File menu. The file moves the
// training diary to its folder; the caption is the only display of the file.

#include <filesystem>
#include <string>

#include "app/dialog_texts.h"
#include "app/main_window.h"
#include "app/options_dialog.h"
#include "store/journal.h"
#include "store/settings_file.h"
#include "store/texts.h"

namespace vendaro {

namespace {

// Only the first 28 lines matter; a file far larger than they can be is not
// a settings file, and no more of it is read.
constexpr std::size_t kSettingsReadLimit = 1 << 20;

// The dialogs open in the working folder, and the chosen file's folder
// becomes the working folder, so the next dialog opens there.
constexpr const char* kDialogStartFolder = ".";

void FollowChosenFile(const std::string& path) {
    const std::string folder = FolderOf(path);
    std::error_code ec;
    if (!folder.empty()) std::filesystem::current_path(folder, ec);
}

void SetFileCaption(MainWindow& m, const std::string& path) { m.caption = CaptionWith(NameOf(path)); }

SettingsFields Gather(const MainWindow& m) {
    SettingsFields f;
    const BreathActParameters p = m.trainingView().parameters;
    f.pdaMs = p.pdaMs;
    f.trainingLengthMs = p.trainingLengthMs;
    f.portionedExhale = p.portionedExhale;
    f.inhaleMs = p.inhaleMs;
    f.prepressureMs = p.prepressureMs;
    f.view = {m.scaleItem.checked(), m.stageItem.checked(), m.histogramItem.checked()};
    f.scheme = m.schemeNumberToSave();
    f.userColors = m.userColors();
    const Options& o = m.options();
    f.autoPauseMinutes = o.autoPauseMinutes;
    f.autoPause = o.autoPause;
    f.autoIncreaseMinutes = o.autoIncreaseMinutes;
    f.autoIncrease = o.autoIncrease;
    f.sounds = o.sounds;
    f.delayedStartSeconds = o.delayedStartSeconds;
    f.delayedStart = o.delayedStart;
    f.withTrainerMinutes = o.withTrainerMinutes;
    f.withoutTrainerMinutes = o.withoutTrainerMinutes;
    f.intervalTraining = o.intervalTraining;
    f.cycles = o.cycles;
    return f;
}

template <class T>
void Take(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

void TakePeriod(int& minutes, bool& on, const std::optional<SettingsValues::Period>& period) {
    if (!period) return;
    minutes = period->minutes;
    on = period->on;
}

}  // namespace

bool MainWindow::loadSettings(const std::string& path) {
    const std::optional<std::string> bytes = ReadFileHead(path, kSettingsReadLimit);
    if (!bytes) {
        svc.messageBox(texts::kCannotRead, texts::kErrorCaption);
        return false;
    }
    settingsPath_ = path;
    writeProgramLog(format(lines::kLoadFile, clockTimeText().c_str()));
    writeProgramLog(format(lines::kFilePath, path.c_str()));

    const SettingsValues v = ReadSettings(*bytes);
    BreathActParameters read = training_.view().parameters;
    Take(read.pdaMs, v.pdaMs);
    Take(read.trainingLengthMs, v.trainingLengthMs);
    Take(read.portionedExhale, v.portionedExhale);
    Take(read.inhaleMs, v.inhaleMs);
    Take(read.prepressureMs, v.prepressureMs);
    if (v.view) {
        setScaleShown((*v.view)[vmScale]);
        setStagePanelShown((*v.view)[vmStage]);
        setHistogramShown((*v.view)[vmHistogram]);
    }
    // The scheme is dispatched before the colours are taken.
    if (v.scheme) applyLoadedScheme(*v.scheme);
    for (std::size_t i = 0; i < userColors_.size(); ++i) Take(userColors_[i], v.userColors[i]);
    if (userColorsMenu.checked()) chooseUserScheme();

    Options loaded = options();
    TakePeriod(loaded.autoPauseMinutes, loaded.autoPause, v.autoPause);
    TakePeriod(loaded.autoIncreaseMinutes, loaded.autoIncrease, v.autoInc);
    Take(loaded.sounds, v.sounds);
    if (v.waitStart) {
        loaded.delayedStartSeconds = v.waitStart->seconds;
        loaded.delayedStart = v.waitStart->on;
    }
    if (v.steps) {
        loaded.withTrainerMinutes = v.steps->timeMin;
        loaded.withoutTrainerMinutes = v.steps->pauseMin;
        loaded.intervalTraining = v.steps->on;
        loaded.cycles = v.steps->num;
    }
    applyTrainingSettings(read, loaded);

    establishSettingsFile(path);
    SetFileCaption(*this, path);
    writeDiaryIn(FolderOf(path));
    return true;
}

void MainWindow::applyTrainingSettings(const BreathActParameters& parameters, const Options& options) {
    const TrainingEvents events = training_.takeSettings(clockReading(), parameters, options);
    // The options dialog shows the options taken before anything is said of them.
    optionsDialog_->updateControls();
    present(events);
}

void MainWindow::establishSettingsFile(const std::string& path) {
    settingsPath_ = path;
    settingsFileCurrent_ = true;
}

bool MainWindow::saveSettings(const std::string& path) {
    AtomicFile file;
    if (!file.open(path)) {
        svc.messageBox(texts::kCannotWrite, texts::kErrorCaption);
        return false;
    }
    writeProgramLog(format(lines::kSaveFile, clockTimeText().c_str()));
    writeProgramLog(format(lines::kFilePath, path.c_str()));
    // A failure while writing leaves the old file whole and is reported like
    // one at opening.
    if (!file.commit(WriteSettings(Gather(*this)))) {
        svc.messageBox(texts::kCannotWrite, texts::kErrorCaption);
        return false;
    }
    writeDiaryIn(FolderOf(path));
    return true;
}

void MainWindow::openSettings() {
    const std::string path = svc.openFileName(kSettingsFilter, kSettingsExtension, kDialogStartFolder);
    if (path.empty()) return;
    FollowChosenFile(path);
    loadSettings(path);
}

void MainWindow::saveSettingsFile() {
    if (!settingsFileCurrent_) {
        saveSettingsAs();
        return;
    }
    // The flag and the caption are set even when writing failed.
    saveSettings(settingsPath_);
    settingsFileCurrent_ = true;
    SetFileCaption(*this, settingsPath_);
}

void MainWindow::saveSettingsAs() {
    const std::string path = svc.saveFileName(kSettingsFilter, kSettingsExtension, kDialogStartFolder);
    if (path.empty()) return;
    FollowChosenFile(path);
    saveSettings(path);
    settingsPath_ = path;
    SetFileCaption(*this, path);
}

}  // namespace vendaro
