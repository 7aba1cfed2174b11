// The bindings of the controls that run a handler: buttons, menu items and
// timers, and the window binder's factories that make their widgets.
#include <QAction>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <utility>

#include "app/qt/control_bindings.h"
#include "app/qt/window_binder.h"
#include "base/marked_texts.h"

namespace vendaro {

namespace {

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

QPushButton* WindowBinder::button(Button& c, QWidget* parent) {
    auto* w = new QPushButton(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    // A focused button answers Enter as well as Space, also outside a dialog.
    w->setAutoDefault(true);
    b_.add<ButtonBinding>(form_, c, w);
    return w;
}

void WindowBinder::menuItem(MenuItem& c, QAction* action) {
    action->setObjectName(QString::fromStdString(c.name()));
    b_.add<MenuItemBinding>(form_, c, action);
}

QTimer* WindowBinder::timer(Timer& c, QObject* parent) {
    auto* t = new QTimer(parent);
    t->setObjectName(QString::fromStdString(c.name()));
    b_.add<TimerBinding>(c, t);
    return t;
}

}  // namespace vendaro
