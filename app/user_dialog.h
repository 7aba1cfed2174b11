#pragma once
// The user dialog "Пользователи": a list of the users and one button that
// chooses the selected user ("OK") or deletes it ("Удалить"). It is modeless;
// what choosing and deleting do is the main window's selectUser and
// deleteUser. The Qt layer mirrors caption, rows, selection, button caption
// and visibility, and forwards the button, double click, keys and close box.

#include <string>

#include "app/controls.h"

namespace vendaro {

// What the user dialog asks of the window that keeps the users.
class UsersOwner {
  public:
    // The folder holding the users' folders.
    virtual std::string usersFolder() const = 0;
    virtual void selectUser(const std::string& name) = 0;
    virtual void deleteUser(const std::string& name) = 0;
    // The dialog closed: a training paused for it goes on.
    virtual void resumeIfPaused() = 0;

  protected:
    ~UsersOwner() = default;
};

class UserDialog : public Form {
  public:
    enum class Mode { choose = 0, remove = 1 };

    static constexpr int kClientWidth = 318;
    static constexpr int kClientHeight = 210;
    static constexpr int kColumnWidth = 300;
    static constexpr int kFontPixels = 17;  // Tahoma, grid and button

    // Centres itself over the main window and offers the users for choosing
    // when there are any.
    // `over` is the window the dialog is centred over.
    UserDialog(const Control& over, UsersOwner& owner);

    Mode mode() const { return mode_; }

    // Placed over the main window, from both windows' outer sizes.
    void centreOverMainWindow();
    void showForChoosing();
    void showForDeleting();
    // Makes the dialog visible; becoming visible runs fillList.
    void open();

    // On show: the list of users, one per row, or one empty row.
    void fillList();
    // The close box: hides the dialog and gives a paused training back.
    void closeAndResume();
    void confirm();
    void confirmByDoubleClick();
    // Enter chooses or deletes, Esc hides; true for a key taken.
    bool handleListKey(int key);

    ListBox userList{"userList"};
    Button confirmButton{"confirmButton", "OK"};

  private:
    const Control& over_;
    UsersOwner& owner_;
    Mode mode_ = Mode::choose;
};

}  // namespace vendaro
