#pragma once
// Widgets bound to the core's controls. A widget's event runs the control's
// handler in the core; after the outermost handler returns, every bound widget
// is brought in line with its control (value, range, caption, enabled,
// visible, checked, geometry, focus). Each window is a list of bindings made
// through a WindowBinder (app/qt/window_binder.h), one small binding per kind
// of control, and a FormBinding for the window itself
// (app/qt/form_binding.h); this hub holds them all and runs the handlers.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/controls.h"

class QImage;

namespace vendaro {

class Binding {
  public:
    virtual ~Binding() = default;
    // Brings the widget in line with the control.
    virtual void sync() = 0;
    // Runs after every binding's sync: what depends on the others, the focus.
    virtual void syncLate() {}
    virtual QWidget* widget() const { return nullptr; }
    virtual Control* control() const { return nullptr; }
    virtual Form* form() const { return nullptr; }
};

class FormBinding;

class Bindings : public QObject {
    Q_OBJECT
  public:
    Bindings();
    ~Bindings() override;

    // Runs a core handler; once the outermost one returns, all widgets follow.
    // `from` is a widget of the window that asks: a control, a key, a timer
    // of it. None means the main window.
    void run(const std::function<void()>& handler, QWidget* from = nullptr);
    // The window that started the outermost handler running now, or none.
    QWidget* askingWindow() const { return asking_; }
    void syncAll();
    bool syncing() const { return syncing_; }
    // Work the first frame does without, such as building a window that is
    // not on screen at start: it runs once the first frame is out
    // (runPostponed), or before the first handler, whichever comes first, so
    // that no handler ever finds it undone.
    void postpone(std::function<void()> work) { postponed_.push_back(std::move(work)); }
    void runPostponed();
    // Says that `area` (logical pixels of `w`) of the picture `w` shows has
    // changed; `pixels` is that picture, device pixels from the widget's
    // top-left corner, and must live until the sync is over. A window's
    // changed parts go to the screen together at the end of the sync, there
    // and then: the update a widget asks for waits for a round of the event
    // loop, which the program would otherwise make 25 times a second for the
    // pictures alone.
    void showChanged(QWidget& w, const QImage& pixels, const QRect& area);

    template <class B, class... Args>
    B& add(Args&&... args) {
        auto b = std::make_unique<B>(*this, std::forward<Args>(args)...);
        B& ref = *b;
        // The controls of a hidden window wait until the core shows it again.
        const Form* waitsOn = ref.control() ? ref.form() : nullptr;
        sync_.push_back({&ref, waitsOn});
        // Most bindings have nothing to do late; the sync passes them by.
        if constexpr (!std::is_same_v<decltype(&B::syncLate), void (Binding::*)()>)
            late_.push_back({&ref, waitsOn});
        list_.push_back(std::move(b));
        return ref;
    }
    Binding* findByWidget(const QWidget* w) const;
    Binding* findByControl(const Control* c) const;
    // The binding of a window itself, or none.
    FormBinding* findForm(const QWidget* window) const;

  protected:
    // Key preview: the window's key handler sees each key before the focused control.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void focusChanged(QWidget* old, QWidget* now);

    std::vector<std::unique_ptr<Binding>> list_;
    // The order of the sync, with the form whose controls wait while it is
    // hidden: the sync passes a hidden window's bindings without touching them.
    struct Step {
        Binding* binding;
        const Form* waitsOn;
        bool waits() const;
    };
    std::vector<Step> sync_;
    std::vector<Step> late_;  // those with something to do late
    // A part of a picture changed in this sync.
    struct ChangedPixels {
        QPointer<QWidget> widget;
        const QImage* pixels;
        QRect area;
    };
    void showChangedPixels();
    // Copies a window's changed picture parts (`region` in the window) straight
    // into its backing store and sends them to the screen: a widget repaint
    // would walk the window's widgets, start a painter on each one it meets and
    // blend the pictures in, all for the few rows a tick changes. Declines
    // (false, nothing sent) what it cannot copy as it is: a window not on
    // screen, a pixel ratio other than 1, a picture partly covered by another
    // widget, a backing store that is not an image of 32-bit pixels.
    static bool copyToBackingStore(QWidget& window, const std::vector<const ChangedPixels*>& parts,
                                   const QRegion& region);

    std::vector<ChangedPixels> changed_;
    std::vector<std::function<void()>> postponed_;
    int depth_ = 0;
    QPointer<QWidget> asking_;
    bool syncing_ = false;
};

}  // namespace vendaro
