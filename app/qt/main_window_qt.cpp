#include "app/qt/main_window_qt.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>

#include "app/qt/diary_window_qt.h"
#include "app/qt/form_binding.h"
#include "app/qt/options_dialog_qt.h"
#include "app/qt/plan_dialog_qt.h"
#include "app/qt/qt_services.h"
#include "app/qt/shown_text.h"
#include "app/qt/up_down_widget.h"
#include "app/qt/user_dialog_qt.h"
#include "app/qt/window_binder.h"
#include "app/texts.h"

namespace vendaro {

namespace {
QFont pixelFont(const QString& family, int px, bool bold = false) {
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QFrame* raisedPanel(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return f;
}

// The histogram caption keeps its design distance to the client area's right edge.
constexpr int kHistogramRightMargin = MainWindow::kDesignWidth - MainWindow::kFrameWidth - 123 - 120;
}  // namespace

MainWindowQt::MainWindowQt(Services& services) : services_(services) {
    auto* real = dynamic_cast<QtServices*>(&services);
    if (real) real->setDialogParent(this);
    bindings_ = std::make_unique<Bindings>();
    app_ = std::make_unique<Application>(services_);
    if (real) {
        real->setBeforeModal([this] { bindings_->syncAll(); });
        real->setHandlerRunner([this](const std::function<void()>& handler) { bindings_->run(handler); });
        real->setAskingWindow([this] { return bindings_->askingWindow(); });
    }
    MainWindow& m = app_->mainWindow();

    auto* client = new QWidget(this);  // clientPanel: fills the client area
    client->setObjectName(QStringLiteral("clientPanel"));
    client->setFocusPolicy(Qt::ClickFocus);
    client_ = client;
    client->setAccessibleName(Shown(texts::kClientAreaName));
    setCentralWidget(client);
    client->setMinimumSize(MainWindow::kMinWidth - MainWindow::kFrameWidth,
                           MainWindow::kMinHeight - MainWindow::kFrameHeight);

    WindowBinder wb(*bindings_, m);
    bindings_->add<FormBinding>(m, this, client, FormBinding::Kind::Main,
                                QSize(MainWindow::kFrameWidth, MainWindow::kFrameHeight));
    buildMenu(wb);

    auto* buttonsPanel = raisedPanel(client);
    wb.panel(m.buttonsPanel, buttonsPanel);
    wb.button(m.startButton, buttonsPanel);
    wb.button(m.pauseButton, buttonsPanel);
    wb.button(m.stopButton, buttonsPanel);

    auto* timePanel = raisedPanel(client);
    wb.panel(m.timePanel, timePanel);
    wb.label(m.trainingTimeCaptionLabel, timePanel, pixelFont(QStringLiteral("DejaVu Sans"), 15));
    wb.fittedLabel(m.trainingTimeLabel, timePanel, pixelFont(QStringLiteral("DejaVu Serif"), 27));

    const QFont captionFont = pixelFont(QStringLiteral("DejaVu Sans"), 13, true);
    wb.rightAnchoredLabel(m.histogramLabel, client, captionFont, kHistogramRightMargin);
    wb.image(m.histogramPicture, m.histogramBitmap(), client);
    wb.label(m.scaleLabel, client, captionFont);
    wb.image(m.scalePicture, m.scaleBitmap(), client);
    const QFont smallFont = pixelFont(QStringLiteral("DejaVu Sans"), 11);
    wb.label(m.stageFirstLineLabel, client, smallFont, Qt::AlignHCenter);
    wb.label(m.stageSecondLineLabel, client, smallFont, Qt::AlignHCenter);
    wb.image(m.stagePicture, m.stageBitmap(), client);
    wb.notice(m.stageNotice, client);

    // The group lies over the client panel's upper left part.
    buildParameters(wb, client);

    wb.timer(m.trainingTimer, this);
    // The plan line in the band below the pictures, which the design leaves free.
    wb.label(m.planStatusLabel, client, smallFont);
    wb.timer(m.planFollowTimer, this);
    buildNoticeBar(wb);

    options_ = new OptionsDialogQt(*bindings_, app_->optionsDialog(), this);
    users_ = new UserDialogQt(*bindings_, app_->userDialog(), this);
    plan_ = new PlanDialogQt(*bindings_, m.planDialog, this);
    bindings_->syncAll();
    // The main window has its place on the desktop only now: the user dialog
    // offered at start-up is centred over it again.
    bindings_->run([this] { app_->userDialog().centreOverMainWindow(); });
    // The sound and the session bus wait for the first frame, the sound
    // coming first so that it is ready for the first cue.
    if (real) bindings_->postpone([real] { real->firstFrameShown(); });
    // The plan line reads the plan and the diary: after the first frame.
    bindings_->postpone([this] { bindings_->run([this] { app_->mainWindow().refreshPlanStatus(); }); });
    // The diary window is hidden at start, and building it costs as much as a
    // third of the main window (its find field's clear button looks through
    // the desktop's icon themes) and loads the chart module: it waits for the
    // first frame.
    bindings_->postpone([this] { buildDiaryWindow(); });
}

void MainWindowQt::buildDiaryWindow() {
    if (diary_) return;
    diary_ = new DiaryWindowQt(*bindings_, app_->diaryWindow(), this);
    // Its title and state as the core has them, as for the windows built before the first frame.
    if (!bindings_->syncing()) bindings_->syncAll();
}

DiaryWindowQt& MainWindowQt::diaryWindow() {
    buildDiaryWindow();
    return *diary_;
}

void MainWindowQt::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && client_)
        client_->setAccessibleName(Shown(texts::kClientAreaName));
    QMainWindow::changeEvent(event);
}

bool MainWindowQt::event(QEvent* event) {
    // The window paints itself before its children: the postponed work waits
    // until the whole first frame is painted and sent.
    if (event->type() == QEvent::Paint && !firstFrameOut_) {
        firstFrameOut_ = true;
        QTimer::singleShot(0, this, [this] { bindings_->runPostponed(); });
    }
    return QMainWindow::event(event);
}

MainWindowQt::~MainWindowQt() {
    // What an ended program would tell goes untold: the windows are going.
    if (auto* real = dynamic_cast<QtServices*>(&services_))
        real->setHandlerRunner([](const std::function<void()>&) {});
    // The dialogs go first: their bindings point into the core forms.
    delete diary_;
    diary_ = nullptr;
    delete plan_;
    plan_ = nullptr;
    delete users_;
    users_ = nullptr;
    delete options_;
    options_ = nullptr;
}

void MainWindowQt::closeUnattended() {
    app_->mainWindow().closeWithoutQuestions();
    close();
}

// The status bar holds the diary's notice and is there only while the notice is.
void MainWindowQt::buildNoticeBar(WindowBinder& wb) {
    MainWindow& m = app_->mainWindow();
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    setStatusBar(bar);
    QLabel* notice = wb.label(m.journalNoticeLabel, bar, font());
    notice->setProperty(kLaidOutProperty, true);
    notice->setWordWrap(true);
    bar->addWidget(notice, 1);
    bar->setVisible(m.journalNoticeLabel.visible);
    notice->installEventFilter(this);
}

bool MainWindowQt::eventFilter(QObject* watched, QEvent* event) {
    if (statusBar() && watched->parent() == statusBar() &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        statusBar()->setVisible(event->type() == QEvent::ShowToParent);
    return QMainWindow::eventFilter(watched, event);
}

void MainWindowQt::buildParameters(WindowBinder& wb, QWidget* client) {
    MainWindow& m = app_->mainWindow();
    auto* group = new QGroupBox(client);
    wb.panel(m.parametersGroup, group);
    const QFont f = font();
    wb.label(m.pdaLabel, group, f);
    wb.edit(m.pdaEdit, group);
    wb.upDown(m.pdaSpinner, group);
    wb.checkBox(m.portionedExhaleBox, group);

    wb.label(m.inhaleLabel, group, f);
    QSlider* breath = wb.trackBar(m.inhaleBar, group, 5, 5);
    int value = 10;
    for (Label* mark : {&m.inhaleMark1Label, &m.inhaleMark2Label, &m.inhaleMark3Label}) {
        wb.scaleMark(*mark, group, f, breath, value);
        value += 10;
    }

    wb.label(m.prepressureLabel, group, f);
    wb.label(m.prepressureSecondLineLabel, group, f);
    QSlider* prepressure = wb.trackBar(m.prepressureBar, group, 10, 5);
    value = 0;
    for (Label* mark : {&m.prepressureOffMarkLabel, &m.prepressureMark1Label, &m.prepressureMark2Label,
                        &m.prepressureMark3Label, &m.prepressureMark4Label}) {
        wb.scaleMark(*mark, group, f, prepressure, value);
        value += 10;
    }

    wb.label(m.trainingLengthLabel, group, f);
    wb.edit(m.trainingLengthEdit, group);
    wb.upDown(m.trainingLengthSpinner, group);
}

// An item of a submenu, or with no menu a command on the menu bar itself.
QAction* MainWindowQt::item(WindowBinder& wb, QMenu* menu, MenuItem& mi, bool checkable) {
    const QString caption = QString::fromStdString(mi.caption);
    QAction* a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    a->setCheckable(checkable);
    if (!mi.shortcut.empty()) {
        a->setShortcut(
            QKeySequence::fromString(QString::fromStdString(mi.shortcut), QKeySequence::PortableText));
        a->setShortcutContext(Qt::WindowShortcut);
    }
    wb.menuItem(mi, a);
    return a;
}

// A shortcut on an item that opens a submenu triggers nothing, so none is set.
QMenu* MainWindowQt::submenu(WindowBinder& wb, QMenu* parent, MenuItem& mi) {
    QMenu* menu = parent ? parent->addMenu(QString::fromStdString(mi.caption))
                         : menuBar()->addMenu(QString::fromStdString(mi.caption));
    wb.menuItem(mi, menu->menuAction());
    return menu;
}

void MainWindowQt::buildMenu(WindowBinder& wb) {
    MainWindow& m = app_->mainWindow();
    QMenu* file = submenu(wb, nullptr, m.fileMenu);
    item(wb, file, m.openItem);
    item(wb, file, m.saveItem);
    item(wb, file, m.saveAsItem);

    QMenu* view = submenu(wb, nullptr, m.viewMenu);
    item(wb, view, m.scaleItem, true);
    item(wb, view, m.stageItem, true);
    item(wb, view, m.histogramItem, true);
    item(wb, view, m.parametersItem, true);
    QMenu* colours = submenu(wb, view, m.colorsMenu);
    auto* schemes = new QActionGroup(this);
    for (MenuItem* mi : {&m.schemeGentleItem, &m.schemeDreamItem, &m.schemeStandardItem})
        schemes->addAction(item(wb, colours, *mi, true));
    QMenu* user = submenu(wb, colours, m.userColorsMenu);
    user->menuAction()->setCheckable(true);
    schemes->addAction(user->menuAction());
    for (MenuItem* mi : {&m.schemeUserItem, &m.inhaleColorItem, &m.exhaleColorItem, &m.relaxColorItem,
                         &m.prepressureColorItem, &m.fontColorItem, &m.backgroundColorItem, &m.axesColorItem})
        item(wb, user, *mi);
    QMenu* language = submenu(wb, view, m.languageMenu);
    auto* languages = new QActionGroup(this);
    for (MenuItem* mi : {&m.desktopLanguageItem, &m.russianItem, &m.englishItem})
        languages->addAction(item(wb, language, *mi, true));

    QMenu* users = submenu(wb, nullptr, m.usersMenu);
    item(wb, users, m.createUserItem);
    item(wb, users, m.changeUserItem);
    item(wb, users, m.deleteUserItem);
    item(wb, users, m.diaryItem);

    QMenu* plan = submenu(wb, nullptr, m.planMenu);
    item(wb, plan, m.planItem);
    item(wb, plan, m.todaysTrainingItem);

    // A command straight on the menu bar.
    item(wb, nullptr, m.optionsItem);

    QMenu* help = submenu(wb, nullptr, m.helpMenu);
    item(wb, help, m.aboutItem);
    item(wb, help, m.helpItem);
}

void CloseWhenTheSessionEnds(QGuiApplication& app, MainWindowQt& window) {
    const auto close = [&window] { window.closeUnattended(); };
#if QT_CONFIG(sessionmanager)
    // The session may end the program as soon as the request is answered.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, close, Qt::DirectConnection);
#endif
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, close);
}

}  // namespace vendaro
