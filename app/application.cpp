#include "app/application.h"

namespace vendaro {

Application::Application(Services& services) {
    // The main window is built while the options dialog does not exist yet.
    fmMain_ = std::make_unique<TfmMain>(services);
    fmOptions_ = std::make_unique<TfmOptions>(*fmMain_);
    fmMain_->fmOptions = fmOptions_.get();
    // Offers the users for choosing when there are any.
    fmChangeUser_ = std::make_unique<TfmChangeUser>(*fmMain_);
    fmMain_->fmChangeUser = fmChangeUser_.get();
    diary_ = std::make_unique<DiaryWindow>(services, *fmMain_, fmMain_->colors);
    fmMain_->diaryWindow = diary_.get();
}

Application::~Application() {
    if (!fmMain_) return;
    fmMain_->fmOptions = nullptr;
    fmMain_->fmChangeUser = nullptr;
    fmMain_->diaryWindow = nullptr;
}

}  // namespace vendaro
