/*
 * Builds the main window's model and answers the events of its shell. The constructor lays out the
 * controls and wires their events, then derives paths, times and bitmaps from them, so its steps
 * depend on one another's order. Journal lines take two routes: the program log goes to
 * logFileName, the diary to whatever userDir holds at that moment. The viewer, the help page and
 * the caption work from dataDir, exeDir and the current settings file instead.
 */
#include "app/main_form.h"

#include <filesystem>

#include "app/diary_window.h"
#include "app/texts.h"
#include "display/canvas.h"
#include "params/options.h"
#include "store/journal.h"
#include "store/journal_lines.h"

namespace vendaro {

namespace {
// The Windows values of WM_SYSCOMMAND and its SC_SCREENSAVE command, the one pair AppMessage
// reacts to.
constexpr unsigned kWmSysCommand = 0x0112;
constexpr unsigned kScScreenSave = 0xF140;
constexpr const char* kHelpPage = "help/help.htm";

// Leaving out width and height does not keep the control's old size: both are overwritten with 0.
void place(Control& c, int left, int top, int width = 0, int height = 0) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}
}  // namespace

TrainingState::TrainingState() = default;
TrainingState::~TrainingState() = default;

TfmMain::TfmMain(Services& services) : Form("fmMain"), svc(services) {
    // Must come first: the bitmaps and the saved layout below read positions and sizes that are
    // set here. imGistogam, for example, is declared as 338 by 202 but is 372 by 266 after this
    // call.
    buildDesign();

    // 1. Paths and user start empty.
    exeDir.clear();
    dataDir.clear();
    userDir.clear();
    logFileName.clear();
    fileName.clear();
    userName.clear();
    // 2. The screen saver is kept away for the whole run.
    svc.keepScreenSaverAway();
    // 3.
    flFirstTick = true;
    flRestartCue = true;
    // 4. What the program writes goes where it can be written; the sounds and
    // the help page stay beside the executable.
    exeDir = svc.executableDir();
    // Names are appended to these folders with nothing in between, so each folder has to arrive
    // with its separator at the end. Until a user is chosen, userDir equals dataDir and the diary
    // lies beside the program log.
    dataDir = svc.dataDir();
    userDir = dataDir;
    logFileName = dataDir + kProgramLogName;
    // 5. Clock and parameters from the controls' design values.
    timeCurrent = 0;
    timeInPDA = 0;
    timeExhStep = 6000;
    timeExhPause = 1000;
    // All times are in milliseconds. The two track bars count tenths of a second, hence the factor
    // 100: position 20 gives 2000. The training length is in minutes, so 12 gives 720000, and the
    // PDA is in seconds, so 12 gives 12000.
    timeInhalation = tbBreath.position() * 100;
    timePrepressure = tbPrepressure.position() * 100;
    timeTraining = udTimeTraining.position() * 60000;
    timePDA = udTimePDA.position() * 1000;
    // Room for one inhalation and two exhalation steps with a single pause between them. With the
    // design values that is 2000 + 2 * 6000 + 1000 = 15000 ms.
    timePDAMin = timeInhalation + 2 * timeExhStep + timeExhPause;
    CalcSegments();
    // 6. Bitmaps with the current sizes of their panels.
    bmGistogram = svc.createBitmap(imGistogam.width, imGistogam.height);
    bmPDA = svc.createBitmap(imPDA.width, imPDA.height);
    bmStagePDA = svc.createBitmap(imStagePDA.width, imStagePDA.height);
    // 7. Design-time layout.
    initLbPDALeft = lbPDA.left;
    initImPDALeft = imPDA.left;
    initLbStagePDA1Left = lbStagePDA1.left;
    initLbStagePDA2Left = lbStagePDA2.left;
    initImStagePDALeft = imStagePDA.left;
    // Bitmap sizes are read back from the bitmaps themselves, so this step cannot move ahead of
    // step 6.
    initBmPDAHeight = bmPDA->height();
    initBmStagePDAHeight = bmStagePDA->height();
    initBmGistogramWidth = bmGistogram->width();
    initBmGistogramHeight = bmGistogram->height();
    initFormWidth = width;
    initFormHeight = height;
    // 8.
    flSteps = false;
    flStarted = false;
    flPaused = false;
    flFileLoaded = false;
    flWithoutTrainer = false;
    // 9.
    edTimeTraining.enabled = true;
    udTimeTraining.enabled = true;
    // 10.
    ResetTraining();
    // 11, 12. "Стандарт", and the user scheme starts equal to it.
    miClConrClick();
    userColors = colors;
    // 13.
    WriteProgramLog(DateBanner(DateStr()));
    WriteProgramLog(format(lines::kProgramStart, TimeStr().c_str()));
}

TfmMain::~TfmMain() = default;

// Gives the controls their places, hints and starting states, then connects their events. The
// handlers capture this, so the object has to stay at one address for as long as its controls can
// fire.
void TfmMain::buildDesign() {
    caption = appCaption;
    width = kDesignWidth;
    height = kDesignHeight;

    gbPanel.caption = "Параметры тренировки";
    place(gbPanel, 5, 1, 372, 196);
    place(Panel1, 0, 0, kDesignWidth, kDesignHeight);
    place(pButtons, 5, 197, 372, 49);
    place(pTime, 5, 246, 372, 38);
    place(lbGistogam, 123, 286, 120, 20);
    place(imGistogam, 5, 310, 372, 266);
    place(lbPDA, 408, 9);
    place(imPDA, 383, 38, 72, 539);
    place(lbStagePDA1, 461, 2);
    place(lbStagePDA2, 454, 18);
    place(imStagePDA, 461, 38, 70, 539);

    // Inside the parameter group, counted from the group's top left.
    place(lbTimePDA, 12, 30);
    place(edTimePDA, 110, 26, 50, 22);
    place(udTimePDA, 160, 26, 17, 22);
    place(cbBrSteps, 200, 27, 165, 20);
    place(lbBreath, 12, 66);
    place(tbBreath, 116, 58, 248, 26);
    // Only the row is fixed here. The three marks share left 0, so this call does not spread them
    // along the track bar; the same goes for the five marks further down.
    for (Label* mark : {&lbBreath1, &lbBreath2, &lbBreath3}) place(*mark, 0, 84);
    place(lbPrepressure, 12, 104);
    place(lbPrepressure2, 12, 120);
    place(tbPrepressure, 116, 102, 248, 26);
    for (Label* mark : {&lbPrepressure0, &lbPrepressure1, &lbPrepressure2s, &lbPrepressure3, &lbPrepressure4})
        place(*mark, 0, 128);
    place(lbTimeTraining, 12, 162);
    place(edTimeTraining, 262, 158, 50, 22);
    place(udTimeTraining, 312, 158, 17, 22);
    // Inside the button and time panels.
    place(bbStart, 8, 8, 112, 33);
    place(bbPause, 130, 8, 112, 33);
    place(bbStop, 252, 8, 112, 33);
    place(lbTime, 8, 9);
    place(lbTimeTrainCur, 176, 3, 190, 32);

    imPDA.hint = "ДА с циклограммой дыхания";
    imStagePDA.hint = "Текущий участок дыхания (ДА)";
    imGistogam.hint = "Гистограмма";
    miOptions.hint = "Ctrl + O";

    bbPause.enabled = false;
    bbStop.enabled = false;

    // All four picture and parameter panels start out shown, and the check marks have to agree
    // with that.
    for (MenuItem* item : {&miPDA, &miStagePDA, &miGistogr, &miPanel}) item->setChecked(true);
    // The heading miUserColors joins the group, not miUserColorSelect, the entry that is clicked,
    // so the mark for the user scheme sits on the heading.
    for (MenuItem* item : {&miClGent, &miClDream, &miClConr, &miUserColors}) item->joinGroup(schemeGroup);
    miClConr.setChecked(true);

    // Events of the controls.
    onKeyDown = [this](int key) { FormKeyDown(key); };
    onResize = [this] { FormResize(); };
    onClose = [this] { FormClose(); };
    bbStart.onClick = [this] { bbStartClick(); };
    bbPause.onClick = [this] { bbPauseClick(); };
    bbStop.onClick = [this] { bbStopClick(); };
    // An arrow click and the release of the mouse arrive as separate events, so each spinner needs
    // two handlers; the track bars manage with onChange alone.
    udTimePDA.onClick = [this](UDBtnType b) { udTimePDAClick(b); };
    udTimePDA.onMouseUp = [this] { udTimePDAMouseUp(); };
    udTimeTraining.onClick = [this](UDBtnType b) { udTimeTrainingClick(b); };
    udTimeTraining.onMouseUp = [this] { udTimeTrainingMouseUp(); };
    edTimePDA.onClick = [this] { edTimePDAClick(); };
    edTimeTraining.onClick = [this] { edTimeTrainingClick(); };
    edTimePDA.onChange = [this] { edTimePDAChange(); };
    tbBreath.onChange = [this] { tbBreathChange(); };
    tbPrepressure.onChange = [this] { tbPrepressureChange(); };
    cbBrSteps.onClick = [this] { cbBrStepsClick(); };
    // Vendaro is the timer here, not the window. Its interval of 40 ms makes about 25 calls a
    // second while it runs.
    Vendaro.onTimer = [this] { VendaroTimer(); };

    miPDA.onClick = [this] { miPDAClick(); };
    miStagePDA.onClick = [this] { miStagePDAClick(); };
    miGistogr.onClick = [this] { miGistogrClick(); };
    miPanel.onClick = [this] { miPanelClick(); };
    miClGent.onClick = [this] { miClGentClick(); };
    miClDream.onClick = [this] { miClDreamClick(); };
    miClConr.onClick = [this] { miClConrClick(); };
    miUserColorSelect.onClick = [this] { miUserColorSelectClick(); };
    miUserColorInh.onClick = [this] { miUserColorInhClick(); };
    miUserColorExh.onClick = [this] { miUserColorExhClick(); };
    miUserColorPus.onClick = [this] { miUserColorPusClick(); };
    miUserColorPre.onClick = [this] { miUserColorPreClick(); };
    miUserColorFnt.onClick = [this] { miUserColorFntClick(); };
    miUserColorBkg.onClick = [this] { miUserColorBkgClick(); };
    miUserColorAxs.onClick = [this] { miUserColorAxsClick(); };
    miOptions.onClick = [this] { miOptionsClick(); };
    miLog.onClick = [this] { miLogClick(); };
    miOpen.onClick = [this] { miOpenClick(); };
    miSave.onClick = [this] { miSaveClick(); };
    miSaveAs.onClick = [this] { miSaveAsClick(); };
    miUserCreate.onClick = [this] { miUserCreateClick(); };
    miUserChange.onClick = [this] { miUserChangeClick(); };
    miDelUser.onClick = [this] { miDelUserClick(); };
    miAbout.onClick = [this] { miAboutClick(); };
    miOpenHelp.onClick = [this] { miOpenHelpClick(); };
}

// Stopping comes first, so that anything the stop handler logs stands before the closing line and
// the rule.
void TfmMain::FormClose() {
    bbStopClick();
    WriteProgramLog(format(lines::kProgramClose, TimeStr().c_str()));
    WriteProgramLog(kClosingRule);
}

// Both values have to match; any other message gives false.
bool TfmMain::AppMessage(unsigned msg, unsigned wParam) {
    return msg == kWmSysCommand && wParam == kScScreenSave;
}

// The namespace has to be spelled out: inside the class the plain name finds the member, which
// takes no argument, and the call would not compile.
std::string TfmMain::TimeStr() { return vendaro::TimeStr(svc.localTime()); }
std::string TfmMain::DateStr() { return vendaro::DateStr(svc.localTime()); }
// The path is put together on each call, so a change of userDir takes effect with the next line.
void TfmMain::WriteDiary(const std::string& line) { WriteLog(userDir + kDiaryName, line); }
void TfmMain::WriteProgramLog(const std::string& line) { WriteLog(logFileName, line); }

void TfmMain::miLogClick() {
    // The diary shown follows the settings file; the one written follows userDir.
    std::string path = dataDir + kDiaryName;
    // With "/data/u1/a.cfg" current, the folder part is "/data/u1" and the diary is looked for
    // there. A bare "a.cfg" has no slash and gives ".", the working directory.
    if (flFileLoaded) {
        const auto slash = fileName.find_last_of('/');
        path = (slash == std::string::npos ? std::string(".") : fileName.substr(0, slash)) + "/" + kDiaryName;
    }
    // With an error code exists() does not throw but returns false, so a path that cannot be
    // examined is reported as not found. If the file is there but diaryWindow is still null,
    // nothing happens.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        svc.messageBox(texts::kDiaryNotFound, texts::kMessageCaption);
    else if (diaryWindow)
        diaryWindow->open(path);
}

void TfmMain::miAboutClick() { svc.messageBox(texts::kAboutText, texts::kAboutCaption); }

void TfmMain::miOpenHelpClick() {
    const std::string page = exeDir + kHelpPage;
    std::error_code ec;
    if (!std::filesystem::exists(page, ec)) svc.messageBox(texts::kHelpNotFound, texts::kMessageCaption);
    // A desktop with no browser gets the page in a window of the program's own.
    else if (!svc.openDocument(page, true))
        svc.showPage(page);
}

// Rebuilds the caption from the bare file name rather than adding to it, so repeated calls still
// leave one asterisk: "/data/a.cfg" ends as "a.cfg*". The caption is the only thing changed here,
// and without a current settings file not even that.
void TfmMain::MarkModified() {
    if (!flFileLoaded) return;
    const auto slash = fileName.find_last_of('/');
    const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    caption = std::string(appCaption) + " - " + name + "*";
}

}  // namespace vendaro
