#pragma once
// The real services: the boot clock, QSoundEffect, Qt's dialogs, the desktop's
// document opener.

#include <QObject>
#include <QPointer>
#include <memory>

#include "app/services.h"

class QSoundEffect;
class QWidget;

namespace vendaro {

class QtServices : public QObject, public Services {
    Q_OBJECT
  public:
    QtServices();
    ~QtServices() override;

    // Parent of the dialogs.
    void setDialogParent(QWidget* parent) { parent_ = parent; }

    std::int32_t ReadClock() override;
    LocalDateTime localTime() override;
    void playSound(const std::string& path, bool loop) override;
    void stopSound() override;
    void messageBox(const std::string& text, const std::string& caption) override;
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    std::string openFileName(const std::string& filter, const std::string& defaultExt,
                             const std::string& initialDir) override;
    std::string saveFileName(const std::string& filter, const std::string& defaultExt,
                             const std::string& initialDir) override;
    std::optional<Color> chooseColor(Color initial) override;
    void openDocument(const std::string& path, bool maximized) override;
    void keepScreenSaverAway() override;
    std::string executableDir() override;
    std::unique_ptr<Canvas> createBitmap(int width, int height) override;

  private:
    QPointer<QWidget> parent_;
    std::unique_ptr<QSoundEffect> sound_;
};

}  // namespace vendaro
