#pragma once
// What the files of the control bindings share, and nothing outside them
// includes: the words of a control as Qt takes them, the part of a control's
// state a binding last put on its widget, and the base of the bindings of one
// control on one widget.

#include <QAnyStringView>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>

#include "app/controls.h"
#include "app/qt/bindings.h"
#include "app/qt/shown_text.h"
#include "display/qt/translated_text.h"

class QAccessibleInterface;

namespace vendaro {

inline QString q(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Compares without converting: the bindings compare every text at every tick.
inline bool Same(const QString& shown, const std::string& s) {
    return QAnyStringView::equal(shown, QUtf8StringView(s.data(), static_cast<qsizetype>(s.size())));
}

// Puts a text of the core on a widget as the person reads it, unless it is
// there already; true when it was not. `place` as Shown takes it.
template <class W, class Getter, class Setter>
bool ShowText(W& w, Getter get, Setter set, const std::string& text, const char* place = nullptr) {
    const QString shown = Shown(text, place);
    if ((w.*get)() == shown) return false;
    (w.*set)(shown);
    return true;
}

// A part of a control's state as its binding last put it on the widget. The
// bindings run after every handler, 25 times a second while a training runs,
// and mostly nothing has changed: comparing the control with what was applied
// costs little, reading every text back from its widget does not. The widget
// is brought in line only when the control differs, so a part kept here is
// one only its binding writes; what the user changes on a widget (a slider's
// value, a check box's state) is compared with the widget itself.
template <class T>
class Applied {
  public:
    // Whether `now` differs from what was applied last (always before the
    // first time); `now` counts as applied from here on.
    bool changed(const T& now) {
        if (known_ && value_ == now) return false;
        value_ = now;
        known_ = true;
        return true;
    }

  private:
    T value_{};
    bool known_ = false;
};

// A text of a control as its binding last showed it: it is shown again when
// the text changed, or the language.
class AppliedText {
  public:
    bool changed(const std::string& now) {
        const bool language = language_.changed(LanguageGeneration());
        return text_.changed(now) || language;
    }

  private:
    Applied<std::string> text_;
    Applied<std::uint64_t> language_;
};

// What every bound control shares: enabled, visible, hint and geometry.
class CommonApplied {
  public:
    void sync(QWidget& w, const Control& c);

  private:
    Applied<bool> enabled_;
    AppliedText hint_;
    AppliedText accessibleName_;
    AppliedText accessibleValue_;
    Applied<QRect> geometry_;
    Applied<bool> visible_;
};

// Geometry of a control inside its parent; width or height 0 keeps the
// widget's own size hint.
void ApplyGeometry(QWidget& w, const Control& c);

// The binding of one control on one widget: the parts every control has are
// brought in line by syncCommon, the rest by each kind's sync.
class ControlBinding : public Binding {
  public:
    ControlBinding(Form& form, Control& control, QWidget* w) : form_(form), control_(control), w_(w) {}
    QWidget* widget() const override { return w_; }
    Control* control() const override { return &control_; }
    Form* form() const override { return &form_; }

  protected:
    void syncCommon(QWidget& w) { common_.sync(w, control_); }

    Form& form_;
    Control& control_;
    QPointer<QWidget> w_;

  private:
    CommonApplied common_;
};

// How a screen reader finds a picture panel and a notice: the factories the
// hub hands to Qt's accessibility before any window is built.
QAccessibleInterface* AccessibleImageView(const QString& key, QObject* object);
QAccessibleInterface* AccessibleNoticeView(const QString& key, QObject* object);

}  // namespace vendaro
