#pragma once
// The main window's model: the training it owns, every control it reads or
// writes, and its handlers. It draws and sounds only through Services; the Qt
// layer binds widgets to the controls here. The handlers are grouped by
// concern, one file each in app/: start-up and journals (main_window.cpp), the
// clock (training_clock.cpp), Start, Pause and Stop (training_control.cpp),
// the redraw (redraw.cpp), the colour menu (color_scheme_menu.cpp), the layout
// (window_layout.cpp), the parameter controls and keys
// (parameter_controls.cpp), option changes (option_changes.cpp), settings
// files (settings_commands.cpp) and users (user_commands.cpp).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "app/controls.h"
#include "app/options_dialog.h"
#include "app/plan_dialog.h"
#include "app/plan_texts.h"
#include "app/user_dialog.h"
#include "app/virtual_keys.h"
#include "base/marked_texts.h"
#include "base/services.h"
#include "display/canvas.h"
#include "display/layout.h"
#include "engine/training.h"
#include "store/journal_writer.h"

namespace vendaro {

class DiaryWindow;

// The main window's base caption.
inline constexpr const char* appCaption = "Vendaro";
// The caption while `document` (a settings file's name, with its marks) is current.
inline std::string CaptionWith(const std::string& document) {
    return std::string(appCaption) + " - " + document;
}

class MainWindow : public Form, public OptionsOwner, public UsersOwner {
  public:
    static constexpr int kTimerIntervalMs = kTickMs;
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

    explicit MainWindow(Services& services);
    ~MainWindow() override;

    Services& services() { return svc; }
    // What the training shows at the last command; the handlers command it.
    TrainingView trainingView() const { return training_.view(); }
    // Where the picture panels were designed to be, for resizing.
    const DesignLayout& design() const { return design_; }
    // Off-screen bitmaps of the three picture panels; the widgets that show
    // them copy from these.
    const std::unique_ptr<Canvas>& histogramBitmap() const { return histogramBitmap_; }
    const std::unique_ptr<Canvas>& scaleBitmap() const { return scaleBitmap_; }
    const std::unique_ptr<Canvas>& stageBitmap() const { return stageBitmap_; }
    // Colours in use, which the diary window's charts follow too, and the
    // user scheme.
    const ColorSlots& colors() const { return colors_; }
    const ColorSlots& userColors() const { return userColors_; }

    // The folder of the sounds and the help page.
    const std::string& programFolder() const { return programFolder_; }
    // The folder the diary is written to: the data folder or a user's.
    const std::string& userFolder() const { return userFolder_; }
    const std::string& programLogPath() const { return programLogPath_; }
    // The settings file named last (opened, saved or created); it is the
    // current one, which Save writes, while settingsFileCurrent.
    const std::string& settingsPath() const { return settingsPath_; }
    bool settingsFileCurrent() const { return settingsFileCurrent_; }
    // The user chosen or created; empty when there is none.
    const std::string& userName() const { return userName_; }
    // The options of the training; the options dialog shows them and hands
    // a changed copy to applyOptionChange.
    const Options& options() const override { return training_.options(); }

    // The windows this one opens, once they exist; they are detached before
    // they go.
    void attachDialogs(OptionsDialog& optionsDialog, UserDialog& userDialog, DiaryWindow& diaryWindow);
    void detachDialogs();

    // --- application shell ---
    void closeWindow();
    void showAbout();
    void openHelp();

    // --- the training ---
    // The timer's handler: one reading of the clock, the training follows it,
    // and the window shows what happened.
    void tickAndRedraw();
    void startOrResume();
    void pause();
    // Before a Users command asks anything.
    void pauseIfUnderWay();
    void endTraining();
    void resumeIfPaused() override;

    // --- display ---
    // Draws the time labels, the stage text and the panels from the training.
    void redraw();
    void chooseGentleScheme();
    void chooseDreamScheme();
    void chooseStandardScheme();
    void chooseUserScheme();
    void pickInhaleColor();
    void pickExhaleColor();
    void pickRelaxColor();
    void pickPrepressureColor();
    void pickFontColor();
    void pickBackgroundColor();
    void pickAxesColor();
    // Scheme number a settings file stores, and the loader's dispatch of one.
    int schemeNumberToSave() const;
    void applyLoadedScheme(int number);
    void fitToWindowSize();
    // Each shows or hides its panel, its menu item marked to match.
    void setScaleShown(bool shown);
    void setStagePanelShown(bool shown);
    void setHistogramShown(bool shown);
    void setParametersShown(bool shown);

    // --- parameters and options ---
    void stepPda(SpinArrow button);
    void commitPda();
    void takeTypedPda();
    void stepTrainingLength(SpinArrow button);
    void commitTrainingLength();
    void commitInhale();
    void commitPrepressure();
    void setPortionedExhale();
    void passFocusFromPdaEdit();
    void passFocusFromLengthEdit();
    void handleKey(int key);
    void applyOptionChange(OptionChange change, const Options& options) override;
    void showOptions();
    void showDiary();

    // --- settings file and users ---
    // Each says why it failed in a message box and returns false; a failed
    // load or save changes nothing.
    bool loadSettings(const std::string& path);
    bool saveSettings(const std::string& path);
    void openSettings();
    void saveSettingsFile();
    void saveSettingsAs();
    void createUser();
    void offerUsersToChoose();
    void offerUsersToDelete();
    void selectUser(const std::string& name) override;
    void deleteUser(const std::string& name) override;
    std::string usersFolder() const override { return dataFolder_; }
    // The settings file at `path` becomes the current one: Save writes there
    // and a change marks the caption.
    void establishSettingsFile(const std::string& path);
    // The parameters and options of a training, set as a settings file sets
    // them: the training takes them, the controls and the options dialog
    // show them.
    void applyTrainingSettings(const BreathActParameters& parameters, const Options& options);

    // --- journals ---
    std::string clockTimeText();
    std::string clockDateText();
    void writeDiary(const std::string& line);  // to userFolder + "pda.log"
    // The diary is written in `folder` from now on.
    void writeDiaryIn(const std::string& folder);
    void writeProgramLog(const std::string& line);
    // Puts the diary on the disk: at a pause and after a training's end block.
    void putDiaryOnDisk();
    // Closing by a signal or the session's end: no question about diary lines
    // that could not be written; they go to a file of their own in the user's
    // data folder, and the next start tells where.
    void closeWithoutQuestions() { askAtClose_ = false; }
    // What to say on standard error of diary lines that went nowhere at an
    // unattended close; empty when none did.
    const std::string& lostDiaryLines() const { return lostDiaryLines_; }

    // Caption "Vendaro - <file>*" while a settings file is current.
    void markModified();

    // What the redraw decided last for the stage panel.
    const std::string& stageText() const { return stageText_; }
    Color stageColor() const { return stageColor_; }

    // Controls of the main window.
    Panel parametersGroup{"parametersGroup"};
    Panel clientPanel{"clientPanel"};
    Panel buttonsPanel{"buttonsPanel"};
    Panel timePanel{"timePanel"};
    Spinner pdaSpinner{"pdaSpinner", kShortestPdaS, kLongestPdaS, 12};
    Edit pdaEdit{"pdaEdit", "12"};
    TrackBar inhaleBar{"inhaleBar", kInhaleRange.least, kInhaleRange.most, 20};
    TrackBar prepressureBar{"prepressureBar", kPrepressureRange.least, kPrepressureRange.most, 20};
    CheckBox portionedExhaleBox{"portionedExhaleBox", VENDARO_TR("Vendaro", "Порционный выдох"), false};
    Spinner trainingLengthSpinner{"trainingLengthSpinner", kShortestTrainingMinutes, kLongestTrainingMinutes,
                                  12};
    Edit trainingLengthEdit{"trainingLengthEdit", "12"};
    Label pdaLabel{"pdaLabel", VENDARO_TR("Vendaro", "ПДА, сек")};
    Label inhaleLabel{"inhaleLabel", VENDARO_TR("Vendaro", "Вдох, сек")};
    Label inhaleMark1Label{"inhaleMark1Label", "1"};
    Label inhaleMark2Label{"inhaleMark2Label", "2"};
    Label inhaleMark3Label{"inhaleMark3Label", "3"};
    Label prepressureLabel{"prepressureLabel", VENDARO_TR("Vendaro", "Поджатие, сек")};
    Label prepressureSecondLineLabel{"prepressureSecondLineLabel", VENDARO_TR("Vendaro", "живота")};
    Label prepressureOffMarkLabel{"prepressureOffMarkLabel", VENDARO_TR("Vendaro", "Выкл")};
    Label prepressureMark1Label{"prepressureMark1Label", "1"};
    Label prepressureMark2Label{"prepressureMark2Label", "2"};
    Label prepressureMark3Label{"prepressureMark3Label", "3"};
    Label prepressureMark4Label{"prepressureMark4Label", "4"};
    Label trainingLengthLabel{"trainingLengthLabel", VENDARO_TR("Vendaro", "Продолжительность занятия, мин")};
    Button startButton{"startButton", VENDARO_TR("Vendaro", "Старт")};
    Button pauseButton{"pauseButton", VENDARO_TR("Vendaro", "Пауза")};
    Button stopButton{"stopButton", VENDARO_TR("Vendaro", "Стоп")};
    Label trainingTimeCaptionLabel{"trainingTimeCaptionLabel", VENDARO_TR("Vendaro", "Время тренировки:")};
    Label trainingTimeLabel{"trainingTimeLabel", "00:00:00"};
    Label histogramLabel{"histogramLabel", VENDARO_TR("Vendaro", "Гистограмма")};
    Image histogramPicture{"histogramPicture", 338, 202};
    Label scaleLabel{"scaleLabel", VENDARO_TR("Vendaro", "ДА")};
    Image scalePicture{"scalePicture", 57, 437};
    Label stageFirstLineLabel{"stageFirstLineLabel", VENDARO_TR("Vendaro", "Текущий")};
    Label stageSecondLineLabel{"stageSecondLineLabel", VENDARO_TR("Vendaro", "участок ДА")};
    Image stagePicture{"stagePicture", 57, 437};
    // The stage in words, told to a screen reader at each change of stage.
    Notice stageNotice{"stageNotice"};
    // A diary that cannot be written, and its catching up, at the window's foot.
    Label journalNoticeLabel{"journalNoticeLabel", ""};
    Timer trainingTimer{"trainingTimer", kTimerIntervalMs};

    // Main menu.
    MenuItem fileMenu{"fileMenu", VENDARO_TR("Vendaro", "Файл"), "Ctrl+F"};
    MenuItem openItem{"openItem", VENDARO_TR("Vendaro", "Открыть"), "Ctrl+L"};
    MenuItem saveItem{"saveItem", VENDARO_TR("Vendaro", "Сохранить"), "Ctrl+S"};
    MenuItem saveAsItem{"saveAsItem", VENDARO_TR("Vendaro", "Сохранить как"), "Ctrl+A"};
    MenuItem viewMenu{"viewMenu", VENDARO_TR("Vendaro", "Вид"), "Ctrl+V"};
    MenuItem scaleItem{"scaleItem", VENDARO_TR_IN("Vendaro", "Шкала ДА", "menu"), "F2"};
    MenuItem stageItem{"stageItem", VENDARO_TR("Vendaro", "Стадия ДА"), "F3"};
    MenuItem histogramItem{"histogramItem", VENDARO_TR("Vendaro", "Гистограмма"), "F4"};
    MenuItem parametersItem{"parametersItem", VENDARO_TR("Vendaro", "Параметры"), "F5"};
    MenuItem colorsMenu{"colorsMenu", VENDARO_TR("Vendaro", "Цвета")};
    MenuItem schemeGentleItem{"schemeGentleItem", VENDARO_TR("Vendaro", "Нежность"), "Ctrl+1"};
    MenuItem schemeDreamItem{"schemeDreamItem", VENDARO_TR("Vendaro", "Сон"), "Ctrl+2"};
    MenuItem schemeStandardItem{"schemeStandardItem", VENDARO_TR("Vendaro", "Стандарт"), "Ctrl+3"};
    MenuItem userColorsMenu{"userColorsMenu", VENDARO_TR("Vendaro", "Пользовательский")};
    MenuItem schemeUserItem{"schemeUserItem", VENDARO_TR("Vendaro", "Применить"), "Ctrl+4"};
    MenuItem inhaleColorItem{"inhaleColorItem", VENDARO_TR_IN("Vendaro", "Вдох", "menu")};
    MenuItem exhaleColorItem{"exhaleColorItem", VENDARO_TR_IN("Vendaro", "Выдох", "menu")};
    MenuItem relaxColorItem{"relaxColorItem", VENDARO_TR("Vendaro", "Расслабление")};
    MenuItem prepressureColorItem{"prepressureColorItem", VENDARO_TR("Vendaro", "Поджатие")};
    MenuItem fontColorItem{"fontColorItem", VENDARO_TR("Vendaro", "Шрифт")};
    MenuItem backgroundColorItem{"backgroundColorItem", VENDARO_TR("Vendaro", "Фон")};
    MenuItem axesColorItem{"axesColorItem", VENDARO_TR("Vendaro", "Оси")};
    MenuItem usersMenu{"usersMenu", VENDARO_TR("Vendaro", "Пользователи")};
    MenuItem createUserItem{"createUserItem", VENDARO_TR("Vendaro", "Создать"), "Ctrl+N"};
    MenuItem changeUserItem{"changeUserItem", VENDARO_TR("Vendaro", "Сменить"), "Ctrl+C"};
    MenuItem deleteUserItem{"deleteUserItem", VENDARO_TR_IN("Vendaro", "Удалить", "menu"), "Ctrl+D"};
    MenuItem diaryItem{"diaryItem", VENDARO_TR("Vendaro", "Посмотреть дневник"), "Ctrl+I"};
    MenuItem optionsItem{"optionsItem", VENDARO_TR("Vendaro", "Настройки"), "Ctrl+O"};
    MenuItem helpMenu{"helpMenu", VENDARO_TR_IN("Vendaro", "?", "menu")};
    MenuItem aboutItem{"aboutItem", VENDARO_TR("Vendaro", "О программе")};
    MenuItem helpItem{"helpItem", VENDARO_TR("Vendaro", "Помощь"), "F1"};
    RadioGroup schemeGroup;
    // The language of the windows, under the View menu: the desktop's, or
    // one named in its own words.
    MenuItem languageMenu{"languageMenu", VENDARO_TR("Vendaro", "Язык (Language)")};
    MenuItem desktopLanguageItem{"desktopLanguageItem", VENDARO_TR("Vendaro", "Как в системе")};
    MenuItem russianItem{"russianItem", "Русский"};
    MenuItem englishItem{"englishItem", "English"};
    RadioGroup languageGroup;
    // "" for the desktop's language, "ru", "en"; kept for the person by the services.
    void chooseLanguage(const std::string& language);

  private:
    // The reading of the tick under way, or a fresh one outside a tick.
    std::int32_t clockReading();
    // What the training said happened: sounds, the diary, messages; then
    // the buttons and the parameters' controls show where it stands, and
    // the window is drawn.
    void present(const TrainingEvents& events);
    void applyEvents(const TrainingEvents& events);
    void recordInDiary(const TrainingEvent& event);
    void playCue(const Cue& cue);
    // The one place that says which buttons a phase offers; entering a
    // phase moves the focus to the button it offers first.
    void showPhase(TrainingPhase phase);
    // The parameters' controls show the training's values.
    void showParameters(const TrainingView& view);
    // The design's captions and positions, then the controls' handlers.
    void buildDesign();
    void connectHandlers();
    void applyScheme(int scheme);
    void chooseUserColor(int slot);
    void showPicturePanel(MenuItem& item, bool shown, std::initializer_list<Control*> controls,
                          MenuItem* other);
    // Shows what the journal writer reports of the diaries; the program log's
    // troubles are not the user's.
    void tellJournalNotices();
    // At the close, diary lines still unwritten go to a file the user picks.
    void offerKeptDiaryLines();
    // At an unattended close, they go to a file in the user's data folder.
    void saveKeptDiaryLines();
    // At the start, where the lines of the last unattended close went.
    void tellOfDiaryLinesSavedApart();
    void nameForScreenReaders();
    void buildLanguageMenu();

    Services& svc;
    Training training_;
    DesignLayout design_;
    std::unique_ptr<Canvas> histogramBitmap_;
    std::unique_ptr<Canvas> scaleBitmap_;
    std::unique_ptr<Canvas> stageBitmap_;
    ColorSlots colors_{};
    ColorSlots userColors_{};
    // The colour the colour dialog returned last; it opens with it.
    Color lastChosenColor_ = 0x000000;
    std::string stageText_;
    Color stageColor_ = 0;
    // The phase the buttons show.
    std::optional<TrainingPhase> shownPhase_;

    std::string programFolder_;
    // Folder of the program log, the diary outside any user and the users.
    std::string dataFolder_;
    std::string userFolder_;
    std::string programLogPath_;
    std::string settingsPath_;
    bool settingsFileCurrent_ = false;
    std::string userName_;

    // Null until attachDialogs and after detachDialogs.
    OptionsDialog* optionsDialog_ = nullptr;
    UserDialog* userDialog_ = nullptr;
    DiaryWindow* diaryWindow_ = nullptr;
    std::optional<std::int32_t> tickReadingMs_;
    JournalWriter journals_;
    bool askAtClose_ = true;
    std::string lostDiaryLines_;

    // ---------------------------------------------------------------------
    // The training plan across days (app/plan_commands.cpp): its dialog, the
    // plan's training of the day set as a settings file sets its values, and
    // the one line that says it, at the foot of the client area.
  public:
    void bindPlan();
    void showPlanDialog();
    // Sets the plan's training of the day; says so when there is no plan.
    void setTodaysTraining();
    // Opened from a reminder: the user of `folder` chosen, if it is one, the
    // diary written there, and the plan's training of the day set.
    void openWithTodaysTraining(const std::string& folder);
    // The plan line follows the plan and the diary: read again when either
    // file or the user's folder changed.
    void followPlan();
    void refreshPlanStatus();
    // The line keeps its place at the client area's foot.
    void placePlanStatus();
    static constexpr int kPlanFollowIntervalMs = 1000;
    PlanDialog planDialog{svc, [this] { return userFolder_; }, [this] { refreshPlanStatus(); }};
    Label planStatusLabel{"planStatusLabel", ""};
    MenuItem planMenu{"planMenu", texts::kPlanMenu};
    MenuItem planItem{"planItem", texts::kPlanItem, "Ctrl+P"};
    MenuItem todaysTrainingItem{"todaysTrainingItem", texts::kTodaysTrainingItem, "Ctrl+T"};
    Timer planFollowTimer{"planFollowTimer", kPlanFollowIntervalMs};

  private:
    // The folder and the two files' sizes and times when the line was made.
    std::string planStamp_;
    // A plan file is there, read or refused: the line says so where it has room.
    bool planLineWanted_ = false;
    // ---------------------------------------------------------------------
};

}  // namespace vendaro
