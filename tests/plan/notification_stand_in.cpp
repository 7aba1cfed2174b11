// A stand-in for the desktop's notification service on a private session bus:
// it owns org.freedesktop.Notifications, writes each notification it is given
// to a file (one line: summary, body and actions parted by " | ") and lets it
// expire at once; with "--invoke" it answers every one first with its first
// action, as a person clicking it would. It prints "ready" once it owns the name.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

class StandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    StandIn(QString record, bool invoke) : record_(std::move(record)), invoke_(invoke) {}

  public slots:
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = QStringLiteral("Vendaro tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("stand-in");
    }
    uint Notify(const QString& appName, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int) {
        QFile out(record_);
        if (out.open(QIODevice::Append)) {
            out.write((appName + " | " + summary + " | " + body + " | " + actions.join(',') + "\n").toUtf8());
            out.close();
        }
        const uint id = ++last_;
        const QString action = invoke_ && !actions.isEmpty() ? actions.front() : QString();
        QTimer::singleShot(0, this, [id, action] {
            if (!action.isEmpty()) {
                QDBusMessage signal =
                    QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ActionInvoked"));
                signal << id << action;
                QDBusConnection::sessionBus().send(signal);
            }
            // Closed by the click (2), or expired at once (1).
            QDBusMessage closed =
                QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("NotificationClosed"));
            closed << id << (action.isEmpty() ? 1u : 2u);
            QDBusConnection::sessionBus().send(closed);
        });
        return id;
    }
    void CloseNotification(uint) {}

  private:
    QString record_;
    bool invoke_;
    uint last_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s RECORD_FILE [--invoke]\n", argv[0]);
        return 2;
    }
    StandIn standIn(args[1], args.contains(QStringLiteral("--invoke")));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(kPath, &standIn, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "cannot own org.freedesktop.Notifications\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "notification_stand_in.moc"
