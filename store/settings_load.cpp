// Loading and saving the settings file, and the File menu. The file moves the
// training diary to its folder; the caption is the only display of the file.

#include <filesystem>
#include <string>

#include "app/main_form.h"
#include "params/options.h"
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

void SetFileCaption(TfmMain& m, const std::string& path) {
    m.caption = std::string(appCaption) + " - " + NameOf(path);
}

SettingsFields Gather(const TfmMain& m) {
    SettingsFields f;
    f.timePDA = m.timePDA;
    f.timeTraining = m.timeTraining;
    f.flSteps = m.flSteps;
    f.timeInhalation = m.timeInhalation;
    f.timePrepressure = m.timePrepressure;
    f.view = {m.miPDA.checked(), m.miStagePDA.checked(), m.miGistogr.checked()};
    f.scheme = m.SchemeNumberToSave();
    f.userColors = m.userColors;
    const TfmOptions& o = *m.fmOptions;
    f.autoPauseMin = o.autoPauseMin;
    f.flAutoPause = o.flAutoPause;
    f.autoIncMin = o.autoIncMin;
    f.flAutoInc = o.flAutoInc;
    f.flSounds = o.flSounds;
    f.waitStartSec = o.waitStartSec;
    f.flWaitStart = o.flWaitStart;
    f.stepTimeMin = o.stepTimeMin;
    f.stepPauseMin = o.stepPauseMin;
    f.flStepsTraining = o.flStepsTraining;
    f.stepNum = o.stepNum;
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

void TfmMain::LoadSettings(const std::string& path) {
    const std::optional<std::string> bytes = ReadFileHead(path, kSettingsReadLimit);
    if (!bytes) {
        svc.messageBox(texts::kCannotRead, texts::kErrorCaption);
        return;
    }
    fileName = path;
    WriteProgramLog(format(lines::kLoadFile, TimeStr().c_str()));
    WriteProgramLog(format(lines::kFilePath, path.c_str()));

    const SettingsValues v = ReadSettings(*bytes);
    Take(timePDA, v.timePDA);
    Take(timeTraining, v.timeTraining);
    Take(flSteps, v.flSteps);
    Take(timeInhalation, v.timeInhalation);
    Take(timePrepressure, v.timePrepressure);
    if (v.view) {
        miPDA.setChecked((*v.view)[vmScale]);
        miStagePDA.setChecked((*v.view)[vmStage]);
        miGistogr.setChecked((*v.view)[vmHistogram]);
    }
    // The scheme is dispatched before the colours are taken.
    if (v.scheme) ApplyLoadedScheme(*v.scheme);
    for (std::size_t i = 0; i < userColors.size(); ++i) Take(userColors[i], v.userColors[i]);
    if (miUserColors.checked()) miUserColorSelectClick();

    TfmOptions& o = *fmOptions;
    TakePeriod(o.autoPauseMin, o.flAutoPause, v.autoPause);
    TakePeriod(o.autoIncMin, o.flAutoInc, v.autoInc);
    Take(o.flSounds, v.flSounds);
    if (v.waitStart) {
        o.waitStartSec = v.waitStart->seconds;
        o.flWaitStart = v.waitStart->on;
    }
    if (v.steps) {
        o.stepTimeMin = v.steps->timeMin;
        o.stepPauseMin = v.steps->pauseMin;
        o.flStepsTraining = v.steps->on;
        o.stepNum = v.steps->num;
    }
    SetStepsTraining(!o.flStepsTraining);
    o.UpdateControls();

    // Each control runs its own handler when its value changes, as a user's
    // change would.
    tbBreath.setPosition(timeInhalation / 100);
    tbPrepressure.setPosition(timePrepressure / 100);
    udTimeTraining.setPosition(timeTraining / 60000);
    udTimePDA.setPosition(timePDA / 1000);
    cbBrSteps.setChecked(flSteps);
    edTimePDA.setText(std::to_string(udTimePDA.position()));
    edTimeTraining.setText(std::to_string(udTimeTraining.position()));
    // A value outside its control's range whose clamped position equals the
    // current one raised no event and is still in its field: 9.9 s of inhale
    // with ПДА 7 s would leave no room for the exhale. The fields are taken
    // back from the controls. Clamping ПДА cannot break portioned exhale: it
    // only raises a ПДА below 7 s, which the box has refused already, or
    // lowers one above 14400 s. An interval plan's length is computed, not
    // the spinner's.
    timeInhalation = tbBreath.position() * 100;
    timePrepressure = tbPrepressure.position() * 100;
    timePDA = udTimePDA.position() * 1000;
    if (!o.flStepsTraining) timeTraining = udTimeTraining.position() * 60000;

    // Each handler inverts its mark back, so the marks read take effect.
    for (MenuItem* item : {&miPDA, &miStagePDA, &miGistogr}) item->setChecked(!item->checked());
    miPDAClick();
    miStagePDAClick();
    miGistogrClick();

    CalcSegments();
    DrawAll();
    flFileLoaded = true;
    SetFileCaption(*this, path);
    userDir = FolderOf(path);
}

void TfmMain::SaveSettings(const std::string& path) {
    AtomicFile file;
    if (!file.open(path)) {
        svc.messageBox(texts::kCannotWrite, texts::kErrorCaption);
        return;
    }
    WriteProgramLog(format(lines::kSaveFile, TimeStr().c_str()));
    WriteProgramLog(format(lines::kFilePath, path.c_str()));
    // A failure while writing leaves the old file whole and is reported like
    // one at opening.
    if (!file.commit(WriteSettings(Gather(*this)))) {
        svc.messageBox(texts::kCannotWrite, texts::kErrorCaption);
        return;
    }
    userDir = FolderOf(path);
}

void TfmMain::miOpenClick() {
    const std::string path = svc.openFileName(kSettingsFilter, kSettingsExtension, kDialogStartFolder);
    if (path.empty()) return;
    FollowChosenFile(path);
    LoadSettings(path);
}

void TfmMain::miSaveClick() {
    if (!flFileLoaded) {
        miSaveAsClick();
        return;
    }
    // The flag and the caption are set even when writing failed.
    SaveSettings(fileName);
    flFileLoaded = true;
    SetFileCaption(*this, fileName);
}

void TfmMain::miSaveAsClick() {
    const std::string path = svc.saveFileName(kSettingsFilter, kSettingsExtension, kDialogStartFolder);
    if (path.empty()) return;
    FollowChosenFile(path);
    SaveSettings(path);
    fileName = path;
    SetFileCaption(*this, path);
}

}  // namespace vendaro
