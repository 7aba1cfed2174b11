// What every bound control shares: its enabled flag, visibility, hint,
// accessible name and value, and its geometry. The bindings of each kind of
// control have files of their own: buttons, menu items and timers
// (command_bindings.cpp); track bars, spinners, edits and check boxes
// (value_bindings.cpp); labels, panels and notices (label_bindings.cpp);
// lists, drop-down lists, lines of text and charts (list_bindings.cpp); the
// picture panels (image_view.cpp).
#include "app/qt/control_bindings.h"

#include <QRect>
#include <QVariant>

#include "app/qt/window_binder.h"

namespace vendaro {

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

void CommonApplied::sync(QWidget& w, const Control& c) {
    if (enabled_.changed(c.enabled) && w.isEnabled() != c.enabled) w.setEnabled(c.enabled);
    if (hint_.changed(c.hint)) ShowText(w, &QWidget::toolTip, &QWidget::setToolTip, c.hint);
    // Setting them tells a screen reader they changed.
    if (accessibleName_.changed(c.accessibleName) && !c.accessibleName.empty())
        w.setAccessibleName(Shown(c.accessibleName));
    if (accessibleValue_.changed(c.accessibleValue)) w.setAccessibleDescription(Shown(c.accessibleValue));
    if (geometry_.changed(QRect(c.left, c.top, c.width, c.height))) ApplyGeometry(w, c);
    if (visible_.changed(c.visible) && w.isVisibleTo(w.parentWidget()) != c.visible) w.setVisible(c.visible);
}

}  // namespace vendaro
