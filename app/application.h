#pragma once
// Start-up: the main window first, then the options dialog, then the user
// dialog, then the diary window, all living until the program ends.

#include <memory>

#include "app/diary_window.h"
#include "app/main_form.h"
#include "params/options.h"
#include "store/change_user.h"

namespace vendaro {

class Application {
  public:
    explicit Application(Services& services);
    ~Application();

    TfmMain& main() { return *fmMain_; }
    TfmOptions& options() { return *fmOptions_; }
    TfmChangeUser& changeUser() { return *fmChangeUser_; }
    DiaryWindow& diaryWindow() { return *diary_; }

  private:
    std::unique_ptr<TfmMain> fmMain_;
    std::unique_ptr<TfmOptions> fmOptions_;
    std::unique_ptr<TfmChangeUser> fmChangeUser_;
    std::unique_ptr<DiaryWindow> diary_;
};

}  // namespace vendaro
