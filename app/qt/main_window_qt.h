#pragma once
// The main window on screen: the core's main window model as a list of
// bindings, with its menu, and the options dialog beside it. It decides
// nothing; every event goes to the core's handlers.

#include <QMainWindow>
#include <memory>

#include "app/application.h"
#include "app/qt/bindings.h"

class QGuiApplication;
class QMenu;

namespace vendaro {

class OptionsDialogQt;
class PlanDialogQt;
class UserDialogQt;
class DiaryWindowQt;
class WindowBinder;

class MainWindowQt : public QMainWindow {
    Q_OBJECT
  public:
    // With the real services, their dialogs open over this window and first
    // bring the widgets in line with the core.
    explicit MainWindowQt(Services& services);
    ~MainWindowQt() override;

    Application& app() { return *app_; }
    Bindings& bindings() { return *bindings_; }
    OptionsDialogQt& optionsDialog() { return *options_; }
    UserDialogQt& userDialog() { return *users_; }
    // Built once the main window's first frame is out, or here when asked for sooner.
    DiaryWindowQt& diaryWindow();
    // The widget or action bound to a control of the main window, by the control's name.
    template <class T>
    T* part(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }
    // Closes as the close box does, but asks nothing: a signal or the
    // session's end leaves nobody to answer.
    void closeUnattended();
    // Diary lines an unattended close could put nowhere, to be said on
    // standard error; empty when none.
    const std::string& lostDiaryLines() const { return app_->mainWindow().lostDiaryLines(); }

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A change of language names the client area anew.
    void changeEvent(QEvent* event) override;

  private:
    void buildNoticeBar(WindowBinder& wb);
    void buildParameters(WindowBinder& wb, QWidget* client);
    void buildMenu(WindowBinder& wb);
    void buildDiaryWindow();
    QMenu* submenu(WindowBinder& wb, QMenu* parent, MenuItem& item);
    QAction* item(WindowBinder& wb, QMenu* menu, MenuItem& item, bool checkable = false);

    Services& services_;
    std::unique_ptr<Application> app_;
    std::unique_ptr<Bindings> bindings_;
    OptionsDialogQt* options_ = nullptr;
    UserDialogQt* users_ = nullptr;
    PlanDialogQt* plan_ = nullptr;
    DiaryWindowQt* diary_ = nullptr;
    bool firstFrameOut_ = false;
    QWidget* client_ = nullptr;
};

// The desktop session asking the program to commit its data, or the
// application quitting, closes the window unattended: a running training gets
// its end lines in the diary, the program log its closing lines.
void CloseWhenTheSessionEnds(QGuiApplication& app, MainWindowQt& window);

}  // namespace vendaro
