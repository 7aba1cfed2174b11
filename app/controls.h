#pragma once
// The state of every control the core reads or writes. Setting a value raises
// the control's event the way the real widget does when the program sets it:
// a track bar's change, a check box's click, an edit's change and a spinner's
// changing event. The Qt widgets are bound to these objects and brought in line
// with them after every handler.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/message.h"

namespace vendaro {

using Event = std::function<void()>;

// Which arrow of a spinner was pressed.
enum class SpinArrow { up, down };

class Control {
  public:
    explicit Control(std::string name) : name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }

    bool enabled = true;
    bool visible = true;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string caption;
    std::string hint;
    // What a screen reader says the control is, where neither its caption nor
    // a label beside it says so, and its state in words.
    std::string accessibleName;
    std::string accessibleValue;

  private:
    std::string name_;
};

// Sets a control's place and size, counted from its parent's client area.
void place(Control& c, int left, int top, int width = 0, int height = 0);

// Moves `window` so that it stands centred over `owner` (outer sizes, the
// halves rounded toward zero).
void CentreOver(Control& window, const Control& owner);

class TrackBar : public Control {
  public:
    TrackBar(std::string name, int min, int max, int position);
    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    // Clamps to the range; raises onChange when the position changes.
    void setPosition(int position);
    // Where the last change by setPosition moved the thumb from.
    int movedFrom() const { return movedFrom_; }
    // Shows `position` without raising onChange: the window presenting a
    // value it was told of.
    void showPosition(int position);
    // A new range; a position outside it moves inside, raising onChange.
    void setRange(int min, int max);
    Event onChange;
    // The thumb held by the mouse and let go again; onLetGo follows the letting go.
    void holdThumb() { thumbHeld_ = true; }
    void letGoOfThumb();
    bool thumbHeld() const { return thumbHeld_; }
    Event onLetGo;
    // From here on the accessible value says the position in these words
    // (with its unit, as a screen reader says it).
    void speakPositionAs(std::function<std::string(int)> spoken);

  private:
    int min_, max_, position_;
    int movedFrom_ = 0;
    bool thumbHeld_ = false;
    std::function<std::string(int)> spokenPosition_;
};

// An up-down spinner: the program setting its position raises only the
// changing event; clicks and mouse-up come from the user.
class Spinner : public Control {
  public:
    Spinner(std::string name, int min, int max, int position);
    int min() const { return min_; }
    int max() const { return max_; }
    int position() const { return position_; }
    void setPosition(int position);
    // One step of an arrow as the user gives it: the position moves by one
    // within the range (raising the changing event), then the click is
    // reported, also at a bound where the position stays.
    void arrowStep(SpinArrow button);
    // The mouse button released over the spinner.
    void release();
    // From here on a screen reader is told the position in this format, with
    // the number's unit ("%d с"); without one, the number alone.
    void speakPositionIn(const char* numberFormat) { spokenFormat_ = numberFormat; }
    std::string spokenPosition() const;
    Event onChanging;
    std::function<void(SpinArrow)> onClick;
    Event onMouseUp;

  private:
    int min_, max_, position_;
    const char* spokenFormat_ = nullptr;
};

class CheckBox : public Control {
  public:
    CheckBox(std::string name, std::string caption, bool checked);
    bool checked() const { return checked_; }
    // Raises onClick when the state changes.
    void setChecked(bool checked);
    // Shows the mark without raising onClick.
    void showChecked(bool checked) { checked_ = checked; }
    Event onClick;

  private:
    bool checked_;
};

class Edit : public Control {
  public:
    Edit(std::string name, std::string text);
    const std::string& text() const { return text_; }
    // Raises onChange when the text changes.
    void setText(const std::string& text);
    // Shows `text` without raising onChange.
    void showText(const std::string& text) { text_ = text; }
    Event onChange;
    Event onClick;

  private:
    std::string text_;
};

class Button : public Control {
  public:
    Button(std::string name, std::string caption);
    Event onClick;
};

class Label : public Control {
  public:
    Label(std::string name, std::string caption);
    // What the label says when it names a message rather than a marked text:
    // worded in the person's language while the caption holds that message's
    // Russian words (RussianText), which tests and the screen reader's name
    // read; a caption set since to another text is shown as it is.
    Message message;
    static constexpr Color kWindowText = 0xFF000000u;  // the system's window-text colour
    Color fontColor = kWindowText;
};

// A picture panel. It sizes itself to the bitmap it is given, but never below
// its minimum size; a smaller picture sits at its top-left corner.
class Image : public Control {
  public:
    Image(std::string name, int minWidth, int minHeight);
    int minWidth = 0;
    int minHeight = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::uint64_t pictureRevision = 0;  // grows at every hand-over
    void assignPicture(int pictureW, int pictureH);
    // What the picture shows, in words, read whenever a screen reader asks;
    // unlike the accessible value, its changes are not announced (the seconds
    // left in a stage would be, every second).
    std::string spokenState;
};

// Words a screen reader says as soon as they change, whatever has the focus
// (a stage begun); nothing on screen shows them. The first words are not
// said: they are what there is when the window opens.
class Notice : public Control {
  public:
    explicit Notice(std::string name) : Control(std::move(name)) {}
    std::string text;
};

class Panel : public Control {
  public:
    explicit Panel(std::string name) : Control(std::move(name)) {}
};

class MenuItem;

// Checking one item of a radio group clears the others.
class RadioGroup {
  public:
    void add(MenuItem* item) { items_.push_back(item); }
    const std::vector<MenuItem*>& items() const { return items_; }

  private:
    std::vector<MenuItem*> items_;
};

class MenuItem : public Control {
  public:
    MenuItem(std::string name, std::string caption, std::string shortcut = {});
    bool checked() const { return checked_; }
    void setChecked(bool checked);
    void joinGroup(RadioGroup& group);
    std::string shortcut;
    Event onClick;

  private:
    bool checked_ = false;
    RadioGroup* group_ = nullptr;
};

class Timer : public Control {
  public:
    Timer(std::string name, int intervalMs);
    int interval;
    Event onTimer;
};

// A window: caption, outer geometry and the control with the keyboard focus.
class Form : public Control {
  public:
    explicit Form(std::string name) : Control(std::move(name)) {}
    Control* activeControl() const { return active_; }
    // Only an enabled, visible control can take the focus; otherwise nothing changes.
    bool setActiveControl(Control* control);

    // Every key while the window is active, as a virtual-key code, before the
    // focused control gets it.
    std::function<void(int)> onKeyDown;
    Event onShow;
    // Asks the window on screen to come to the front; grows at every request.
    void bringToFront() { ++frontRequests; }
    std::uint64_t frontRequests = 0;
    // The close box; a window without a handler is hidden.
    Event onClose;
    Event onResize;

  private:
    Control* active_ = nullptr;
};

// Rows of text in one column with one selected row, as a string grid of a
// single column without fixed rows shows them. It always has a row.
class ListBox : public Control {
  public:
    explicit ListBox(std::string name) : Control(std::move(name)) {}
    const std::vector<std::string>& rows() const { return rows_; }
    // No rows at all is one empty row; the selection stays inside.
    void setRows(std::vector<std::string> rows) {
        rows_ = rows.empty() ? std::vector<std::string>{std::string()} : std::move(rows);
        if (selected_ >= rows_.size()) selected_ = rows_.size() - 1;
    }
    std::size_t selectedRow() const { return selected_; }
    // A row outside the list leaves the selection where it is.
    void setSelectedRow(std::size_t row) {
        if (row < rows_.size()) selected_ = row;
    }
    const std::string& selectedText() const { return rows_[selected_]; }
    Event onDblClick;
    // A key in the list, as a virtual-key code; true when the key was taken,
    // and then nothing else on screen may act on it.
    std::function<bool(int)> onKeyDown;

  private:
    std::vector<std::string> rows_{std::string()};
    std::size_t selected_ = 0;
};

// Read-only text of many lines; the widget shows a new text scrolled to its end.
class TextView : public Control {
  public:
    explicit TextView(std::string name) : Control(std::move(name)) {}
    const std::string& text() const { return *text_; }
    // The text itself, for a widget to show without a copy of its own: a
    // diary of years runs to megabytes.
    std::shared_ptr<const std::string> sharedText() const { return text_; }
    void setText(std::string text);
    std::uint64_t revision = 0;  // grows with every new text

  private:
    std::shared_ptr<const std::string> text_ = std::make_shared<const std::string>();
};

// A drop-down list of fixed choices with one chosen.
class Choice : public Control {
  public:
    Choice(std::string name, std::vector<std::string> items, std::size_t selected);
    const std::vector<std::string>& items() const { return items_; }
    std::size_t selected() const { return selected_; }
    // Raises onChange when the choice changes; an index outside the list is ignored.
    void setSelected(std::size_t index);
    Event onChange;

  private:
    std::vector<std::string> items_;
    std::size_t selected_;
};

// A chart of one series over an axis of days: a line through points with
// markers, or bars. Marks name places on the x axis.
class Chart : public Control {
  public:
    enum class Kind { Line, Bars };
    struct Point {
        double x;
        double y;
        friend bool operator==(const Point&, const Point&) = default;
    };
    struct Mark {
        double x;
        std::string text;
        friend bool operator==(const Mark&, const Mark&) = default;
    };
    Chart(std::string name, Kind kind) : Control(std::move(name)), kind(kind) {}
    Kind kind;
    std::string title;
    std::string yTitle;
    std::vector<Point> points;  // bars: x is the bar's day, from 0
    // A line's guide: a second line, dashed and without markers, drawn beside
    // the first in `guideColor` (the plan's ПДА beside the ПДА reached); none
    // when empty.
    std::vector<Point> guidePoints;
    Color guideColor = 0;
    bool markers = true;  // a line's points marked
    double xMin = 0;
    double xMax = 1;
    std::vector<Mark> xMarks;
    double yMax = 1;
    double yStep = 1;  // between the y axis's marks, from 0
    Color color = 0;
    std::uint64_t revision = 0;  // grows whenever anything above changed
};

}  // namespace vendaro
