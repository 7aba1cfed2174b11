// The bindings on their own window of one control of each kind, offscreen. A
// binding writes a widget only when its control changed since it last did, so
// every part of a control the core can change is changed here as the core
// does (a field written directly or a setter), and then back: each time the
// widget must show it. What the user changes on a widget is checked against
// the widget itself, so a value the core refuses goes back on screen.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <functional>

#include "app/qt/bindings.h"
#include "app/qt/form_binding.h"
#include "app/qt/up_down_widget.h"
#include "app/qt/window_binder.h"
#include "display/qt/qt_canvas.h"

namespace vendaro {
namespace {

// One control of each kind bound on a window of its own.
struct BoundWindow {
    // Places and sizes set here, together with the members' initial values, are the first values
    // that kParts expects. The 400 by 300 window also holds every place a part moves to: the
    // button at left 200 ends at 290, and the spinner at top 250 ends at 272.
    BoundWindow() {
        window.resize(400, 300);
        WindowBinder wb(bindings, form);
        bindings.add<FormBinding>(form, &window, &window, FormBinding::Kind::Dialog);
        // The group box, like the action further down, is made here and handed to the binder,
        // while the other calls return the widget they bind. It gets no geometry because only its
        // title and visibility are tested.
        auto* box = new QGroupBox(&window);
        wb.panel(group, box);
        groupBox = box;
        label.left = 10, label.top = 10, label.width = 80, label.height = 20;
        labelWidget = wb.label(label, &window, QApplication::font());
        button.left = 10, button.top = 40, button.width = 90, button.height = 25;
        buttonWidget = wb.button(button, &window);
        check.left = 10, check.top = 70, check.width = 120, check.height = 20;
        checkWidget = wb.checkBox(check, &window);
        edit.left = 10, edit.top = 100, edit.width = 60, edit.height = 22;
        editWidget = wb.edit(edit, &window);
        track.left = 10, track.top = 130, track.width = 150, track.height = 30;
        slider = wb.trackBar(track, &window, 5, 5);
        spinner.left = 80, spinner.top = 100, spinner.width = 17, spinner.height = 22;
        spinnerWidget = wb.upDown(spinner, &window);
        action = new QAction(&window);
        // A QAction reports a checked state only when it is checkable. This also makes trigger()
        // flip the mark by itself, which the refusal test needs.
        action->setCheckable(true);
        wb.menuItem(item, action);
        window.show();
        // One pass before the test looks, so that the widgets start out showing their controls'
        // values.
        sync();
    }
    // The tests change the controls directly beforehand, so the function passed to run has nothing
    // to do; what is wanted is the update of the widgets that comes with it.
    void sync() {
        bindings.run([] {});
    }

    // The controls are declared before the bindings and the window. Members are destroyed in
    // reverse order, so the window goes first, then the bindings, and the controls outlive both.
    Form form{"fmBound"};
    Panel group{"gbGroup"};
    Label label{"lbLabel", "Метка"};
    Button button{"bbButton", "Старт"};
    CheckBox check{"cbCheck", "Ступени", false};
    Edit edit{"edEdit", "12"};
    // The positions used in kParts, 10 and 25, lie both in this range of 0 to 30 and in the
    // changed one of 5 to 40, so neither the position part nor the range part disturbs the other.
    TrackBar track{"tbTrack", 0, 30, 10};
    Spinner spinner{"udSpinner", 7, 14400, 12};
    MenuItem item{"miItem", "Вид"};
    Bindings bindings;
    QWidget window;
    // Plain pointers that own nothing: the group box and the action, for instance, are children of
    // the window and are deleted with it.
    QGroupBox* groupBox = nullptr;
    QLabel* labelWidget = nullptr;
    QPushButton* buttonWidget = nullptr;
    QCheckBox* checkWidget = nullptr;
    QLineEdit* editWidget = nullptr;
    QSlider* slider = nullptr;
    UpDownWidget* spinnerWidget = nullptr;
    QAction* action = nullptr;
};

// The literals hold Cyrillic text in UTF-8, so they are decoded explicitly before being compared
// with what a widget returns.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

// A part of a control: `set` gives it its first value (false) or another one
// (true); `shown` tells whether the widget shows that value.
struct Part {
    // Names the part in failure messages, since all parts run through the same few checks.
    const char* what;
    // Touches the control only, never the widget; the widget may follow no sooner than the next
    // sync.
    std::function<void(BoundWindow&, bool)> set;
    // Reads the widget only. Asking the control would pass even if the binding had written
    // nothing.
    std::function<bool(BoundWindow&, bool)> shown;
};

// The first value must equal what BoundWindow sets up, and the second must differ from it, or a
// missed update would go unnoticed. Entries for visible and enabled use !on because controls start
// out shown and enabled. Visibility is asked relative to the window with isVisibleTo, so the
// answer does not depend on the window itself being on screen. A new bound part of a control needs
// an entry here to be covered by the first test.
const Part kParts[] = {
    {"label caption", [](BoundWindow& w, bool on) { w.label.caption = on ? "Выдох 8 с" : "Метка"; },
     [](BoundWindow& w, bool on) { return w.labelWidget->text() == Text(on ? "Выдох 8 с" : "Метка"); }},
    {"label hint", [](BoundWindow& w, bool on) { w.label.hint = on ? "Подсказка метки" : ""; },
     [](BoundWindow& w, bool on) { return w.labelWidget->toolTip() == Text(on ? "Подсказка метки" : ""); }},
    {"label visible", [](BoundWindow& w, bool on) { w.label.visible = !on; },
     [](BoundWindow& w, bool on) { return w.labelWidget->isVisibleTo(&w.window) == !on; }},
    {"label place",
     [](BoundWindow& w, bool on) {
         // Both coordinates change before a single sync, so a binding that follows only one of
         // them fails.
         w.label.left = on ? 30 : 10;
         w.label.top = on ? 200 : 10;
     },
     [](BoundWindow& w, bool on) { return w.labelWidget->pos() == (on ? QPoint(30, 200) : QPoint(10, 10)); }},
    {"label size",
     [](BoundWindow& w, bool on) {
         w.label.width = on ? 150 : 80;
         w.label.height = on ? 30 : 20;
     },
     [](BoundWindow& w, bool on) { return w.labelWidget->size() == (on ? QSize(150, 30) : QSize(80, 20)); }},
    {"label colour", [](BoundWindow& w, bool on) { w.label.fontColor = on ? 0x0000FFu : Label::kWindowText; },
     [](BoundWindow& w, bool on) {
         // kWindowText is expected to show as the palette's own text colour, so the comparison
         // asks the application's palette instead of naming a colour that would depend on the
         // platform's theme.
         const QColor expected =
             on ? ToQColor(0x0000FFu) : QApplication::palette().color(QPalette::WindowText);
         return w.labelWidget->palette().color(QPalette::WindowText) == expected;
     }},
    {"button caption", [](BoundWindow& w, bool on) { w.button.caption = on ? "Продолжить" : "Старт"; },
     [](BoundWindow& w, bool on) { return w.buttonWidget->text() == Text(on ? "Продолжить" : "Старт"); }},
    {"button enabled", [](BoundWindow& w, bool on) { w.button.enabled = !on; },
     [](BoundWindow& w, bool on) { return w.buttonWidget->isEnabled() == !on; }},
    {"button hint", [](BoundWindow& w, bool on) { w.button.hint = on ? "Начать тренировку" : ""; },
     [](BoundWindow& w, bool on) {
         return w.buttonWidget->toolTip() == Text(on ? "Начать тренировку" : "");
     }},
    {"button visible", [](BoundWindow& w, bool on) { w.button.visible = !on; },
     [](BoundWindow& w, bool on) { return w.buttonWidget->isVisibleTo(&w.window) == !on; }},
    {"button place", [](BoundWindow& w, bool on) { w.button.left = on ? 200 : 10; },
     [](BoundWindow& w, bool on) { return w.buttonWidget->pos() == QPoint(on ? 200 : 10, 40); }},
    {"button size", [](BoundWindow& w, bool on) { w.button.height = on ? 40 : 25; },
     [](BoundWindow& w, bool on) { return w.buttonWidget->size() == QSize(90, on ? 40 : 25); }},
    {"check box caption", [](BoundWindow& w, bool on) { w.check.caption = on ? "Порциями" : "Ступени"; },
     [](BoundWindow& w, bool on) { return w.checkWidget->text() == Text(on ? "Порциями" : "Ступени"); }},
    {"check box state", [](BoundWindow& w, bool on) { w.check.setChecked(on); },
     [](BoundWindow& w, bool on) { return w.checkWidget->isChecked() == on; }},
    {"check box enabled", [](BoundWindow& w, bool on) { w.check.enabled = !on; },
     [](BoundWindow& w, bool on) { return w.checkWidget->isEnabled() == !on; }},
    {"edit text", [](BoundWindow& w, bool on) { w.edit.setText(on ? "600" : "12"); },
     [](BoundWindow& w, bool on) { return w.editWidget->text() == Text(on ? "600" : "12"); }},
    {"edit enabled", [](BoundWindow& w, bool on) { w.edit.enabled = !on; },
     [](BoundWindow& w, bool on) { return w.editWidget->isEnabled() == !on; }},
    {"track bar position", [](BoundWindow& w, bool on) { w.track.setPosition(on ? 25 : 10); },
     [](BoundWindow& w, bool on) { return w.slider->value() == (on ? 25 : 10); }},
    {"track bar range", [](BoundWindow& w, bool on) { w.track.setRange(on ? 5 : 0, on ? 40 : 30); },
     [](BoundWindow& w, bool on) {
         // Both ends are compared, as a range with only one end updated would still hold the
         // current position.
         return w.slider->minimum() == (on ? 5 : 0) && w.slider->maximum() == (on ? 40 : 30);
     }},
    {"track bar enabled", [](BoundWindow& w, bool on) { w.track.enabled = !on; },
     [](BoundWindow& w, bool on) { return w.slider->isEnabled() == !on; }},
    {"spinner enabled", [](BoundWindow& w, bool on) { w.spinner.enabled = !on; },
     [](BoundWindow& w, bool on) { return w.spinnerWidget->isEnabled() == !on; }},
    {"spinner place", [](BoundWindow& w, bool on) { w.spinner.top = on ? 250 : 100; },
     [](BoundWindow& w, bool on) { return w.spinnerWidget->y() == (on ? 250 : 100); }},
    {"group title", [](BoundWindow& w, bool on) { w.group.caption = on ? "Параметры тренировки" : ""; },
     [](BoundWindow& w, bool on) { return w.groupBox->title() == Text(on ? "Параметры тренировки" : ""); }},
    {"group visible", [](BoundWindow& w, bool on) { w.group.visible = !on; },
     [](BoundWindow& w, bool on) { return w.groupBox->isVisibleTo(&w.window) == !on; }},
    {"menu item caption", [](BoundWindow& w, bool on) { w.item.caption = on ? "Настройки" : "Вид"; },
     [](BoundWindow& w, bool on) { return w.action->text() == Text(on ? "Настройки" : "Вид"); }},
    {"menu item enabled", [](BoundWindow& w, bool on) { w.item.enabled = !on; },
     [](BoundWindow& w, bool on) { return w.action->isEnabled() == !on; }},
    {"menu item visible", [](BoundWindow& w, bool on) { w.item.visible = !on; },
     [](BoundWindow& w, bool on) { return w.action->isVisible() == !on; }},
    {"menu item checked", [](BoundWindow& w, bool on) { w.item.setChecked(on); },
     [](BoundWindow& w, bool on) { return w.action->isChecked() == on; }},
    {"menu item hint", [](BoundWindow& w, bool on) { w.item.hint = on ? "Показать шкалу" : ""; },
     [](BoundWindow& w, bool on) { return w.action->statusTip() == Text(on ? "Показать шкалу" : ""); }},
    {"window caption", [](BoundWindow& w, bool on) { w.form.caption = on ? "Vendaro - Иванов" : ""; },
     [](BoundWindow& w, bool on) { return w.window.windowTitle() == Text(on ? "Vendaro - Иванов" : ""); }},
};

// All parts share one window, so each is put back to its first value before the next is tried.
// That also leaves every control at its start for the final pass, where all of them change
// together.
TEST(BindingsSync, EveryPartOfAControlReachesItsWidgetEachTimeItChanges) {
    BoundWindow w;
    for (const Part& part : kParts) {
        SCOPED_TRACE(part.what);
        // Stops the test at once: if the widget did not start from the first value, the checks
        // after it would prove nothing about a change.
        ASSERT_TRUE(part.shown(w, false)) << "as bound";
        part.set(w, true);
        w.sync();
        EXPECT_TRUE(part.shown(w, true)) << "changed";
        // Unchanged since: the widget keeps it.
        w.sync();
        // Catches a pass that writes an older value back when the control has not changed.
        EXPECT_TRUE(part.shown(w, true)) << "kept";
        part.set(w, false);
        w.sync();
        // Returning to the first value catches a binding that compares with what it was bound with
        // instead of what it last wrote.
        EXPECT_TRUE(part.shown(w, false)) << "changed back";
    }
    // Every part changed at once, in one pass.
    for (const Part& part : kParts) part.set(w, true);
    // A single pass has to carry several changed parts of the same control, such as the button's
    // caption, hint, place and size, and not stop after the first.
    w.sync();
    for (const Part& part : kParts) EXPECT_TRUE(part.shown(w, true)) << part.what << ", all changed at once";
}

// No sync follows the user's actions below: the widget's own signal has to run the handler and
// then bring the widget back in line with its control.
TEST(BindingsSync, AValueTheUserGaveAndTheCoreRefusedGoesBackOnScreen) {
    BoundWindow w;
    // The core snaps a position below 10 to 0, keeps a check box clear, and
    // leaves a checkable menu item unchecked: each widget changed by the user
    // ends where its control, unchanged, already was.
    w.track.setPosition(0);
    // Brings the slider to 0 as well, so that the later setValue(5) is a real change; a QSlider
    // sends no signal for the value it already has.
    w.sync();
    // Attached only after the starting position is set. Should its own setPosition(0) run it
    // again, the position is already 0 and the repeated call changes nothing.
    w.track.onChange = [&] {
        if (w.track.position() < 10) w.track.setPosition(0);
    };
    // The click ticks the box first, and this handler then clears it again.
    w.check.onClick = [&] { w.check.setChecked(false); };
    // Shows that the trigger reached the handler; without it, an action that ignored the trigger
    // would look just like one put back.
    bool picked = false;
    w.item.onClick = [&] { picked = true; };

    // The value 5 is within the slider's range of 0 to 30, so Qt accepts it. The control then
    // takes 5, the handler turns it into 0, and the slider must follow back to 0.
    w.slider->setValue(5);
    EXPECT_EQ(w.track.position(), 0);
    EXPECT_EQ(w.slider->value(), 0);

    w.checkWidget->click();
    EXPECT_FALSE(w.check.checked());
    EXPECT_FALSE(w.checkWidget->isChecked());

    // Qt has already checked the action by the time the handler runs. The handler leaves the
    // item's mark alone, so the item stays unchecked and the action must lose its mark again.
    w.action->trigger();
    EXPECT_TRUE(picked);
    EXPECT_FALSE(w.action->isChecked());
}

// The main window's form counts its outer size as the client area plus the
// frame the window's binding was given: the window opens with the client area
// the form's size less that frame, and a new client size comes back to the
// form with the frame added.
TEST(FormBindingFrame, TheMainFormIsItsClientAreaPlusTheFrameItWasGiven) {
    Form form{"fmMain"};
    form.width = 300;
    form.height = 200;
    Bindings bindings;
    QMainWindow window;
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    bindings.add<FormBinding>(form, &window, client, FormBinding::Kind::Main, QSize(10, 30));
    bindings.run([] {});
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(client->size(), QSize(290, 170));

    window.resize(400, 250);
    EXPECT_TRUE(QTest::qWaitFor([&] { return client->size() == QSize(400, 250); }));
    EXPECT_EQ(form.width, 410);
    EXPECT_EQ(form.height, 280);
}

}  // namespace
}  // namespace vendaro
