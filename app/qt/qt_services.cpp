#include "app/qt/qt_services.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>

#include "app/system_clock.h"
#include "display/qt/qt_canvas.h"

namespace vendaro {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

QtServices::QtServices() = default;
QtServices::~QtServices() = default;

std::int32_t QtServices::ReadClock() { return readBootClock(); }

LocalDateTime QtServices::localTime() { return readLocalTime(); }

void QtServices::playSound(const std::string& path, bool loop) {
    // A fresh effect per cue: the new sound replaces the one in progress.
    if (sound_) sound_->stop();
    sound_ = std::make_unique<QSoundEffect>();
    sound_->setSource(QUrl::fromLocalFile(q(path)));
    sound_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    sound_->play();
}

void QtServices::stopSound() {
    if (sound_) sound_->stop();
}

void QtServices::messageBox(const std::string& text, const std::string& caption) {
    QMessageBox::information(parent_, q(caption), q(text), QMessageBox::Ok);
}

std::string QtServices::inputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) {
    bool ok = false;
    const QString s =
        QInputDialog::getText(parent_, q(caption), q(prompt), QLineEdit::Normal, q(defaultText), &ok);
    return ok ? s.toStdString() : defaultText;
}

std::string QtServices::openFileName(const std::string& filter, const std::string&,
                                     const std::string& initialDir) {
    return QFileDialog::getOpenFileName(parent_, QString(), q(initialDir), q(filter)).toStdString();
}

std::string QtServices::saveFileName(const std::string& filter, const std::string& defaultExt,
                                     const std::string& initialDir) {
    QFileDialog dialog(parent_, QString(), q(initialDir), q(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(q(defaultExt));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toStdString();
}

std::optional<Color> QtServices::chooseColor(Color initial) {
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor c = QColorDialog::getColor(start, parent_);
    if (!c.isValid()) return std::nullopt;
    return static_cast<Color>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

void QtServices::openDocument(const std::string& path, bool) {
    // The desktop decides how the document's program opens its window.
    QDesktopServices::openUrl(QUrl::fromLocalFile(q(path)));
}

void QtServices::keepScreenSaverAway() {
    // The session's screen saver stays away while this connection holds the
    // inhibition, that is until the program ends. No session bus, no saver.
    QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"),
                         QStringLiteral("/org/freedesktop/ScreenSaver"),
                         QStringLiteral("org.freedesktop.ScreenSaver"), QDBusConnection::sessionBus());
    if (!saver.isValid()) return;
    const QDBusReply<unsigned> cookie =
        saver.call(QStringLiteral("Inhibit"), QStringLiteral("Vendaro"), QStringLiteral("Тренировка"));
    Q_UNUSED(cookie);
}

std::string QtServices::executableDir() {
    return QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString() + "/";
}

std::unique_ptr<Canvas> QtServices::createBitmap(int width, int height) {
    return std::make_unique<QtCanvas>(width, height);
}

}  // namespace vendaro
