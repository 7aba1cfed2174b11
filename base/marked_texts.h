#pragma once
// The texts a person sees are written in Russian, the program's own language,
// and marked with VENDARO_TR where they are written. The marker is the text
// itself, so the core needs no toolkit for it; lupdate, told that it stands
// for QT_TRANSLATE_NOOP, collects the marked texts into the translations
// (translations/vendaro_*.ts), and the Qt layer shows each one in the
// person's language where it shows it. All of them share one context,
// kTextContext, because the Qt layer meets them without knowing where they
// were written. Journal lines and the settings file are never marked: other
// programs read them back, so they stay Russian whatever the language.

#define VENDARO_TR(context, text) text

namespace vendaro {

inline constexpr const char* kTextContext = "Vendaro";

}  // namespace vendaro
