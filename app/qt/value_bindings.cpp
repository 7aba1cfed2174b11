// The bindings of the controls a person sets a value with: track bars,
// spinners, edits and check boxes, and the window binder's factories that
// make their widgets.
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <array>
#include <functional>
#include <utility>

#include "app/qt/control_bindings.h"
#include "app/qt/up_down_widget.h"
#include "app/qt/window_binder.h"

namespace vendaro {

namespace {

// Binds a slider and a TrackBar both ways: the slider's signals run the control's methods through
// the hub, and sync() copies range and position back. s_ turns null when the slider is deleted,
// and sync() then does nothing.
class TrackBarBinding : public ControlBinding {
  public:
    TrackBarBinding(Bindings& b, Form& f, TrackBar& c, QSlider* s) : ControlBinding(f, c, s), c_(c), s_(s) {
        // Values that arrive during a sync, or that the control already has, are not sent back, or
        // the two sides would echo each other.
        QObject::connect(s, &QSlider::valueChanged, s, [&b, &c, s](int v) {
            if (!b.syncing() && v != c.position()) b.run([&c, v] { c.setPosition(v); }, s);
        });
        QObject::connect(s, &QSlider::sliderPressed, s, [&b, &c, s] { b.run([&c] { c.holdThumb(); }, s); });
        QObject::connect(s, &QSlider::sliderReleased, s,
                         [&b, &c, s] { b.run([&c] { c.letGoOfThumb(); }, s); });
    }
    void sync() override {
        if (!s_) return;
        const QSignalBlocker block(s_);
        // The range goes first because QSlider clamps its value: with 0 to 10 still set, a
        // position of 15 in a new range of 0 to 20 would end up as 10.
        if (s_->minimum() != c_.min() || s_->maximum() != c_.max()) s_->setRange(c_.min(), c_.max());
        if (s_->value() != c_.position()) s_->setValue(c_.position());
        syncCommon(*s_);
    }

  private:
    TrackBar& c_;
    QPointer<QSlider> s_;
};

// Sends steps and the release to the Spinner; the widget gets the resulting number back only in
// sync().
class UpDownBinding : public ControlBinding {
  public:
    UpDownBinding(Bindings& b, Form& f, Spinner& c, UpDownWidget* w) : ControlBinding(f, c, w), c_(c), w_(w) {
        QObject::connect(w, &UpDownWidget::stepped, w,
                         [&b, &c, w](SpinArrow button) { b.run([&c, button] { c.arrowStep(button); }, w); });
        QObject::connect(w, &UpDownWidget::released, w, [&b, &c, w] { b.run([&c] { c.release(); }, w); });
    }
    void sync() override {
        if (!w_) return;
        syncCommon(*w_);
        // The words are made only when the number or its range moved.
        const bool language = language_.changed(LanguageGeneration());
        if (shown_.changed({c_.position(), c_.min(), c_.max()}) || language)
            w_->setSpoken(c_.position(), c_.min(), c_.max(), Shown(c_.spokenPosition()));
    }

  private:
    Spinner& c_;
    QPointer<UpDownWidget> w_;
    Applied<std::array<int, 3>> shown_;
    Applied<std::uint64_t> language_;
};

// A read-only edit that takes no focus; a click on it is reported.
class ClickableEdit : public QLineEdit {
  public:
    ClickableEdit(QWidget* parent, std::function<void()> onClick)
        : QLineEdit(parent), onClick_(std::move(onClick)) {
        setReadOnly(true);
        setFocusPolicy(Qt::NoFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
    }

  protected:
    // The base class handles the press first; the callback comes last and runs for any mouse
    // button.
    void mousePressEvent(QMouseEvent* e) override {
        QLineEdit::mousePressEvent(e);
        onClick_();
    }

  private:
    std::function<void()> onClick_;
};

// Carries text one way, from the control to the widget; clicks travel through the callback that
// WindowBinder::edit gives to ClickableEdit.
class EditBinding : public ControlBinding {
  public:
    EditBinding(Bindings&, Form& f, Edit& c, QLineEdit* w) : ControlBinding(f, c, w), c_(c), e_(w) {}
    void sync() override {
        if (!e_) return;
        // The text is set only when it differs, as setText would also move the cursor and drop a
        // selection.
        if (text_.changed(c_.text()) && !Same(e_->text(), c_.text())) e_->setText(q(c_.text()));
        syncCommon(*e_);
    }

  private:
    Edit& c_;
    QPointer<QLineEdit> e_;
    Applied<std::string> text_;
};

class CheckBoxBinding : public ControlBinding {
  public:
    CheckBoxBinding(Bindings& b, Form& f, CheckBox& c, QCheckBox* w)
        : ControlBinding(f, c, w), c_(c), cb_(w) {
        // Only the user's clicks: the program's changes come from the core.
        QObject::connect(w, &QCheckBox::clicked, w,
                         [&b, &c, w](bool checked) { b.run([&c, checked] { c.setChecked(checked); }, w); });
    }
    void sync() override {
        if (!cb_) return;
        const QSignalBlocker block(cb_);
        if (cb_->isChecked() != c_.checked()) cb_->setChecked(c_.checked());
        if (caption_.changed(c_.caption)) ShowText(*cb_, &QCheckBox::text, &QCheckBox::setText, c_.caption);
        syncCommon(*cb_);
    }

  private:
    CheckBox& c_;
    QPointer<QCheckBox> cb_;
    AppliedText caption_;
};

}  // namespace

QSlider* WindowBinder::trackBar(TrackBar& c, QWidget* parent, int tickInterval, int arrowStep) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromStdString(c.name()));
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(tickInterval);
    s->setSingleStep(arrowStep);
    s->setPageStep(arrowStep);
    s->setFocusPolicy(Qt::StrongFocus);
    s->setRange(c.min(), c.max());
    // Range and value are set before the binding connects to the slider's signals, so this first
    // filling runs none of the control's methods.
    s->setValue(c.position());
    b_.add<TrackBarBinding>(form_, c, s);
    return s;
}

UpDownWidget* WindowBinder::upDown(Spinner& c, QWidget* parent) {
    auto* w = new UpDownWidget(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    // The widget's number and range stay 0 until UpDownBinding::sync() first sets them.
    b_.add<UpDownBinding>(form_, c, w);
    return w;
}

QLineEdit* WindowBinder::edit(Edit& c, QWidget* parent) {
    // The click handler can outlive this binder, which may be a local as in UserDialogQt, so it
    // captures the hub itself and not this.
    Bindings& b = b_;
    auto* e = new ClickableEdit(parent, [&b, &c, parent] {
        b.run(
            [&c] {
                // Looked up at the click, so a handler set or replaced after the widget was made
                // is the one called; with none set the click does nothing.
                if (c.onClick) c.onClick();
            },
            parent);
    });
    e->setObjectName(QString::fromStdString(c.name()));
    b_.add<EditBinding>(form_, c, e);
    return e;
}

QCheckBox* WindowBinder::checkBox(CheckBox& c, QWidget* parent) {
    auto* w = new QCheckBox(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    // The check mark and the caption are not set here; CheckBoxBinding::sync() brings both from
    // the control.
    b_.add<CheckBoxBinding>(form_, c, w);
    return w;
}

}  // namespace vendaro
