#pragma once
// The main window on screen: shows what the core's controls and bitmaps hold.
// It decides nothing; every event goes to the core's handlers.

#include <QMainWindow>
#include <memory>

#include "app/application.h"

namespace vendaro {

class QtServices;
class PanelsView;

class MainWindowQt : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindowQt(QtServices& services);
    ~MainWindowQt() override;

    Application& app() { return *app_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void syncFromCore();

    QtServices& services_;
    std::unique_ptr<Application> app_;
    PanelsView* view_ = nullptr;
    bool closed_ = false;
};

}  // namespace vendaro
