#include "display/qt/translated_text.h"

#include <QCoreApplication>

#include "base/marked_texts.h"

namespace vendaro {

namespace {
bool translating = false;
std::uint64_t generation = 0;

QString AsWritten(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

bool TranslatingTexts() { return translating; }

void SetTranslatingTexts(bool on) {
    translating = on;
    ++generation;
}

std::uint64_t LanguageGeneration() { return generation; }

QString TranslatedText(const std::string& source, const char* place) {
    if (!translating || source.empty()) return AsWritten(source);
    // Qt's translator looks for the text without the place where it has
    // none for the place.
    return QCoreApplication::translate(kTextContext, source.c_str(), place);
}

}  // namespace vendaro
