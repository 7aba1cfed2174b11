#pragma once
// The options dialog on screen: a modeless window with a fixed border and only
// a close box, made of bindings over the core's options form.

#include <QDialog>

namespace vendaro {

class Bindings;
class OptionsDialog;

class OptionsDialogQt : public QDialog {
    Q_OBJECT
  public:
    OptionsDialogQt(Bindings& bindings, OptionsDialog& form, QWidget* parent);

    // Esc and the close box are the core's to answer; the dialog does not
    // hide itself behind its back.
    void reject() override {}
};

}  // namespace vendaro
