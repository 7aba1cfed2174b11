/*
 * Turns mouse presses, holding and the up and down keys into stepped and released signals, and
 * draws the two arrows. The widget does not change its own number: whoever receives the steps
 * hands the new value back through setSpoken, which also tells a screen reader. A press sets held_
 * and starts repeat_; a release or disabling ends both. The accessible interface at the top reads
 * from the widget and keeps no state of its own.
 */
#include "app/qt/up_down_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace vendaro {

namespace {
// Shared by all spinners of the process and read when an arrow is pressed (the delay) and at each
// repeat (the interval), so a new interval also reaches a repeat already running.
int gRepeatDelayMs = UpDownWidget::kRepeatDelayMs;
int gRepeatIntervalMs = UpDownWidget::kRepeatIntervalMs;

// The spinner as a screen reader finds it: a spin button whose value is the
// number and whose text (what a screen reader says of it) is the number with
// its unit. The number is stepped with the keys, not set through here.
class UpDownAccessible : public QAccessibleWidget,
                         public QAccessibleValueInterface,
                         public QAccessibleTextInterface {
  public:
    explicit UpDownAccessible(UpDownWidget* w) : QAccessibleWidget(w, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The bases lie at different addresses inside the object, so each cast must pick the right
        // one before it becomes void*; the base class answers for the other interfaces.
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return spoken();
        return QAccessibleWidget::text(t);
    }

    // Value.
    QVariant currentValue() const override { return spinner()->value(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return spinner()->maximum(); }
    QVariant minimumValue() const override { return spinner()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    // Text, read-only, without a caret or a selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return spoken().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(spoken().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  private:
    const UpDownWidget* spinner() const { return static_cast<const UpDownWidget*>(widget()); }
    const QString& spoken() const { return spinner()->spokenValue(); }
};

// Qt asks the installed factories in turn; null leaves objects of other classes to the next one.
QAccessibleInterface* AccessibleUpDown(const QString&, QObject* object) {
    if (auto* spinner = qobject_cast<UpDownWidget*>(object)) return new UpDownAccessible(spinner);
    return nullptr;
}
}  // namespace

void UpDownWidget::setRepeatTiming(int delayMs, int intervalMs) {
    gRepeatDelayMs = delayMs;
    gRepeatIntervalMs = intervalMs;
}

UpDownWidget::UpDownWidget(QWidget* parent) : QWidget(parent) {
    // A static local runs its initializer once, so the factory is installed with the first spinner
    // and not again for each further one.
    static const bool spokenAsSpinButtons = (QAccessible::installFactory(AccessibleUpDown), true);
    (void)spokenAsSpinButtons;
    setFocusPolicy(Qt::StrongFocus);
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, &UpDownWidget::repeat);
}

void UpDownWidget::setSpoken(int value, int min, int max, const QString& text) {
    if (value == value_ && min == min_ && max == max_ && text == spoken_) return;
    // A change of the range alone is stored but not announced; a new text for the same number is,
    // for instance after a change of language.
    const bool told = value != value_ || text != spoken_;
    value_ = value;
    min_ = min;
    max_ = max;
    spoken_ = text;
    if (told && QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, value_);
        QAccessible::updateAccessibility(&changed);
    }
}

// At height 22 rows 0 to 10 are Up and 11 to 21 are Down; an odd height gives the spare row to
// Down, matching the halves in paintEvent.
UpDownWidget::Arrow UpDownWidget::arrowAt(const QPoint& p) const {
    if (!rect().contains(p)) return Arrow::None;
    return p.y() < height() / 2 ? Arrow::Up : Arrow::Down;
}

void UpDownWidget::step(Arrow arrow) { emit stepped(arrow == Arrow::Up ? SpinArrow::up : SpinArrow::down); }

void UpDownWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || held_ != Arrow::None) return;
    held_ = arrowAt(event->position().toPoint());
    if (held_ == Arrow::None) return;
    over_ = true;
    update();
    // The first step comes at once; with the default timing the next follows 400 ms later and then
    // one every 60 ms.
    step(held_);
    repeat_.start(gRepeatDelayMs);
}

void UpDownWidget::mouseMoveEvent(QMouseEvent* event) {
    if (held_ == Arrow::None) return;
    // A held arrow repeats only while the pointer stays on it.
    const bool over = arrowAt(event->position().toPoint()) == held_;
    if (over != over_) {
        over_ = over;
        update();
    }
}

void UpDownWidget::repeat() {
    // The first timeout ends the delay and switches to the short interval. The timer runs on while
    // the pointer is off the arrow, so steps resume without a new delay when it returns.
    repeat_.setInterval(gRepeatIntervalMs);
    if (held_ != Arrow::None && over_) step(held_);
}

void UpDownWidget::mouseReleaseEvent(QMouseEvent* event) {
    // Once changeEvent has cleared held_, a late release of the button stops here and released is
    // not emitted.
    if (event->button() != Qt::LeftButton || held_ == Arrow::None) return;
    repeat_.stop();
    held_ = Arrow::None;
    update();
    emit released();
}

void UpDownWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step(event->key() == Qt::Key_Up ? Arrow::Up : Arrow::Down);
        // Each key event, auto-repeated ones included, is a complete step and release, so held_
        // and the timer play no part.
        emit released();
        return;
    }
    QWidget::keyPressEvent(event);
}

void UpDownWidget::changeEvent(QEvent* event) {
    // Disabled while held: the press ends without a release, as on a spinner
    // whose window is disabled under the mouse.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        repeat_.stop();
        held_ = Arrow::None;
    }
    QWidget::changeEvent(event);
}

void UpDownWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        const Arrow arrow = i == 0 ? Arrow::Up : Arrow::Down;
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        // Focus is drawn once around the whole widget below, not on each half.
        button.state &= ~QStyle::State_HasFocus;
        if (held_ == arrow && over_)
            button.state |= QStyle::State_Sunken;
        else
            button.state |= QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &button, &p, this);
        QStyleOption mark;
        mark.initFrom(this);
        mark.rect = halves[i].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(
            arrow == Arrow::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &mark, &p,
            this);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

}  // namespace vendaro
