#include "app/main_window.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "app/dialog_texts.h"
#include "app/diary_window.h"
#include "app/texts.h"
#include "display/canvas.h"
#include "store/cp1251.h"
#include "store/journal.h"
#include "store/journal_lines.h"
#include "store/settings_file.h"
#include "store/unwritten_diary_lines.h"

namespace vendaro {

namespace {
// Relative to programFolder_ and appended to it directly, so that folder has to end with a
// separator.
constexpr const char* kHelpPage = "help/help.htm";
}  // namespace

namespace {

// Why a file cannot be written, as the user would say it.
const char* ReasonText(int error) {
    // Takes an errno value. Codes are grouped by what the user can do about them, so a used-up
    // quota reads the same as a full disk, and a read-only file system the same as missing rights.
    // Any other value, 0 included, gets the general text.
    switch (error) {
        case ENOSPC:
        case EDQUOT: return texts::kNoSpace;
        case EACCES:
        case EPERM:
        case EROFS: return texts::kNoPermission;
        case ENOENT:
        case ENOTDIR: return texts::kFolderGone;
        default: return texts::kWriteFailed;
    }
}

// Tenths of a second as a screen reader says them: "2,0 с".
std::string SecondsText(int tenths) { return format(texts::kSpokenTenths, tenths / 10, tenths % 10); }

}  // namespace

MainWindow::MainWindow(Services& services)
    : Form("mainWindow"), svc(services), journals_(MakeRealJournalFiles()) {
    journalNoticeLabel.visible = false;
    nameForScreenReaders();
    buildDesign();

    svc.keepScreenSaverAway();  // for the whole run
    // What the program writes goes where it can be written; the sounds and
    // the help page stay beside the executable.
    programFolder_ = svc.executableDir();
    dataFolder_ = svc.dataFolder();
    userFolder_ = dataFolder_;
    programLogPath_ = dataFolder_ + kProgramLogName;

    // The bitmaps take their panels' sizes, and those sizes are the design
    // that resizing scales from.
    histogramBitmap_ = svc.createBitmap(histogramPicture.width, histogramPicture.height);
    scaleBitmap_ = svc.createBitmap(scalePicture.width, scalePicture.height);
    stageBitmap_ = svc.createBitmap(stagePicture.width, stagePicture.height);
    design_.scaleLabelLeft = scaleLabel.left;
    design_.scalePictureLeft = scalePicture.left;
    design_.stageFirstLineLeft = stageFirstLineLabel.left;
    design_.stageSecondLineLeft = stageSecondLineLabel.left;
    design_.stagePictureLeft = stagePicture.left;
    design_.scaleBitmapHeight = scaleBitmap_->height();
    design_.stageBitmapHeight = stageBitmap_->height();
    design_.histogramBitmapWidth = histogramBitmap_->width();
    design_.histogramBitmapHeight = histogramBitmap_->height();
    design_.windowWidth = width;
    design_.windowHeight = height;

    showPhase(TrainingPhase::idle);
    showParameters(training_.view());
    // "Стандарт", and the user scheme starts equal to it.
    chooseStandardScheme();
    userColors_ = colors_;
    writeProgramLog(DateBanner(clockDateText()));
    writeProgramLog(format(lines::kProgramStart, clockTimeText().c_str()));
    tellOfDiaryLinesSavedApart();
    bindPlan();
}

MainWindow::~MainWindow() = default;

// Stores bare addresses and takes no ownership. The three dialogs have to outlive their use here,
// or detachDialogs has to be called before they are destroyed.
void MainWindow::attachDialogs(OptionsDialog& optionsDialog, UserDialog& userDialog,
                               DiaryWindow& diaryWindow) {
    optionsDialog_ = &optionsDialog;
    userDialog_ = &userDialog;
    diaryWindow_ = &diaryWindow;
}

// Afterwards showDiary finds a null diaryWindow_ and opens nothing, instead of using a window that
// is gone.
void MainWindow::detachDialogs() {
    optionsDialog_ = nullptr;
    userDialog_ = nullptr;
    diaryWindow_ = nullptr;
}

void MainWindow::buildDesign() {
    caption = appCaption;
    width = kDesignWidth;
    height = kDesignHeight;

    parametersGroup.caption = VENDARO_TR("Vendaro", "Параметры тренировки");
    place(parametersGroup, 5, 1, 372, 196);
    place(clientPanel, 0, 0, kDesignWidth, kDesignHeight);
    place(buttonsPanel, 5, 197, 372, 49);
    place(timePanel, 5, 246, 372, 38);
    place(histogramLabel, 123, 286, 120, 20);
    place(histogramPicture, 5, 310, 372, 266);
    place(scaleLabel, 408, 9);
    place(scalePicture, 383, 38, 72, 539);
    place(stagePicture, 461, 38, 70, 539);
    // The caption's two lines stand centred over the stage panel, whatever
    // their widths in the language: each on a band reaching as far beyond
    // the panel on the left as the client area does on the right.
    constexpr int kCaptionOverhang = 6;
    for (Label* line : {&stageFirstLineLabel, &stageSecondLineLabel})
        place(*line, stagePicture.left - kCaptionOverhang, line == &stageFirstLineLabel ? 2 : 18,
              stagePicture.width + 2 * kCaptionOverhang);

    // Inside the parameter group, counted from the group's top left.
    place(pdaLabel, 12, 30);
    place(pdaEdit, 110, 26, 50, 22);
    place(pdaSpinner, 160, 26, 17, 22);
    place(portionedExhaleBox, 200, 27, 165, 20);
    place(inhaleLabel, 12, 66);
    place(inhaleBar, 116, 58, 248, 26);
    for (Label* mark : {&inhaleMark1Label, &inhaleMark2Label, &inhaleMark3Label}) place(*mark, 0, 84);
    place(prepressureLabel, 12, 104);
    place(prepressureSecondLineLabel, 12, 120);
    place(prepressureBar, 116, 102, 248, 26);
    for (Label* mark : {&prepressureOffMarkLabel, &prepressureMark1Label, &prepressureMark2Label,
                        &prepressureMark3Label, &prepressureMark4Label})
        place(*mark, 0, 128);
    place(trainingLengthLabel, 12, 162);
    place(trainingLengthEdit, 262, 158, 50, 22);
    place(trainingLengthSpinner, 312, 158, 17, 22);
    // Inside the button and time panels.
    place(startButton, 8, 8, 112, 33);
    place(pauseButton, 130, 8, 112, 33);
    place(stopButton, 252, 8, 112, 33);
    place(trainingTimeCaptionLabel, 8, 9);
    place(trainingTimeLabel, 176, 3, 190, 32);

    scalePicture.hint = VENDARO_TR("Vendaro", "ДА с циклограммой дыхания");
    stagePicture.hint = VENDARO_TR("Vendaro", "Текущий участок дыхания (ДА)");
    histogramPicture.hint = histogramLabel.caption;
    // The key as the language names it ("Strg + O").
    optionsItem.hint = VENDARO_TR("Vendaro", "Ctrl + O");

    pauseButton.enabled = false;
    stopButton.enabled = false;

    for (MenuItem* item : {&scaleItem, &stageItem, &histogramItem, &parametersItem}) item->setChecked(true);
    for (MenuItem* item : {&schemeGentleItem, &schemeDreamItem, &schemeStandardItem, &userColorsMenu})
        item->joinGroup(schemeGroup);
    schemeStandardItem.setChecked(true);
    connectHandlers();
}

// Each control's event runs its handler.
void MainWindow::connectHandlers() {
    onKeyDown = [this](int key) { handleKey(key); };
    onResize = [this] { fitToWindowSize(); };
    onClose = [this] { closeWindow(); };
    startButton.onClick = [this] { startOrResume(); };
    pauseButton.onClick = [this] { pause(); };
    stopButton.onClick = [this] { endTraining(); };
    pdaSpinner.onClick = [this](SpinArrow b) { stepPda(b); };
    pdaSpinner.onMouseUp = [this] { commitPda(); };
    trainingLengthSpinner.onClick = [this](SpinArrow b) { stepTrainingLength(b); };
    trainingLengthSpinner.onMouseUp = [this] { commitTrainingLength(); };
    pdaEdit.onClick = [this] { passFocusFromPdaEdit(); };
    trainingLengthEdit.onClick = [this] { passFocusFromLengthEdit(); };
    pdaEdit.onChange = [this] { takeTypedPda(); };
    inhaleBar.onChange = [this] { commitInhale(); };
    prepressureBar.onChange = [this] { commitPrepressure(); };
    prepressureBar.onLetGo = [this] { present({}); };
    portionedExhaleBox.onClick = [this] { setPortionedExhale(); };
    trainingTimer.onTimer = [this] { tickAndRedraw(); };

    scaleItem.onClick = [this] { setScaleShown(!scaleItem.checked()); };
    stageItem.onClick = [this] { setStagePanelShown(!stageItem.checked()); };
    histogramItem.onClick = [this] { setHistogramShown(!histogramItem.checked()); };
    parametersItem.onClick = [this] { setParametersShown(!parametersItem.checked()); };
    schemeGentleItem.onClick = [this] { chooseGentleScheme(); };
    schemeDreamItem.onClick = [this] { chooseDreamScheme(); };
    schemeStandardItem.onClick = [this] { chooseStandardScheme(); };
    schemeUserItem.onClick = [this] { chooseUserScheme(); };
    inhaleColorItem.onClick = [this] { pickInhaleColor(); };
    exhaleColorItem.onClick = [this] { pickExhaleColor(); };
    relaxColorItem.onClick = [this] { pickRelaxColor(); };
    prepressureColorItem.onClick = [this] { pickPrepressureColor(); };
    fontColorItem.onClick = [this] { pickFontColor(); };
    backgroundColorItem.onClick = [this] { pickBackgroundColor(); };
    axesColorItem.onClick = [this] { pickAxesColor(); };
    optionsItem.onClick = [this] { showOptions(); };
    diaryItem.onClick = [this] { showDiary(); };
    openItem.onClick = [this] { openSettings(); };
    saveItem.onClick = [this] { saveSettingsFile(); };
    saveAsItem.onClick = [this] { saveSettingsAs(); };
    createUserItem.onClick = [this] { createUser(); };
    changeUserItem.onClick = [this] { offerUsersToChoose(); };
    deleteUserItem.onClick = [this] { offerUsersToDelete(); };
    aboutItem.onClick = [this] { showAbout(); };
    helpItem.onClick = [this] { openHelp(); };
    buildLanguageMenu();
}

// A screen reader says what a sighted user reads beside each control; the
// sliders' positions in seconds, as their scales show them, the spinners'
// numbers with their units.
void MainWindow::nameForScreenReaders() {
    pdaEdit.accessibleName = pdaLabel.caption;
    pdaSpinner.accessibleName = pdaLabel.caption + texts::kArrowsSuffix;
    inhaleBar.accessibleName = inhaleLabel.caption;
    prepressureBar.accessibleName = texts::kPrepressureName;
    trainingLengthEdit.accessibleName = trainingLengthLabel.caption;
    trainingLengthSpinner.accessibleName = trainingLengthLabel.caption + texts::kArrowsSuffix;
    histogramPicture.accessibleName = histogramLabel.caption;
    scalePicture.accessibleName = texts::kScaleName;
    stagePicture.accessibleName = std::string(texts::kStageName) + ": " + texts::kSpokenStop;
    stageNotice.text = texts::kSpokenStop;
    pdaSpinner.speakPositionIn(texts::kSpokenSeconds);
    trainingLengthSpinner.speakPositionIn(texts::kSpokenMinutes);
    inhaleBar.speakPositionAs(SecondsText);
    prepressureBar.speakPositionAs(
        [](int tenths) { return tenths == 0 ? std::string(texts::kPrepressureOff) : SecondsText(tenths); });
}

void MainWindow::closeWindow() {
    endTraining();
    writeProgramLog(format(lines::kProgramClose, clockTimeText().c_str()));
    writeProgramLog(kClosingRule);
    // A last try for lines a full disk or a missing folder held back.
    journals_.retry();
    tellJournalNotices();
    if (askAtClose_)
        offerKeptDiaryLines();
    else
        saveKeptDiaryLines();
}

std::string MainWindow::clockTimeText() { return vendaro::TimeText(svc.localTime()); }
std::string MainWindow::clockDateText() { return vendaro::DateText(svc.localTime()); }
void MainWindow::writeDiary(const std::string& line) {
    // The path is formed anew for each line, so lines written before and after a change of user go
    // to different files.
    journals_.write(userFolder_ + kDiaryName, line);
    tellJournalNotices();
}

void MainWindow::writeProgramLog(const std::string& line) {
    journals_.write(programLogPath_, line);
    tellJournalNotices();
}

// Affects only lines still to come. The file name is appended as it is, so the folder must end
// with a separator.
void MainWindow::writeDiaryIn(const std::string& folder) { userFolder_ = folder; }

void MainWindow::putDiaryOnDisk() {
    // Held-back lines go first, so that those which can now be written are in the file before
    // putOnDisk is called for it. Only the current user's diary is put on disk.
    journals_.retry();
    journals_.putOnDisk(userFolder_ + kDiaryName);
    tellJournalNotices();
}

void MainWindow::tellJournalNotices() {
    // There is one label for all notices, so when several arrive together the last one stays on
    // show.
    for (const JournalNotice& notice : journals_.takeNotices()) {
        // Trouble with the program log is dropped silently; the user is told only about diaries.
        if (notice.path == programLogPath_) continue;
        journalNoticeLabel.caption =
            notice.kind == JournalNotice::Kind::failing
                ? format(texts::kDiaryNotWritten, notice.path.c_str(), ReasonText(notice.error))
                : format(texts::kDiaryWrittenAgain, notice.path.c_str());
        // Nothing here hides the label again: after a recovery it stays and its text changes to
        // say that the diary is being written once more.
        journalNoticeLabel.visible = true;
    }
}

void MainWindow::offerKeptDiaryLines() {
    // Kept lines are grouped by the file they were meant for, so a user change during the run can
    // lead to more than one question.
    for (const auto& [path, bytes] : journals_.keptBytes()) {
        if (path == programLogPath_) continue;
        svc.messageBox(format(texts::kDiaryLinesUnwritten, path.c_str()), texts::kErrorCaption);
        // Asked again until the lines are saved or the user gives them up.
        for (;;) {
            const std::string target = svc.saveFileName(texts::kKeptLinesFilter, "log", FolderOf(path));
            // An empty name means that the dialog was cancelled: the user gives up this diary's
            // lines, and the loop moves on to the next path.
            if (target.empty()) break;
            // Appending protects the contents of a file that already exists, and binary mode
            // writes the kept bytes without converting line ends.
            std::ofstream out(target, std::ios::binary | std::ios::app);
            // A stream buffers, so write() can succeed although the disk is full; the flush brings
            // that to light before the lines count as saved. A file that failed to open ends up
            // here too, since writing to it fails.
            if (out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush()) break;
            svc.messageBox(texts::kCannotWrite, texts::kErrorCaption);
        }
    }
    // Reached once each diary's lines have been saved or given up. The program log's kept lines
    // were never offered.
    journals_.forgetKeptLines();
}

void MainWindow::saveKeptDiaryLines() {
    for (const auto& [path, bytes] : journals_.keptBytes()) {
        if (path == programLogPath_) continue;
        if (SaveUnwrittenDiaryLines(svc.ownDataFolder(), path, bytes, svc.localTime()).empty())
            lostDiaryLines_ += format(texts::kDiaryLinesLost, path.c_str(), fromCp1251(bytes).c_str());
    }
    journals_.forgetKeptLines();
}

void MainWindow::tellOfDiaryLinesSavedApart() {
    // Queued: the boxes open once the window is up.
    for (const SavedDiaryLines& saved : TakeUntoldDiaryLines(svc.ownDataFolder()))
        svc.queueMessageBox(
            format(texts::kDiaryLinesSavedApart, saved.diaryPath.c_str(), saved.savedPath.c_str()),
            texts::kMessageCaption);
}

void MainWindow::showDiary() {
    // The diary shown follows the settings file; the one written follows userFolder.
    std::string path = dataFolder_ + kDiaryName;
    // A settings path without a folder, such as "a.cfg", gives an empty string, and "./" stands in
    // for it. Otherwise FolderOf has to supply the closing separator, as the name follows
    // directly.
    if (settingsFileCurrent_) {
        const std::string folder = FolderOf(settingsPath_);
        path = (folder.empty() ? std::string("./") : folder) + kDiaryName;
    }
    // The error code keeps exists() from throwing; a path that cannot be examined counts as not
    // found.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        svc.messageBox(texts::kDiaryNotFound, texts::kMessageCaption);
    else if (diaryWindow_)
        diaryWindow_->open(path);
}

void MainWindow::showAbout() { svc.messageBox(texts::kAboutText, texts::kAboutCaption); }

void MainWindow::openHelp() {
    const std::string page = programFolder_ + kHelpPage;
    std::error_code ec;
    // The page is shown in a window of the program's own: handed to the
    // desktop's opener, it may not appear at all (no program for HTML, an
    // opener that fails), and the opener says so in no way we could rely on.
    // Only a file is a page: a pipe by its name would hold the window until
    // someone wrote to it.
    if (!std::filesystem::is_regular_file(page, ec))
        svc.messageBox(texts::kHelpNotFound, texts::kMessageCaption);
    else
        svc.showPage(page);
}

// Composes the whole caption afresh, so a second change does not add a second asterisk. With no
// settings file current there is no name to mark and the caption stays.
void MainWindow::markModified() {
    if (!settingsFileCurrent_) return;
    caption = CaptionWith(NameOf(settingsPath_) + "*");
}

}  // namespace vendaro
