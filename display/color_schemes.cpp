// Colour schemes: three built in, one of the user's, chosen from the View menu.

#include "display/color_schemes.h"

#include "app/main_form.h"

namespace vendaro {

namespace {
//                                        exhale    inhale    prepress  relax     backgr    font      axes
constexpr ColorSlots kGentle{0xF0D5BA, 0xAAD2AA, 0xB6C4E9, 0x96C8FA, 0xFAFAFF, 0x000000, 0xC0C0C0};
constexpr ColorSlots kDream{0xA6815E, 0xCCCCCC, 0xB2AFED, 0xC59696, 0xFFFFFF, 0x000000, 0xC0C0C0};
constexpr ColorSlots kStandard{0xFF7D7D, 0x78C878, 0x7D7DFF, 0x800080, 0xFFFFFF, 0x000000, 0xC0C0C0};
}  // namespace

const ColorSlots& BuiltInScheme(int scheme) {
    switch (scheme) {
        case schGentle: return kGentle;
        case schDream: return kDream;
        default: return kStandard;
    }
}

void TfmMain::applyScheme(int scheme) {
    colors = BuiltInScheme(scheme);
    DrawAll();
    MenuItem& item = scheme == schGentle ? miClGent : scheme == schDream ? miClDream : miClConr;
    item.setChecked(true);
}

void TfmMain::miClGentClick() { applyScheme(schGentle); }
void TfmMain::miClDreamClick() { applyScheme(schDream); }
void TfmMain::miClConrClick() { applyScheme(schStandard); }

void TfmMain::miUserColorSelectClick() {
    miUserColors.setChecked(true);
    colors = userColors;
    DrawAll();
}

void TfmMain::chooseUserColor(int slot) {
    // The dialog opens with the colour it returned last, not the slot's.
    const std::optional<Color> chosen = svc.chooseColor(lastChosenColor);
    if (!chosen) return;
    lastChosenColor = *chosen;
    userColors[static_cast<std::size_t>(slot)] = *chosen;
    miUserColorSelectClick();
}

void TfmMain::miUserColorInhClick() { chooseUserColor(csInhale); }
void TfmMain::miUserColorExhClick() { chooseUserColor(csExhale); }
void TfmMain::miUserColorPusClick() { chooseUserColor(csRelax); }
void TfmMain::miUserColorPreClick() { chooseUserColor(csPrepressure); }
void TfmMain::miUserColorFntClick() { chooseUserColor(csFont); }
void TfmMain::miUserColorBkgClick() { chooseUserColor(csBackground); }
void TfmMain::miUserColorAxsClick() { chooseUserColor(csAxes); }

int TfmMain::SchemeNumberToSave() const {
    if (miClGent.checked()) return schGentle;
    if (miClDream.checked()) return schDream;
    if (miUserColors.checked()) return schUser;
    return schStandard;
}

void TfmMain::ApplyLoadedScheme(int number) {
    switch (number) {
        case schGentle: miClGentClick(); break;
        case schDream: miClDreamClick(); break;
        case schUser: miUserColors.setChecked(true); break;  // colours follow once read
        default: miClConrClick(); break;
    }
}

}  // namespace vendaro
