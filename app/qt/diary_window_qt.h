#pragma once
// The diary window on screen: a resizable, modeless window with two tabs, the
// diary's text with a find bar, and the progress charts with the range choice,
// the totals and the CSV button; bindings over the core's diary window. Only
// finding text in the text tab is the widgets' own.

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QListView;

namespace vendaro {

class Bindings;
class DiaryWindow;
class WindowBinder;

class DiaryWindowQt : public QWidget {
    Q_OBJECT
  public:
    DiaryWindowQt(Bindings& bindings, DiaryWindow& window, QWidget* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A change of language shows the window's own texts anew.
    void changeEvent(QEvent* event) override;

  private:
    // The window's parts: the tab of the text with its find bar, the tab of
    // progress with its range row, and the keys of the whole window.
    QWidget* makeEntriesTab(WindowBinder& wb, DiaryWindow& d);
    QWidget* makeFindBar(QWidget* entries);
    QWidget* makeProgressTab(WindowBinder& wb, DiaryWindow& d);
    QHBoxLayout* makeRangeRow(WindowBinder& wb, DiaryWindow& d, QWidget* progress);
    // Ctrl+F, F3 and Shift+F3 find; Esc and Ctrl+W close.
    void makeShortcuts(QWidget* entries);

    // Shows the find bar (Ctrl+F), or finds the next match of its text.
    void showFindBar();
    // Hides the find bar and gives the text the keys again.
    void hideFindBar();
    void findNext(bool backwards);
    // Selects the first line from `row` on (or back) that holds the find bar's text.
    void findFrom(int row, bool backwards);

    void showTexts();

    QTabWidget* tabs_ = nullptr;
    QLabel* findLabel_ = nullptr;
    QLabel* rangeLabel_ = nullptr;
    QListView* text_ = nullptr;
    QWidget* findBar_ = nullptr;
    QLineEdit* findText_ = nullptr;
};

}  // namespace vendaro
