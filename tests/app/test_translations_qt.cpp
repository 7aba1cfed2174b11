// The windows in each language: the core's texts as a person reads them
// (built texts taken apart and built again in the language), every text
// measured with the real fonts against the place it has, at the main window's
// design and minimum sizes, and the journals the same bytes whatever the
// language.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QXmlStreamReader>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/dialog_texts.h"
#include "app/plan_texts.h"
#include "app/qt/diary_window_qt.h"
#include "app/qt/interface_language.h"
#include "app/qt/main_window_qt.h"
#include "app/qt/options_dialog_qt.h"
#include "app/qt/plan_dialog_qt.h"
#include "app/qt/qt_services.h"
#include "app/qt/shown_text.h"
#include "app/qt/user_dialog_qt.h"
#include "app/qt/window_binder.h"
#include "app/texts.h"
#include "app/window_fit.h"
#include "display/qt/qt_canvas.h"
#include "display/qt/translated_text.h"
#include "display/texts.h"
#include "fake_services.h"
#include "painted_services.h"
#include "plan/plan_file.h"
#include "plan/texts.h"
#include "test_dir.h"

namespace vendaro {
namespace {

using test::FakeServices;
using test::PaintedServices;
using test::TempDir;

std::string Formatted(const char* format, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// The windows in one language for the test's length.
class InLanguage {
  public:
    explicit InLanguage(const char* language) : language_(QStringLiteral(VENDARO_TRANSLATIONS_DIR)) {
        language_.apply(language);
    }
    ~InLanguage() { language_.apply(kRussian); }
    std::string shown() const { return language_.shown(); }

  private:
    InterfaceLanguage language_;
};

struct ShownCase {
    std::string core;     // as the core builds it, in Russian
    const char* english;  // as an English reader sees it
};

std::vector<ShownCase> ShownCases() {
    return {
        {texts::kStageInhale, "INHALE"},
        {texts::kSpokenStop, "Stop"},
        {Formatted(texts::kSpokenLeft, 3), "3 s left"},
        {Formatted(texts::kSpokenBreathAct, 5, 12), "5 s of 12 s"},
        {Formatted(texts::kSpokenTenths, 2, 5), "2.5 s"},
        {std::string(texts::kStageName) + ": " + texts::kSpokenInhale, "Current stage: Inhale"},
        // The stage after a name is a state: the training stopped, not the command Stop.
        {std::string(texts::kStageName) + ": " + texts::kSpokenStop, "Current stage: Stopped"},
        {std::string(texts::kStageName) + ": " + texts::kSpokenPaused, "Current stage: Paused"},
        {std::string("ПДА, сек") + texts::kArrowsSuffix, "Breath cycle, s — arrows"},
        {Formatted(texts::kDiaryNotWritten, "/home/anna/pda.log", texts::kNoSpace),
         "The diary /home/anna/pda.log cannot be written: the disk is full. No lines are lost: the program "
         "keeps them and adds them when it can."},
        {Formatted(texts::kDiaryTotals, 2, "00:02:06", "00:01:03",
                   Formatted(texts::kSpokenSeconds, 7).c_str(), 1),
         "Sessions:\u00a02   Total:\u00a000:02:06   Longest:\u00a000:01:03   Longest\u00a0cycle:\u00a07 s   "
         "Days\u00a0in\u00a0a\u00a0row:\u00a01"},
        // The plan's lines, joined as the core joins them.
        {Formatted(texts::kPlanLine, Formatted(texts::kTodayTraining, 34, 20, 1, 2).c_str()),
         "Plan: today 34 s cycles for 20 min, session 1 of 2"},
        {Formatted(texts::kPlanLine,
                   (Formatted(texts::kTodayDone, 40, 20) + texts::kGoalReachedSuffix).c_str()),
         "Plan: all done today; next: 40 s cycles for 20 min (goal reached)"},
        {Formatted(texts::kPlanDaysTrained, 5, 7) + Formatted(texts::kPlanGoalDate, 40, "03.02.2027"),
         "Plan: trained on 5 of 7 planned days; goal of 40 s by 03.02.2027 at the pace of the last four "
         "weeks"},
        {Formatted(texts::kPlanSavedIn, "/home/anna/plan.txt") +
             Formatted(texts::kDamagedKept, "/home/anna/plan.txt.damaged"),
         "The plan is kept in the file “/home/anna/plan.txt”. The damaged file was kept as "
         "“/home/anna/plan.txt.damaged”."},
        {Formatted(texts::kPlanRefused, "/home/anna/plan.txt",
                   Formatted(texts::kPlanBadValue, 4, "x").c_str()),
         "The training plan file “/home/anna/plan.txt” is damaged and was not read; it is left as it is. "
         "Line 4: the value “x” does not fit."},
        // What the person wrote is quoted as written, though it reads as a text of the program.
        {Formatted(texts::kPlanRefused, "/home/anna/plan.txt",
                   Formatted(texts::kPlanUnknownKey, 2, texts::kSpokenInhale).c_str()),
         "The training plan file “/home/anna/plan.txt” is damaged and was not read; it is left as it is. "
         "Line 2: unknown name “Вдох”."},
        {Formatted(texts::kPlanBadValue, 12, texts::kPlanOff), "Line 12: the value “Выкл” does not fit."},
        {Formatted(texts::kPlanBadLine, 3, texts::kSpokenStop), "Line 3 is not understood: “Стоп”."},
        {Formatted(texts::kReminder, 34, 20), "Time to train: 34 s breath cycles for 20 min"},
        {Formatted(texts::kPdaChartSummary, 3, 30, 34, 34) + Formatted(texts::kPlanChartSummary, 30, 34),
         "Sessions: 3, longest breath cycle from 30 to 34 s, 34 s in the last one. Planned breath cycle from "
         "30 "
         "to 34 s."},
        // What no format made stays as it is: times, file names, a name with a colon.
        {"00:01:02/00:04:00", "00:01:02/00:04:00"},
        {"Vendaro - anna.pda*", "Vendaro - anna.pda*"},
        {"анна: пётр", "анна: пётр"},
        {"", ""},
    };
}

TEST(ShownText, BuiltTextsAreBuiltAgainInEnglish) {
    const InLanguage english(kEnglish);
    ASSERT_EQ(english.shown(), kEnglish);
    for (const ShownCase& c : ShownCases())
        EXPECT_EQ(Shown(c.core).toStdString(), c.english) << "shown for " << c.core;
}

TEST(ShownText, RussianShowsEveryTextAsWritten) {
    const InLanguage russian(kRussian);
    for (const ShownCase& c : ShownCases()) EXPECT_EQ(Shown(c.core).toStdString(), c.core);
}

// One Russian text that English writes one way as a state or a menu's
// command and another elsewhere; a text with nothing of its own for the
// place is shown as elsewhere.
TEST(ShownText, AStateAndAMenuCommandAreShownAsTheirPlaceHasThem) {
    const InLanguage english(kEnglish);
    struct Case {
        const char* text;
        const char* place;
        const char* english;
    };
    const Case cases[] = {
        {texts::kSpokenStop, nullptr, "Stop"},
        {texts::kSpokenStop, kStatePlace, "Stopped"},
        {texts::kSpokenPaused, nullptr, "Pause"},
        {texts::kSpokenPaused, kStatePlace, "Paused"},
        {texts::kDeleteUserButton, nullptr, "Delete"},
        {texts::kDeleteUserButton, kMenuPlace, "Delete User…"},
        {texts::kSpokenInhale, kStatePlace, "Inhale"},
        {texts::kSpokenInhale, kMenuPlace, "Inhale…"},
        {texts::kPlanCaption, nullptr, "Training Plan"},
        {texts::kPlanItem, kMenuPlace, "Training Plan…"},
        {"?", kMenuPlace, "Help"},
        {texts::kStageExhale, kStatePlace, "EXHALE"},
        {texts::kOptionsCaption, kMenuPlace, "Options"},
        {"Текущий участок ДА: Пауза", kMenuPlace, "Current stage: Paused"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.text, c.place).toStdString(), c.english)
            << c.text << " in " << (c.place ? c.place : "no place");
}

// The messages of the English translation: source and translation.
std::vector<std::pair<QString, QString>> TranslationMessages() {
    QFile file(QStringLiteral(VENDARO_TS_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << VENDARO_TS_FILE;
    QXmlStreamReader xml(&file);
    std::vector<std::pair<QString, QString>> messages;
    QString source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == QLatin1String("source")) source = xml.readElementText();
        if (xml.name() == QLatin1String("translation")) messages.emplace_back(source, xml.readElementText());
    }
    return messages;
}

QStringList Placeholders(const QString& text) {
    QStringList found;
    const QRegularExpression placeholder(QStringLiteral("%[^ ]?[a-z]?"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();) found << it.next().captured();
    return found;
}

// A marked text with a number or a text in it reaches the windows filled in:
// it must be among the formats the texts are taken apart by, and its
// translation must take the same numbers and texts in the same order.
TEST(ShownText, EveryMarkedFormatIsKnownAndItsTranslationTakesTheSamePieces) {
    const InLanguage english(kEnglish);
    std::vector<std::string> known;
    for (const TextFormat& f : CoreTextFormats()) known.push_back(f.source);
    const auto messages = TranslationMessages();
    ASSERT_GT(messages.size(), 100u);
    int formats = 0;
    for (const auto& [source, translation] : messages) {
        const QStringList pieces = Placeholders(source);
        EXPECT_EQ(Placeholders(translation), pieces)
            << source.toStdString() << " -> " << translation.toStdString();
        if (pieces.isEmpty()) continue;
        ++formats;
        for (const QString& p : pieces)
            EXPECT_TRUE(p == QLatin1String("%d") || p == QLatin1String("%s"))
                << source.toStdString() << " takes " << p.toStdString();
        EXPECT_NE(std::find(known.begin(), known.end(), source.toStdString()), known.end())
            << source.toStdString() << " is not among the formats texts are taken apart by";
    }
    EXPECT_GT(formats, 10);
}

TEST(HelpPage, ThePageOfTheLanguageShownWhereThereIsOne) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "help");
    for (const char* name : {"help.htm", "help_en.htm"}) std::ofstream(dir.path / "help" / name) << "<html/>";
    const QString russian = QString::fromStdString((dir.path / "help" / "help.htm").string());
    const QString english = QString::fromStdString((dir.path / "help" / "help_en.htm").string());
    const QString other = QString::fromStdString((dir.path / "help" / "other.htm").string());
    // A pipe by the translated page's name would hold the window until someone wrote to it.
    std::filesystem::create_directories(dir.path / "pipe");
    std::ofstream(dir.path / "pipe" / "help.htm") << "<html/>";
    ASSERT_EQ(::mkfifo((dir.path / "pipe" / "help_en.htm").c_str(), 0600), 0);
    const QString besidePipe = QString::fromStdString((dir.path / "pipe" / "help.htm").string());
    struct Case {
        QString path;
        const char* language;
        QString page;
    };
    for (const Case& c :
         {Case{russian, kRussian, russian}, Case{russian, kEnglish, english}, Case{other, kEnglish, other},
          Case{russian, "de", russian}, Case{besidePipe, kEnglish, besidePipe}})
        EXPECT_EQ(PageInLanguage(c.path, c.language), c.page) << c.path.toStdString() << " in " << c.language;
}

// --- every text in its place ---

// The visible widgets of `window` whose text does not fit their place: cut
// short, or running over another widget beside it.
std::vector<std::string> TextsThatDoNotFit(QWidget& window) {
    std::vector<std::string> faults;
    const auto fault = [&](const QWidget& w, const QString& text, const char* how) {
        faults.push_back(w.objectName().toStdString() + " \"" + text.toStdString() + "\" " + how);
    };
    // The part of `w` its text takes runs over no visible sibling.
    const auto overlaps = [&](const QWidget& w, const QRect& used, const QString& text) {
        const QWidget* parent = w.parentWidget();
        if (!parent || w.property(kLaidOutProperty).toBool()) return;
        const QRect inParent = used.translated(w.pos());
        if (!parent->rect().contains(inParent)) fault(w, text, "runs out of its panel");
        for (const QObject* o : parent->children()) {
            const auto* other = qobject_cast<const QWidget*>(o);
            if (!other || other == &w || !other->isVisibleTo(parent) || other->size().isEmpty() ||
                other->isWindow())
                continue;
            if (other->geometry().intersects(inParent))
                fault(w, text, ("runs over " + other->objectName().toStdString()).c_str());
        }
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->isWindow()) continue;
        const QFontMetrics metrics(w->font());
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                if (label->heightForWidth(room.width()) > room.height())
                    fault(*label, label->text(), "is cut");
                continue;
            }
            const QSize text = metrics.size(0, label->text());
            if (text.width() > room.width() || text.height() > room.height())
                fault(*label, label->text(), "is cut");
            overlaps(*label, QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, room),
                     label->text());
        } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            const int needed = metrics.horizontalAdvance(box->text());
            if (needed > room.width()) fault(*box, box->text(), "is cut");
            overlaps(*box, QRect(0, 0, room.left() + needed, box->height()), box->text());
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            if (button->sizeHint().width() > button->width()) fault(*button, button->text(), "is cut");
        } else if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty()) {
            if (metrics.horizontalAdvance(group->title()) > group->width())
                fault(*group, group->title(), "is cut");
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (metrics.horizontalAdvance(tabs->tabText(i)) > tabs->tabRect(i).width())
                    fault(*tabs, tabs->tabText(i), "is cut");
        } else if (auto* choice = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(choice);
            const QRect room = choice->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, choice);
            for (int i = 0; i < choice->count(); ++i)
                if (metrics.horizontalAdvance(choice->itemText(i)) > room.width())
                    fault(*choice, choice->itemText(i), "is cut");
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            // A menu with no room on the bar goes behind the bar's » button.
            for (QAction* a : bar->actions())
                if (!bar->rect().contains(bar->actionGeometry(a)))
                    fault(*bar, a->text(), "has no room on the bar");
        }
    }
    // The title in the window manager's bold face beside its icon and buttons.
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    const QFontMetrics title(bold);
    if (TitleFitWidth(title.horizontalAdvance(window.windowTitle()), title.height()) > window.width())
        fault(window, window.windowTitle(), "is a title too wide for its window");
    return faults;
}

// The day the plans of these tests began.
constexpr std::chrono::year_month_day kPlanBegan{std::chrono::year{2026}, std::chrono::December,
                                                 std::chrono::day{1}};

// `text` of `o` among `found` where it is in Russian letters.
void NoteRussian(std::vector<std::string>& found, const QObject& o, const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    if (text.contains(cyrillic))
        found.push_back(o.objectName().toStdString() + " \"" + text.toStdString() + "\"");
}

// What the widgets of `window` show or say of themselves in Russian letters.
std::vector<std::string> RussianIn(QWidget& window) {
    std::vector<std::string> found;
    const auto check = [&](const QObject& o, const QString& text) { NoteRussian(found, o, text); };
    check(window, window.windowTitle());
    for (QWidget* w : window.findChildren<QWidget*>()) {
        check(*w, w->accessibleName());
        check(*w, w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w)) check(*w, l->text());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) check(*w, b->text());
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) check(*w, c->itemText(i));
    }
    return found;
}

TEST(PlanInEnglish, ThePlanDialogTheMenuAndThePlanLineShowNoRussian) {
    const InLanguage english(kEnglish);
    TempDir dir;
    PaintedServices svc(dir.dir());
    MainWindowQt w(svc);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(SavePlanFile(dir.dir(), DefaultPlan(kPlanBegan)));
    MainWindow& m = w.app().mainWindow();
    w.bindings().run([&] { m.refreshPlanStatus(); });
    w.bindings().run([&] { m.planItem.onClick(); });
    auto* d = w.findChild<PlanDialogQt*>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    std::vector<std::string> russian = RussianIn(*d);
    for (const char* name : {"planStatusLabel", "planMenu", "planItem", "todaysTrainingItem"}) {
        QObject* o = w.findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_NE(o, nullptr) << name;
        NoteRussian(
            russian, *o,
            qobject_cast<QAction*>(o) ? qobject_cast<QAction*>(o)->text() : qobject_cast<QLabel*>(o)->text());
    }
    std::string all;
    for (const std::string& r : russian) all += "\n  " + r;
    EXPECT_EQ(all, "");
}

enum class WindowSize { Design, Minimum };

struct FitCase {
    const char* language;
    WindowSize size;
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.language << (c.size == WindowSize::Design ? " at the design size" : " at the minimum size");
}

class TextsFit : public ::testing::TestWithParam<FitCase> {
  protected:
    TextsFit() : language(GetParam().language), svc(dir.dir()), w(svc) {
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        if (GetParam().size == WindowSize::Minimum) {
            w.resize(MainWindow::kMinWidth - MainWindow::kFrameWidth,
                     w.height() - (MainWindow::kDesignHeight - MainWindow::kMinHeight));
            QApplication::processEvents();
            EXPECT_EQ(w.centralWidget()->height(), MainWindow::kMinHeight - MainWindow::kFrameHeight);
        }
        EXPECT_EQ(language.shown(), GetParam().language);
    }
    MainWindow& m() { return w.app().mainWindow(); }
    static std::string joined(const std::vector<std::string>& faults) {
        std::string all;
        for (const auto& f : faults) all += "\n  " + f;
        return all;
    }

    InLanguage language;
    TempDir dir;
    PaintedServices svc;
    MainWindowQt w;
};

TEST_P(TextsFit, MainWindow) {
    // Each caption the time panel shows in turn.
    for (const char* caption : {texts::kTrainingTimeCaption, texts::kCountdownCaption}) {
        w.bindings().run([&] { m().trainingTimeCaptionLabel.caption = caption; });
        EXPECT_EQ(joined(TextsThatDoNotFit(w)), "") << "with " << caption;
    }
}

// The two lines of the stage panel's caption stand centred over the panel,
// whatever their widths in the language.
TEST_P(TextsFit, StageCaptionCentredOverThePanel) {
    const auto* panel = w.findChild<QWidget*>(QStringLiteral("stagePicture"));
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"stageFirstLineLabel", "stageSecondLineLabel"}) {
        const auto* line = w.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(line, nullptr) << name;
        const QSize text = QFontMetrics(line->font()).size(0, line->text());
        const QRect drawn =
            QStyle::alignedRect(line->layoutDirection(), line->alignment(), text, line->contentsRect())
                .translated(line->pos());
        EXPECT_LE(std::abs((drawn.left() + drawn.right()) - (panel->x() + panel->x() + panel->width() - 1)),
                  1)
            << name << " \"" << line->text().toStdString() << "\" spans " << drawn.left() << "-"
            << drawn.right() << " over the panel's " << panel->x() << "-" << panel->x() + panel->width() - 1;
    }
}

// The stage texts run down the stage panel a character a line, and stand at
// the histogram's top left.
TEST_P(TextsFit, PaintedStageTexts) {
    Canvas& stage = *m().stageBitmap();
    Canvas& histogram = *m().histogramBitmap();
    for (const char* text :
         {texts::kStageStop, texts::kStageGetReady, texts::kStagePaused, texts::kStageWithoutTrainer,
          texts::kStageInhale, texts::kStageExhale, texts::kStageRelax, texts::kStagePrepressure}) {
        const std::string shown = stage.inLanguage(text);
        EXPECT_EQ(shown, Shown(text, kStatePlace).toStdString());
        stage.font.bold = stage.font.fixedPitch = true;
        const int lines = static_cast<int>(QString::fromStdString(shown).size());
        EXPECT_LE(10 + lines * stage.charHeight(), stage.height()) << shown << " down the stage panel";
        histogram.font.bold = true;
        EXPECT_LE(35 + histogram.textWidth(histogram.inLanguage(text)), histogram.width())
            << shown << " on the histogram";
    }
}

TEST_P(TextsFit, OptionsDialog) {
    w.bindings().run([&] { m().showOptions(); });
    OptionsDialogQt& d = w.optionsDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(joined(TextsThatDoNotFit(d)), "");
}

TEST_P(TextsFit, UserDialogInBothModes) {
    svc.inputAnswers.push_back("anna");
    w.bindings().run([&] { m().createUser(); });
    for (const auto offer : {&MainWindow::offerUsersToChoose, &MainWindow::offerUsersToDelete}) {
        w.bindings().run([&] { (m().*offer)(); });
        UserDialogQt& d = w.userDialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(joined(TextsThatDoNotFit(d)), "");
    }
}

TEST_P(TextsFit, DiaryWindowOnBothTabs) {
    // With the plan line of the progress tab.
    ASSERT_TRUE(SavePlanFile(dir.dir(), DefaultPlan(kPlanBegan)));
    w.bindings().run([&] { m().startOrResume(); });
    svc.advance(3000);
    w.bindings().run([&] { m().trainingTimer.onTimer(); });
    w.bindings().run([&] { m().endTraining(); });
    w.bindings().run([&] { m().showDiary(); });
    DiaryWindowQt& d = w.diaryWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* tabs = d.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    for (int tab : {0, 1}) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        EXPECT_EQ(joined(TextsThatDoNotFit(d)), "") << "on tab " << tab;
    }
}

// The plan dialog with the longest of what it says of the day, the file and
// the reminders.
TEST_P(TextsFit, PlanDialog) {
    ASSERT_TRUE(SavePlanFile(dir.dir(), DefaultPlan(kPlanBegan)));
    w.bindings().run([&] { m().planItem.onClick(); });
    auto* d = w.findChild<PlanDialogQt*>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    const std::string path = dir.dir() + kPlanFileName;
    w.bindings().run([&] {
        m().planDialog.todayLabel.caption = Formatted(
            texts::kPlanLine, (Formatted(texts::kTodayDone, 188, 120) + texts::kGoalReachedSuffix).c_str());
        m().planDialog.fileLabel.caption = Formatted(texts::kPlanSavedIn, path.c_str()) +
                                           Formatted(texts::kDamagedKept, (path + ".damaged").c_str());
    });
    const std::string notFromHere = Formatted(texts::kRemindersNotFromHere, "\\");
    for (const std::string& reminders : std::vector<std::string>{
             texts::kNoScheduler, texts::kRemindersFailed, texts::kRemindersOn, texts::kRemindersNotOn,
             texts::kRemindersOffUnanswered, texts::kRemindersFolderTooLong, notFromHere}) {
        w.bindings().run([&] { m().planDialog.remindersLabel.caption = reminders; });
        EXPECT_EQ(joined(TextsThatDoNotFit(*d)), "") << "saying " << reminders;
    }
}

// The plan line at the main window's foot, with the longest of its lines.
TEST_P(TextsFit, MainWindowPlanLine) {
    ASSERT_TRUE(SavePlanFile(dir.dir(), DefaultPlan(kPlanBegan)));
    w.bindings().run([&] { m().refreshPlanStatus(); });
    // Shorter than the design, the window has no band below the pictures.
    ASSERT_EQ(m().planStatusLabel.visible, GetParam().size == WindowSize::Design);
    const std::string done = Formatted(texts::kTodayDone, 188, 120) + texts::kGoalReachedSuffix;
    const std::string rest = Formatted(texts::kTodayRest, 188, 120) + texts::kGoalReachedSuffix;
    const std::string training = Formatted(texts::kTodayTraining, 188, 120, 3, 3) + texts::kGoalReachedSuffix;
    for (const std::string& line :
         {Formatted(texts::kPlanLine, done.c_str()), Formatted(texts::kPlanLine, rest.c_str()),
          Formatted(texts::kPlanLine, training.c_str()), std::string(texts::kPlanLineDamaged)}) {
        w.bindings().run([&] { m().planStatusLabel.caption = line; });
        EXPECT_EQ(joined(TextsThatDoNotFit(w)), "") << "with " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachLanguageAndSize, TextsFit,
    ::testing::Values(FitCase{kRussian, WindowSize::Design}, FitCase{kRussian, WindowSize::Minimum},
                      FitCase{kEnglish, WindowSize::Design}, FitCase{kEnglish, WindowSize::Minimum}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
        return std::string(info.param.language) +
               (info.param.size == WindowSize::Design ? "AtDesignSize" : "AtMinimumSize");
    });

// --- a change of language while the windows are open ---
// Every window open follows at once: the main window, the dialogs, the
// diary window and the help; what a screen reader says as well as what is shown.

// What a bound widget shows, by the name of its control.
QString ShownBy(MainWindowQt& w, const char* name) {
    QObject* o = w.findChild<QObject*>(QString::fromLatin1(name));
    if (auto* a = qobject_cast<QAction*>(o)) return a->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
    if (auto* v = qobject_cast<QWidget*>(o)) return v->accessibleName();
    return QStringLiteral("(no %1)").arg(QString::fromLatin1(name));
}

TEST(LiveLanguage, EveryKindOfBoundTextFollowsAChangeOfLanguage) {
    struct Case {
        const char* name;
        const char* russian;
        const char* english;
    };
    const Case cases[] = {
        {"startButton", "Старт", "Start"},
        {"portionedExhaleBox", "Порционный выдох", "Exhale in portions"},
        {"trainingLengthLabel", "Продолжительность занятия, мин", "Session length, min"},
        {"parametersGroup", "Параметры тренировки", "Training parameters"},
        {"fileMenu", "Файл", "File"},
        {"englishItem", "English", "English"},
        {"stagePicture", "Текущий участок ДА: Стоп", "Current stage: Stopped"},
        {"stopButton", "Стоп", "Stop"},
        {"pauseButton", "Пауза", "Pause"},
        {"deleteUserItem", "Удалить", "Delete User…"},
        {"inhaleColorItem", "Вдох", "Inhale…"},
        {"helpMenu", "?", "Help"},
        {"helpItem", "Помощь", "Vendaro Help"},
        {"clientPanel", "Главное окно", "Main window"},
    };
    // The names of the lines of state, in the plan dialog and the diary window.
    const struct {
        const char* name;
        const char* russian;
    } names[] = {
        {"remindersLabel", texts::kRemindersName},
        {"todayLabel", texts::kTodayName},
        {"fileLabel", texts::kFileName},
        {"planLabel", texts::kPlanLineName},
    };
    TempDir dir;
    PaintedServices svc(dir.dir());
    InterfaceLanguage language(QStringLiteral(VENDARO_TRANSLATIONS_DIR));
    language.apply(kRussian);
    // The real services: the menu's choice goes to them, and they show the help.
    QtServices services;
    services.setLanguage(&language);
    MainWindowQt w(svc);
    services.setDialogParent(&w);
    MainWindow& m = w.app().mainWindow();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A settings file open, the plan dialog, the diary window and the help open.
    const std::string settings = dir.dir() + "anna.pda";
    w.bindings().run([&] { m.saveSettings(settings) && m.loadSettings(settings); });
    ASSERT_EQ(w.windowTitle().toStdString(), "Vendaro - anna.pda");
    ASSERT_TRUE(SavePlanFile(dir.dir(), DefaultPlan(kPlanBegan)));
    std::ofstream(dir.path / "pda.log") << "";
    w.bindings().run([&] { m.planItem.onClick(); });
    w.bindings().run([&] { m.showDiary(); });
    std::filesystem::create_directories(dir.path / "help");
    const struct {
        const char* file;
        const char* title;
    } pages[] = {{"help.htm", "Vendaro — помощь"}, {"help_en.htm", "Vendaro — help"}};
    for (const auto& p : pages)
        std::ofstream(dir.path / "help" / p.file)
            << "<html><head><title>" << p.title << "</title></head><body><p>" << p.title
            << "</p></body></html>";
    services.showPage((dir.path / "help" / "help.htm").string());
    QWidget* page = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("pageWindow")) page = top;
    ASSERT_NE(page, nullptr);
    auto* plan = w.findChild<PlanDialogQt*>();
    ASSERT_NE(plan, nullptr);
    QWidget* diary = &w.diaryWindow();
    ASSERT_TRUE(plan->isVisible() && diary->isVisible() && page->isVisible());
    for (const char* now : {kEnglish, kRussian, kEnglish}) {
        // What the menu's choice does: the language, then the core draws again.
        services.chooseLanguage(now);
        w.bindings().run([&] { m.redraw(); });
        QApplication::processEvents();
        for (const Case& c : cases)
            EXPECT_EQ(ShownBy(w, c.name).toStdString(), now == kEnglish ? c.english : c.russian)
                << c.name << " in " << now;
        EXPECT_EQ(m.stageBitmap()->inLanguage(texts::kStageStop), now == kEnglish ? "Stopped" : "Стоп");
        for (const auto& n : names) {
            QWidget* line = plan->findChild<QLabel*>(QString::fromLatin1(n.name));
            if (!line) line = diary->findChild<QLabel*>(QString::fromLatin1(n.name));
            ASSERT_NE(line, nullptr) << n.name;
            // The name, then the line's text where it has one.
            const QString name = line->accessibleName();
            const QString named = now == kEnglish ? TranslatedText(n.russian) : QString::fromUtf8(n.russian);
            EXPECT_TRUE(name == named || name.startsWith(named + QStringLiteral(": ")))
                << n.name << " in " << now << ": " << name.toStdString();
            if (now == kEnglish) {
                EXPECT_FALSE(name.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}")))) << n.name;
            }
        }
        const char* title = now == kEnglish ? "Vendaro — help" : "Vendaro — помощь";
        EXPECT_EQ(page->windowTitle().toStdString(), title) << "the help in " << now;
        EXPECT_EQ(page->findChild<QTextBrowser*>()->toPlainText().toStdString(), title)
            << "the help in " << now;
        EXPECT_EQ(w.windowTitle().toStdString(), "Vendaro - anna.pda") << "the settings file is not modified";
        w.bindings().run([&] { m.showOptions(); });
        EXPECT_EQ(w.optionsDialog().windowTitle().toStdString(),
                  now == kEnglish ? "Options" : "Дополнительные настройки");
        w.bindings().run([&] { w.app().optionsDialog().visible = false; });
    }
    services.chooseLanguage(kRussian);
    page->close();
}

// --- the journals ---

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same training, a pause and a correction in it, in a fresh folder; the
// diary's and the program log's bytes, the folder's name in the log as "<folder>".
std::pair<std::string, std::string> JournalsOfATrainingIn(const char* languageName) {
    const InLanguage language(languageName);
    TempDir dir;
    {
        FakeServices svc(dir.dir());
        MainWindowQt w(svc);
        MainWindow& m = w.app().mainWindow();
        Bindings& b = w.bindings();
        b.run([&] { m.startOrResume(); });
        for (int i = 0; i < 100; ++i) {
            svc.advance(MainWindow::kTimerIntervalMs);
            b.run([&] { m.trainingTimer.onTimer(); });
        }
        b.run([&] { m.pause(); });
        b.run([&] { m.startOrResume(); });
        b.run([&] { m.inhaleBar.setPosition(25); });
        svc.advance(2000);
        b.run([&] { m.trainingTimer.onTimer(); });
        b.run([&] { m.closeWindow(); });
    }
    std::string log = FileBytes(dir.path / "Vendaro.log");
    const std::string folder = dir.dir();
    for (std::size_t at; (at = log.find(folder)) != std::string::npos;)
        log.replace(at, folder.size(), "<folder>/");
    return {FileBytes(dir.path / "pda.log"), log};
}

TEST(Journals, TheSameBytesWhateverTheLanguage) {
    const auto russian = JournalsOfATrainingIn(kRussian);
    const auto english = JournalsOfATrainingIn(kEnglish);
    ASSERT_GT(russian.first.size(), 200u) << "a diary with a start, a pause, a correction and an end";
    ASSERT_NE(russian.first.find("\xcd\xe0\xf7\xe0\xeb\xee"), std::string::npos) << "Windows-1251 \"Начало\"";
    EXPECT_EQ(english.first, russian.first);
    ASSERT_FALSE(russian.second.empty());
    EXPECT_EQ(english.second, russian.second);
}

}  // namespace
}  // namespace vendaro

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The language chosen in the menu is kept for the person: here in a
    // folder of the run's own.
    const vendaro::test::TempDir config;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.dir()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
