#include "app/qt/form_binding.h"

#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

#include "app/qt/shown_text.h"
#include "app/window_fit.h"
#include "display/qt/translated_text.h"

namespace vendaro {

FormBinding::FormBinding(Bindings& b, Form& form, QWidget* window, QWidget* client, Kind kind, QSize frame)
    : b_(b), form_(form), window_(window), client_(client), kind_(kind), frame_(frame) {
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
    const int w = client_->width() + frame_.width();
    const int h = client_->height() + frame_.height();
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
    if (title_ != form_.caption || !titled_ || titleLanguage_ != LanguageGeneration()) {
        title_ = form_.caption;
        titled_ = true;
        titleLanguage_ = LanguageGeneration();
        const QString title = Shown(form_.caption);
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
        mw->resize(form_.width - frame_.width(), form_.height - frame_.height() + extra);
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
    const FormBinding* mainBinding = main ? b_.findForm(main) : nullptr;
    if (!main || !main->centralWidget() || !mainBinding) return designed;
    const QSize mainDesigned = main->centralWidget()->size() + mainBinding->frame_;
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

}  // namespace vendaro
