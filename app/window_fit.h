#pragma once
// How the program's windows fit a real desktop, from sizes the Qt layer
// measures there: the width that shows a dialog's title whole, and where a
// dialog goes to stay centred over the main window.

namespace vendaro {

// A window manager draws an icon and up to three buttons (minimise, maximise,
// close) beside a title, each about as wide as the title's line, with gaps
// between them and margins at the ends.
inline constexpr int kTitleBarControls = 4;
inline constexpr int kTitleBarControlGap = 8;
inline constexpr int kTitleBarMargin = 8;

// The narrowest a window may be for its title, titleTextWidth pixels wide in a
// line titleLineHeight pixels high, to show whole beside the icon and buttons.
constexpr int TitleFitWidth(int titleTextWidth, int titleLineHeight) {
    return titleTextWidth + kTitleBarControls * (titleLineHeight + kTitleBarControlGap) + 2 * kTitleBarMargin;
}

// The core centres a dialog over the main window (one coordinate, `designed`)
// as if both had the outer sizes they were designed with. On a desktop the
// frames and the menu bar make the outer sizes differ: the dialog moves by half
// of the main window's difference less half of its own, so its centre stays on
// the main window's.
constexpr int CentredOnRealFrames(int designed, int mainDesigned, int mainReal, int dialogDesigned,
                                  int dialogReal) {
    const int twice = (mainReal - mainDesigned) - (dialogReal - dialogDesigned);
    // Halved toward minus infinity, so a place and its mirror round alike.
    return designed + (twice >= 0 ? twice / 2 : -((1 - twice) / 2));
}

}  // namespace vendaro
