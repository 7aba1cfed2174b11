#include "app/qt/binders.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QAnyStringView>
#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <optional>

#include "app/main_window.h"
#include "app/qt/chart_views.h"
#include "app/qt/key_codes.h"
#include "app/qt/up_down_widget.h"
#include "app/window_fit.h"
#include "display/qt/qt_canvas.h"

namespace vendaro {

namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Compares without converting: the bindings compare every text at every tick.
bool Same(const QString& shown, const std::string& s) {
    return QAnyStringView::equal(shown, QUtf8StringView(s.data(), static_cast<qsizetype>(s.size())));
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

// A list or a drop-down list given its rows again when they changed.
template <class ListWidget>
void Refill(ListWidget& w, Applied<std::vector<std::string>>& applied, const std::vector<std::string>& rows) {
    if (!applied.changed(rows)) return;
    QStringList shown;
    for (const auto& r : rows) shown << q(r);
    w.clear();
    w.addItems(shown);
}

// What every bound control shares: enabled, visible, hint and geometry.
class CommonApplied {
  public:
    void sync(QWidget& w, const Control& c) {
        if (enabled_.changed(c.enabled) && w.isEnabled() != c.enabled) w.setEnabled(c.enabled);
        if (hint_.changed(c.hint) && !Same(w.toolTip(), c.hint)) w.setToolTip(q(c.hint));
        // Setting them tells a screen reader they changed.
        if (accessibleName_.changed(c.accessibleName) && !c.accessibleName.empty())
            w.setAccessibleName(q(c.accessibleName));
        if (accessibleValue_.changed(c.accessibleValue)) w.setAccessibleDescription(q(c.accessibleValue));
        if (geometry_.changed(QRect(c.left, c.top, c.width, c.height))) ApplyGeometry(w, c);
        if (visible_.changed(c.visible) && w.isVisibleTo(w.parentWidget()) != c.visible)
            w.setVisible(c.visible);
    }

  private:
    Applied<bool> enabled_;
    Applied<std::string> hint_;
    Applied<std::string> accessibleName_;
    Applied<std::string> accessibleValue_;
    Applied<QRect> geometry_;
    Applied<bool> visible_;
};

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

class TrackBarBinding : public ControlBinding {
  public:
    TrackBarBinding(Bindings& b, Form& f, TrackBar& c, QSlider* s) : ControlBinding(f, c, s), c_(c), s_(s) {
        QObject::connect(s, &QSlider::valueChanged, s, [&b, &c, s](int v) {
            if (!b.syncing() && v != c.position()) b.run([&c, v] { c.setPosition(v); }, s);
        });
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
        if (shown_.changed({c_.position(), c_.min(), c_.max()}))
            w_->setSpoken(c_.position(), c_.min(), c_.max(), q(c_.spokenPosition()));
    }

  private:
    Spinner& c_;
    QPointer<UpDownWidget> w_;
    Applied<std::array<int, 3>> shown_;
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
        if (caption_.changed(c_.caption) && !Same(cb_->text(), c_.caption)) cb_->setText(q(c_.caption));
        syncCommon(*cb_);
    }

  private:
    CheckBox& c_;
    QPointer<QCheckBox> cb_;
    Applied<std::string> caption_;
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
        if (caption_.changed(c_.caption) && !Same(pb_->text(), c_.caption)) pb_->setText(q(c_.caption));
        syncCommon(*pb_);
    }

  private:
    Button& c_;
    QPointer<QPushButton> pb_;
    Applied<std::string> caption_;
};

class LabelBinding : public ControlBinding {
  public:
    LabelBinding(Bindings&, Form& f, Label& c, QLabel* w) : ControlBinding(f, c, w), c_(c), l_(w) {}
    void sync() override {
        if (!l_) return;
        if (caption_.changed(c_.caption) && !Same(l_->text(), c_.caption)) {
            l_->setText(q(c_.caption));
            if (c_.width == 0) l_->adjustSize();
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
        if (hint_.changed(c_.hint) && !Same(l_->toolTip(), c_.hint)) l_->setToolTip(q(c_.hint));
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
    Applied<std::string> caption_;
    Applied<std::string> hint_;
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

// Shows the picture a panel was last handed at its top-left corner; the rest
// of a larger widget stays the window's colour. It keeps a copy of that
// picture, so that a new drawing is compared with what is on screen and only
// the part that differs is painted again: the redraw at every tick mostly
// repeats the same pixels.
class ImageView : public QWidget {
  public:
    // It paints every pixel it is asked for, yet it does not say so
    // (Qt::WA_OpaquePaintEvent): when its changes cannot be copied to the
    // window's backing store they are painted through its window
    // (Bindings::showChanged), and a repaint of a window leaves out the
    // children that declare themselves opaque.
    ImageView(QWidget* parent, const std::unique_ptr<Canvas>& bitmap, const Image& image)
        : QWidget(parent), bitmap_(bitmap), image_(image) {}
    // What the picture shows, in words, for a screen reader.
    const std::string& spokenState() const { return image_.spokenState; }

    bool hasPicture() const { return !shown_.isNull(); }
    const QImage& picture() const { return shown_; }

    // Takes the bitmap's picture; returns the part of the widget, in logical
    // pixels, that differs from the picture taken before.
    QRect takePicture() {
        auto* qc = dynamic_cast<QtCanvas*>(bitmap_.get());
        if (!qc) return {};
        // Only what the canvas painted over since it was last asked can differ.
        const QRect painted = qc->takeChanged();
        const QImage& next = qc->image();
        const bool sameShape = shown_.size() == next.size() && shown_.format() == next.format() &&
                               shown_.devicePixelRatio() == next.devicePixelRatio() && next.depth() == 32;
        if (!sameShape) {
            shown_ = next.copy();
            logicalSize_ = QSize(qc->width(), qc->height());
            return QRect(QPoint(0, 0), logicalSize_);
        }
        const QRect changed = changedPixels(next, painted & next.rect());
        if (changed.isEmpty()) return {};
        const auto from = static_cast<std::size_t>(changed.left());
        const auto count = static_cast<std::size_t>(changed.width());
        for (int y = changed.top(); y <= changed.bottom(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(next.constScanLine(y)) + from;
            std::copy(src, src + count, reinterpret_cast<QRgb*>(shown_.scanLine(y)) + from);
        }
        // A fractional pixel ratio spreads a device pixel over two logical ones.
        const qreal ratio = next.devicePixelRatio();
        const QRectF logical(changed.x() / ratio, changed.y() / ratio, changed.width() / ratio,
                             changed.height() / ratio);
        return logical.toAlignedRect();
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        const QRect picture = shown_.isNull() ? QRect() : QRect(QPoint(0, 0), logicalSize_);
        const QRect target = e->rect() & picture;
        if (!target.isEmpty()) {
            const qreal ratio = shown_.devicePixelRatio();
            const QRectF source(target.x() * ratio, target.y() * ratio, target.width() * ratio,
                                target.height() * ratio);
            p.drawImage(QRectF(target), shown_, source);
        }
        const QRegion rest = QRegion(e->rect()) - QRegion(picture);
        for (const QRect& r : rest) p.fillRect(r, palette().window());
    }

  private:
    // The bounding box, in device pixels, of the pixels of `next` inside
    // `within` that differ from the picture shown; both have the same size and
    // 32-bit format.
    QRect changedPixels(const QImage& next, const QRect& within) const {
        if (within.isEmpty()) return {};
        const int x0 = within.left(), w = within.width();
        const auto row = [x0, w](const QImage& im, int y) {
            const auto* p = reinterpret_cast<const QRgb*>(im.constScanLine(y)) + x0;
            return std::pair(p, p + w);
        };
        const auto same = [&](int y) {
            const auto [a, aEnd] = row(shown_, y);
            return std::equal(a, aEnd, row(next, y).first);
        };
        int top = within.top();
        while (top <= within.bottom() && same(top)) ++top;
        if (top > within.bottom()) return {};
        int bottom = within.bottom();
        while (same(bottom)) --bottom;
        int left = w, right = -1;
        for (int y = top; y <= bottom; ++y) {
            const auto [a, aEnd] = row(shown_, y);
            const QRgb* b = row(next, y).first;
            const auto first = std::mismatch(a, aEnd, b).first;
            if (first == aEnd) continue;
            left = std::min(left, static_cast<int>(first - a));
            int last = w - 1;
            while (a[last] == b[last]) --last;
            right = std::max(right, last);
        }
        return QRect(QPoint(x0 + left, top), QPoint(x0 + right, bottom));
    }

    const std::unique_ptr<Canvas>& bitmap_;
    const Image& image_;
    QImage shown_;
    QSize logicalSize_;
};

// A picture as a screen reader finds it: a graphic named by its control (a
// name that changes is announced), described by what it shows now, read
// afresh at every request and never announced.
class ImageViewAccessible : public QAccessibleWidget {
  public:
    explicit ImageViewAccessible(ImageView* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            if (const std::string& state = static_cast<const ImageView*>(widget())->spokenState();
                !state.empty())
                return q(state);
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AccessibleImageView(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<ImageView*>(object)) return new ImageViewAccessible(view);
    return nullptr;
}

class ImageBinding : public ControlBinding {
  public:
    ImageBinding(Bindings& b, Form& f, Image& c, ImageView* w)
        : ControlBinding(f, c, w), b_(b), c_(c), view_(w) {}
    void sync() override {
        if (!view_) return;
        syncCommon(*view_);
        // Every redraw hands the panel a new picture; only what changed in it
        // is painted again.
        if (c_.pictureRevision != revision_ || !view_->hasPicture()) {
            revision_ = c_.pictureRevision;
            const QRect changed = view_->takePicture();
            if (!changed.isEmpty()) b_.showChanged(*view_, view_->picture(), changed);
        }
    }

  private:
    Bindings& b_;
    Image& c_;
    QPointer<ImageView> view_;
    std::uint64_t revision_ = 0;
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

QAccessibleInterface* AccessibleNoticeView(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<NoticeView*>(object))
        return new QAccessibleWidget(view, QAccessible::Notification);
    return nullptr;
}

class NoticeBinding : public ControlBinding {
  public:
    NoticeBinding(Bindings&, Form& f, Notice& c, NoticeView* w) : ControlBinding(f, c, w), c_(c), view_(w) {}
    void sync() override {
        if (!view_ || !text_.changed(c_.text)) return;
        // The words there are when the window opens are not told.
        const bool told = !first_;
        first_ = false;
        if (told) view_->hide();
        view_->setAccessibleName(q(c_.text));
        if (told) view_->show();
    }

  private:
    Notice& c_;
    QPointer<NoticeView> view_;
    Applied<std::string> text_;
    bool first_ = true;
};

class PanelBinding : public ControlBinding {
  public:
    PanelBinding(Bindings&, Form& f, Panel& c, QWidget* w) : ControlBinding(f, c, w) {}
    void sync() override {
        if (!w_) return;
        if (auto* g = qobject_cast<QGroupBox*>(w_.data());
            g && caption_.changed(control_.caption) && !Same(g->title(), control_.caption))
            g->setTitle(q(control_.caption));
        syncCommon(*w_);
    }

  private:
    Applied<std::string> caption_;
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
        if (caption_.changed(c_.caption) && !Same(a_->text(), c_.caption)) a_->setText(q(c_.caption));
        if (enabled_.changed(c_.enabled) && a_->isEnabled() != c_.enabled) a_->setEnabled(c_.enabled);
        if (visible_.changed(c_.visible) && a_->isVisible() != c_.visible) a_->setVisible(c_.visible);
        // An action toggled on its own is compared with the action itself.
        const bool toggled = std::exchange(toggled_, false);
        if ((checked_.changed(c_.checked()) || toggled) && a_->isChecked() != c_.checked()) {
            const QSignalBlocker block(a_);
            a_->setChecked(c_.checked());
        }
        if (hint_.changed(c_.hint) && !Same(a_->statusTip(), c_.hint)) a_->setStatusTip(q(c_.hint));
    }
    Control* control() const override { return &c_; }
    Form* form() const override { return &form_; }

  private:
    Form& form_;
    MenuItem& c_;
    QPointer<QAction> a_;
    Applied<std::string> caption_;
    Applied<bool> enabled_;
    Applied<bool> visible_;
    Applied<bool> checked_;
    Applied<std::string> hint_;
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
        Refill(*l_, rows_, c_.rows());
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
        Refill(*box_, items_, c_.items());
        if (box_->currentIndex() != static_cast<int>(c_.selected()))
            box_->setCurrentIndex(static_cast<int>(c_.selected()));
        syncCommon(*box_);
    }

  private:
    Choice& c_;
    QPointer<QComboBox> box_;
    Applied<std::vector<std::string>> items_;
};

// A chart drawn by the chart module's view; without the module, the chart's
// summary, which a screen reader reads of it anyway, stands in its place.
class ChartBinding : public ControlBinding {
  public:
    ChartBinding(Bindings&, Form& f, Chart& c, QWidget* w, ChartViews* views)
        : ControlBinding(f, c, w), c_(c), views_(views) {}
    void sync() override {
        if (!w_) return;
        if (c_.revision != revision_) {
            revision_ = c_.revision;
            if (!views_) {
                if (auto* summary = qobject_cast<QLabel*>(w_.data())) summary->setText(q(c_.accessibleValue));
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

// --- Bindings ---

Bindings::Bindings() {
    static const bool imagesDescribed = (QAccessible::installFactory(AccessibleImageView),
                                         QAccessible::installFactory(AccessibleNoticeView), true);
    (void)imagesDescribed;
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &Bindings::focusChanged);
}

Bindings::~Bindings() {
    if (qApp) qApp->removeEventFilter(this);
}

void Bindings::run(const std::function<void()>& handler, QWidget* from) {
    if (depth_ == 0 && !syncing_) runPostponed();
    // The window whose control or key started the handler owns the dialogs it opens.
    if (depth_ == 0) asking_ = from ? from->window() : nullptr;
    ++depth_;
    handler();
    --depth_;
    if (depth_ == 0) syncAll();
}

void Bindings::runPostponed() {
    // Not in the middle of a handler or a sync: the work may add bindings.
    if (depth_ != 0 || syncing_) return;
    const std::vector<std::function<void()>> work = std::move(postponed_);
    postponed_.clear();
    for (const auto& w : work) w();
}

void Bindings::syncAll() {
    syncing_ = true;
    // The window itself always follows its form, so it is shown and its
    // controls brought in line in the same pass.
    for (const Step& s : sync_)
        if (!s.waits()) s.binding->sync();
    for (const Step& s : late_)
        if (!s.waits()) s.binding->syncLate();
    showChangedPixels();
    syncing_ = false;
}

bool Bindings::Step::waits() const { return waitsOn && !waitsOn->visible; }

void Bindings::showChanged(QWidget& w, const QImage& pixels, const QRect& area) {
    changed_.push_back({&w, &pixels, area});
}

namespace {

// Formats whose pixels are 0xAARRGGBB words; an opaque picture's are the
// same in all of them.
bool OpaquePixelsCopy(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

bool Bindings::copyToBackingStore(QWidget& window, const std::vector<const ChangedPixels*>& parts,
                                  const QRegion& region) {
    QWindow* handle = window.windowHandle();
    QBackingStore* store = window.backingStore();
    if (!handle || !handle->isExposed() || !store || !qFuzzyCompare(handle->devicePixelRatio(), 1.0))
        return false;
    for (const ChangedPixels* part : parts) {
        const QImage& pixels = *part->pixels;
        if (pixels.format() != QImage::Format_RGB32 || !qFuzzyCompare(pixels.devicePixelRatio(), 1.0) ||
            !pixels.rect().contains(part->area) ||
            !(QRegion(part->area) - part->widget->visibleRegion()).isEmpty())
            return false;
    }
    store->beginPaint(region);
    auto* image = store->paintDevice()->devType() == QInternal::Image
                      ? static_cast<QImage*>(store->paintDevice())
                      : nullptr;
    const bool fits = image && OpaquePixelsCopy(image->format()) &&
                      qFuzzyCompare(image->devicePixelRatio(), 1.0) &&
                      image->rect().contains(region.boundingRect());
    if (fits) {
        for (const ChangedPixels* part : parts) {
            const QRect& a = part->area;
            const QPoint at = part->widget->mapTo(&window, QPoint(0, 0));
            for (int y = a.top(); y <= a.bottom(); ++y) {
                const auto* from = reinterpret_cast<const QRgb*>(part->pixels->constScanLine(y)) + a.left();
                std::copy(from, from + a.width(),
                          reinterpret_cast<QRgb*>(image->scanLine(y + at.y())) + a.left() + at.x());
            }
        }
    }
    store->endPaint();
    if (fits) store->flush(region, handle);
    return fits;
}

void Bindings::showChangedPixels() {
    // Window by window, in the order their first change came.
    while (!changed_.empty()) {
        QWidget* window = changed_.front().widget ? changed_.front().widget->window() : nullptr;
        std::vector<const ChangedPixels*> parts;
        QRegion region;
        for (const ChangedPixels& c : changed_)
            if (c.widget && c.widget->window() == window) {
                parts.push_back(&c);
                region += c.area.translated(c.widget->mapTo(window, QPoint(0, 0)));
            }
        if (window && !copyToBackingStore(*window, parts, region)) window->repaint(region);
        std::erase_if(changed_,
                      [window](const ChangedPixels& c) { return !c.widget || c.widget->window() == window; });
    }
}

Binding* Bindings::findByWidget(const QWidget* w) const {
    for (auto& b : list_)
        if (b->control() && b->widget() == w) return b.get();
    return nullptr;
}

Binding* Bindings::findByControl(const Control* c) const {
    for (auto& b : list_)
        if (b->control() == c) return b.get();
    return nullptr;
}

void Bindings::focusChanged(QWidget*, QWidget* now) {
    if (syncing_ || !now) return;
    // The user moved the focus: the form's active control follows.
    if (Binding* b = findByWidget(now); b && b->form()) b->form()->setActiveControl(b->control());
}

bool Bindings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    // A key goes first to the focused widget, then up to its parents while
    // they ignore it; the window sees it once, on the way in.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? w != focus : !w->isWindow()) return false;
    QWidget* window = w->window();
    for (auto& b : list_) {
        auto* fb = dynamic_cast<FormBinding*>(b.get());
        if (fb && fb->widget() == window && window->isActiveWindow()) {
            if (const int key = VirtualKeyOf(*static_cast<QKeyEvent*>(event))) fb->keyPressed(key);
            break;
        }
    }
    return false;
}

// --- FormBinding ---

FormBinding::FormBinding(Bindings& b, Form& form, QWidget* window, QWidget* client, Kind kind)
    : b_(b), form_(form), window_(window), client_(client), kind_(kind) {
    window->installEventFilter(this);
    if (client && client != window) client->installEventFilter(this);
}

void FormBinding::keyPressed(int virtualKey) {
    b_.run(
        [this, virtualKey] {
            if (form_.onKeyDown) form_.onKeyDown(virtualKey);
        },
        window_);
}

bool FormBinding::closeRequested() {
    // The main window closes once, however many close requests arrive.
    if (kind_ == Kind::Main && closed_) return true;
    if (kind_ == Kind::Main) closed_ = true;
    b_.run(
        [this] {
            if (form_.onClose)
                form_.onClose();
            else
                form_.visible = false;
            // The main window closes whatever its handler did: a later sync (a
            // resize the closing caused, the notice bar coming up) must not show
            // it again and keep the program running.
            if (kind_ == Kind::Main) form_.visible = false;
        },
        window_);
    return kind_ == Kind::Main || !form_.visible;
}

bool FormBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close) {
        if (!closeRequested()) event->ignore();
        return !event->isAccepted();
    }
    if (watched == window_ && event->type() == QEvent::Move && !b_.syncing()) {
        const QPoint p = window_->frameGeometry().topLeft();
        form_.left = lastLeft_ = p.x();
        form_.top = lastTop_ = p.y();
    } else if (watched == client_ && event->type() == QEvent::Resize && kind_ == Kind::Main) {
        // A resize that comes while the widgets are being brought in line is
        // handled once that is over.
        if (b_.syncing())
            QTimer::singleShot(0, this, [this] { clientResized(); });
        else
            clientResized();
    }
    return false;
}

void FormBinding::clientResized() {
    if (!client_) return;
    const int w = client_->width() + MainWindow::kFrameWidth;
    const int h = client_->height() + MainWindow::kFrameHeight;
    if (w == form_.width && h == form_.height) return;
    form_.width = w;
    form_.height = h;
    b_.run(
        [this] {
            if (form_.onResize) form_.onResize();
        },
        window_);
}

void FormBinding::sync() {
    if (!window_) return;
    if (title_ != form_.caption || !titled_) {
        title_ = form_.caption;
        titled_ = true;
        const QString title = QString::fromStdString(form_.caption);
        if (window_->windowTitle() != title) window_->setWindowTitle(title);
    }
    if (kind_ == Kind::Main && !placed_) {
        // The main window opens at its design size, centred on the desktop.
        placed_ = true;
        auto* mw = window_.data();
        // The menu bar's height comes on top of the client area.
        int extra = 0;
        if (auto* main = qobject_cast<QMainWindow*>(mw); main && main->menuWidget())
            extra = main->menuWidget()->sizeHint().height();
        mw->resize(form_.width - MainWindow::kFrameWidth, form_.height - MainWindow::kFrameHeight + extra);
        if (const QScreen* screen = mw->screen()) {
            QRect r = mw->frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            mw->move(r.topLeft());
        }
        const QPoint p = mw->pos();
        form_.left = lastLeft_ = p.x();
        form_.top = lastTop_ = p.y();
    }
    if (kind_ == Kind::Dialog && (form_.left != lastLeft_ || form_.top != lastTop_)) {
        lastLeft_ = form_.left;
        lastTop_ = form_.top;
        window_->move(onRealFrames(QPoint(form_.left, form_.top)));
    }
    if (window_->isVisible() != form_.visible) {
        window_->setVisible(form_.visible);
        if (form_.visible && form_.onShow && kind_ == Kind::Main) form_.onShow();
    }
    if (form_.frontRequests != frontRequests_) {
        frontRequests_ = form_.frontRequests;
        window_->raise();
        window_->activateWindow();
    }
}

// The core places a dialog over the main window by the outer sizes both were
// designed with; the desktop's frames and the main window's menu bar make the
// real ones differ.
QPoint FormBinding::onRealFrames(QPoint designed) const {
    auto* main = qobject_cast<QMainWindow*>(window_->parentWidget());
    if (!main || !main->centralWidget()) return designed;
    const QSize mainDesigned =
        main->centralWidget()->size() + QSize(MainWindow::kFrameWidth, MainWindow::kFrameHeight);
    const QSize mainReal = main->frameGeometry().size();
    QSize dialogReal = window_->frameGeometry().size();
    // A dialog that was never shown has no frame yet: the window manager
    // gives it about the main window's.
    if (dialogReal == window_->size()) dialogReal += mainReal - main->size();
    const QSize dialogDesigned = window_->size();
    return {CentredOnRealFrames(designed.x(), mainDesigned.width(), mainReal.width(), dialogDesigned.width(),
                                dialogReal.width()),
            CentredOnRealFrames(designed.y(), mainDesigned.height(), mainReal.height(),
                                dialogDesigned.height(), dialogReal.height())};
}

void FormBinding::syncFocus() {
    if (!window_ || !window_->isVisible()) return;
    QWidget* current = window_->focusWidget();
    // A widget no control stands for (the diary's find field, a tab bar) keeps
    // the focus the user gave it until the core moves the focus itself: a
    // person typing there must not lose the keyboard at a timer's tick.
    Control* const active = form_.activeControl();
    const bool moved = active != lastActive_;
    lastActive_ = active;
    if (!moved && current && current != window_ && current != client_ && !b_.findByWidget(current) &&
        current->isEnabled() && current->isVisibleTo(window_))
        return;
    // The active control has the focus; one that cannot take it leaves the
    // focus with the window itself, so that no other control answers keys
    // meant for it.
    QWidget* target = window_;
    if (active) {
        if (Binding* b = b_.findByControl(active);
            b && b->widget() && b->widget()->isEnabled() && b->widget()->isVisibleTo(window_))
            target = b->widget();
    }
    if (current == target || (target == window_ && current == nullptr)) return;
    if (target == window_) {
        if (current) current->clearFocus();
        window_->setFocus(Qt::OtherFocusReason);
    } else {
        target->setFocus(Qt::OtherFocusReason);
    }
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
    w->setText(q(c.caption));
    w->adjustSize();
    b_.add<LabelBinding>(form_, c, w);
    return w;
}

QLabel* WindowBinder::scaleMark(Label& c, QWidget* parent, const QFont& font, QSlider* slider, int value) {
    auto* w = new QLabel(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    w->setFont(font);
    w->setText(q(c.caption));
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

QWidget* WindowBinder::image(Image& c, const std::unique_ptr<Canvas>& bitmap, QWidget* parent) {
    auto* w = new ImageView(parent, bitmap, c);
    w->setObjectName(QString::fromStdString(c.name()));
    b_.add<ImageBinding>(form_, c, w);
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

TextLines::TextLines(QObject* parent) : QAbstractListModel(parent) {}

void TextLines::setText(std::shared_ptr<const std::string> text) {
    beginResetModel();
    text_ = std::move(text);
    starts_.clear();
    std::size_t at = 0;
    while (at < text_->size()) {
        starts_.push_back(at);
        const std::size_t end = text_->find('\n', at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    endResetModel();
}

std::string_view TextLines::line(int row) const {
    const std::size_t from = starts_[static_cast<std::size_t>(row)];
    std::size_t to = text_->find('\n', from);
    if (to == std::string::npos) to = text_->size();
    return std::string_view(*text_).substr(from, to - from);
}

int TextLines::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(starts_.size());
}

QVariant TextLines::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    const std::string_view l = line(index.row());
    return QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size()));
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
