#include "app/user_dialog.h"

#include "app/dialog_texts.h"
#include "app/virtual_keys.h"
#include "store/users.h"

namespace vendaro {

UserDialog::UserDialog(const Control& over, UsersOwner& owner)
    : Form("userDialog"), over_(over), owner_(owner) {
    caption = texts::kUsersCaption;
    width = kClientWidth;
    height = kClientHeight;
    visible = false;
    place(userList, 4, 0, 305, 137);
    place(confirmButton, 96, 160, 121, 41);
    userList.accessibleName = texts::kUsersCaption;
    confirmButton.caption = texts::kChooseUserButton;

    confirmButton.onClick = [this] { confirm(); };
    userList.onDblClick = [this] { confirmByDoubleClick(); };
    userList.onKeyDown = [this](int key) { return handleListKey(key); };
    onShow = [this] { fillList(); };
    onClose = [this] { closeAndResume(); };
    centreOverMainWindow();
    if (!ListUsers(owner_.usersFolder()).empty()) showForChoosing();
}

void UserDialog::centreOverMainWindow() { CentreOver(*this, over_); }

void UserDialog::showForChoosing() {
    confirmButton.caption = texts::kChooseUserButton;
    mode_ = Mode::choose;
    open();
}

void UserDialog::showForDeleting() {
    confirmButton.caption = texts::kDeleteUserButton;
    mode_ = Mode::remove;
    fillList();
    open();
}

void UserDialog::open() {
    const bool wasHidden = !visible;
    visible = true;
    // Whatever had the focus last time, the list has it now, so that Enter and
    // Esc reach it at once.
    setActiveControl(&userList);
    bringToFront();
    if (wasHidden) fillList();
}

void UserDialog::fillList() {
    // Cut back to one row, the grid's selection is on row 0 again.
    userList.setRows(ListUsers(owner_.usersFolder()));
    userList.setSelectedRow(0);
}

void UserDialog::closeAndResume() {
    visible = false;
    owner_.resumeIfPaused();
}

void UserDialog::confirm() {
    const std::string name = userList.selectedText();
    if (name.empty()) {
        visible = false;
        return;
    }
    if (mode_ == Mode::remove) {
        // deleteUser fills the list again and keeps the dialog open for
        // further deletions.
        owner_.deleteUser(name);
    } else {
        owner_.selectUser(name);
        visible = false;
    }
}

void UserDialog::confirmByDoubleClick() { confirm(); }

bool UserDialog::handleListKey(int key) {
    if (key == vk::kReturn) {
        confirm();
        return true;
    }
    if (key == vk::kEscape) {
        visible = false;  // hidden, not closed: a paused training stays paused
        return true;
    }
    return false;
}

}  // namespace vendaro
