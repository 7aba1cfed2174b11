#include "app/qt/qt_services.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/qt/interface_language.h"
#include "app/qt/shown_text.h"
#include "app/system_clock.h"
#include "app/texts.h"
#include "app/window_fit.h"
#include "display/qt/cue_player.h"
#include "display/qt/qt_canvas.h"
#include "store/data_folder.h"

namespace vendaro {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A slow or absent screen saver service must not keep an inhibition pending for long.
constexpr int kDBusTimeoutMs = 2000;
// How long a program the services run may take to start, and then to end.
constexpr int kProgramWaitMs = 5000;
// What the desktop shows as the reason it does not blank the screen.
QString InhibitReason() { return Shown(texts::kInhibitReason); }
// org.gnome.SessionManager inhibits idleness with this flag.
constexpr unsigned kGnomeInhibitIdle = 8;

// The width a box needs for the window manager to show its title whole. Title
// bars are mostly drawn in bold.
int titleFitWidth(const QString& title) {
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    const QFontMetrics metrics(f);
    return TitleFitWidth(metrics.horizontalAdvance(title), metrics.height());
}

}  // namespace

QString QtNameFilter(const std::string& filter) {
    const QStringList parts = q(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        // A lone last part stands for both the description and the patterns.
        const QString patternText = i + 1 < parts.size() ? parts[i + 1] : parts[i];
        QStringList patterns = patternText.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        patterns.removeAll(QString());
        const QString joined = patterns.join(QLatin1Char(' '));
        if (joined.isEmpty()) continue;
        // Qt reads the patterns from the last parentheses, or the whole text
        // when there are none.
        if (description == joined || description.endsWith(QLatin1Char('(') + joined + QLatin1Char(')')))
            filters << description;
        else if (description.isEmpty())
            filters << joined;
        else
            filters << description + QStringLiteral(" (") + joined + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QtServices::QtServices() : cues_(std::make_unique<CuePlayer>()) {}

void QtServices::firstFrameShown() {
    if (firstFrameShown_) return;
    firstFrameShown_ = true;
    cues_->prepare();
    if (screenSaverToKeepAway_) inhibitScreenSaver();
}

QtServices::~QtServices() {
    // Programs still running tell no one: those they would tell are gone.
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect();
        process->kill();
        process->waitForFinished(kProgramWaitMs);
    }
}

std::int32_t QtServices::readClock() { return readBootClock(); }

LocalDateTime QtServices::localTime() { return readLocalTime(); }

void QtServices::playSound(const std::string& path, bool loop, std::int32_t dueMs) {
    cues_->play(path, loop, monotonicMicrosecondsAt(dueMs));
}

void QtServices::stopSound() { cues_->stop(); }

void QtServices::silenceSounds() { cues_->silence(); }

void QtServices::withdrawSounds(std::int32_t fromMs) { cues_->withdraw(monotonicMicrosecondsAt(fromMs)); }

QWidget* QtServices::dialogOwner() const {
    QWidget* asking = askingWindow_ ? askingWindow_() : nullptr;
    return asking && asking->isVisible() ? asking : parent_.data();
}

void QtServices::beforeModal() {
    if (beforeModal_) beforeModal_();
}

void QtServices::messageBox(const std::string& text, const std::string& caption) {
    showMessageBox(Shown(text), caption);
}

void QtServices::messageBox(const Message& text, const std::string& caption) {
    showMessageBox(Worded(text), caption);
}

void QtServices::showMessageBox(const QString& text, const std::string& caption) {
    beforeModal();
    QMessageBox box(QMessageBox::NoIcon, Shown(caption), text, QMessageBox::Ok, dialogOwner());
    // A message box sizes itself to its layout whatever its minimum width: a
    // row as wide as the title keeps the title whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(
            new QSpacerItem(titleFitWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

std::string QtServices::inputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) {
    beforeModal();
    QInputDialog dialog(dialogOwner());
    dialog.setWindowTitle(Shown(caption));
    dialog.setLabelText(Shown(prompt));
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(q(defaultText));
    // The dialog keeps to its layout's size: the line for the text holds it
    // wide enough for the title.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        edit->setMinimumWidth(titleFitWidth(dialog.windowTitle()));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue().toStdString() : defaultText;
}

std::string QtServices::runFileDialog(QFileDialog& dialog, const std::string& defaultExt) {
    beforeModal();
    dialog.setDefaultSuffix(q(defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString file = dialog.selectedFiles().first();
    // The next dialog that starts in "." opens where this one ended.
    QDir::setCurrent(QFileInfo(file).absolutePath());
    return file.toStdString();
}

std::string QtServices::openFileName(const std::string& filter, const std::string& defaultExt,
                                     const std::string& initialDir) {
    QFileDialog dialog(dialogOwner(), QString(), q(initialDir), QtNameFilter(Shown(filter).toStdString()));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, defaultExt);
}

std::string QtServices::saveFileName(const std::string& filter, const std::string& defaultExt,
                                     const std::string& initialDir) {
    QFileDialog dialog(dialogOwner(), QString(), q(initialDir), QtNameFilter(Shown(filter).toStdString()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog, defaultExt);
}

std::optional<Color> QtServices::chooseColor(Color initial) {
    beforeModal();
    const QColor c = QColorDialog::getColor(ToQColor(initial), dialogOwner());
    if (!c.isValid()) return std::nullopt;
    return FromQColor(c);
}

void QtServices::showPage(const std::string& path) {
    if (!page_) {
        page_ = new QWidget(parent_, Qt::Window);
        page_->setObjectName(QStringLiteral("pageWindow"));
        page_->setAttribute(Qt::WA_DeleteOnClose);
        auto* browser = new QTextBrowser(page_);
        browser->setObjectName(QStringLiteral("pageBrowser"));
        browser->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(page_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        QObject::connect(browser, &QTextBrowser::sourceChanged, page_,
                         [this, browser] { page_->setWindowTitle(browser->documentTitle()); });
        page_->resize(800, 600);
    }
    pagePath_ = q(path);
    showPageInLanguage();
    page_->show();
    page_->raise();
    page_->activateWindow();
}

// The page in the language shown now, at the same anchor where one was
// followed: the window follows a change of language while it is open.
void QtServices::showPageInLanguage() {
    auto* browser = page_->findChild<QTextBrowser*>();
    QUrl page = QUrl::fromLocalFile(PageInLanguage(pagePath_, language_ ? language_->shown() : kRussian));
    const QUrl shown = browser->source();
    if (shown.isLocalFile() && shown.fragment().size() > 0) page.setFragment(shown.fragment());
    if (browser->source() != page) browser->setSource(page);
    page_->setWindowTitle(browser->documentTitle());
}

// The page of the language shown ("help_en.htm" beside "help.htm") where
// there is one as a file; the page as named is in Russian.
QString PageInLanguage(const QString& path, const std::string& language) {
    if (language == kRussian) return path;
    const QFileInfo page(path);
    const QString translated = page.path() + QLatin1Char('/') + page.completeBaseName() + QLatin1Char('_') +
                               QString::fromStdString(language) + QLatin1Char('.') + page.suffix();
    return QFileInfo(translated).isFile() ? translated : path;
}

std::string QtServices::chosenLanguage() {
    return language_ ? StoredLanguageChoice() : std::string(kDesktopLanguage);
}

void QtServices::chooseLanguage(const std::string& language) {
    if (!language_) return;
    StoreLanguageChoice(language);
    language_->apply(language);
    if (page_) showPageInLanguage();
}

void QtServices::keepScreenSaverAway() {
    // Even connecting to the session bus can block; the first frame comes first.
    if (firstFrameShown_)
        inhibitScreenSaver();
    else
        screenSaverToKeepAway_ = true;
}

// The inhibition lasts while this program's bus connection does, that is
// until the program ends. No session bus, no screen saver to keep away.
void QtServices::inhibitScreenSaver() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
    call << QStringLiteral("Vendaro") << InhibitReason();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kDBusTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // GNOME offers no such service; its session manager does the same.
        if (w->isError() && w->error().type() == QDBusError::ServiceUnknown) inhibitGnomeIdle();
    });
}

void QtServices::inhibitGnomeIdle() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.SessionManager"), QStringLiteral("/org/gnome/SessionManager"),
        QStringLiteral("org.gnome.SessionManager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("Vendaro") << 0u << InhibitReason() << kGnomeInhibitIdle;
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kDBusTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher, &QObject::deleteLater);
}

std::string QtServices::executableDir() {
    return QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString() + "/";
}

std::string QtServices::dataFolder() { return ChooseDataFolder(executableDir(), ownDataFolder()); }

std::string QtServices::ownDataFolder() {
    // $XDG_DATA_HOME/Vendaro, or ~/.local/share/Vendaro without it.
    return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/Vendaro/"))
        .toStdString();
}

std::string QtServices::userUnitFolder() {
    // $XDG_CONFIG_HOME/systemd/user, or ~/.config/systemd/user without it.
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/systemd/user/"))
        .toStdString();
}

void QtServices::startProgram(const std::vector<std::string>& arguments, std::function<void(int)> ended) {
    // Told once, from the event loop, whatever ends the program's run.
    auto tell = [this, ended = std::move(ended), told = false](int status) mutable {
        if (told) return;
        told = true;
        const auto handler = [&ended, status] { ended(status); };
        if (runHandler_)
            runHandler_(handler);
        else
            handler();
    };
    auto* process = new QProcess(this);
    auto* deadline = new QTimer(process);
    auto shared = std::make_shared<decltype(tell)>(std::move(tell));
    const auto end = [process, shared](int status) {
        // The process goes once its signals are over; told only once.
        process->disconnect();
        process->deleteLater();
        QTimer::singleShot(0, process->parent(), [shared, status] { (*shared)(status); });
    };
    if (arguments.empty()) {
        end(-1);
        return;
    }
    QStringList rest;
    for (std::size_t i = 1; i < arguments.size(); ++i) rest << QString::fromStdString(arguments[i]);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, process,
            [end](int code, QProcess::ExitStatus exit) { end(exit == QProcess::NormalExit ? code : -1); });
    connect(process, &QProcess::errorOccurred, process, [end](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) end(-1);
    });
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, process, [process, end] {
        end(-1);
        process->kill();
    });
    deadline->start(kProgramWaitMs);
    process->start(QString::fromStdString(arguments.front()), rest);
}

std::unique_ptr<Canvas> QtServices::createBitmap(int width, int height) {
    // The highest ratio of the screens, so the panels are sharp on any of them.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return std::make_unique<QtCanvas>(width, height, ratio);
}

// The box opens from the event loop once the handler that asked for it, and
// the syncing of the widgets after it, are over.
void QtServices::queueMessageBox(const std::string& text, const std::string& caption) {
    QTimer::singleShot(0, this, [this, text, caption] { messageBox(text, caption); });
}

}  // namespace vendaro
