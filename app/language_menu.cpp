// The language of the windows: the View menu's choice, which the services
// keep for the person and apply at once; the painted panels are drawn again
// in it.

#include "app/main_window.h"

namespace vendaro {

namespace {
struct LanguageItem {
    MenuItem MainWindow::*item;
    const char* language;
};
constexpr LanguageItem kLanguageItems[] = {
    {&MainWindow::desktopLanguageItem, ""},
    {&MainWindow::russianItem, "ru"},
    {&MainWindow::englishItem, "en"},
};
}  // namespace

void MainWindow::buildLanguageMenu() {
    const std::string chosen = svc.chosenLanguage();
    for (const LanguageItem& l : kLanguageItems) {
        MenuItem& item = this->*l.item;
        item.joinGroup(languageGroup);
        item.onClick = [this, language = std::string(l.language)] { chooseLanguage(language); };
        if (chosen == l.language) item.setChecked(true);
    }
}

void MainWindow::chooseLanguage(const std::string& language) {
    svc.chooseLanguage(language);
    for (const LanguageItem& l : kLanguageItems)
        if (language == l.language) (this->*l.item).setChecked(true);
    redraw();
}

}  // namespace vendaro
