#include "app/application.h"

namespace vendaro {

Application::Application(Services& services) {
    // The main window is built while the options dialog does not exist yet.
    mainWindow_ = std::make_unique<MainWindow>(services);
    optionsDialog_ = std::make_unique<OptionsDialog>(*mainWindow_);
    // Offers the users for choosing when there are any.
    userDialog_ = std::make_unique<UserDialog>(*mainWindow_, *mainWindow_);
    diary_ = std::make_unique<DiaryWindow>(services, *mainWindow_, mainWindow_->colors());
    mainWindow_->attachDialogs(*optionsDialog_, *userDialog_, *diary_);
}

Application::~Application() {
    if (mainWindow_) mainWindow_->detachDialogs();
}

}  // namespace vendaro
