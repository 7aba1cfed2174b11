#pragma once
// The user dialog on screen: a modeless window with a fixed border and only a
// close box, made of bindings over the core's user form.

#include <QDialog>

namespace vendaro {

class Bindings;
class UserDialog;

class UserDialogQt : public QDialog {
    Q_OBJECT
  public:
    UserDialogQt(Bindings& bindings, UserDialog& form, QWidget* parent);

    // Esc and the close box are the core's to answer.
    void reject() override {}
};

}  // namespace vendaro
