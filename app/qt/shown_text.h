#pragma once
// A text of the core as a person sees it, in the person's language. The core
// shows marked texts as they are, and also texts it builds: a marked format
// filled in ("осталось %d с"), or marked pieces joined ("Текущий участок ДА:
// Вдох"). Those are taken apart by the formats they were built from and built
// again from the formats' translations, their numbers as they were and their
// texts shown in turn, but for those that are the person's own (a quote of
// their file, a path), shown as written. A text no format made is shown as
// it is.

#include <QString>
#include <string>
#include <vector>

#include "base/message.h"

namespace vendaro {

// A message in the person's language: its translation in its context, each
// %n given its argument (a number as digits, a text as written, a message
// worded in turn), where the translation puts it. No translation, the source.
QString Worded(const Message& message);

// `place` (kStatePlace, kMenuPlace) where the text stands in one.
QString Shown(const std::string& text, const char* place = nullptr);

// The formats the core builds texts from, as written (in Russian), and the
// same in the person's language, in the order they are tried; the place of
// the text the last "%s" stands for, where it has one.
struct TextFormat {
    std::string source;
    QString shown;
    unsigned asWritten = 0;  // bit k set: the k-th "%s" is shown as written, never translated
    const char* lastPiecePlace = nullptr;
};
std::vector<TextFormat> CoreTextFormats();

}  // namespace vendaro
