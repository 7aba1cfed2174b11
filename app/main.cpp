// Program entry: the application object, the main window, the message loop.
// SIGTERM and SIGINT close the main window as its close box would, so a
// session that ends still gets the closing lines of the program log.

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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendaro"));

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

    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalFd) == 0) {
        auto* notifier = new QSocketNotifier(signalFd[1], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
            char c;
            [[maybe_unused]] auto n = ::read(signalFd[1], &c, 1);
            window.close();
        });
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
    }
    return app.exec();
}
