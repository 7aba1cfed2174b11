#pragma once
// The texts a person sees are written in Russian, the program's own language,
// and marked with VENDARO_TR where they are written. The marker is the text
// itself, so the core needs no toolkit for it; lupdate, told that it stands
// for QT_TRANSLATE_NOOP, collects the marked texts into the translations
// (translations/vendaro_*.ts), and the Qt layer shows each one in the
// person's language where it shows it. All of them share one context,
// kTextContext, because the Qt layer meets them without knowing where they
// were written; a text named by value (base/message.h) has the context of
// the place it is shown instead. Journal lines and the settings file are
// never marked: other programs read them back, so they stay Russian whatever
// the language.

#define VENDARO_TR(context, text) text

// A text that another language writes differently in one kind of place than
// in the others is marked with that place as well (lupdate takes the marker
// for QT_TRANSLATE_NOOP3, the place for the translation's disambiguation):
// "Стоп" is the command Stop on a button, the state Stopped where the stage
// panel shows what the training is doing; "Удалить" is a button that
// deletes, and a menu's command that opens a dialog first. The Qt layer asks
// for the text of its place where it shows one (kStatePlace, kMenuPlace),
// and a text with no translation of its own there is shown as elsewhere. A
// text marked for one place alone ("?", the Help menu) is found in any place
// as well: Qt's translations keep the place only where it tells two apart.
#define VENDARO_TR_IN(context, text, place) text

namespace vendaro {

inline constexpr const char* kTextContext = "Vendaro";
// The places, written as they are in the markers.
inline constexpr const char* kStatePlace = "state";
inline constexpr const char* kMenuPlace = "menu";

}  // namespace vendaro
