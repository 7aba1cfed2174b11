// Users: create, change and delete from the Users menu. A training under way,
// counting down or running, is paused before a command asks anything; what
// happens to it afterwards depends on how the command ends.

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

void MainWindow::createUser() {
    pauseIfUnderWay();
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
        return;
    }
    // A refused or failed create leaves the current user as it was: its
    // caption, its settings file and its diary.
    if (!UserNameFits(dataFolder_, name)) {
        svc.messageBox(texts::kUserNameTooLong, texts::kMessageCaption);
        return;
    }
    if (IsUser(dataFolder_, name)) {
        svc.messageBox(texts::kUserExists, texts::kMessageCaption);
        return;
    }
    writeProgramLog(format(lines::kCreateUser, clockTimeText().c_str(), name.c_str()));
    std::error_code ec;
    fs::create_directory(dataFolder_ + name, ec);
    const std::string path = UserSettingsPath(dataFolder_, name);
    if (!saveSettings(path)) return;
    userName_ = name;
    establishSettingsFile(path);
    caption = CaptionWith(NameOf(path));
    // The training's end block goes to the new user's diary.
    if (training_.view().started()) endTraining();
}

void MainWindow::offerUsersToChoose() {
    pauseIfUnderWay();
    userDialog_->centreOverMainWindow();
    userDialog_->showForChoosing();
}

void MainWindow::offerUsersToDelete() {
    pauseIfUnderWay();
    userDialog_->centreOverMainWindow();
    userDialog_->showForDeleting();
}

void MainWindow::selectUser(const std::string& name) {
    // A file that cannot be read leaves the current user as it was.
    if (loadSettings(UserSettingsPath(dataFolder_, name))) userName_ = name;
    // The settings came first, so the training ends in the chosen user's diary.
    endTraining();
}

void MainWindow::deleteUser(const std::string& name) {
    endTraining();
    // A user whose settings file stays is still a user, and still current.
    if (RemoveUserFiles(dataFolder_, name) && name == userName_) {
        caption = appCaption;
        userName_.clear();
        writeDiaryIn(dataFolder_);
    }
    writeProgramLog(format(lines::kDeleteUser, clockTimeText().c_str(), name.c_str()));
    userDialog_->fillList();
    userDialog_->open();
}

}  // namespace vendaro
