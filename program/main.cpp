// Program entry: the application object, the main window, the message loop.
// Whatever ends the run closes the main window as its close box would, so a
// running training gets its end lines in the diary and the program log its
// closing lines: SIGTERM, SIGINT and SIGHUP (a session or terminal that ends),
// the desktop session asking the program to commit its data, or the
// application quitting. The main window closes once, whatever comes first.
// Diary lines that none of these could write go to a file in the user's data
// folder; should even that fail, they are said on standard error and the
// program ends with status 1.
// --help, --help-all (with Qt's own options) and --version answer on the
// terminal and open no window; so does --remind, which checks a plan and
// notifies; --today opens the window with a plan's training of the day set.

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <optional>

#include "app/qt/interface_language.h"
#include "app/qt/main_window_qt.h"
#include "app/qt/qt_services.h"
#include "app/qt/reminder_notification.h"
#include "app/qt/shown_text.h"
#include "app/texts.h"
#include "plan/reminder.h"

namespace {
int signalFd[2] = {-1, -1};
// The exit status when diary lines could be written nowhere.
constexpr int kDiaryLinesLostStatus = 1;

void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] auto n = ::write(signalFd[0], &c, 1);
}

void describeApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Vendaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VENDARO_VERSION));
}

// Qt's own window options, which the application object takes off the command
// line: those with a value, then the switches. On X11 Qt also takes the old
// X names: -geometry, -title and -icon, and -display, -name and -visual.
constexpr const char* kQtOptionsWithValue[] = {
    "style",         "stylesheet", "platform",        "platformpluginpath",
    "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon",
    "qwindowtitle",  "session",    "qmljsdebugger",   "dialogs",
    "fontengine",    "display",    "geometry",        "title",
    "icon",          "name",       "visual"};
constexpr const char* kQtSwitches[] = {"widgetcount", "reverse", "nograb", "dograb", "sync", "testability"};

struct CommandLine {
    CommandLine() {
        parser.setApplicationDescription(vendaro::Shown(vendaro::texts::kCommandLineDescription));
        // Qt's options start with one dash: "-style fusion".
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(remind);
        parser.addOption(today);
        for (const char* name : kQtOptionsWithValue)
            hide(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("value")));
        for (const char* name : kQtSwitches) hide(QCommandLineOption(QString::fromLatin1(name)));
    }
    // Known, so that they are no error, and left out of the help: they are
    // no business of a user's.
    void hide(QCommandLineOption option) {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // The program starts: no help or version asked for, nothing unknown.
    bool startsTheProgram(const QStringList& arguments) {
        return parser.parse(arguments) && !parser.isSet(QStringLiteral("help")) &&
               !parser.isSet(QStringLiteral("help-all")) && !parser.isSet(QStringLiteral("version"));
    }

    QCommandLineParser parser;
    const QString folderValue = vendaro::Shown(vendaro::texts::kFolderValue);
    const QCommandLineOption remind{QString::fromLatin1(vendaro::kRemindOption),
                                    vendaro::Shown(vendaro::texts::kRemindOptionHelp), folderValue};
    const QCommandLineOption today{QString::fromLatin1(vendaro::kTodayOption),
                                   vendaro::Shown(vendaro::texts::kTodayOptionHelp), folderValue};
};

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The help with Qt's own options, which only the application object of the
// windows knows, and only the parser's own answer to --help-all prints; that
// answer ends the program. The application object draws nothing here, so it
// needs no display: it is made on the platform that draws off screen.
int answerHelpAll(char* program, const QStringList& arguments) {
    int argc = 3;
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* argv[] = {program, platform, offscreen, nullptr};
    QApplication app(argc, argv);
    describeApplication();
    vendaro::InterfaceLanguage language(vendaro::TranslationsBesideProgram());
    language.apply(vendaro::StoredLanguageChoice());
    CommandLine line;
    line.parser.process(arguments);
    return 0;
}

// The exit status when the command line ends the program here: after the help
// or the version, or an option it does not know. The command line is read
// before anything needs a display, so that these answer on a terminal without one.
std::optional<int> answerCommandLine(int& argc, char* argv[]) {
    CommandLine first;
    if (first.startsTheProgram(ArgumentsOf(argc, argv))) {
        if (!first.parser.isSet(first.remind)) return std::nullopt;
        // The reminder checks and notifies without a window, and so without a display.
        // Its texts are the person's to read, in the language of the windows.
        QCoreApplication core(argc, argv);
        describeApplication();
        vendaro::InterfaceLanguage language(vendaro::TranslationsBesideProgram());
        language.apply(vendaro::StoredLanguageChoice());
        return vendaro::RunReminder(first.parser.value(first.remind));
    }
    const QStringList arguments = ArgumentsOf(argc, argv);
    if (first.parser.isSet(QStringLiteral("help-all"))) return answerHelpAll(argv[0], arguments);
    // Only now the texts of the answer, in the language of the windows.
    QCoreApplication core(argc, argv);
    describeApplication();
    vendaro::InterfaceLanguage language(vendaro::TranslationsBesideProgram());
    language.apply(vendaro::StoredLanguageChoice());
    CommandLine line;
    QCommandLineParser& parser = line.parser;
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(parser.errorText()));
        return 1;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                    qUtf8Printable(QCoreApplication::applicationVersion()));
        return 0;
    }
    std::fputs(qUtf8Printable(parser.helpText()), stdout);
    return 0;
}
}  // namespace

int main(int argc, char* argv[]) {
    // On X11 a window drawn through shared memory waits for the server at
    // every repaint, which for the few rows a tick changes costs more than
    // sending them: the panels repaint 25 times a second.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    if (const std::optional<int> status = answerCommandLine(argc, argv)) return *status;

    QApplication app(argc, argv);
    describeApplication();
    // The desktop entry the desktop shows for this program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("vendaro"));
    // The windows' language, Qt's own texts with it.
    vendaro::InterfaceLanguage language(vendaro::TranslationsBesideProgram());
    language.apply(vendaro::StoredLanguageChoice());

    // The signals are caught before the window is built: one that comes while
    // it is being built waits in the socket and closes it once the loop runs,
    // as it would have ended the program before its closing lines otherwise.
    const bool signalsCaught = ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalFd) == 0;
    if (signalsCaught) {
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGHUP, &sa, nullptr);
    }

    vendaro::QtServices services;
    services.setLanguage(&language);
    vendaro::MainWindowQt window(services);

    vendaro::CloseWhenTheSessionEnds(app, window);
    // Opened from a reminder: the day's training of the plan set, Enter starts it.
    CommandLine line;
    if (line.parser.parse(QCoreApplication::arguments()) && line.parser.isSet(line.today)) {
        const std::string folder = line.parser.value(line.today).toStdString();
        window.bindings().run(
            [&window, folder] { window.app().mainWindow().openWithTodaysTraining(folder); });
    }
    const auto closeMain = [&window] { window.closeUnattended(); };

    if (signalsCaught) {
        auto* notifier = new QSocketNotifier(signalFd[1], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [closeMain] {
            char c;
            [[maybe_unused]] auto n = ::read(signalFd[1], &c, 1);
            closeMain();
        });
    }
    const int status = app.exec();
    // The last word on diary lines that no file would take.
    if (const std::string& lost = window.lostDiaryLines(); !lost.empty()) {
        std::fputs(qUtf8Printable(vendaro::Shown(lost)), stderr);
        return kDiaryLinesLostStatus;
    }
    return status;
}
