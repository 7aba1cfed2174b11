/*
 * Translates a Qt key press into a virtual-key code by ranges for digits and letters and by a
 * table for the rest; it keeps no state.
 */
#include "app/qt/key_codes.h"

#include <QKeyEvent>

#include "app/main_window.h"

namespace vendaro {

int VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    // The 5 in the main block gives 53, the keypad's 5 gives 101.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? 96 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return vk::kReturn;
        case Qt::Key_Escape: return vk::kEscape;
        case Qt::Key_Space: return vk::kSpace;
        case Qt::Key_PageUp: return vk::kPrior;
        case Qt::Key_PageDown: return vk::kNext;
        // Qt reports the shifted character, so an asterisk off the keypad is taken as Shift+8 and
        // gives the code of the 8 key.
        case Qt::Key_Asterisk: return keypad ? vk::kMultiply : '8';
        case Qt::Key_Plus: return keypad ? vk::kAdd : vk::kOemPlus;
        case Qt::Key_Equal: return vk::kOemPlus;
        case Qt::Key_Minus: return keypad ? vk::kSubtract : vk::kOemMinus;
        case Qt::Key_Underscore: return vk::kOemMinus;
        case Qt::Key_Tab:
        // Shift+Tab arrives as Backtab.
        case Qt::Key_Backtab: return 9;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        default: return 0;
    }
}

}  // namespace vendaro
