#pragma once
// The binding of a window itself: its caption, place, size, visibility and
// coming to the front follow its form; its close box, keys, moves and resizes
// go to the form's handlers; the focus follows the form's active control.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <string>

#include "app/controls.h"
#include "app/qt/bindings.h"

namespace vendaro {

class FormBinding : public QObject, public Binding {
    Q_OBJECT
  public:
    enum class Kind { Main, Dialog };
    // For the main window, `client` is the area below the menu bar, and
    // `frame` what the window was designed to add to it: the client area's
    // size plus the frame is the form's outer size. A dialog has no frame of
    // its own to give; it is placed over the main window by the main window's.
    FormBinding(Bindings& b, Form& form, QWidget* window, QWidget* client, Kind kind, QSize frame = {});
    void sync() override;
    void syncLate() override { syncFocus(); }
    QWidget* widget() const override { return window_; }
    Form* form() const override { return &form_; }
    // The close box: runs the form's close handler; returns whether the window may close.
    bool closeRequested();
    void keyPressed(int virtualKey);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void syncFocus();
    void clientResized();
    QPoint onRealFrames(QPoint designed) const;

    Bindings& b_;
    Form& form_;
    QPointer<QWidget> window_;
    QPointer<QWidget> client_;
    Kind kind_;
    QSize frame_;
    std::uint64_t frontRequests_ = 0;
    // The core's active control at the last sync.
    Control* lastActive_ = nullptr;
    // The caption last put on the window.
    std::string title_;
    std::uint64_t titleLanguage_ = 0;
    bool titled_ = false;
    bool placed_ = false;
    bool closed_ = false;
    int lastLeft_ = 0, lastTop_ = 0;
};

}  // namespace vendaro
