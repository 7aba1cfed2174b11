#pragma once
// The diary window on screen: a resizable, modeless window with two tabs, the
// diary's text with a find bar, and the progress charts with the range choice,
// the totals and the CSV button; bindings over the core's diary window. Only
// finding text in the text tab is the widgets' own.

#include <QWidget>

class QLabel;
class QLineEdit;
class QTabWidget;
class QListView;

namespace vendaro {

class Bindings;
class DiaryWindow;

class DiaryWindowQt : public QWidget {
    Q_OBJECT
  public:
    DiaryWindowQt(Bindings& bindings, DiaryWindow& window, QWidget* parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A change of language shows the window's own texts anew.
    void changeEvent(QEvent* event) override;

  private:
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
