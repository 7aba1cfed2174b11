/*
 * Builds the user dialog by binding the core form's list and button to Qt widgets, with size and
 * font taken from the form's constants.
 */
#include "store/qt/change_user_qt.h"

#include <QListWidget>
#include <QPushButton>

#include "app/qt/binders.h"
#include "store/change_user.h"

namespace vendaro {

ChangeUserQt::ChangeUserQt(Bindings& bindings, TfmChangeUser& u, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QString::fromStdString(u.name()));
    setModal(false);
    setFixedSize(TfmChangeUser::kClientWidth, TfmChangeUser::kClientHeight);

    WindowBinder wb(bindings, u);
    bindings.add<FormBinding>(u, this, this, FormBinding::Kind::Dialog);
    QFont f(QStringLiteral("DejaVu Sans"));
    // Pixels rather than points, so the text keeps its proportion to the fixed window size
    // whatever the screen's DPI.
    f.setPixelSize(TfmChangeUser::kFontPixels);
    wb.listBox(u.StringGrid, this, f)->setFocus();
    wb.button(u.btOK, this)->setFont(f);
}

}  // namespace vendaro
