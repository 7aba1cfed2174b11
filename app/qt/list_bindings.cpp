// The bindings of the controls that show many rows or values at once: the
// users' list, drop-down lists, lines of text and charts, and the window
// binder's factories that make their widgets.
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QShortcut>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "app/qt/chart_views.h"
#include "app/qt/control_bindings.h"
#include "app/qt/key_codes.h"
#include "app/qt/text_lines.h"
#include "app/qt/window_binder.h"

namespace vendaro {

namespace {

// A list or a drop-down list given its rows again when they changed.
// A choice's rows are the core's texts, a list's rows the users' names.
template <class ListWidget>
void Refill(ListWidget& w, Applied<std::vector<std::string>>& applied, const std::vector<std::string>& rows,
            QString (*show)(const std::string&)) {
    if (!applied.changed(rows)) return;
    QStringList shown;
    for (const auto& r : rows) shown << show(r);
    w.clear();
    w.addItems(shown);
}

class ListBoxBinding : public QObject, public ControlBinding {
  public:
    ListBoxBinding(Bindings& b, Form& f, ListBox& c, QListWidget* w)
        : ControlBinding(f, c, w), b_(b), c_(c), l_(w) {
        QObject::connect(w, &QListWidget::currentRowChanged, w, [&b, &c](int row) {
            if (!b.syncing() && row >= 0) c.setSelectedRow(static_cast<std::size_t>(row));
        });
        QObject::connect(w, &QListWidget::itemDoubleClicked, w, [&b, &c, w] {
            b.run(
                [&c] {
                    if (c.onDblClick) c.onDblClick();
                },
                w);
        });
        w->installEventFilter(this);
    }
    void sync() override {
        if (!l_) return;
        const QSignalBlocker block(l_);
        Refill(*l_, rows_, c_.rows(), q);
        if (l_->currentRow() != static_cast<int>(c_.selectedRow()))
            l_->setCurrentRow(static_cast<int>(c_.selectedRow()));
        syncCommon(*l_);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type first: the list's destruction sends its last events through
        // here after its QListWidget part is gone, when the guarded pointer,
        // not yet cleared, can no longer be read as a list.
        if (event->type() != QEvent::KeyPress || watched != l_) return false;
        const int key = VirtualKeyOf(*static_cast<QKeyEvent*>(event));
        if (!key || !c_.onKeyDown) return false;
        // A key the list's handler took goes no further: Enter that deleted a
        // user must not reach the dialog's default button, which would act on
        // the refilled list.
        bool taken = false;
        b_.run([this, key, &taken] { taken = c_.onKeyDown(key); }, l_);
        return taken;
    }

  private:
    Bindings& b_;
    ListBox& c_;
    QPointer<QListWidget> l_;
    Applied<std::vector<std::string>> rows_;
};

class ChoiceBinding : public ControlBinding {
  public:
    ChoiceBinding(Bindings& b, Form& f, Choice& c, QComboBox* w) : ControlBinding(f, c, w), c_(c), box_(w) {
        QObject::connect(w, &QComboBox::currentIndexChanged, w, [&b, &c, w](int index) {
            if (b.syncing() || index < 0) return;
            b.run([&c, index] { c.setSelected(static_cast<std::size_t>(index)); }, w);
        });
    }
    void sync() override {
        if (!box_) return;
        const QSignalBlocker block(box_);
        if (language_.changed(LanguageGeneration())) items_ = {};
        Refill(*box_, items_, c_.items(), [](const std::string& row) { return Shown(row); });
        if (box_->currentIndex() != static_cast<int>(c_.selected()))
            box_->setCurrentIndex(static_cast<int>(c_.selected()));
        syncCommon(*box_);
    }

  private:
    Choice& c_;
    QPointer<QComboBox> box_;
    Applied<std::vector<std::string>> items_;
    Applied<std::uint64_t> language_;
};

class TextViewBinding : public ControlBinding {
  public:
    TextViewBinding(Bindings&, Form& f, TextView& c, QListView* w, TextLines* lines)
        : ControlBinding(f, c, w), c_(c), v_(w), lines_(lines) {}
    void sync() override {
        if (!v_) return;
        if (c_.revision != revision_) {
            revision_ = c_.revision;
            lines_->setText(c_.sharedText());
            // The newest lines are at the end.
            if (const int rows = lines_->rowCount(); rows > 0) {
                v_->setCurrentIndex(lines_->index(rows - 1));
                v_->scrollToBottom();
            }
        }
        syncCommon(*v_);
    }

  private:
    TextView& c_;
    QPointer<QListView> v_;
    TextLines* lines_;
    std::uint64_t revision_ = 0;
};

// A chart drawn by the chart module's view; without the module, the chart's
// summary, which a screen reader reads of it anyway, stands in its place.
class ChartBinding : public ControlBinding {
  public:
    ChartBinding(Bindings&, Form& f, Chart& c, QWidget* w, ChartViews* views)
        : ControlBinding(f, c, w), c_(c), views_(views) {}
    void sync() override {
        if (!w_) return;
        if (const bool language = language_.changed(LanguageGeneration());
            c_.revision != revision_ || language) {
            revision_ = c_.revision;
            if (!views_) {
                if (auto* summary = qobject_cast<QLabel*>(w_.data()))
                    summary->setText(Shown(c_.accessibleValue));
            } else if (auto* view = qobject_cast<QAbstractScrollArea*>(w_.data())) {
                views_->show(view, c_);
            }
        }
        syncCommon(*w_);
    }

  private:
    Chart& c_;
    ChartViews* views_;
    std::uint64_t revision_ = 0;
    Applied<std::uint64_t> language_;
};

}  // namespace

QListWidget* WindowBinder::listBox(ListBox& c, QWidget* parent, const QFont& font) {
    auto* w = new QListWidget(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    w->setFont(font);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    b_.add<ListBoxBinding>(form_, c, w);
    return w;
}

QComboBox* WindowBinder::choice(Choice& c, QWidget* parent) {
    auto* w = new QComboBox(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    w->setProperty(kLaidOutProperty, true);
    b_.add<ChoiceBinding>(form_, c, w);
    return w;
}

QListView* WindowBinder::textView(TextView& c, QWidget* parent, const QFont& font) {
    // A list of lines, not a text document: a document of a diary of years
    // takes a fifth of a second and tens of megabytes to lay out, a list
    // makes only the lines on screen.
    auto* w = new QListView(parent);
    w->setObjectName(QString::fromStdString(c.name()));
    w->setProperty(kLaidOutProperty, true);
    auto* lines = new TextLines(w);
    w->setModel(lines);
    w->setUniformItemSizes(true);
    w->setSelectionMode(QAbstractItemView::ExtendedSelection);
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    w->setFont(font);
    // Ctrl+C copies the lines chosen, in their order.
    auto* copy = new QShortcut(QKeySequence::Copy, w, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(copy, &QShortcut::activated, w, [w, lines] {
        QModelIndexList chosen = w->selectionModel()->selectedRows();
        std::sort(chosen.begin(), chosen.end(),
                  [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
        QStringList text;
        for (const QModelIndex& i : chosen) text << lines->data(i, Qt::DisplayRole).toString();
        if (!text.isEmpty())
            QGuiApplication::clipboard()->setText(text.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    });
    b_.add<TextViewBinding>(form_, c, w, lines);
    return w;
}

QWidget* WindowBinder::chart(Chart& c, QWidget* parent, ChartViews* views) {
    QWidget* w = nullptr;
    if (views) {
        w = views->newView(parent);
    } else {
        auto* summary = new QLabel(parent);
        summary->setWordWrap(true);
        summary->setAlignment(Qt::AlignCenter);
        w = summary;
    }
    w->setObjectName(QString::fromStdString(c.name()));
    w->setProperty(kLaidOutProperty, true);
    b_.add<ChartBinding>(form_, c, w, views);
    return w;
}

}  // namespace vendaro
