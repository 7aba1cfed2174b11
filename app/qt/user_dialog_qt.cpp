/*
 * Builds the dialog's list and button from the core's form, registers their bindings, and puts the
 * keyboard focus on the list.
 */
#include "app/qt/user_dialog_qt.h"

#include <QListWidget>
#include <QPushButton>

#include "app/qt/form_binding.h"
#include "app/qt/window_binder.h"
#include "app/user_dialog.h"

namespace vendaro {

UserDialogQt::UserDialogQt(Bindings& bindings, UserDialog& u, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QString::fromStdString(u.name()));
    setModal(false);
    setFixedSize(UserDialog::kClientWidth, UserDialog::kClientHeight);

    // The binder is needed only while the widgets are made; the bindings it adds stay in the hub.
    WindowBinder wb(bindings, u);
    bindings.add<FormBinding>(u, this, this, FormBinding::Kind::Dialog);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(UserDialog::kFontPixels);
    wb.listBox(u.userList, this, f)->setFocus();
    wb.button(u.confirmButton, this)->setFont(f);
}

}  // namespace vendaro
