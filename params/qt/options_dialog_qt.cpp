/*
 * Builds the options dialog's widgets from the form TfmOptions. The constructor sets up the
 * window, registers it with the form as a dialog binding, then has one WindowBinder pair each
 * control with a widget under the parent it is given.
 */
#include "params/qt/options_dialog_qt.h"

#include <QFrame>

#include "app/qt/binders.h"
#include "params/options.h"

namespace vendaro {

OptionsDialogQt::OptionsDialogQt(Bindings& bindings, TfmOptions& o, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QString::fromStdString(o.name()));
    // Not modal, so the main window still answers while the dialog is open and options can change
    // during a running training.
    setModal(false);
    setFixedSize(o.width, o.height);
    setSizeGripEnabled(false);

    WindowBinder wb(bindings, o);
    bindings.add<FormBinding>(o, this, this, FormBinding::Kind::Dialog);
    const QFont f = font();

    wb.checkBox(o.cbAutoIncPDA, this);
    wb.edit(o.edAutoIncPDA, this);
    wb.upDown(o.udAutoIncPDA, this);
    wb.checkBox(o.cbAutoPause, this);
    wb.edit(o.edAutoPause, this);
    wb.upDown(o.udAutoPause, this);
    wb.checkBox(o.cbWaitStart, this);
    wb.edit(o.edWaitStart, this);
    wb.upDown(o.udWaitStart, this);

    // Owned by the dialog through Qt's parent link. The interval controls below are its children,
    // so they move, hide and are clipped with it.
    auto* steps = new QFrame(this);
    steps->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    wb.panel(o.pSteps, steps);
    wb.checkBox(o.cbStepsTraining, steps);
    wb.label(o.lbStepTime, steps, f);
    wb.edit(o.edStepTime, steps);
    wb.upDown(o.udStepTime, steps);
    wb.label(o.lbStepPause, steps, f);
    wb.edit(o.edStepPause, steps);
    wb.upDown(o.udStepPause, steps);
    wb.label(o.lbStepNum, steps, f);
    wb.edit(o.edStepNum, steps);
    wb.upDown(o.udStepNum, steps);

    wb.checkBox(o.cbSounds, this);
}

}  // namespace vendaro
