#pragma once
// The core's texts in the person's language. The core writes them in Russian
// and marks them (base/marked_texts.h); a translation of them, once installed
// (app/qt/interface_language.h), turns each into the person's language here.
// Without one every text is shown as written, and nothing is looked up.

#include <QString>
#include <cstdint>
#include <string>

namespace vendaro {

// Whether a translation of the core's texts is installed.
bool TranslatingTexts();
// Said by whoever installs or removes the translation; every change of
// language grows the generation, so that what was shown is shown anew.
void SetTranslatingTexts(bool translating);
std::uint64_t LanguageGeneration();

// One marked text as the translation has it, or as written where the
// translation has no such text; in a place (kStatePlace, kMenuPlace) as the
// translation has it there, or as elsewhere where it has no text of its own
// for the place.
QString TranslatedText(const std::string& source, const char* place = nullptr);

}  // namespace vendaro
