#pragma once
// The user dialog on screen: a modeless window with a fixed border and only a
// close box, made of bindings over the core's user form.

#include <QDialog>

namespace vendaro {

class Bindings;
class TfmChangeUser;

class ChangeUserQt : public QDialog {
    Q_OBJECT
  public:
    ChangeUserQt(Bindings& bindings, TfmChangeUser& form, QWidget* parent);

    // Esc and the close box are the core's to answer.
    void reject() override {}
};

}  // namespace vendaro
