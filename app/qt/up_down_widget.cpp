/*
 * Turns left-button presses and the up and down keys into step signals, and draws both halves in
 * the current style. A press fixes held_, steps at once and starts the timer; while it lasts,
 * mouse moves only update over_, which decides whether a timer tick steps. The left release stops
 * the timer and emits released.
 */
#include "app/qt/up_down_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace vendaro {

namespace {
// Shared by all spinners: a press reads the delay and each tick reads the interval, so a change
// reaches a running hold at its next tick.
int gRepeatDelayMs = UpDownWidget::kRepeatDelayMs;
int gRepeatIntervalMs = UpDownWidget::kRepeatIntervalMs;
}  // namespace

void UpDownWidget::setRepeatTiming(int delayMs, int intervalMs) {
    gRepeatDelayMs = delayMs;
    gRepeatIntervalMs = intervalMs;
}

UpDownWidget::UpDownWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, &UpDownWidget::repeat);
}

// Splits at the same height() / 2 as the painting: at height 22, y = 10 is Up and y = 11 is Down.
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
    // The first tick ends the long delay, and from here the timer runs at the short interval: by
    // default steps fall at about 0, 400, 460 and 520 ms. Off the arrow the timer keeps running,
    // so stepping resumes on return without a new delay.
    repeat_.setInterval(gRepeatIntervalMs);
    if (held_ != Arrow::None && over_) step(held_);
}

void UpDownWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || held_ == Arrow::None) return;
    repeat_.stop();
    held_ = Arrow::None;
    update();
    emit released();
}

void UpDownWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        step(event->key() == Qt::Key_Up ? Arrow::Up : Arrow::Down);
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
    // The lower half takes the odd pixel: a height of 23 gives 11 and 12.
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        const Arrow arrow = i == 0 ? Arrow::Up : Arrow::Down;
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        // initFrom copies the widget's focus state; it is dropped here because one frame round
        // both halves shows the focus below.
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
