#include "store/change_user.h"

#include "app/main_form.h"
#include "store/texts.h"
#include "store/users.h"

namespace vendaro {

namespace {
void place(Control& c, int left, int top, int width, int height) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}
}  // namespace

TfmChangeUser::TfmChangeUser(TfmMain& main) : Form("fmChangeUser"), fmMain(main) {
    caption = texts::kUsersCaption;
    width = kClientWidth;
    height = kClientHeight;
    visible = false;
    place(StringGrid, 4, 0, 305, 137);
    place(btOK, 96, 160, 121, 41);
    btOK.caption = texts::kChooseUserButton;

    btOK.onClick = [this] { btOKClick(); };
    StringGrid.onDblClick = [this] { StringGridDblClick(); };
    StringGrid.onKeyDown = [this](int key) { return StringGridKeyDown(key); };
    onShow = [this] { FormShow(); };
    onClose = [this] { FormClose(); };
    CentreOverMain();
    if (!ListUsers(fmMain.dataDir).empty()) ShowSelect();
}

void TfmChangeUser::CentreOverMain() {
    left = fmMain.left + (fmMain.width - width) / 2;
    top = fmMain.top + (fmMain.height - height) / 2;
}

void TfmChangeUser::ShowSelect() {
    btOK.caption = texts::kChooseUserButton;
    mode_ = Mode::choose;
    Show();
}

void TfmChangeUser::ShowDelete() {
    btOK.caption = texts::kDeleteUserButton;
    mode_ = Mode::remove;
    FormShow();
    Show();
}

void TfmChangeUser::Show() {
    const bool wasHidden = !visible;
    visible = true;
    // Whatever had the focus last time, the list has it now, so that Enter and
    // Esc reach it at once.
    setActiveControl(&StringGrid);
    bringToFront();
    if (wasHidden) FormShow();
}

void TfmChangeUser::FormShow() {
    // Cut back to one row, the grid's selection is on row 0 again.
    StringGrid.setRows(ListUsers(fmMain.dataDir));
    StringGrid.setSelectedRow(0);
}

void TfmChangeUser::FormClose() {
    visible = false;
    fmMain.ResumeIfPaused();
}

void TfmChangeUser::btOKClick() {
    const std::string name = StringGrid.selectedText();
    if (name.empty()) {
        visible = false;
        return;
    }
    if (mode_ == Mode::remove) {
        // DeleteUser fills the list again and keeps the dialog open for
        // further deletions.
        fmMain.DeleteUser(name);
    } else {
        fmMain.SelectUser(name);
        visible = false;
    }
}

void TfmChangeUser::StringGridDblClick() { btOKClick(); }

bool TfmChangeUser::StringGridKeyDown(int key) {
    if (key == vk::kReturn) {
        btOKClick();
        return true;
    }
    if (key == vk::kEscape) {
        visible = false;  // hidden, not closed: a paused training stays paused
        return true;
    }
    return false;
}

}  // namespace vendaro
