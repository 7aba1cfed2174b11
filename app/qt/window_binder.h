#pragma once
// Makes the widgets of a window's controls, each bound to its control in the
// hub (app/qt/bindings.h), one factory per kind of control.

#include <Qt>
#include <memory>

#include "app/controls.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QObject;
class QPushButton;
class QSlider;
class QTimer;
class QWidget;

namespace vendaro {

class Bindings;
class Canvas;
class ChartViews;
class UpDownWidget;

// Set on a widget that a layout places: the control's geometry is not applied.
inline constexpr const char* kLaidOutProperty = "vendaroLaidOut";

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
