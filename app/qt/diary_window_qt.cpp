#include "app/qt/diary_window_qt.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/diary_window.h"
#include "app/qt/chart_views.h"
#include "app/qt/form_binding.h"
#include "app/qt/shown_text.h"
#include "app/qt/text_lines.h"
#include "app/qt/window_binder.h"
#include "app/texts.h"

namespace vendaro {

namespace {

// A window of its own to a screen reader, a frame named by its title, though
// it is a plain widget and not a main window or a dialog.
QAccessibleInterface* AccessibleDiaryWindow(const QString&, QObject* object) {
    if (auto* window = qobject_cast<DiaryWindowQt*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

// The plan beside the diary, as text a screen reader reads and Tab reaches.
QLabel* MakePlanText(WindowBinder& wb, DiaryWindow& d, QWidget* progress, const QFont& font) {
    QLabel* plan = wb.label(d.planLabel, progress, font);
    plan->setProperty(kLaidOutProperty, true);
    plan->setWordWrap(true);
    plan->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    plan->setFocusPolicy(Qt::TabFocus);
    return plan;
}

// The highest ПДА of each training and the minutes trained per day, below
// each other, sharing the room the tab leaves them.
void AddCharts(WindowBinder& wb, DiaryWindow& d, QWidget* progress, QVBoxLayout* layout) {
    ChartViews* chartViews = ChartViewsBesideProgram();
    QWidget* pda = wb.chart(d.pdaChart, progress, chartViews);
    QWidget* minutes = wb.chart(d.minutesChart, progress, chartViews);
    pda->setMinimumHeight(180);
    minutes->setMinimumHeight(180);
    // The charts are read, not worked: a screen reader finds their summary in
    // their description, and Tab passes them by.
    for (QWidget* chart : {pda, minutes}) {
        chart->setFocusPolicy(Qt::NoFocus);
        if (auto* view = qobject_cast<QAbstractScrollArea*>(chart))
            view->viewport()->setFocusPolicy(Qt::NoFocus);
    }
    layout->addWidget(pda, 1);
    layout->addWidget(minutes, 1);
}
}  // namespace

DiaryWindowQt::DiaryWindowQt(Bindings& bindings, DiaryWindow& d, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    static const bool spokenAsWindow = (QAccessible::installFactory(AccessibleDiaryWindow), true);
    (void)spokenAsWindow;
    setObjectName(QString::fromStdString(d.name()));
    resize(d.width, d.height);
    WindowBinder wb(bindings, d);
    bindings.add<FormBinding>(d, this, this, FormBinding::Kind::Dialog);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("diaryTabs"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    QWidget* entries = makeEntriesTab(wb, d);
    tabs_->addTab(entries, QString());
    tabs_->addTab(makeProgressTab(wb, d), QString());
    showTexts();

    wb.timer(d.followTimer, this);
    makeShortcuts(entries);
}

// The text as written, in a fixed-width font so its columns line up, with
// the find bar below it.
QWidget* DiaryWindowQt::makeEntriesTab(WindowBinder& wb, DiaryWindow& d) {
    auto* entries = new QWidget(tabs_);
    auto* entriesLayout = new QVBoxLayout(entries);
    text_ = wb.textView(d.entriesText, entries, QFontDatabase::systemFont(QFontDatabase::FixedFont));
    entriesLayout->addWidget(text_);
    entriesLayout->addWidget(makeFindBar(entries));
    findBar_->hide();
    connect(findText_, &QLineEdit::returnPressed, this, [this] { findNext(false); });
    connect(findText_, &QLineEdit::textEdited, this, [this] {
        // Typing searches again from the line found last.
        findFrom(text_->currentIndex().row(), false);
    });
    return entries;
}

QWidget* DiaryWindowQt::makeFindBar(QWidget* entries) {
    findBar_ = new QWidget(entries);
    auto* findLayout = new QHBoxLayout(findBar_);
    findLayout->setContentsMargins(0, 0, 0, 0);
    findLabel_ = new QLabel(findBar_);
    findLayout->addWidget(findLabel_);
    findText_ = new QLineEdit(findBar_);
    findLabel_->setBuddy(findText_);
    findText_->setObjectName(QStringLiteral("findText"));
    findText_->setClearButtonEnabled(true);
    findLayout->addWidget(findText_);
    return findBar_;
}

// The range and its totals with the CSV button, the plan, and the charts.
QWidget* DiaryWindowQt::makeProgressTab(WindowBinder& wb, DiaryWindow& d) {
    auto* progress = new QWidget(tabs_);
    auto* progressLayout = new QVBoxLayout(progress);
    progressLayout->addLayout(makeRangeRow(wb, d, progress));
    progressLayout->addWidget(MakePlanText(wb, d, progress, font()));
    AddCharts(wb, d, progress, progressLayout);
    return progress;
}

// The range chosen, the totals of its trainings, and the CSV button at the right.
QHBoxLayout* DiaryWindowQt::makeRangeRow(WindowBinder& wb, DiaryWindow& d, QWidget* progress) {
    auto* top = new QHBoxLayout;
    rangeLabel_ = new QLabel(progress);
    top->addWidget(rangeLabel_);
    top->addWidget(wb.choice(d.rangeChoice, progress));
    QLabel* totals = wb.label(d.totalsLabel, progress, font());
    totals->setProperty(kLaidOutProperty, true);
    totals->setWordWrap(true);
    top->addWidget(totals, 1);
    QPushButton* save = wb.button(d.saveCsvButton, progress);
    save->setProperty(kLaidOutProperty, true);
    save->setAutoDefault(false);
    top->addWidget(save);
    return top;
}

void DiaryWindowQt::makeShortcuts(QWidget* entries) {
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this, entries] {
        tabs_->setCurrentWidget(entries);
        showFindBar();
    });
    auto* next = new QShortcut(QKeySequence::FindNext, this);
    connect(next, &QShortcut::activated, this, [this] { findNext(false); });
    auto* previous = new QShortcut(QKeySequence::FindPrevious, this);
    connect(previous, &QShortcut::activated, this, [this] { findNext(true); });
    // Esc in the find bar hides it; Esc elsewhere, and Ctrl+W, close the
    // window, as a viewer's window closes. The line edit would keep an Esc
    // pressed in it for itself.
    findText_->installEventFilter(this);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (findText_->hasFocus())
            hideFindBar();
        else
            close();
    });
    auto* closeKey = new QShortcut(QKeySequence::Close, this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

// The window's own texts, in the language of the windows.
void DiaryWindowQt::showTexts() {
    tabs_->setAccessibleName(Shown(texts::kDiaryCaption));
    tabs_->setTabText(0, Shown(texts::kDiaryEntriesTab));
    tabs_->setTabText(1, Shown(texts::kDiaryProgressTab));
    findLabel_->setText(Shown(texts::kDiaryFind));
    for (QToolButton* clear : findText_->findChildren<QToolButton*>())
        clear->setAccessibleName(Shown(texts::kDiaryFindClear));
    rangeLabel_->setText(Shown(texts::kDiaryRangeLabel));
}

void DiaryWindowQt::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showTexts();
    QWidget::changeEvent(event);
}

// Returning true ends the key press here, before the line edit sees it.
bool DiaryWindowQt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == findText_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        hideFindBar();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Qt passes the focus on by itself when the focused field is hidden, so the text is given it
// afterwards.
void DiaryWindowQt::hideFindBar() {
    findBar_->hide();
    text_->setFocus();
}

// Selecting the old text lets the next typed character replace it, while Enter still repeats the
// old search.
void DiaryWindowQt::showFindBar() {
    findBar_->show();
    findText_->setFocus();
    findText_->selectAll();
}

// Steps off the current line first, or the same match would be found again. The row may fall just
// outside the text, at -1 or at the row count; findFrom folds it back.
void DiaryWindowQt::findNext(bool backwards) {
    const int current = text_->currentIndex().row();
    findFrom(current + (backwards ? -1 : 1), backwards);
}

// Tests each line at most once, the starting one first. When nothing matches, the selection stays
// where it was.
void DiaryWindowQt::findFrom(int row, bool backwards) {
    const QString what = findText_->text();
    // The cast is unchecked: the text view's model has to be a TextLines.
    auto* lines = static_cast<TextLines*>(text_->model());
    const int rows = lines->rowCount();
    // An empty text would match any line, and zero rows would make the remainder below divide by
    // zero.
    if (what.isEmpty() || rows == 0) return;
    // Past the last line, the search goes round.
    for (int n = 0; n < rows; ++n) {
        // In C++ the remainder of a negative number is not positive, hence the added `rows`. With
        // 5 rows, -1 gives -1, then 4, the last line; 5 gives 0, the first.
        const int at = ((backwards ? row - n : row + n) % rows + rows) % rows;
        const std::string_view l = lines->line(at);
        if (QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size()))
                .contains(what, Qt::CaseInsensitive)) {
            const QModelIndex found = lines->index(at);
            text_->setCurrentIndex(found);
            text_->scrollTo(found, QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

}  // namespace vendaro
