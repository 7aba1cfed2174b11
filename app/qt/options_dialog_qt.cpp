/*
 * Builds the options dialog once, in its constructor, by pairing controls of the core's form with
 * new widgets through a window binder; the bindings go into the caller's shared set and refer to
 * the form, so the form must outlive them.
 */
#include "app/qt/options_dialog_qt.h"

#include <QFrame>

#include "app/options_dialog.h"
#include "app/qt/form_binding.h"
#include "app/qt/window_binder.h"

namespace vendaro {

OptionsDialogQt::OptionsDialogQt(Bindings& bindings, OptionsDialog& o, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QString::fromStdString(o.name()));
    setModal(false);
    setFixedSize(o.width, o.height);
    setSizeGripEnabled(false);

    WindowBinder wb(bindings, o);
    bindings.add<FormBinding>(o, this, this, FormBinding::Kind::Dialog);
    const QFont f = font();

    // Qt's default Tab order is the order in which widgets are made, so moving these calls changes
    // the keyboard's path through the dialog.
    wb.checkBox(o.autoIncreaseBox, this);
    wb.edit(o.autoIncreaseEdit, this);
    wb.upDown(o.autoIncreaseSpinner, this);
    wb.checkBox(o.autoPauseBox, this);
    wb.edit(o.autoPauseEdit, this);
    wb.upDown(o.autoPauseSpinner, this);
    wb.checkBox(o.delayedStartBox, this);
    wb.edit(o.delayedStartEdit, this);
    wb.upDown(o.delayedStartSpinner, this);

    // The interval controls are this frame's children: Qt places them in its coordinates, and
    // hides or disables them along with it.
    auto* steps = new QFrame(this);
    steps->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    wb.panel(o.intervalPanel, steps);
    wb.checkBox(o.intervalTrainingBox, steps);
    wb.label(o.withTrainerLabel, steps, f);
    wb.edit(o.withTrainerEdit, steps);
    wb.upDown(o.withTrainerSpinner, steps);
    wb.label(o.withoutTrainerLabel, steps, f);
    wb.edit(o.withoutTrainerEdit, steps);
    wb.upDown(o.withoutTrainerSpinner, steps);
    wb.label(o.cyclesLabel, steps, f);
    wb.edit(o.cyclesEdit, steps);
    wb.upDown(o.cyclesSpinner, steps);

    wb.checkBox(o.soundsBox, this);
}

}  // namespace vendaro
