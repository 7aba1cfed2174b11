#pragma once
// Start-up: the main window first, then the options dialog, then the user
// dialog, then the diary window, all living until the program ends.

#include <memory>

#include "app/diary_window.h"
#include "app/main_window.h"
#include "app/options_dialog.h"
#include "app/user_dialog.h"

namespace vendaro {

class Application {
  public:
    explicit Application(Services& services);
    ~Application();

    MainWindow& mainWindow() { return *mainWindow_; }
    OptionsDialog& optionsDialog() { return *optionsDialog_; }
    UserDialog& userDialog() { return *userDialog_; }
    DiaryWindow& diaryWindow() { return *diary_; }

  private:
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<OptionsDialog> optionsDialog_;
    std::unique_ptr<UserDialog> userDialog_;
    std::unique_ptr<DiaryWindow> diary_;
};

}  // namespace vendaro
