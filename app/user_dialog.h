#pragma once
// The user dialog "Пользователи": a list of the users and one button that
// chooses the selected user ("OK") or deletes it ("Удалить"). It is modeless;
// what choosing and deleting do is the main window's selectUser and
// deleteUser. The Qt layer mirrors caption, rows, selection, button caption
// and visibility, and forwards the button, double click, keys and close box.

#include <string>

#include "app/controls.h"

namespace vendaro {

class MainWindow;

class UserDialog : public Form {
  public:
    enum class Mode { choose = 0, remove = 1 };

    static constexpr int kClientWidth = 318;
    static constexpr int kClientHeight = 210;
    static constexpr int kColumnWidth = 300;
    static constexpr int kFontPixels = 17;  // Tahoma, grid and button

    // Centres itself over the main window and offers the users for choosing
    // when there are any.
    explicit UserDialog(MainWindow& main);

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
    MainWindow& mainWindow;
    Mode mode_ = Mode::choose;
};

}  // namespace vendaro
