/*
 * Keeps the controls' state and tells their owners of changes through callbacks. Setters for
 * positions, texts, check marks and choices first bring the value into range or compare it with
 * the present one, return when nothing changes, and store it before raising the event, so a
 * handler already reads the new value. Handlers are optional and are tested before each call. Menu
 * items differ: marking one changes its group and raises no event.
 */
#include "app/controls.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vendaro {

void place(Control& c, int left, int top, int width, int height) {
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
}

// Both sizes must be set before the call. A window larger than its owner sticks out on both sides:
// 601 wide over an owner 400 wide at 100 gives 100 + (-201 / 2) = 0.
void CentreOver(Control& window, const Control& owner) {
    window.left = owner.left + (owner.width - window.width) / 2;
    window.top = owner.top + (owner.height - window.height) / 2;
}

// std::clamp needs min not above max, so the caller must pass an ordered range here; setRange
// orders its own.
TrackBar::TrackBar(std::string name, int min, int max, int position)
    : Control(std::move(name)), min_(min), max_(max), position_(std::clamp(position, min, max)) {}

void TrackBar::setPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    // Taken before showPosition overwrites the position, so that a handler of onChange can ask
    // where the thumb came from.
    movedFrom_ = position_;
    showPosition(position);
    if (onChange) onChange();
}

void TrackBar::letGoOfThumb() {
    if (!thumbHeld_) return;
    // Cleared before the event, so the handler finds the thumb free and a second letting go raises
    // nothing.
    thumbHeld_ = false;
    if (onLetGo) onLetGo();
}

// An unchanged position still goes on while the accessible value is empty, which lets the words be
// made the first time.
void TrackBar::showPosition(int position) {
    position = std::clamp(position, min_, max_);
    // Shown after every tick: the spoken value is made only when it changes.
    if (position == position_ && !accessibleValue.empty()) return;
    position_ = position;
    if (spokenPosition_) accessibleValue = spokenPosition_(position_);
}

void TrackBar::speakPositionAs(std::function<std::string(int)> spoken) {
    spokenPosition_ = std::move(spoken);
    accessibleValue = spokenPosition_ ? spokenPosition_(position_) : std::string();
}

// A max below min shrinks the range to min alone. With the position at 8, a new range of 0 to 5
// moves it to 5 and raises onChange, with movedFrom() giving 8.
void TrackBar::setRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    setPosition(position_);
}

Spinner::Spinner(std::string name, int min, int max, int position)
    : Control(std::move(name)), min_(min), max_(max), position_(std::clamp(position, min, max)) {}

void Spinner::setPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    if (onChanging) onChanging();
}

void Spinner::arrowStep(SpinArrow button) {
    setPosition(position_ + (button == SpinArrow::up ? 1 : -1));
    if (onClick) onClick(button);
}

// The format must take exactly one int, and as only its pointer is kept, it must outlive the
// spinner. Words beyond 63 bytes are cut off.
std::string Spinner::spokenPosition() const {
    if (!spokenFormat_) return std::to_string(position_);
    char text[64];
    std::snprintf(text, sizeof text, spokenFormat_, position_);
    return text;
}

void Spinner::release() {
    if (onMouseUp) onMouseUp();
}

CheckBox::CheckBox(std::string name, std::string caption, bool checked)
    : Control(std::move(name)), checked_(checked) {
    this->caption = std::move(caption);
}

void CheckBox::setChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    if (onClick) onClick();
}

Edit::Edit(std::string name, std::string text) : Control(std::move(name)), text_(std::move(text)) {}

void Edit::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    if (onChange) onChange();
}

Button::Button(std::string name, std::string caption) : Control(std::move(name)) {
    this->caption = std::move(caption);
}

Label::Label(std::string name, std::string caption) : Control(std::move(name)) {
    this->caption = std::move(caption);
}

Image::Image(std::string name, int minW, int minH)
    : Control(std::move(name)), minWidth(minW), minHeight(minH) {}

// A picture of 300 by 200 in a panel with minimum 400 by 150 makes the panel 400 by 200. The
// revision grows even when the sizes repeat, so new contents of the same size are noticed.
void Image::assignPicture(int pictureW, int pictureH) {
    pictureWidth = pictureW;
    pictureHeight = pictureH;
    width = std::max(pictureW, minWidth);
    height = std::max(pictureH, minHeight);
    ++pictureRevision;
}

MenuItem::MenuItem(std::string name, std::string caption, std::string shortcut)
    : Control(std::move(name)), shortcut(std::move(shortcut)) {
    this->caption = std::move(caption);
}

// Item and group keep plain pointers to each other and own nothing, so both must live as long as
// either is used.
void MenuItem::joinGroup(RadioGroup& group) {
    group_ = &group;
    group.add(this);
}

// The others are cleared directly through checked_, without going back into the group. Unchecking
// an item marks no other, so a group can stand with none checked.
void MenuItem::setChecked(bool checked) {
    checked_ = checked;
    if (checked && group_) {
        for (MenuItem* other : group_->items())
            if (other != this) other->checked_ = false;
    }
}

// A timer starts switched off; its owner enables it when ticks are wanted.
Timer::Timer(std::string name, int intervalMs) : Control(std::move(name)), interval(intervalMs) {
    enabled = false;
}

// Null is accepted and takes the focus away from every control.
bool Form::setActiveControl(Control* control) {
    if (control && (!control->enabled || !control->visible)) return false;
    active_ = control;
    return true;
}

void TextView::setText(std::string text) {
    if (text == *text_) return;
    // A new string replaces the old one instead of being written into it, so a widget still
    // holding sharedText() keeps its text unchanged.
    text_ = std::make_shared<const std::string>(std::move(text));
    ++revision;
}

// The starting index is taken as given and must lie inside the list; only setSelected checks it.
Choice::Choice(std::string name, std::vector<std::string> items, std::size_t selected)
    : Control(std::move(name)), items_(std::move(items)), selected_(selected) {}

void Choice::setSelected(std::size_t index) {
    if (index >= items_.size() || index == selected_) return;
    selected_ = index;
    if (onChange) onChange();
}

}  // namespace vendaro
