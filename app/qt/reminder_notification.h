#pragma once
// The reminder as the program runs it from the desktop's scheduler: it
// checks the plan in a folder against that folder's diary at the local hour
// of the day, and when a training is due (at a late check, one not reminded
// of yet: the folder's stamp keeps the last one) shows the desktop notification
// "Пора тренироваться: ..." through the freedesktop Notifications service on
// the session bus, with an action that starts the program with the day's
// training set. No window; it waits for the action or the notification's
// close, an hour at most.

#include <QObject>
#include <QString>

namespace vendaro {

// The process's exit status: 0 when it checked (a reminder shown or none
// due), 1 when the folder is missing or no folder, holds no plan, its plan
// cannot be read or is refused, or no notification service answers; each
// said on standard error.
int RunReminder(const QString& folder);

class ReminderNotification : public QObject {
    Q_OBJECT
  public:
    // The folder whose plan the action opens, with a trailing separator.
    explicit ReminderNotification(QString folder) : folder_(std::move(folder)) {}
    // Shows the notification; false when no service took it.
    bool show(const QString& summary, const QString& body);

  signals:
    void finished();

  private slots:
    void actionInvoked(uint id, const QString& action);
    void closed(uint id, uint reason);

  private:
    QString folder_;
    uint id_ = 0;
};

}  // namespace vendaro
