/*
 * Picks the language of the windows and keeps the person's choice between runs. Applying a choice
 * takes down the translators in place, walks the wanted languages to the first usable one, then
 * sets the default locale and loads Qt's own texts to match. Two flags record which translators
 * are installed, so that a later switch or the destructor removes just those. The stored choice is
 * read and written apart from this; applying a language does not save it.
 */
#include "app/qt/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>

#include "display/qt/translated_text.h"

namespace vendaro {

namespace {
const QString kProgramTexts = QStringLiteral("vendaro_");
const QString kChoiceKey = QStringLiteral("language");

// $XDG_CONFIG_HOME/Vendaro/Vendaro.conf, or ~/.config/Vendaro/Vendaro.conf.
struct PersonsSettings : QSettings {
    PersonsSettings()
        : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vendaro"),
                    QStringLiteral("Vendaro")) {}
};
}  // namespace

InterfaceLanguage::InterfaceLanguage(QString folder) : folder_(std::move(folder)) {}

InterfaceLanguage::~InterfaceLanguage() {
    if (programInstalled_) QCoreApplication::removeTranslator(&program_);
    if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
    if (programInstalled_) SetTranslatingTexts(false);
}

// A desktop list of de, ru, en with no German translation passes over de and stops at ru, so en is
// never tried. A chosen language is a list of one: if its file fails to load, Russian is shown.
void InterfaceLanguage::apply(const std::string& choice) {
    if (programInstalled_) QCoreApplication::removeTranslator(&program_);
    if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
    programInstalled_ = qtInstalled_ = false;
    // The desktop's languages in the person's order, or the one chosen; the
    // first that is Russian or has a translation is shown.
    const QStringList wanted =
        choice.empty() ? QLocale::system().uiLanguages() : QStringList{QString::fromStdString(choice)};
    for (const QString& name : wanted) {
        const QLocale locale(name);
        if (locale.language() == QLocale::Russian) break;
        // QLocale turns a name it does not recognise into the C locale, which names no language to
        // look for.
        if (locale.language() == QLocale::C) continue;
        // "vendaro_en_GB" is looked for, then "vendaro_en".
        if (program_.load(kProgramTexts + locale.name(), folder_)) {
            QCoreApplication::installTranslator(&program_);
            programInstalled_ = true;
            // Taken from the loaded file, not from the name asked for; "en_GB" is cut to "en".
            shown_ = program_.language().section(QLatin1Char('_'), 0, 0).toStdString();
            SetTranslatingTexts(true);
            install(locale);
            return;
        }
    }
    shown_ = kRussian;
    SetTranslatingTexts(false);
    install(QLocale(QLocale::Russian, QLocale::Russia));
}

// Numbers and dates as the language writes them, and Qt's own texts in it.
void InterfaceLanguage::install(const QLocale& locale) {
    QLocale::setDefault(locale);
    // Needed for Russian too, as Qt's built-in texts are English; if the load fails they stay so.
    if (qt_.load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qt_);
        qtInstalled_ = true;
    }
}

QString TranslationsBesideProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

std::string StoredLanguageChoice() {
    PersonsSettings settings;
    return settings.value(kChoiceKey).toString().toStdString();
}

void StoreLanguageChoice(const std::string& choice) {
    PersonsSettings settings;
    if (choice.empty())
        settings.remove(kChoiceKey);
    else
        settings.setValue(kChoiceKey, QString::fromStdString(choice));
}

}  // namespace vendaro
