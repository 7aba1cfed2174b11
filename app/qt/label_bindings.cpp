// The bindings of the texts a window shows or tells: labels, placed by their
// geometry, under a track bar's tick, against the right edge or with a
// fitted font; the titles of panels; and the notices told to a screen
// reader; and the window binder's factories that make their widgets.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <optional>

#include "app/qt/control_bindings.h"
#include "app/qt/window_binder.h"
#include "base/marked_texts.h"
#include "display/qt/qt_canvas.h"

namespace vendaro {

namespace {

class LabelBinding : public ControlBinding {
  public:
    LabelBinding(Bindings&, Form& f, Label& c, QLabel* w) : ControlBinding(f, c, w), c_(c), l_(w) {}
    void sync() override {
        if (!l_) return;
        const bool captionChanged = caption_.changed(c_.caption);
        if (captionChanged && showCaption() && c_.width == 0) l_->adjustSize();
        // A label with a name of its own (a line of state, "Файл плана") is
        // read by its name followed by its text, the sentence on screen, as
        // a screen reader reads a label by its name alone; in the language
        // shown, and told as either changes.
        const bool nameChanged = accessibleName_.changed(c_.accessibleName);
        if ((nameChanged || captionChanged) && !c_.accessibleName.empty()) {
            QString said = Shown(c_.accessibleName);
            if (!l_->text().isEmpty()) said += QStringLiteral(": ") + l_->text();
            if (l_->accessibleName() != said) l_->setAccessibleName(said);
        }
        if (c_.fontColor != color_) {
            color_ = c_.fontColor;
            QPalette pal = l_->palette();
            pal.setColor(QPalette::WindowText, c_.fontColor == Label::kWindowText
                                                   ? QApplication::palette().color(QPalette::WindowText)
                                                   : ToQColor(c_.fontColor));
            l_->setPalette(pal);
        }
        place();
        if (hint_.changed(c_.hint)) ShowText(*l_, &QLabel::toolTip, &QLabel::setToolTip, c_.hint);
        if (visible_.changed(c_.visible) && l_->isVisibleTo(l_->parentWidget()) != c_.visible)
            l_->setVisible(c_.visible);
    }

  protected:
    virtual void place() { applyGeometry(); }
    // The label's message where its caption is that message's own words (a
    // caption set since to another text is shown as it is); true when the
    // label's text changed.
    bool showCaption() {
        if (c_.message.empty() || c_.caption != RussianText(c_.message))
            return ShowText(*l_, &QLabel::text, &QLabel::setText, c_.caption);
        const QString worded = Worded(c_.message);
        if (l_->text() == worded) return false;
        l_->setText(worded);
        return true;
    }
    void applyGeometry() {
        if (geometry_.changed(QRect(c_.left, c_.top, c_.width, c_.height))) ApplyGeometry(*l_, c_);
    }

    Label& c_;
    QPointer<QLabel> l_;
    Color color_ = Label::kWindowText;

  private:
    AppliedText caption_;
    AppliedText hint_;
    AppliedText accessibleName_;
    Applied<bool> visible_;
    Applied<QRect> geometry_;
};

class ScaleMarkBinding : public LabelBinding {
  public:
    ScaleMarkBinding(Bindings& b, Form& f, Label& c, QLabel* w, QSlider* s, int value)
        : LabelBinding(b, f, c, w), s_(s), value_(value) {}

  protected:
    void place() override {
        if (!s_) return;
        // The style's arithmetic is asked again only when the slider or the
        // label moved or changed.
        const Placed now{s_->geometry(), s_->minimum(), s_->maximum(), l_->width(), c_.top};
        if (placed_ && *placed_ == now) return;
        placed_ = now;
        QStyleOptionSlider opt;
        opt.initFrom(s_);
        opt.orientation = Qt::Horizontal;
        opt.minimum = s_->minimum();
        opt.maximum = s_->maximum();
        opt.sliderPosition = opt.sliderValue = value_;
        opt.tickPosition = s_->tickPosition();
        opt.tickInterval = s_->tickInterval();
        // The tick of a value sits under the middle of the handle placed there.
        const QRect handle =
            s_->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s_);
        const int x = s_->x() + handle.center().x();
        l_->move(x - l_->width() / 2, c_.top);
    }

  private:
    struct Placed {
        QRect slider;
        int min, max, labelWidth, top;
        bool operator==(const Placed&) const = default;
    };
    QPointer<QSlider> s_;
    int value_;
    std::optional<Placed> placed_;
};

class RightAnchoredLabelBinding : public LabelBinding {
  public:
    RightAnchoredLabelBinding(Bindings& b, Form& f, Label& c, QLabel* w, int rightMargin)
        : LabelBinding(b, f, c, w), margin_(rightMargin) {}

  protected:
    void place() override {
        const int w = std::max(1, l_->parentWidget()->width() - margin_ - c_.left);
        const QRect r(c_.left, c_.top, w, c_.height);
        if (l_->geometry() != r) l_->setGeometry(r);
    }

  private:
    int margin_;
};

class FittedLabelBinding : public LabelBinding {
  public:
    FittedLabelBinding(Bindings& b, Form& f, Label& c, QLabel* w)
        : LabelBinding(b, f, c, w), base_(w->font()) {}

  protected:
    void place() override {
        applyGeometry();
        // The font is fitted again when the text or the width changed.
        const bool newText = fittedText_.changed(c_.caption);
        const bool newWidth = fittedWidth_.changed(l_->width());
        if (!newText && !newWidth) return;
        const QString text = l_->text();
        QFont f = base_;
        for (int px = base_.pixelSize(); px > 6; --px) {
            f.setPixelSize(px);
            if (QFontMetrics(f).horizontalAdvance(text) <= l_->width()) break;
        }
        l_->setFont(f);
    }

  private:
    QFont base_;
    Applied<std::string> fittedText_;
    Applied<int> fittedWidth_;
};

class PanelBinding : public ControlBinding {
  public:
    PanelBinding(Bindings&, Form& f, Panel& c, QWidget* w) : ControlBinding(f, c, w) {}
    void sync() override {
        if (!w_) return;
        if (auto* g = qobject_cast<QGroupBox*>(w_.data()); g && caption_.changed(control_.caption))
            ShowText(*g, &QGroupBox::title, &QGroupBox::setTitle, control_.caption);
        syncCommon(*w_);
    }

  private:
    AppliedText caption_;
};

// Words told to a screen reader as a notification, which a screen reader
// says when it appears whatever has the focus: each new text hides the
// widget, names it and shows it again. It takes no room on screen.
class NoticeView : public QWidget {
  public:
    explicit NoticeView(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(0, 0);
    }
};

class NoticeBinding : public ControlBinding {
  public:
    NoticeBinding(Bindings&, Form& f, Notice& c, NoticeView* w) : ControlBinding(f, c, w), c_(c), view_(w) {}
    void sync() override {
        if (!view_ || !text_.changed(c_.text)) return;
        // The words there are when the window opens are not told.
        const bool told = !first_;
        first_ = false;
        if (told) view_->hide();
        // The words told are the stage the training is in.
        view_->setAccessibleName(Shown(c_.text, kStatePlace));
        if (told) view_->show();
    }

  private:
    Notice& c_;
    QPointer<NoticeView> view_;
    AppliedText text_;
    bool first_ = true;
};

}  // namespace

QAccessibleInterface* AccessibleNoticeView(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<NoticeView*>(object))
        return new QAccessibleWidget(view, QAccessible::Notification);
    return nullptr;
}

QLabel* WindowBinder::label(Label& c, QWidget* parent, const QFont& font, Qt::Alignment align) {
    auto* w = new QLabel(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    w->setFont(font);
    w->setAlignment(align | Qt::AlignVCenter);
    w->setText(Shown(c.caption));
    w->adjustSize();
    b_.add<LabelBinding>(form_, c, w);
    return w;
}

QLabel* WindowBinder::scaleMark(Label& c, QWidget* parent, const QFont& font, QSlider* slider, int value) {
    auto* w = new QLabel(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    w->setFont(font);
    w->setText(Shown(c.caption));
    w->adjustSize();
    b_.add<ScaleMarkBinding>(form_, c, w, slider, value);
    return w;
}

QLabel* WindowBinder::fittedLabel(Label& c, QWidget* parent, const QFont& font) {
    auto* w = new QLabel(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    w->setFont(font);
    w->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b_.add<FittedLabelBinding>(form_, c, w);
    return w;
}

QLabel* WindowBinder::rightAnchoredLabel(Label& c, QWidget* parent, const QFont& font, int rightMargin) {
    auto* w = new QLabel(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    w->setFont(font);
    w->setAlignment(Qt::AlignCenter);
    b_.add<RightAnchoredLabelBinding>(form_, c, w, rightMargin);
    return w;
}

void WindowBinder::panel(Panel& c, QWidget* widget) {
    widget->setObjectName(QString::fromStdString(c.name()));
    b_.add<PanelBinding>(form_, c, widget);
}

QWidget* WindowBinder::notice(Notice& c, QWidget* parent) {
    auto* w = new NoticeView(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    b_.add<NoticeBinding>(form_, c, w);
    return w;
}

}  // namespace vendaro
