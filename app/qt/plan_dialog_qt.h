#pragma once
// The plan dialog on screen: a modeless window with a fixed border and only a
// close box, made of bindings over the core's plan dialog.

#include <QDialog>

namespace vendaro {

class Bindings;
class PlanDialog;

class PlanDialogQt : public QDialog {
    Q_OBJECT
  public:
    PlanDialogQt(Bindings& bindings, PlanDialog& form, QWidget* parent);

    // Esc and the close box are the core's to answer.
    void reject() override {}
};

}  // namespace vendaro
