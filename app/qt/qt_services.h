#pragma once
// The real services: the boot clock, the cue player, Qt's dialogs, the
// desktop's document opener and the session's screen saver. Whatever may wait
// on a sound server or the session bus, or load their libraries, waits until
// the first window has painted its first frame.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "base/services.h"

class QFileDialog;
class QWidget;

namespace vendaro {

class CuePlayer;
class InterfaceLanguage;

// A file dialog filter of the core ("*.pda|*.pda": pairs of a description and
// its patterns, parted by "|", patterns parted by ";") as Qt's name filters.
QString QtNameFilter(const std::string& filter);
// The page at `path` in `language` ("help_en.htm" beside "help.htm") where
// there is one, else the page itself, which is in Russian.
QString PageInLanguage(const QString& path, const std::string& language);

class QtServices : public QObject, public Services {
    Q_OBJECT
  public:
    QtServices();
    ~QtServices() override;

    // Parent of the dialogs, and of the help page's window.
    void setDialogParent(QWidget* parent) { parent_ = parent; }
    // The window that asks for a dialog, which then belongs to it: the user
    // comes back to that window when the dialog closes. None, or a hidden
    // window, leaves the dialog to the dialog parent.
    void setAskingWindow(std::function<QWidget*()> f) { askingWindow_ = std::move(f); }
    // Runs at the start of every modal dialog, before its event loop.
    void setBeforeModal(std::function<void()> f) { beforeModal_ = std::move(f); }
    // The language the windows are shown in, which the menu's choice changes;
    // without one they stay in Russian and no choice is kept.
    void setLanguage(InterfaceLanguage* language) { language_ = language; }
    // Runs what a program that ended tells the core, as the windows run their
    // handlers (the widgets follow); without one it runs as it is.
    void setHandlerRunner(std::function<void(const std::function<void()>&)> f) { runHandler_ = std::move(f); }

    std::int32_t readClock() override;
    LocalDateTime localTime() override;
    void playSound(const std::string& path, bool loop, std::int32_t dueMs) override;
    void stopSound() override;
    void silenceSounds() override;
    void withdrawSounds(std::int32_t fromMs) override;
    void messageBox(const std::string& text, const std::string& caption) override;
    void messageBox(const Message& text, const std::string& caption) override;
    void queueMessageBox(const std::string& text, const std::string& caption) override;
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    std::string openFileName(const std::string& filter, const std::string& defaultExt,
                             const std::string& initialDir) override;
    std::string saveFileName(const std::string& filter, const std::string& defaultExt,
                             const std::string& initialDir) override;
    std::optional<Color> chooseColor(Color initial) override;
    void showPage(const std::string& path) override;
    void keepScreenSaverAway() override;
    std::string chosenLanguage() override;
    void chooseLanguage(const std::string& language) override;
    std::string executableDir() override;
    std::string dataFolder() override;
    std::string ownDataFolder() override;
    std::string userUnitFolder() override;
    void startProgram(const std::vector<std::string>& arguments, std::function<void(int)> ended) override;
    std::unique_ptr<Canvas> createBitmap(int width, int height) override;

    CuePlayer& cuePlayer() { return *cues_; }

    // The first window's first frame is out: the cue player reaches for the
    // sound server, and the screen saver is kept away if asked. A cue played
    // sooner reaches for the server itself.
    void firstFrameShown();

  private:
    void showMessageBox(const QString& text, const std::string& caption);
    void beforeModal();
    QWidget* dialogOwner() const;
    std::string runFileDialog(QFileDialog& dialog, const std::string& defaultExt);
    void inhibitScreenSaver();
    void inhibitGnomeIdle();
    void showPageInLanguage();

    QPointer<QWidget> parent_;
    std::function<void()> beforeModal_;
    std::function<QWidget*()> askingWindow_;
    std::function<void(const std::function<void()>&)> runHandler_;
    std::unique_ptr<CuePlayer> cues_;
    QPointer<QWidget> page_;
    // The page asked for, as named: the Russian one.
    QString pagePath_;
    InterfaceLanguage* language_ = nullptr;
    bool firstFrameShown_ = false;
    bool screenSaverToKeepAway_ = false;
};

}  // namespace vendaro
