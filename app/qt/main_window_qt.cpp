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

#include "app/qt/diary_window_qt.h"
#include "app/qt/qt_services.h"
#include "app/qt/up_down_widget.h"
#include "params/qt/options_dialog_qt.h"
#include "store/qt/change_user_qt.h"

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
constexpr int kGistogamRightMargin = TfmMain::kDesignWidth - TfmMain::kFrameWidth - 123 - 120;
}  // namespace

MainWindowQt::MainWindowQt(Services& services) : services_(services) {
    auto* real = dynamic_cast<QtServices*>(&services);
    if (real) real->setDialogParent(this);
    bindings_ = std::make_unique<Bindings>();
    app_ = std::make_unique<Application>(services_);
    if (real) real->setBeforeModal([this] { bindings_->syncAll(); });
    TfmMain& m = app_->main();

    auto* client = new QWidget(this);  // Panel1: fills the client area
    client->setObjectName(QStringLiteral("Panel1"));
    client->setFocusPolicy(Qt::ClickFocus);
    setCentralWidget(client);
    client->setMinimumSize(TfmMain::kMinWidth - TfmMain::kFrameWidth,
                           TfmMain::kMinHeight - TfmMain::kFrameHeight);

    WindowBinder wb(*bindings_, m);
    bindings_->add<FormBinding>(m, this, client, FormBinding::Kind::Main);
    buildMenu(wb);

    auto* pButtons = raisedPanel(client);
    wb.panel(m.pButtons, pButtons);
    wb.button(m.bbStart, pButtons);
    wb.button(m.bbPause, pButtons);
    wb.button(m.bbStop, pButtons);

    auto* pTime = raisedPanel(client);
    wb.panel(m.pTime, pTime);
    wb.label(m.lbTime, pTime, pixelFont(QStringLiteral("DejaVu Sans"), 15));
    wb.fittedLabel(m.lbTimeTrainCur, pTime, pixelFont(QStringLiteral("DejaVu Serif"), 27));

    const QFont captionFont = pixelFont(QStringLiteral("DejaVu Sans"), 13, true);
    wb.rightAnchoredLabel(m.lbGistogam, client, captionFont, kGistogamRightMargin);
    wb.image(m.imGistogam, m.bmGistogram, client);
    wb.label(m.lbPDA, client, captionFont);
    wb.image(m.imPDA, m.bmPDA, client);
    const QFont smallFont = pixelFont(QStringLiteral("DejaVu Sans"), 11);
    wb.label(m.lbStagePDA1, client, smallFont);
    wb.label(m.lbStagePDA2, client, smallFont);
    wb.image(m.imStagePDA, m.bmStagePDA, client);

    // The group lies over the client panel's upper left part.
    buildParameters(wb, client);

    wb.timer(m.Vendaro, this);

    options_ = new OptionsDialogQt(*bindings_, app_->options(), this);
    users_ = new ChangeUserQt(*bindings_, app_->changeUser(), this);
    diary_ = new DiaryWindowQt(*bindings_, app_->diaryWindow(), this);
    bindings_->syncAll();
    // The main window has its place on the desktop only now: the user dialog
    // offered at start-up is centred over it again.
    bindings_->run([this] { app_->changeUser().CentreOverMain(); });
}

MainWindowQt::~MainWindowQt() {
    // The dialogs go first: their bindings point into the core forms.
    delete diary_;
    diary_ = nullptr;
    delete users_;
    users_ = nullptr;
    delete options_;
    options_ = nullptr;
}

void MainWindowQt::buildParameters(WindowBinder& wb, QWidget* client) {
    TfmMain& m = app_->main();
    auto* group = new QGroupBox(client);
    wb.panel(m.gbPanel, group);
    const QFont f = font();
    wb.label(m.lbTimePDA, group, f);
    wb.edit(m.edTimePDA, group);
    wb.upDown(m.udTimePDA, group);
    wb.checkBox(m.cbBrSteps, group);

    wb.label(m.lbBreath, group, f);
    QSlider* breath = wb.trackBar(m.tbBreath, group, 5, 5);
    int value = 10;
    for (Label* mark : {&m.lbBreath1, &m.lbBreath2, &m.lbBreath3}) {
        wb.scaleMark(*mark, group, f, breath, value);
        value += 10;
    }

    wb.label(m.lbPrepressure, group, f);
    wb.label(m.lbPrepressure2, group, f);
    QSlider* prepressure = wb.trackBar(m.tbPrepressure, group, 10, 5);
    value = 0;
    for (Label* mark :
         {&m.lbPrepressure0, &m.lbPrepressure1, &m.lbPrepressure2s, &m.lbPrepressure3, &m.lbPrepressure4}) {
        wb.scaleMark(*mark, group, f, prepressure, value);
        value += 10;
    }

    wb.label(m.lbTimeTraining, group, f);
    wb.edit(m.edTimeTraining, group);
    wb.upDown(m.udTimeTraining, group);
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
    TfmMain& m = app_->main();
    QMenu* file = submenu(wb, nullptr, m.miFile);
    item(wb, file, m.miOpen);
    item(wb, file, m.miSave);
    item(wb, file, m.miSaveAs);

    QMenu* view = submenu(wb, nullptr, m.miView);
    item(wb, view, m.miPDA, true);
    item(wb, view, m.miStagePDA, true);
    item(wb, view, m.miGistogr, true);
    item(wb, view, m.miPanel, true);
    QMenu* colours = submenu(wb, view, m.N1);
    auto* schemes = new QActionGroup(this);
    for (MenuItem* mi : {&m.miClGent, &m.miClDream, &m.miClConr})
        schemes->addAction(item(wb, colours, *mi, true));
    QMenu* user = submenu(wb, colours, m.miUserColors);
    user->menuAction()->setCheckable(true);
    schemes->addAction(user->menuAction());
    for (MenuItem* mi : {&m.miUserColorSelect, &m.miUserColorInh, &m.miUserColorExh, &m.miUserColorPus,
                         &m.miUserColorPre, &m.miUserColorFnt, &m.miUserColorBkg, &m.miUserColorAxs})
        item(wb, user, *mi);

    QMenu* users = submenu(wb, nullptr, m.miUsers);
    item(wb, users, m.miUserCreate);
    item(wb, users, m.miUserChange);
    item(wb, users, m.miDelUser);
    item(wb, users, m.miLog);

    // A command straight on the menu bar.
    item(wb, nullptr, m.miOptions);

    QMenu* help = submenu(wb, nullptr, m.miHelp);
    item(wb, help, m.miAbout);
    item(wb, help, m.miOpenHelp);
}

void CloseWhenTheSessionEnds(QGuiApplication& app, MainWindowQt& window) {
    const auto close = [&window] { window.close(); };
#if QT_CONFIG(sessionmanager)
    // The session may end the program as soon as the request is answered.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, close, Qt::DirectConnection);
#endif
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, close);
}

}  // namespace vendaro
