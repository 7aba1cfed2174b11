// The View menu's colour schemes: three built in and one of the user's, whose
// colours are chosen one slot at a time.

#include "app/main_window.h"
#include "display/color_schemes.h"

namespace vendaro {

// Copies the built-in colours into colors_, redraws and then marks the menu item. The last branch
// of the choice takes in whatever number is neither gentle nor dream, so some item is marked for
// any number.
void MainWindow::applyScheme(int scheme) {
    colors_ = BuiltInScheme(scheme);
    redraw();
    MenuItem& item = scheme == kGentleScheme  ? schemeGentleItem
                     : scheme == kDreamScheme ? schemeDreamItem
                                              : schemeStandardItem;
    item.setChecked(true);
}

void MainWindow::chooseGentleScheme() { applyScheme(kGentleScheme); }
void MainWindow::chooseDreamScheme() { applyScheme(kDreamScheme); }
void MainWindow::chooseStandardScheme() { applyScheme(kStandardScheme); }

// The user's colours live in userColors_, apart from the colors_ in use, so choosing a built-in
// scheme overwrites only colors_ and the user's set can be brought back here.
void MainWindow::chooseUserScheme() {
    userColorsMenu.setChecked(true);
    colors_ = userColors_;
    redraw();
}

void MainWindow::chooseUserColor(int slot) {
    // The dialog opens with the colour it returned last, not the slot's.
    const std::optional<Color> chosen = svc.chooseColor(lastChosenColor_);
    // A cancelled dialog leaves the slot, the remembered colour and the current scheme as they
    // were.
    if (!chosen) return;
    lastChosenColor_ = *chosen;
    userColors_[static_cast<std::size_t>(slot)] = *chosen;
    chooseUserScheme();
}

void MainWindow::pickInhaleColor() { chooseUserColor(kInhaleSlot); }
void MainWindow::pickExhaleColor() { chooseUserColor(kExhaleSlot); }
void MainWindow::pickRelaxColor() { chooseUserColor(kRelaxSlot); }
void MainWindow::pickPrepressureColor() { chooseUserColor(kPrepressureSlot); }
void MainWindow::pickFontColor() { chooseUserColor(kFontSlot); }
void MainWindow::pickBackgroundColor() { chooseUserColor(kBackgroundSlot); }
void MainWindow::pickAxesColor() { chooseUserColor(kAxesSlot); }

// The menu marks are the record of the scheme in use, so code that changes the scheme must set its
// mark too. With none of the three marked, the standard scheme is saved.
int MainWindow::schemeNumberToSave() const {
    if (schemeGentleItem.checked()) return kGentleScheme;
    if (schemeDreamItem.checked()) return kDreamScheme;
    if (userColorsMenu.checked()) return kUserScheme;
    return kStandardScheme;
}

// An unknown number falls back to the standard scheme.
void MainWindow::applyLoadedScheme(int number) {
    switch (number) {
        case kGentleScheme: chooseGentleScheme(); break;
        case kDreamScheme: chooseDreamScheme(); break;
        case kUserScheme: userColorsMenu.setChecked(true); break;  // colours follow once read
        default: chooseStandardScheme(); break;
    }
}

}  // namespace vendaro
