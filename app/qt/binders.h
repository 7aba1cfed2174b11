#pragma once
// Widgets bound to the core's controls. A widget's event runs the control's
// handler in the core; after the outermost handler returns, every bound widget
// is brought in line with its control (value, range, caption, enabled,
// visible, checked, geometry, focus). Each window is a list of bindings made
// through a WindowBinder, one small binder per kind of control.

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/controls.h"

class QAction;
class QCheckBox;
class QComboBox;
class QListView;
class QFont;
class QFrame;
class QImage;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTimer;

namespace vendaro {

class Canvas;
class ChartViews;
class UpDownWidget;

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

// The lines of a text, made into rows only as a view asks for them.
class TextLines : public QAbstractListModel {
  public:
    explicit TextLines(QObject* parent);
    void setText(std::shared_ptr<const std::string> text);
    std::string_view line(int row) const;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::shared_ptr<const std::string> text_ = std::make_shared<const std::string>();
    std::vector<std::size_t> starts_;
};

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

// Set on a widget that a layout places: the control's geometry is not applied.
inline constexpr const char* kLaidOutProperty = "vendaroLaidOut";

// Geometry of a control inside its parent; width or height 0 keeps the
// widget's own size hint.
void ApplyGeometry(QWidget& w, const Control& c);

class FormBinding : public QObject, public Binding {
    Q_OBJECT
  public:
    enum class Kind { Main, Dialog };
    // For the main window, `client` is the area below the menu bar whose size
    // plus the frame is the form's outer size.
    FormBinding(Bindings& b, Form& form, QWidget* window, QWidget* client, Kind kind);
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
    std::uint64_t frontRequests_ = 0;
    // The core's active control at the last sync.
    Control* lastActive_ = nullptr;
    // The caption last put on the window.
    std::string title_;
    bool titled_ = false;
    bool placed_ = false;
    bool closed_ = false;
    int lastLeft_ = 0, lastTop_ = 0;
};

class WindowBinder {
  public:
    WindowBinder(Bindings& b, Form& form) : b_(b), form_(form) {}

    QSlider* trackBar(TrackBar& c, QWidget* parent, int tickInterval, int arrowStep);
    UpDownWidget* upDown(Spinner& c, QWidget* parent);
    // Nothing on screen: its words are told to a screen reader as they change.
    QWidget* notice(Notice& c, QWidget* parent);
    QLineEdit* edit(Edit& c, QWidget* parent);
    QCheckBox* checkBox(CheckBox& c, QWidget* parent);
    QPushButton* button(Button& c, QWidget* parent);
    QLabel* label(Label& c, QWidget* parent, const QFont& font, Qt::Alignment align = Qt::AlignLeft);
    // A label that stays centred under the tick for `value` of a track bar.
    QLabel* scaleMark(Label& c, QWidget* parent, const QFont& font, QSlider* slider, int value);
    // A label of fixed size whose font shrinks as far as a longer text needs.
    QLabel* fittedLabel(Label& c, QWidget* parent, const QFont& font);
    // A label whose right edge keeps its distance to the parent's right edge.
    QLabel* rightAnchoredLabel(Label& c, QWidget* parent, const QFont& font, int rightMargin);
    QWidget* image(Image& c, const std::unique_ptr<Canvas>& bitmap, QWidget* parent);
    // Adopts a group box, frame or any widget already made for a panel.
    void panel(Panel& c, QWidget* widget);
    void menuItem(MenuItem& c, QAction* action);
    // A one-column list; Enter, Esc and double click go to the control's handlers.
    QListWidget* listBox(ListBox& c, QWidget* parent, const QFont& font);
    QTimer* timer(Timer& c, QObject* parent);
    // Widgets of windows laid out by Qt's layouts, which place them.
    // Lines of text, chosen by the line and copied with Ctrl+C.
    QListView* textView(TextView& c, QWidget* parent, const QFont& font);
    QComboBox* choice(Choice& c, QWidget* parent);
    // A chart drawn by the chart module's views, or its summary in words
    // without them (null).
    QWidget* chart(Chart& c, QWidget* parent, ChartViews* views);

  private:
    Bindings& b_;
    Form& form_;
};

}  // namespace vendaro
