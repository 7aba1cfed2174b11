#include "app/application.h"

namespace vendaro {

Application::Application(Services& services) {
    // The main window is built while the options dialog does not exist yet.
    mainWindow_ = std::make_unique<MainWindow>(services);
    optionsDialog_ = std::make_unique<OptionsDialog>(mainWindow_->options, *mainWindow_);
    mainWindow_->optionsDialog = optionsDialog_.get();
    // Offers the users for choosing when there are any.
    userDialog_ = std::make_unique<UserDialog>(*mainWindow_, *mainWindow_);
    mainWindow_->userDialog = userDialog_.get();
    diary_ = std::make_unique<DiaryWindow>(services, *mainWindow_, mainWindow_->colors);
    mainWindow_->diaryWindow = diary_.get();
}

Application::~Application() {
    if (!mainWindow_) return;
    mainWindow_->optionsDialog = nullptr;
    mainWindow_->userDialog = nullptr;
    mainWindow_->diaryWindow = nullptr;
}

}  // namespace vendaro
