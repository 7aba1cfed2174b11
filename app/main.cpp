// Program entry: the application object, the main window, the message loop.
// Whatever ends the run closes the main window as its close box would, so a
// running training gets its end lines in the diary and the program log its
// closing lines: SIGTERM, SIGINT and SIGHUP (a session or terminal that ends),
// the desktop session asking the program to commit its data, or the
// application quitting. The main window closes once, whatever comes first.

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>
#include <csignal>

#include "app/qt/main_window_qt.h"
#include "app/qt/qt_services.h"

namespace {
int signalFd[2] = {-1, -1};

void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] auto n = ::write(signalFd[0], &c, 1);
}
}  // namespace

int main(int argc, char* argv[]) {
    // On X11 a window drawn through shared memory waits for the server at
    // every repaint, which for the few rows a tick changes costs more than
    // sending them: the panels repaint 25 times a second.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendaro"));
    // The desktop entry the desktop shows for this program's windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("vendaro"));

    // Qt's own texts (dialog buttons, file and colour dialogs, context menus)
    // are Russian whatever the system's language.
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    QTranslator qtTexts;
    if (qtTexts.load(russian, QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    vendaro::QtServices services;
    vendaro::MainWindowQt window(services);

    vendaro::CloseWhenTheSessionEnds(app, window);
    const auto closeMain = [&window] { window.close(); };

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalFd) == 0) {
        auto* notifier = new QSocketNotifier(signalFd[1], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [closeMain] {
            char c;
            [[maybe_unused]] auto n = ::read(signalFd[1], &c, 1);
            closeMain();
        });
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGHUP, &sa, nullptr);
    }
    return app.exec();
}
