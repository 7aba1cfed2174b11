/*
 * Builds the options dialog and carries changes both ways between its controls and the owner's
 * options. A click on a box or a mouse release on a spinner runs a method that ends in change(),
 * which copies the options in force, edits the copy and hands it to the owner. In the other
 * direction updateControls reads the owner's options and sets the boxes, spinners and number
 * fields from them. The dialog keeps no options of its own, so a spinner step not yet committed
 * exists only in the controls and is lost at the next updateControls.
 */
#include "app/options_dialog.h"

#include <string>

#include "app/dialog_texts.h"
#include "app/texts.h"
#include "app/virtual_keys.h"

namespace vendaro {

namespace {
// The text is derived from the spinner's position, never the reverse: the commit methods read the
// spinner, so text in the edit alone does not reach the options.
void show(Edit& edit, const Spinner& ud) { edit.setText(std::to_string(ud.position())); }

// A row: the check box or label on the left, the edit and its spinner on the right.
void placeRow(Control& caption, Edit& edit, Spinner& ud, int left, int top, int right) {
    // With left 12 and right 380 the caption spans 12 to 314, the edit 321 to 363 and the spinner
    // 363 to 380: a gap of 7 pixels after the caption, and the arrows touching their field.
    place(caption, left, top + 1, right - 66 - left, 20);
    place(edit, right - 59, top, 42, 22);
    place(ud, right - 17, top, 17, 22);
}
}  // namespace

// The owner is held by reference and must outlive the dialog. It must also be able to answer
// options() already, because the constructor ends by reading them.
OptionsDialog::OptionsDialog(OptionsOwner& owner) : Form("optionsDialog"), owner_(owner) {
    caption = texts::kOptionsCaption;
    width = 392;
    height = 280;
    visible = false;
    withTrainerSpinner.hint = withTrainerEdit.hint = texts::kStepTimeHint;
    withoutTrainerSpinner.hint = withoutTrainerEdit.hint = texts::kStepPauseHint;
    cyclesSpinner.hint = cyclesEdit.hint = texts::kStepNumHint;
    // A screen reader names each field after the box or label beside it; a
    // box's field in fewer words than the box, so that the two differ. The
    // arrows say the number with its unit.
    const auto nameAfter = [](Edit& edit, Spinner& arrows, const std::string& caption,
                              const char* unitFormat) {
        edit.accessibleName = caption;
        arrows.accessibleName = caption + vendaro::texts::kArrowsSuffix;
        arrows.speakPositionIn(unitFormat);
    };
    nameAfter(autoIncreaseEdit, autoIncreaseSpinner, texts::kAutoIncreaseMinutesName, texts::kSpokenMinutes);
    nameAfter(autoPauseEdit, autoPauseSpinner, texts::kAutoPauseMinutesName, texts::kSpokenMinutes);
    nameAfter(delayedStartEdit, delayedStartSpinner, texts::kDelayedStartSecondsName, texts::kSpokenSeconds);
    nameAfter(withTrainerEdit, withTrainerSpinner, withTrainerLabel.caption, texts::kSpokenMinutes);
    nameAfter(withoutTrainerEdit, withoutTrainerSpinner, withoutTrainerLabel.caption, texts::kSpokenMinutes);
    // A number of cycles has no unit to speak, hence the null format.
    nameAfter(cyclesEdit, cyclesSpinner, cyclesLabel.caption, nullptr);

    // Design layout, top to bottom; the interval rows count from their panel.
    placeRow(autoIncreaseBox, autoIncreaseEdit, autoIncreaseSpinner, 12, 12, 380);
    placeRow(autoPauseBox, autoPauseEdit, autoPauseSpinner, 12, 42, 380);
    placeRow(delayedStartBox, delayedStartEdit, delayedStartSpinner, 12, 72, 380);
    // The panel's origin is added to the rows inside it: the row at 26, 38 appears at 34, 142 in
    // the dialog. The last row ends at 98 + 22 = 120, within the panel's height of 132.
    place(intervalPanel, 8, 104, 376, 132);
    place(intervalTrainingBox, 8, 8, 250, 20);
    placeRow(withTrainerLabel, withTrainerEdit, withTrainerSpinner, 26, 38, 368);
    placeRow(withoutTrainerLabel, withoutTrainerEdit, withoutTrainerSpinner, 26, 68, 368);
    placeRow(cyclesLabel, cyclesEdit, cyclesSpinner, 26, 98, 368);
    place(soundsBox, 12, 248, 250, 20);

    autoIncreaseBox.onClick = [this] {
        if (!updating_) toggleAutoIncrease();
    };
    // The step handlers need no updating_ guard, unlike the boxes: they only rewrite the field's
    // text and hand nothing to the owner.
    autoIncreaseSpinner.onChanging = [this] { showAutoIncreaseStep(); };
    autoPauseBox.onClick = [this] {
        if (!updating_) toggleAutoPause();
    };
    autoPauseSpinner.onChanging = [this] { showAutoPauseStep(); };
    soundsBox.onClick = [this] {
        if (!updating_) toggleSounds();
    };
    delayedStartBox.onClick = [this] {
        if (!updating_) toggleDelayedStart();
    };
    delayedStartSpinner.onChanging = [this] { showDelayedStartStep(); };
    intervalTrainingBox.onClick = [this] {
        if (!updating_) toggleIntervalTraining();
    };
    withTrainerSpinner.onChanging = [this] { showWithTrainerStep(); };
    withoutTrainerSpinner.onChanging = [this] { showWithoutTrainerStep(); };
    cyclesSpinner.onChanging = [this] { showCyclesStep(); };
    // Committing at the release makes one change of a long press: running from 5 to 9 updates the
    // text on the way, but the owner receives only 9.
    autoIncreaseSpinner.onMouseUp = [this] { commitAutoIncreasePeriod(); };
    autoPauseSpinner.onMouseUp = [this] { commitAutoPausePeriod(); };
    delayedStartSpinner.onMouseUp = [this] { commitDelayedStartSeconds(); };
    withTrainerSpinner.onMouseUp = [this] { commitWithTrainerMinutes(); };
    withoutTrainerSpinner.onMouseUp = [this] { commitWithoutTrainerMinutes(); };
    cyclesSpinner.onMouseUp = [this] { commitCycles(); };
    onKeyDown = [this](int key) { handleKey(key); };
    onShow = [this] { prepareToShow(); };
    // The close box hides the dialog and leaves the controls as they are.
    onClose = [this] { visible = false; };

    // The controls start from the options.
    updateControls();
}

// The edit works on a copy, so the options in force stay as they were until the owner applies the
// change. The template parameter hides the Edit control class inside this function. The definition
// can stay in this source file because the method is private and its callers are all here.
template <typename Edit>
void OptionsDialog::change(OptionChange change, Edit edit) {
    Options changed = owner_.options();
    edit(changed);
    owner_.applyOptionChange(change, changed);
}

void OptionsDialog::updateControls() {
    // The this-> is needed: the local variable of the same name already hides the method within
    // its own initializer.
    const Options& options = this->options();
    updating_ = true;
    autoPauseSpinner.setPosition(options.autoPauseMinutes);
    autoPauseBox.setChecked(options.autoPause);
    autoIncreaseSpinner.setPosition(options.autoIncreaseMinutes);
    autoIncreaseBox.setChecked(options.autoIncrease);
    soundsBox.setChecked(options.sounds);
    // Each show must come after its spinner's setPosition, or the field would keep the previous
    // number.
    show(autoIncreaseEdit, autoIncreaseSpinner);
    show(autoPauseEdit, autoPauseSpinner);
    delayedStartSpinner.setPosition(options.delayedStartSeconds);
    show(delayedStartEdit, delayedStartSpinner);
    delayedStartBox.setChecked(options.delayedStart);
    withTrainerSpinner.setPosition(options.withTrainerMinutes);
    withoutTrainerSpinner.setPosition(options.withoutTrainerMinutes);
    intervalTrainingBox.setChecked(options.intervalTraining);
    show(withTrainerEdit, withTrainerSpinner);
    show(withoutTrainerEdit, withoutTrainerSpinner);
    cyclesSpinner.setPosition(options.cycles);
    show(cyclesEdit, cyclesSpinner);
    updating_ = false;
}

void OptionsDialog::prepareToShow() { updateControls(); }

// Resetting the controls before hiding drops an uncommitted step: a spinner moved to 7 while the
// options hold 5 goes back to 5.
void OptionsDialog::handleKey(int key) {
    if (key != vk::kEscape) return;
    // Every change was applied when it was made: Esc only hides.
    updateControls();
    visible = false;
}

// Takes the flag alone. The minutes in the copy remain the owner's, so a spinner step not yet
// committed does not slip in with the click.
void OptionsDialog::toggleAutoIncrease() {
    change(OptionChange::autoIncreaseOnOff, [&](Options& o) { o.autoIncrease = autoIncreaseBox.checked(); });
}
void OptionsDialog::showAutoIncreaseStep() { show(autoIncreaseEdit, autoIncreaseSpinner); }
// Sets the period whether or not the box is checked, and leaves the on/off flag as it is.
void OptionsDialog::commitAutoIncreasePeriod() {
    show(autoIncreaseEdit, autoIncreaseSpinner);
    change(OptionChange::autoIncreasePeriod,
           [&](Options& o) { o.autoIncreaseMinutes = autoIncreaseSpinner.position(); });
}

void OptionsDialog::toggleAutoPause() {
    change(OptionChange::autoPauseOnOff, [&](Options& o) { o.autoPause = autoPauseBox.checked(); });
}
void OptionsDialog::showAutoPauseStep() { show(autoPauseEdit, autoPauseSpinner); }
void OptionsDialog::commitAutoPausePeriod() {
    show(autoPauseEdit, autoPauseSpinner);
    change(OptionChange::autoPausePeriod,
           [&](Options& o) { o.autoPauseMinutes = autoPauseSpinner.position(); });
}

void OptionsDialog::toggleSounds() {
    change(OptionChange::soundsOnOff, [&](Options& o) { o.sounds = soundsBox.checked(); });
}

void OptionsDialog::toggleDelayedStart() {
    change(OptionChange::delayedStartOnOff, [&](Options& o) { o.delayedStart = delayedStartBox.checked(); });
}
void OptionsDialog::showDelayedStartStep() { show(delayedStartEdit, delayedStartSpinner); }
void OptionsDialog::commitDelayedStartSeconds() {
    show(delayedStartEdit, delayedStartSpinner);
    change(OptionChange::delayedStartSeconds, [&](Options& o) {
        o.delayedStartSeconds = delayedStartSpinner.position();
        // Unlike the other commits, this one sends the box's state along with the number, still
        // under the single change delayedStartSeconds.
        o.delayedStart = delayedStartBox.checked();
    });
}

void OptionsDialog::toggleIntervalTraining() {
    change(OptionChange::intervalTrainingOnOff,
           [&](Options& o) { o.intervalTraining = intervalTrainingBox.checked(); });
}
void OptionsDialog::showWithTrainerStep() { show(withTrainerEdit, withTrainerSpinner); }
// Changes one of the three interval numbers. Going from 5 to 6 minutes here leaves, say, 2 minutes
// without the trainer and 3 cycles untouched, and does not switch interval training on.
void OptionsDialog::commitWithTrainerMinutes() {
    show(withTrainerEdit, withTrainerSpinner);
    change(OptionChange::withTrainerMinutes,
           [&](Options& o) { o.withTrainerMinutes = withTrainerSpinner.position(); });
}
void OptionsDialog::showWithoutTrainerStep() { show(withoutTrainerEdit, withoutTrainerSpinner); }
void OptionsDialog::commitWithoutTrainerMinutes() {
    show(withoutTrainerEdit, withoutTrainerSpinner);
    change(OptionChange::withoutTrainerMinutes,
           [&](Options& o) { o.withoutTrainerMinutes = withoutTrainerSpinner.position(); });
}
void OptionsDialog::showCyclesStep() { show(cyclesEdit, cyclesSpinner); }
void OptionsDialog::commitCycles() {
    show(cyclesEdit, cyclesSpinner);
    change(OptionChange::cycles, [&](Options& o) { o.cycles = cyclesSpinner.position(); });
}

}  // namespace vendaro
