// The View menu's colour schemes: three built in and one of the user's, whose
// colours are chosen one slot at a time.

#include "app/main_form.h"
#include "display/color_schemes.h"

namespace vendaro {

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
