#include "app/qt/plan_dialog_qt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/plan_dialog.h"
#include "app/qt/form_binding.h"
#include "app/qt/up_down_widget.h"
#include "app/qt/window_binder.h"

namespace vendaro {

namespace {

// The field shows the number; the arrows, which a screen reader names after
// the caption and which take the up and down keys, hold the focus.
void ShownField(QLineEdit* e) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

PlanDialogQt::PlanDialogQt(Bindings& bindings, PlanDialog& d, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QString::fromStdString(d.name()));
    setModal(false);
    setFixedSize(d.width, d.height);
    setSizeGripEnabled(false);

    WindowBinder wb(bindings, d);
    bindings.add<FormBinding>(d, this, this, FormBinding::Kind::Dialog);
    const QFont f = font();
    // Widgets are made in the order the Tab key visits them.
    const auto choice = [&](Label& label, Choice& c) {
        QLabel* l = wb.label(label, this, f);
        QComboBox* box = wb.choice(c, this);
        box->setProperty(kLaidOutProperty, false);
        l->setBuddy(box);
    };
    const auto number = [&](NumberField& n) {
        QLabel* l = wb.label(n.label, this, f);
        ShownField(wb.edit(n.edit, this));
        l->setBuddy(wb.upDown(n.spinner, this));
    };
    const auto switched = [&](SwitchedField& s) {
        wb.checkBox(s.box, this);
        ShownField(wb.edit(s.edit, this));
        wb.upDown(s.spinner, this);
    };
    choice(d.readyPlanLabel, d.readyPlanChoice);
    wb.button(d.readyPlanButton, this);
    for (NumberField* n : {&d.startPda, &d.goalPda, &d.step}) number(*n);
    choice(d.stepRuleLabel, d.stepRuleChoice);
    for (NumberField* n : {&d.daysPerStep, &d.trainingsPerDay, &d.hours[0], &d.hours[1], &d.hours[2]})
        number(*n);
    wb.label(d.weekdaysLabel, this, f);
    for (CheckBox& day : d.weekdays) wb.checkBox(day, this);
    for (NumberField* n : {&d.length, &d.inhale, &d.prepressure}) number(*n);
    wb.checkBox(d.portionedExhaleBox, this);
    for (SwitchedField* s : {&d.delayedStart, &d.autoPause, &d.autoIncrease}) switched(*s);
    wb.checkBox(d.intervalBox, this);
    for (NumberField* n : {&d.withTrainer, &d.withoutTrainer, &d.cycles}) number(*n);
    wb.checkBox(d.remindersBox, this);
    for (Label* l : {&d.remindersLabel, &d.todayLabel, &d.fileLabel}) {
        QLabel* shown = wb.label(*l, this, f);
        // Reached with Tab, and read by a screen reader by its name and its
        // sentence, which the binding keeps in the language shown.
        shown->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        shown->setFocusPolicy(Qt::TabFocus);
        shown->setWordWrap(true);
        shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    wb.button(d.saveButton, this);
    wb.button(d.closeButton, this);
}

}  // namespace vendaro
