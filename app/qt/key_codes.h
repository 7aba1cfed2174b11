#pragma once
// Qt key events as the virtual-key codes the windows' key handlers take.

class QKeyEvent;

namespace vendaro {

// The virtual-key code of a pressed key, or 0 for a key that has none here.
// Keypad keys are told from their twins in the main block by the keypad
// modifier; keypad 9 and 3 with Num Lock off arrive as Page Up and Page Down.
int VirtualKeyOf(const QKeyEvent& event);

}  // namespace vendaro
