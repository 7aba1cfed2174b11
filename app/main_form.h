#pragma once
// The main window's model: the training state, every control it reads or writes,
// and all its handlers. It draws and sounds only through Services; the Qt layer
// binds widgets to the controls here. Its handlers for the clock, Start, Pause
// and Stop, the redraw, the colour menu and the layout are in app/; those for
// the parameter controls and option changes (params/) and for settings files
// and users (store/) have yet to move here.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/controls.h"
#include "app/services.h"
#include "engine/training_state.h"

namespace vendaro {

class TfmOptions;

// Virtual-key codes the main window's key handler understands.
namespace vk {
inline constexpr int kReturn = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPrior = 33;  // Page Up
inline constexpr int kNext = 34;   // Page Down
inline constexpr int kNumpad3 = 99;
inline constexpr int kNumpad9 = 105;
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;
inline constexpr int kSubtract = 109;
inline constexpr int kOemPlus = 187;
inline constexpr int kOemMinus = 189;
}  // namespace vk

// Option-change codes sent by the options dialog.
enum OptionChange : unsigned {
    ocAutoInc = 1,
    ocAutoIncPeriod = 2,
    ocAutoPause = 3,
    ocAutoPausePeriod = 4,
    ocSounds = 5,
    ocWaitStart = 6,
    ocWaitStartSec = 7,
    ocStepsTraining = 8,
    ocStepTime = 9,
    ocStepPause = 10,
    ocStepNum = 11,
};

class TfmMain : public Form, public TrainingState {
  public:
    static constexpr int kTimerIntervalMs = 40;
    static constexpr int kDesignWidth = 545;
    static constexpr int kDesignHeight = 646;
    static constexpr int kMinWidth = 545;
    static constexpr int kMinHeight = 525;
    // The window's sizes are outer sizes of a framed window with a menu bar; the
    // client area below the menu bar is this much smaller (a 4-pixel frame on
    // each side, a 26-pixel caption and a 20-pixel menu bar). Positions of the
    // controls count from the top left of that client area.
    static constexpr int kFrameWidth = 8;
    static constexpr int kFrameHeight = 54;

    explicit TfmMain(Services& services);
    ~TfmMain() override;

    Services& services() { return svc; }
    // Set once the options dialog has been created; null until then.
    TfmOptions* fmOptions = nullptr;

    // --- application shell ---
    void FormClose();
    void miAboutClick();
    void miOpenHelpClick();
    // The screen-saver command is swallowed for the whole run.
    bool AppMessage(unsigned msg, unsigned wParam);

    // --- training engine ---
    void CalcSegments();
    void RefreshCyclogram();
    void VendaroTimer();
    void DoTick();
    std::int32_t ReadClock();
    void bbStartClick();
    void bbPauseClick();
    void bbStopClick();
    void ResetTraining();
    void ResumeIfPaused();

    // --- display ---
    void DrawAll();
    void PlayCue(const std::string& fileName, bool loop);
    void CountdownCue(std::int32_t msLeft);
    void miClGentClick();
    void miClDreamClick();
    void miClConrClick();
    void miUserColorSelectClick();
    void miUserColorInhClick();
    void miUserColorExhClick();
    void miUserColorPusClick();
    void miUserColorPreClick();
    void miUserColorFntClick();
    void miUserColorBkgClick();
    void miUserColorAxsClick();
    // Scheme number a settings file stores, and the loader's dispatch of one.
    int SchemeNumberToSave() const;
    void ApplyLoadedScheme(int number);
    void FormResize();
    void miPDAClick();
    void miStagePDAClick();
    void miGistogrClick();
    void miPanelClick();

    // --- parameters and options ---
    void udTimePDAClick(UDBtnType button);
    void udTimePDAMouseUp();
    void edTimePDAChange();
    void udTimeTrainingClick(UDBtnType button);
    void udTimeTrainingMouseUp();
    void tbBreathChange();
    void tbPrepressureChange();
    void cbBrStepsClick();
    void edTimePDAClick();
    void edTimeTrainingClick();
    void FormKeyDown(int key);
    void ApplyOptionChange(unsigned code);
    void miOptionsClick();
    void miLogClick();
    void SetStepsTraining(bool off);

    // --- settings file and users ---
    void LoadSettings(const std::string& path);
    void SaveSettings(const std::string& path);
    void miOpenClick();
    void miSaveClick();
    void miSaveAsClick();
    void miUserCreateClick();
    void miUserChangeClick();
    void miDelUserClick();
    void SelectUser(const std::string& name);
    void DeleteUser(const std::string& name);
    // The user dialog (vendaro::TfmChangeUser); null until it has been created.
    class TfmChangeUser* fmChangeUser = nullptr;
    // The diary window; null until it has been created.
    class DiaryWindow* diaryWindow = nullptr;

    // --- journals ---
    // Folder of the program log, the diary outside any user and the users;
    // exeDir keeps the sounds and the help page.
    std::string dataDir;
    std::string TimeStr();
    std::string DateStr();
    void WriteDiary(const std::string& line);  // to userDir + "pda.log"
    void WriteProgramLog(const std::string& line);

    // Caption "Vendaro - <file>*" while a settings file is current.
    void MarkModified();

    // What the redraw decided last; kept for the Qt layer and the tests.
    std::string stageText;
    Color stageColor = 0;

    // Controls of the main window.
    Panel gbPanel{"gbPanel"};
    Panel Panel1{"Panel1"};
    Panel pButtons{"pButtons"};
    Panel pTime{"pTime"};
    UpDown udTimePDA{"udTimePDA", 7, 14400, 12};
    Edit edTimePDA{"edTimePDA", "12"};
    TrackBar tbBreath{"tbBreath", 10, 30, 20};
    TrackBar tbPrepressure{"tbPrepressure", 0, 40, 20};
    CheckBox cbBrSteps{"cbBrSteps", "Порционный выдох", false};
    UpDown udTimeTraining{"udTimeTraining", 1, 1440, 12};
    Edit edTimeTraining{"edTimeTraining", "12"};
    Label lbTimePDA{"lbTimePDA", "ПДА, сек"};
    Label lbBreath{"lbBreath", "Вдох, сек"};
    Label lbBreath1{"lbBreath1", "1"};
    Label lbBreath2{"lbBreath2", "2"};
    Label lbBreath3{"lbBreath3", "3"};
    Label lbPrepressure{"lbPrepressure", "Поджатие, сек"};
    Label lbPrepressure2{"lbPrepressure2", "живота"};
    Label lbPrepressure0{"lbPrepressure0", "Выкл"};
    Label lbPrepressure1{"lbPrepressure1", "1"};
    Label lbPrepressure2s{"lbPrepressure2s", "2"};
    Label lbPrepressure3{"lbPrepressure3", "3"};
    Label lbPrepressure4{"lbPrepressure4", "4"};
    Label lbTimeTraining{"lbTimeTraining", "Продолжительность занятия, мин"};
    Button bbStart{"bbStart", "Старт"};
    Button bbPause{"bbPause", "Пауза"};
    Button bbStop{"bbStop", "Стоп"};
    Label lbTime{"lbTime", "Время тренировки:"};
    Label lbTimeTrainCur{"lbTimeTrainCur", "00:00:00"};
    Label lbGistogam{"lbGistogam", "Гистограмма"};
    Image imGistogam{"imGistogam", 338, 202};
    Label lbPDA{"lbPDA", "ДА"};
    Image imPDA{"imPDA", 57, 437};
    Label lbStagePDA1{"lbStagePDA1", "Текущий"};
    Label lbStagePDA2{"lbStagePDA2", "участок ДА"};
    Image imStagePDA{"imStagePDA", 57, 437};
    Timer Vendaro{"Vendaro", kTimerIntervalMs};

    // Main menu.
    MenuItem miFile{"miFile", "Файл", "Ctrl+F"};
    MenuItem miOpen{"miOpen", "Открыть", "Ctrl+L"};
    MenuItem miSave{"miSave", "Сохранить", "Ctrl+S"};
    MenuItem miSaveAs{"miSaveAs", "Сохранить как", "Ctrl+A"};
    MenuItem miView{"miView", "Вид", "Ctrl+V"};
    MenuItem miPDA{"miPDA", "Шкала ДА", "F2"};
    MenuItem miStagePDA{"miStagePDA", "Стадия ДА", "F3"};
    MenuItem miGistogr{"miGistogr", "Гистограмма", "F4"};
    MenuItem miPanel{"miPanel", "Параметры", "F5"};
    MenuItem N1{"N1", "Цвета"};
    MenuItem miClGent{"miClGent", "Нежность", "Ctrl+1"};
    MenuItem miClDream{"miClDream", "Сон", "Ctrl+2"};
    MenuItem miClConr{"miClConr", "Стандарт", "Ctrl+3"};
    MenuItem miUserColors{"miUserColors", "Пользовательский"};
    MenuItem miUserColorSelect{"miUserColorSelect", "Применить", "Ctrl+4"};
    MenuItem miUserColorInh{"miUserColorInh", "Вдох"};
    MenuItem miUserColorExh{"miUserColorExh", "Выдох"};
    MenuItem miUserColorPus{"miUserColorPus", "Расслабление"};
    MenuItem miUserColorPre{"miUserColorPre", "Поджатие"};
    MenuItem miUserColorFnt{"miUserColorFnt", "Шрифт"};
    MenuItem miUserColorBkg{"miUserColorBkg", "Фон"};
    MenuItem miUserColorAxs{"miUserColorAxs", "Оси"};
    MenuItem miUsers{"miUsers", "Пользователи"};
    MenuItem miUserCreate{"miUserCreate", "Создать", "Ctrl+N"};
    MenuItem miUserChange{"miUserChange", "Сменить", "Ctrl+C"};
    MenuItem miDelUser{"miDelUser", "Удалить", "Ctrl+D"};
    MenuItem miLog{"miLog", "Посмотреть дневник", "Ctrl+I"};
    MenuItem miOptions{"miOptions", "Настройки", "Ctrl+O"};
    MenuItem miHelp{"miHelp", "?"};
    MenuItem miAbout{"miAbout", "О программе"};
    MenuItem miOpenHelp{"miOpenHelp", "Помощь", "F1"};
    RadioGroup schemeGroup;

    // Values the clock keeps from one tick to the next.
    std::int32_t clockPrev = 0;
    bool prevAutoPauseOn = false;
    bool prevAutoIncOn = false;

    // The redraw's cue memory.
    std::uint32_t segLastCue = 0;
    bool flRedrawnOnce = false;
    int countdownNum = 0;
    int countdownLastNum = 0;

    // The colour the colour dialog returned last; it opens with it.
    Color lastChosenColor = 0x000000;

  private:
    void buildDesign();
    void applyScheme(int scheme);
    void chooseUserColor(int slot);
    void togglePicturePanel(MenuItem& item, std::initializer_list<Control*> controls, MenuItem* other);
    bool soundsOn() const;
    bool stepsTrainingOn() const;
    std::int32_t roundUpToBreathAct(std::int32_t base, std::int32_t span) const;

    Services& svc;
};

}  // namespace vendaro
