/*
 * Runs one reminder check from start to exit status. RunReminder loads the plan, weighs it against
 * the diary, the clock and the stamp of the last reminder, and leaves at the first problem or when
 * nothing is due. Otherwise a ReminderNotification goes out over the session bus, the stamp is
 * written, and an event loop keeps the process alive to hear the answer. Both bus slots end in
 * finished(), which quits that loop, as does a timer.
 */
#include "app/qt/reminder_notification.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTime>
#include <QTimer>
#include <QVariantMap>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/plan_messages.h"
#include "app/qt/shown_text.h"
#include "app/texts.h"
#include "plan/plan_file.h"
#include "plan/reminder.h"
#include "plan/texts.h"
#include "store/journal.h"
#include "store/settings_file.h"

namespace vendaro {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kOpenAction = QStringLiteral("default");
// The server decides how long the notification stays.
constexpr int kServerDecidesExpiry = -1;
// No reminder waits for its action past the next hour's.
constexpr int kLongestWaitMs = 55 * 60 * 1000;
constexpr int kNotifyTimeoutMs = 5000;

}  // namespace

bool ReminderNotification::show(const QString& summary, const QString& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // Subscribed before Notify is sent, so an action or a close that follows at once is not
    // missed. The slots run from the event loop, by which time id_ is set.
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(actionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(closed(uint, uint)));
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("vendaro"));
    // The 0 asks for a new notification instead of replacing one. Actions go as pairs of key and
    // label, here a single pair.
    call << QStringLiteral("Vendaro") << 0u << QStringLiteral("vendaro") << summary << body
         << QStringList{kOpenAction, Shown(texts::kReminderOpen)} << hints << kServerDecidesExpiry;
    // Blocks for up to five seconds. A timeout, an error reply or a reply of another type all
    // count as invalid.
    const QDBusReply<uint> reply = bus.call(call, QDBus::Block, kNotifyTimeoutMs);
    if (!reply.isValid()) return false;
    id_ = reply.value();
    return true;
}

void ReminderNotification::actionInvoked(uint id, const QString& action) {
    // The service signals about other programs' notifications too, so the id has to match.
    if (id != id_ || action != kOpenAction) return;
    // Detached, so the program started outlives this process, which quits next.
    QProcess::startDetached(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--") + QString::fromLatin1(kTodayOption), folder_});
    emit finished();
}

void ReminderNotification::closed(uint id, uint) {
    if (id == id_) emit finished();
}

int RunReminder(const QString& folderArgument) {
    // Made absolute because the folder is also handed to the program started later; file names are
    // appended straight to it, so "plans" under /data becomes "/data/plans/".
    const QString folder = QDir(folderArgument).absolutePath() + QLatin1Char('/');
    const std::string path = folder.toStdString();
    // Said on standard error, which the desktop's journal of user services keeps.
    if (const std::optional<ReminderProblem> problem = ReminderFolderProblem(path)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(Worded(MessageOf(*problem))));
        return 1;
    }
    const PlanFile file = LoadPlanFile(path);
    if (file.state == PlanFile::State::refused) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(Worded(RefusedPlanMessage(file))));
        return 1;
    }
    if (file.state == PlanFile::State::none) {
        const ReminderProblem noPlan{ReminderProblem::Kind::noPlan, path, {}};
        std::fprintf(stderr, "%s\n", qUtf8Printable(Worded(MessageOf(noPlan))));
        return 1;
    }
    // Read once, so that the date and the hour belong to the same moment even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const std::chrono::year_month_day today{std::chrono::year{date.year()},
                                            std::chrono::month{static_cast<unsigned>(date.month())},
                                            std::chrono::day{static_cast<unsigned>(date.day())}};
    const std::string stampPath = path + kReminderStampName;
    const std::optional<RemindedTraining> last = ReadReminderStampIn(path);
    const auto due =
        ReminderToShow(file.plan, ReadDiaryIn(path), today, now.time().hour(), now.time().minute(), last);
    if (!due) return 0;
    // With number 2 of 3 a day the body carries both numbers; with one a day it stays empty.
    const std::string body =
        due->perDay > 1 ? format(texts::kReminderNumber, due->number, due->perDay) : std::string();
    ReminderNotification notification(folder);
    if (!notification.show(Shown(ReminderText(*due)), Shown(body))) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(Shown(texts::kNoNotificationService)));
        return 1;
    }
    // Kept whole or not at all; a folder that takes no file only loses the
    // guard against a second reminder of this training at a late check.
    AtomicFile stamp;
    // Written only after the service took the notification, so a failed attempt leaves the
    // training unstamped for a later check.
    if (stamp.open(stampPath)) stamp.commit(ReminderStampText({today, due->number}));
    // Queued, so quit runs from the loop after the emitting slot has returned.
    QObject::connect(&notification, &ReminderNotification::finished, qApp, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QTimer::singleShot(kLongestWaitMs, qApp, &QCoreApplication::quit);
    // Opening, closing and running out of time all leave through quit, which gives 0.
    return QCoreApplication::exec();
}

}  // namespace vendaro
