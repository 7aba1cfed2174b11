#pragma once
// The language of the program's windows: the one the person chose in the
// menu, or else the desktop's (LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as Qt
// reads them), the first of the desktop's languages the program has a
// translation for; Russian, the language its texts are written in, where it
// has none. Qt's own texts (dialog buttons, the file and colour dialogs, the
// command line's help) follow. The choice is kept for the person outside any
// settings file, in $XDG_CONFIG_HOME/Vendaro/Vendaro.conf.

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <string>

namespace vendaro {

// What the menu offers: the desktop's language, or one of these.
inline constexpr const char* kDesktopLanguage = "";
inline constexpr const char* kRussian = "ru";
inline constexpr const char* kEnglish = "en";

class InterfaceLanguage {
  public:
    // The translations are read from `folder`, the program's "translations"
    // beside its executable.
    explicit InterfaceLanguage(QString folder);
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // Shows the windows in the language `choice` names (kDesktopLanguage,
    // kRussian, kEnglish), from now on.
    void apply(const std::string& choice);
    // The language shown now: "ru" or the name of a translation ("en").
    std::string shown() const { return shown_; }

  private:
    void install(const QLocale& locale);

    QString folder_;
    QTranslator program_;
    QTranslator qt_;
    bool programInstalled_ = false;
    bool qtInstalled_ = false;
    std::string shown_ = kRussian;
};

// The folder of the translations beside the running executable.
QString TranslationsBesideProgram();
// The person's choice as kept, kDesktopLanguage where none was made.
std::string StoredLanguageChoice();
void StoreLanguageChoice(const std::string& choice);

}  // namespace vendaro
