// The bindings of the controls, one per kind, and the window binder's
// factories that make their widgets. A binding brings its widget in line with
// its control after every handler and runs the control's handler for the
// widget's events; the picture panels have a file of their own
// (app/qt/image_view.cpp).

#include "app/qt/control_bindings.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTimer>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "app/qt/chart_views.h"
#include "app/qt/key_codes.h"
#include "app/qt/text_lines.h"
#include "app/qt/up_down_widget.h"
#include "app/qt/window_binder.h"
#include "base/marked_texts.h"
#include "display/qt/qt_canvas.h"

namespace vendaro {

namespace {

// A list or a drop-down list given its rows again when they changed.
// A choice's rows are the core's texts, a list's rows the users' names.
template <class ListWidget>
void Refill(ListWidget& w, Applied<std::vector<std::string>>& applied, const std::vector<std::string>& rows,
            QString (*show)(const std::string&)) {
    if (!applied.changed(rows)) return;
    QStringList shown;
    for (const auto& r : rows) shown << show(r);
    w.clear();
    w.addItems(shown);
}

class TrackBarBinding : public ControlBinding {
  public:
    TrackBarBinding(Bindings& b, Form& f, TrackBar& c, QSlider* s) : ControlBinding(f, c, s), c_(c), s_(s) {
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
        if (s_->minimum() != c_.min() || s_->maximum() != c_.max()) s_->setRange(c_.min(), c_.max());
        if (s_->value() != c_.position()) s_->setValue(c_.position());
        syncCommon(*s_);
    }

  private:
    TrackBar& c_;
    QPointer<QSlider> s_;
};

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
    void mousePressEvent(QMouseEvent* e) override {
        QLineEdit::mousePressEvent(e);
        onClick_();
    }

  private:
    std::function<void()> onClick_;
};

class EditBinding : public ControlBinding {
  public:
    EditBinding(Bindings&, Form& f, Edit& c, QLineEdit* w) : ControlBinding(f, c, w), c_(c), e_(w) {}
    void sync() override {
        if (!e_) return;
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

class ButtonBinding : public ControlBinding {
  public:
    ButtonBinding(Bindings& b, Form& f, Button& c, QPushButton* w) : ControlBinding(f, c, w), c_(c), pb_(w) {
        QObject::connect(w, &QPushButton::clicked, w, [&b, &c, w] {
            b.run(
                [&c] {
                    if (c.enabled && c.onClick) c.onClick();
                },
                w);
        });
    }
    void sync() override {
        if (!pb_) return;
        if (caption_.changed(c_.caption))
            ShowText(*pb_, &QPushButton::text, &QPushButton::setText, c_.caption);
        syncCommon(*pb_);
    }

  private:
    Button& c_;
    QPointer<QPushButton> pb_;
    AppliedText caption_;
};

class LabelBinding : public ControlBinding {
  public:
    LabelBinding(Bindings&, Form& f, Label& c, QLabel* w) : ControlBinding(f, c, w), c_(c), l_(w) {}
    void sync() override {
        if (!l_) return;
        const bool captionChanged = caption_.changed(c_.caption);
        if (captionChanged && ShowText(*l_, &QLabel::text, &QLabel::setText, c_.caption) && c_.width == 0)
            l_->adjustSize();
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

class MenuItemBinding : public Binding {
  public:
    MenuItemBinding(Bindings& b, Form& f, MenuItem& c, QAction* a) : form_(f), c_(c), a_(a) {
        // Qt checks a checkable item the user picks, and its group unchecks
        // the others, before the core has had its say.
        QObject::connect(a, &QAction::toggled, a, [this] { toggled_ = true; });
        QObject::connect(a, &QAction::triggered, a, [&b, &c, a] {
            b.run(
                [&c] {
                    if (c.enabled && c.onClick) c.onClick();
                },
                qobject_cast<QWidget*>(a->parent()));
        });
    }
    void sync() override {
        if (!a_) return;
        if (caption_.changed(c_.caption))
            ShowText(*a_, &QAction::text, &QAction::setText, c_.caption, kMenuPlace);
        if (enabled_.changed(c_.enabled) && a_->isEnabled() != c_.enabled) a_->setEnabled(c_.enabled);
        if (visible_.changed(c_.visible) && a_->isVisible() != c_.visible) a_->setVisible(c_.visible);
        // An action toggled on its own is compared with the action itself.
        const bool toggled = std::exchange(toggled_, false);
        if ((checked_.changed(c_.checked()) || toggled) && a_->isChecked() != c_.checked()) {
            const QSignalBlocker block(a_);
            a_->setChecked(c_.checked());
        }
        if (hint_.changed(c_.hint)) ShowText(*a_, &QAction::statusTip, &QAction::setStatusTip, c_.hint);
    }
    Control* control() const override { return &c_; }
    Form* form() const override { return &form_; }

  private:
    Form& form_;
    MenuItem& c_;
    QPointer<QAction> a_;
    AppliedText caption_;
    Applied<bool> enabled_;
    Applied<bool> visible_;
    Applied<bool> checked_;
    AppliedText hint_;
    bool toggled_ = false;
};

class ListBoxBinding : public QObject, public ControlBinding {
  public:
    ListBoxBinding(Bindings& b, Form& f, ListBox& c, QListWidget* w)
        : ControlBinding(f, c, w), b_(b), c_(c), l_(w) {
        QObject::connect(w, &QListWidget::currentRowChanged, w, [&b, &c](int row) {
            if (!b.syncing() && row >= 0) c.setSelectedRow(static_cast<std::size_t>(row));
        });
        QObject::connect(w, &QListWidget::itemDoubleClicked, w, [&b, &c, w] {
            b.run(
                [&c] {
                    if (c.onDblClick) c.onDblClick();
                },
                w);
        });
        w->installEventFilter(this);
    }
    void sync() override {
        if (!l_) return;
        const QSignalBlocker block(l_);
        Refill(*l_, rows_, c_.rows(), q);
        if (l_->currentRow() != static_cast<int>(c_.selectedRow()))
            l_->setCurrentRow(static_cast<int>(c_.selectedRow()));
        syncCommon(*l_);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type first: the list's destruction sends its last events through
        // here after its QListWidget part is gone, when the guarded pointer,
        // not yet cleared, can no longer be read as a list.
        if (event->type() != QEvent::KeyPress || watched != l_) return false;
        const int key = VirtualKeyOf(*static_cast<QKeyEvent*>(event));
        if (!key || !c_.onKeyDown) return false;
        // A key the list's handler took goes no further: Enter that deleted a
        // user must not reach the dialog's default button, which would act on
        // the refilled list.
        bool taken = false;
        b_.run([this, key, &taken] { taken = c_.onKeyDown(key); }, l_);
        return taken;
    }

  private:
    Bindings& b_;
    ListBox& c_;
    QPointer<QListWidget> l_;
    Applied<std::vector<std::string>> rows_;
};

class TextViewBinding : public ControlBinding {
  public:
    TextViewBinding(Bindings&, Form& f, TextView& c, QListView* w, TextLines* lines)
        : ControlBinding(f, c, w), c_(c), v_(w), lines_(lines) {}
    void sync() override {
        if (!v_) return;
        if (c_.revision != revision_) {
            revision_ = c_.revision;
            lines_->setText(c_.sharedText());
            // The newest lines are at the end.
            if (const int rows = lines_->rowCount(); rows > 0) {
                v_->setCurrentIndex(lines_->index(rows - 1));
                v_->scrollToBottom();
            }
        }
        syncCommon(*v_);
    }

  private:
    TextView& c_;
    QPointer<QListView> v_;
    TextLines* lines_;
    std::uint64_t revision_ = 0;
};

class ChoiceBinding : public ControlBinding {
  public:
    ChoiceBinding(Bindings& b, Form& f, Choice& c, QComboBox* w) : ControlBinding(f, c, w), c_(c), box_(w) {
        QObject::connect(w, &QComboBox::currentIndexChanged, w, [&b, &c, w](int index) {
            if (b.syncing() || index < 0) return;
            b.run([&c, index] { c.setSelected(static_cast<std::size_t>(index)); }, w);
        });
    }
    void sync() override {
        if (!box_) return;
        const QSignalBlocker block(box_);
        if (language_.changed(LanguageGeneration())) items_ = {};
        Refill(*box_, items_, c_.items(), [](const std::string& row) { return Shown(row); });
        if (box_->currentIndex() != static_cast<int>(c_.selected()))
            box_->setCurrentIndex(static_cast<int>(c_.selected()));
        syncCommon(*box_);
    }

  private:
    Choice& c_;
    QPointer<QComboBox> box_;
    Applied<std::vector<std::string>> items_;
    Applied<std::uint64_t> language_;
};

// A chart drawn by the chart module's view; without the module, the chart's
// summary, which a screen reader reads of it anyway, stands in its place.
class ChartBinding : public ControlBinding {
  public:
    ChartBinding(Bindings&, Form& f, Chart& c, QWidget* w, ChartViews* views)
        : ControlBinding(f, c, w), c_(c), views_(views) {}
    void sync() override {
        if (!w_) return;
        if (const bool language = language_.changed(LanguageGeneration());
            c_.revision != revision_ || language) {
            revision_ = c_.revision;
            if (!views_) {
                if (auto* summary = qobject_cast<QLabel*>(w_.data()))
                    summary->setText(Shown(c_.accessibleValue));
            } else if (auto* view = qobject_cast<QAbstractScrollArea*>(w_.data())) {
                views_->show(view, c_);
            }
        }
        syncCommon(*w_);
    }

  private:
    Chart& c_;
    ChartViews* views_;
    std::uint64_t revision_ = 0;
    Applied<std::uint64_t> language_;
};

class TimerBinding : public Binding {
  public:
    TimerBinding(Bindings& b, Timer& c, QTimer* t) : c_(c), t_(t) {
        t->setTimerType(Qt::PreciseTimer);
        QObject::connect(t, &QTimer::timeout, t, [this, &b] {
            // A timer the core switched off inside a handler that is still
            // running (a message box open) does not tick.
            if (!c_.enabled) {
                t_->stop();
                return;
            }
            b.run(
                [this] {
                    if (c_.onTimer) c_.onTimer();
                },
                qobject_cast<QWidget*>(t_->parent()));
        });
    }
    void sync() override {
        if (!t_) return;
        if (t_->interval() != c_.interval) t_->setInterval(c_.interval);
        if (c_.enabled && !t_->isActive()) t_->start();
        if (!c_.enabled && t_->isActive()) t_->stop();
    }

  private:
    Timer& c_;
    QPointer<QTimer> t_;
};

}  // namespace

void ApplyGeometry(QWidget& w, const Control& c) {
    // A window laid out by Qt's layouts places its widgets itself. Its
    // controls have no geometry of their own, and only for those is the
    // widget's property looked up, which costs a search by name at each tick.
    if (c.left == 0 && c.top == 0 && c.width == 0 && c.height == 0 && w.property(kLaidOutProperty).toBool())
        return;
    const int width = c.width > 0 ? c.width : w.width();
    const int height = c.height > 0 ? c.height : w.height();
    const QRect r(c.left, c.top, width, height);
    if (w.geometry() != r) w.setGeometry(r);
}

void CommonApplied::sync(QWidget& w, const Control& c) {
    if (enabled_.changed(c.enabled) && w.isEnabled() != c.enabled) w.setEnabled(c.enabled);
    if (hint_.changed(c.hint)) ShowText(w, &QWidget::toolTip, &QWidget::setToolTip, c.hint);
    // Setting them tells a screen reader they changed.
    if (accessibleName_.changed(c.accessibleName) && !c.accessibleName.empty())
        w.setAccessibleName(Shown(c.accessibleName));
    if (accessibleValue_.changed(c.accessibleValue)) w.setAccessibleDescription(Shown(c.accessibleValue));
    if (geometry_.changed(QRect(c.left, c.top, c.width, c.height))) ApplyGeometry(w, c);
    if (visible_.changed(c.visible) && w.isVisibleTo(w.parentWidget()) != c.visible) w.setVisible(c.visible);
}

QAccessibleInterface* AccessibleNoticeView(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<NoticeView*>(object))
        return new QAccessibleWidget(view, QAccessible::Notification);
    return nullptr;
}

// --- WindowBinder ---

QSlider* WindowBinder::trackBar(TrackBar& c, QWidget* parent, int tickInterval, int arrowStep) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromStdString(c.name()));
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(tickInterval);
    s->setSingleStep(arrowStep);
    s->setPageStep(arrowStep);
    s->setFocusPolicy(Qt::StrongFocus);
    s->setRange(c.min(), c.max());
    s->setValue(c.position());
    b_.add<TrackBarBinding>(form_, c, s);
    return s;
}

UpDownWidget* WindowBinder::upDown(Spinner& c, QWidget* parent) {
    auto* w = new UpDownWidget(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    b_.add<UpDownBinding>(form_, c, w);
    return w;
}

QWidget* WindowBinder::notice(Notice& c, QWidget* parent) {
    auto* w = new NoticeView(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    b_.add<NoticeBinding>(form_, c, w);
    return w;
}

QLineEdit* WindowBinder::edit(Edit& c, QWidget* parent) {
    Bindings& b = b_;
    auto* e = new ClickableEdit(parent, [&b, &c, parent] {
        b.run(
            [&c] {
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
    b_.add<CheckBoxBinding>(form_, c, w);
    return w;
}

QPushButton* WindowBinder::button(Button& c, QWidget* parent) {
    auto* w = new QPushButton(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    // A focused button answers Enter as well as Space, also outside a dialog.
    w->setAutoDefault(true);
    b_.add<ButtonBinding>(form_, c, w);
    return w;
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

void WindowBinder::menuItem(MenuItem& c, QAction* action) {
    action->setObjectName(QString::fromStdString(c.name()));
    b_.add<MenuItemBinding>(form_, c, action);
}

QListWidget* WindowBinder::listBox(ListBox& c, QWidget* parent, const QFont& font) {
    auto* w = new QListWidget(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    w->setFont(font);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    b_.add<ListBoxBinding>(form_, c, w);
    return w;
}

QListView* WindowBinder::textView(TextView& c, QWidget* parent, const QFont& font) {
    // A list of lines, not a text document: a document of a diary of years
    // takes a fifth of a second and tens of megabytes to lay out, a list
    // makes only the lines on screen.
    auto* w = new QListView(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    w->setProperty(kLaidOutProperty, true);
    auto* lines = new TextLines(w);
    w->setModel(lines);
    w->setUniformItemSizes(true);
    w->setSelectionMode(QAbstractItemView::ExtendedSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setFont(font);
    // Ctrl+C copies the lines chosen, in their order.
    auto* copy = new QShortcut(QKeySequence::Copy, w, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(copy, &QShortcut::activated, w, [w, lines] {
        QModelIndexList chosen = w->selectionModel()->selectedRows();
        std::sort(chosen.begin(), chosen.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        QStringList text;
        for (const QModelIndex& i : chosen) text << lines->data(i, Qt::DisplayRole).toString();
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    });
    b_.add<TextViewBinding>(form_, c, w, lines);
    return w;
}

QComboBox* WindowBinder::choice(Choice& c, QWidget* parent) {
    auto* w = new QComboBox(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    w->setProperty(kLaidOutProperty, true);
    b_.add<ChoiceBinding>(form_, c, w);
    return w;
}

QWidget* WindowBinder::chart(Chart& c, QWidget* parent, ChartViews* views) {
    QWidget* w = nullptr;
    if (views) {
        w = views->newView(parent);
    } else {
        auto* summary = new QLabel(parent);
        summary->setWordWrap(true);
        summary->setAlignment(Qt::AlignCenter);
        w = summary;
    }
    w->setObjectName(QString::fromStdString(c.name()));
    w->setProperty(kLaidOutProperty, true);
    b_.add<ChartBinding>(form_, c, w, views);
    return w;
}

QTimer* WindowBinder::timer(Timer& c, QObject* parent) {
    auto* t = new QTimer(parent);
    t->setObjectName(QString::fromStdString(c.name()));
    b_.add<TimerBinding>(c, t);
    return t;
}

}  // namespace vendaro
