// Users: create, change and delete from the Users menu. A running training is
// paused before a command asks anything; what happens to it afterwards
// depends on how the command ends.

#include <filesystem>

#include "app/dialog_texts.h"
#include "app/main_window.h"
#include "app/texts.h"
#include "app/user_dialog.h"
#include "store/journal.h"
#include "store/journal_lines.h"
#include "store/settings_file.h"
#include "store/texts.h"
#include "store/users.h"

namespace vendaro {

namespace fs = std::filesystem;

namespace {

void PauseIfRunning(MainWindow& m) {
    if (m.training().started() && !m.training().paused()) m.pause();
}

}  // namespace

void MainWindow::createUser() {
    PauseIfRunning(*this);
    const std::string input = svc.inputBox(texts::kCreateUserCaption, texts::kCreateUserPrompt, "");
    // A name with no allowed character is refused like a cancelled create:
    // it would make a settings file ".pda" directly in the data folder.
    const std::string name = FilterUserName(input);
    if (name.empty()) {
        // A name typed but made only of characters a folder cannot take is
        // said to be refused; a cancel needs no word.
        if (input.find_first_not_of(" \t") != std::string::npos)
            svc.messageBox(texts::kNoAllowedCharacter, texts::kMessageCaption);
        resumeIfPaused();
        userName_.clear();
        return;
    }
    userName_ = name;
    if (IsUser(dataFolder_, name)) {
        svc.messageBox(texts::kUserExists, texts::kMessageCaption);
        userName_.clear();
        return;
    }
    writeProgramLog(format(lines::kCreateUser, clockTimeText().c_str(), name.c_str()));
    std::error_code ec;
    fs::create_directory(dataFolder_ + name, ec);
    settingsPath_ = UserSettingsPath(dataFolder_, name);
    saveSettings(settingsPath_);
    caption = CaptionWith(name + "." + kSettingsExtension);
    settingsFileCurrent_ = true;
    // The training's end block goes to the new user's diary.
    if (training_.started()) endTraining();
}

void MainWindow::offerUsersToChoose() {
    PauseIfRunning(*this);
    userDialog_->centreOverMainWindow();
    userDialog_->showForChoosing();
}

void MainWindow::offerUsersToDelete() {
    PauseIfRunning(*this);
    userDialog_->centreOverMainWindow();
    userDialog_->showForDeleting();
}

void MainWindow::selectUser(const std::string& name) {
    settingsPath_ = UserSettingsPath(dataFolder_, name);
    userName_ = name;
    loadSettings(settingsPath_);
    // The settings came first, so the training ends in the chosen user's diary.
    endTraining();
    settingsFileCurrent_ = true;
}

void MainWindow::deleteUser(const std::string& name) {
    endTraining();
    if (name == userName_) {
        caption = appCaption;
        userName_.clear();
        writeDiaryIn(dataFolder_);
    }
    RemoveUserFiles(dataFolder_, name);
    writeProgramLog(format(lines::kDeleteUser, clockTimeText().c_str(), name.c_str()));
    userDialog_->fillList();
    userDialog_->open();
}

}  // namespace vendaro
