// The windows in each language: the core's texts as a person reads them
// (built texts taken apart and built again in the language), every text
// measured with the real fonts against the place it has, at the main window's
// design and minimum sizes, and the journals the same bytes whatever the
// language. In the pseudo-translation the build makes, every text of every
// window is in brackets, and the texts two fifths longer fit but at the
// places listed as too small for them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QXmlStreamReader>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_texts.h"
#include "app/plan_messages.h"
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

// The pseudo-translation the build makes from the English one: every text
// in brackets, its letters accented, two fifths longer ("[Šţåŕţ~~]").
constexpr const char* kPseudo = "pseudo";

// The windows in one language for the test's length.
class InLanguage {
  public:
    explicit InLanguage(const char* language) : language_(QStringLiteral(VENDARO_TRANSLATIONS_DIR)) {
        if (std::string_view(language) != kPseudo) {
            language_.apply(language);
            return;
        }
        // The pseudo-translation as a language of its own, its numbers and
        // dates as English writes them.
        pseudo_ = std::make_unique<QTranslator>();
        EXPECT_TRUE(pseudo_->load(QStringLiteral(VENDARO_PSEUDO_QM))) << VENDARO_PSEUDO_QM;
        QCoreApplication::installTranslator(pseudo_.get());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetTranslatingTexts(true);
    }
    ~InLanguage() {
        if (pseudo_) QCoreApplication::removeTranslator(pseudo_.get());
        language_.apply(kRussian);
    }
    std::string shown() const { return pseudo_ ? kPseudo : language_.shown(); }

  private:
    InterfaceLanguage language_;
    std::unique_ptr<QTranslator> pseudo_;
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

// A refused plan file as the plan dialog, the main window and the reminder say it.
Message RefusedPlan(bool damaged, PlanProblem problem) {
    PlanFile file;
    file.state = PlanFile::State::refused;
    file.path = "/home/anna/plan.txt";
    file.damaged = damaged;
    file.problem = std::move(problem);
    return RefusedPlanMessage(file);
}

// The plan file's and the reminder's problems, worded from their values: in
// Russian word for word as the program has always said them, in English by
// their translation; what the person wrote (a quote, a path) as written,
// though it reads as a text of the program or holds a "%2".
TEST(WordedText, ProblemsAreWordedFromTheirValues) {
    using P = PlanProblem::Kind;
    using R = ReminderProblem::Kind;
    PlanProblem newer{P::newerVersion};
    newer.version = 2;
    newer.newest = 1;
    struct Case {
        Message message;
        const char* russian;
        const char* english;
    };
    const std::vector<Case> cases{
        {RefusedPlan(true, {P::badValue, 4, "x"}),
         "Файл плана тренировок «/home/anna/plan.txt» повреждён и не прочитан; он оставлен как есть. Строка "
         "4: "
         "значение «x» не подходит.",
         "The training plan file “/home/anna/plan.txt” is damaged and was not read; it is left as it is. "
         "Line 4: the value “x” does not fit."},
        {RefusedPlan(true, {P::unknownName, 2, texts::kSpokenInhale}),
         "Файл плана тренировок «/home/anna/plan.txt» повреждён и не прочитан; он оставлен как есть. Строка "
         "2: "
         "неизвестное имя «Вдох».",
         "The training plan file “/home/anna/plan.txt” is damaged and was not read; it is left as it is. "
         "Line 2: unknown name “Вдох”."},
        {RefusedPlan(false, newer),
         "Файл плана тренировок «/home/anna/plan.txt» не прочитан; он оставлен как есть. Файл записан более "
         "новой версией программы: версия плана 2, а эта программа читает версии до 1.",
         "The training plan file “/home/anna/plan.txt” was not read; it is left as it is. The file was "
         "written "
         "by a newer version of the program: plan version 2, while this program reads versions up to 1."},
        {RefusedPlan(false, {P::notRegularFile}),
         "Файл плана тренировок «/home/anna/plan.txt» не прочитан; он оставлен как есть. Это не обычный "
         "файл: из "
         "него план не читается.",
         "The training plan file “/home/anna/plan.txt” was not read; it is left as it is. It is not a "
         "regular "
         "file: a plan cannot be read from it."},
        {MessageOf(PlanProblem{P::badValue, 12, texts::kPlanOff}), "Строка 12: значение «Выкл» не подходит.",
         "Line 12: the value “Выкл” does not fit."},
        {MessageOf(PlanProblem{P::badLine, 3, texts::kSpokenStop}), "Строка 3 непонятна: «Стоп».",
         "Line 3 is not understood: “Стоп”."},
        {MessageOf(PlanProblem{P::hoursOutOfOrder, 9, "18 8"}),
         "Строка 9: часы «18 8» идут не по порядку, от ранних к поздним.",
         "Line 9: the hours “18 8” are not in order from earliest to latest."},
        {MessageOf(PlanProblem{P::goalBelowStart, 5, "", 10, 15}),
         "Строка 5: цель 10 с ниже начальной ПДА 15 с.",
         "Line 5: the goal cycle of 10 s is shorter than the starting cycle of 15 s."},
        {MessageOf(ReminderProblem{R::noFolder, "/nonexistent", {}}),
         "Напоминание не проверено: папки «/nonexistent» нет.",
         "Reminder not checked: the folder “/nonexistent” does not exist."},
        {MessageOf(ReminderProblem{R::planNotRegular, "/home/anna/plan.txt", {}}),
         "Напоминание не проверено: не могу прочитать план «/home/anna/plan.txt»: это не обычный файл.",
         "Reminder not checked: cannot read the plan “/home/anna/plan.txt”: it is not a regular file."},
        {MessageOf(ReminderProblem{R::planUnreadable, "/home/a%2b/plan.txt", "Permission denied"}),
         "Напоминание не проверено: не могу прочитать план «/home/a%2b/plan.txt»: Permission denied.",
         "Reminder not checked: cannot read the plan “/home/a%2b/plan.txt”: Permission denied."},
        {MessageOf(ReminderProblem{R::notFromHere, "/opt/q\\/vendaro", "\\"}),
         "Напоминания нельзя включить из этой папки программы: в её пути есть знак «\\», с ним systemd "
         "программу не запускает.",
         "Reminders cannot be switched on from this program folder: its path holds the character “\\”, and "
         "systemd does not run a program with it."},
    };
    {
        const InLanguage russian(kRussian);
        for (const Case& c : cases) {
            EXPECT_EQ(Worded(c.message).toStdString(), c.russian);
            EXPECT_EQ(RussianText(c.message), c.russian);
        }
    }
    const InLanguage english(kEnglish);
    for (const Case& c : cases) EXPECT_EQ(Worded(c.message).toStdString(), c.english) << c.russian;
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

// The messages of the English translation: source and translation; those of
// the marked texts' own context (kTextContext), or of every other one.
std::vector<std::pair<QString, QString>> TranslationMessages(bool markedTexts = true) {
    QFile file(QStringLiteral(VENDARO_TS_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << VENDARO_TS_FILE;
    QXmlStreamReader xml(&file);
    std::vector<std::pair<QString, QString>> messages;
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == QLatin1String("name")) context = xml.readElementText();
        if (xml.name() == QLatin1String("source")) source = xml.readElementText();
        if (xml.name() == QLatin1String("translation") &&
            (context == QLatin1String(kTextContext)) == markedTexts)
            messages.emplace_back(source, xml.readElementText());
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

// A message worded from a value takes its arguments by number: its
// translation takes each of them, in whatever order its language puts them.
TEST(WordedText, EveryTranslationTakesTheSameNumberedArguments) {
    const auto messages = TranslationMessages(false);
    ASSERT_GT(messages.size(), 20u);
    for (const auto& [source, translation] : messages) {
        QStringList pieces = Placeholders(source);
        QStringList translated = Placeholders(translation);
        for (const QString& p : pieces)
            EXPECT_TRUE(p.size() == 2 && p[1] >= QLatin1Char('1') && p[1] <= QLatin1Char('9'))
                << source.toStdString() << " takes " << p.toStdString();
        pieces.sort();
        translated.sort();
        EXPECT_EQ(translated, pieces) << source.toStdString() << " -> " << translation.toStdString();
    }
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

// --- every text through the translation ---

// What of `text` stands outside the pseudo-translation's brackets once the
// person's own texts in it are taken out: where a letter is left, a text
// escaped translation (a number, a time, a sign or a pattern of file names,
// "*.pda", is the same in every language).
bool EscapesTranslation(QString text, const QStringList& personsOwn) {
    for (const QString& own : personsOwn) text.replace(own, QString());
    static const QRegularExpression filePattern(QStringLiteral("\\*\\.\\w+"));
    text.remove(filePattern);
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char(']') && depth > 0)
            --depth;
        else if (depth == 0 && c.isLetter())
            return true;
    }
    return false;
}

// The texts of windows and of what the core tells a person that escaped
// translation, each with the object that shows it.
class TranslationWalk {
  public:
    explicit TranslationWalk(QStringList personsOwn) : personsOwn_(std::move(personsOwn)) {}

    void check(const QObject& o, const QString& text, const char* what) {
        if (NamedInItsOwnLanguage(o) || !EscapesTranslation(text, personsOwn_)) return;
        note(o.objectName().toStdString() + " " + what + " \"" + text.toStdString() + "\"");
    }
    // A text shown where no object names it.
    void check(const char* where, const QString& text) {
        if (EscapesTranslation(text, personsOwn_))
            note(std::string(where) + " \"" + text.toStdString() + "\"");
    }
    // A text of the core as the Qt layer shows it.
    void checkShown(const std::string& core, const char* what) {
        if (EscapesTranslation(Shown(core), personsOwn_))
            note(std::string(what) + " \"" + Shown(core).toStdString() + "\" for \"" + core + "\"");
    }
    // Every text `window` and its widgets show or say of themselves, hidden
    // ones too: their titles, captions, items, tabs, tips, names for a
    // screen reader, menus and actions, charts' titles.
    void walk(QWidget& window) {
        QList<QWidget*> widgets = window.findChildren<QWidget*>();
        widgets.prepend(&window);
        for (QWidget* w : widgets) {
            if (w->isWindow()) check(*w, w->windowTitle(), "title");
            check(*w, w->accessibleName(), "name");
            check(*w, w->accessibleDescription(), "description");
            check(*w, w->toolTip(), "tip");
            check(*w, w->statusTip(), "status tip");
            check(*w, w->whatsThis(), "what's this");
            for (const QAction* a : w->actions()) {
                check(*a, a->text(), "action");
                check(*a, a->toolTip(), "action's tip");
                check(*a, a->statusTip(), "action's status tip");
            }
            if (auto* l = qobject_cast<QLabel*>(w))
                check(*w,
                      Qt::mightBeRichText(l->text())
                          ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
                          : l->text(),
                      "label");
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && !QtsOwn(*b)) check(*w, b->text(), "button");
            if (auto* g = qobject_cast<QGroupBox*>(w)) check(*w, g->title(), "group");
            if (auto* m = qobject_cast<QMenu*>(w)) check(*w, m->title(), "menu");
            if (auto* e = qobject_cast<QLineEdit*>(w)) check(*w, e->placeholderText(), "placeholder");
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i) check(*w, c->itemText(i), "item");
            if (auto* t = qobject_cast<QTabBar*>(w))
                for (int i = 0; i < t->count(); ++i) {
                    check(*w, t->tabText(i), "tab");
                    check(*w, t->tabToolTip(i), "tab's tip");
                }
            if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
                check(*w, s->specialValueText(), "special value");
                check(*w, s->property("prefix").toString(), "prefix");
                check(*w, s->property("suffix").toString(), "suffix");
            }
            if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
                for (int i = 0; i < v->model()->columnCount(); ++i)
                    check(*w, v->model()->headerData(i, Qt::Horizontal).toString(), "column");
            if (auto* g = qobject_cast<QGraphicsView*>(w); g && g->scene())
                // A chart and its axes, through their properties.
                for (QGraphicsItem* item : g->scene()->items())
                    if (QGraphicsObject* chart = item->toGraphicsObject()) {
                        check(*w, chart->property("title").toString(), "chart");
                        for (const QObject* part : chart->findChildren<QObject*>())
                            check(*w, part->property("titleText").toString(), "chart's axis");
                    }
        }
    }
    std::string found() const {
        std::string all;
        for (const std::string& f : found_) all += "\n  " + f;
        return all;
    }

  private:
    // A standard button of a dialog's buttons, which Qt's own translations word.
    static bool QtsOwn(const QAbstractButton& b) {
        const auto* box = qobject_cast<const QDialogButtonBox*>(b.parentWidget());
        return box && box->standardButton(const_cast<QAbstractButton*>(&b)) != QDialogButtonBox::NoButton;
    }
    // The languages of the menu, each named in its own; and the buttons
    // that scroll a row of tabs, which Qt names.
    static bool NamedInItsOwnLanguage(const QObject& o) {
        if (o.objectName() == QLatin1String("russianItem") || o.objectName() == QLatin1String("englishItem"))
            return true;
        return qobject_cast<const QAbstractButton*>(&o) && qobject_cast<const QTabBar*>(o.parent());
    }

    // Each text once, in the order found.
    void note(const std::string& text) {
        if (std::find(found_.begin(), found_.end(), text) == found_.end()) found_.push_back(text);
    }

    QStringList personsOwn_;
    std::vector<std::string> found_;
};

// A canvas that keeps every text it paints.
class WatchedCanvas : public QtCanvas {
  public:
    WatchedCanvas(int width, int height, std::vector<std::string>& painted)
        : QtCanvas(width, height), painted_(painted) {}
    void textOut(int x, int y, const std::string& text) override {
        painted_.push_back(text);
        QtCanvas::textOut(x, y, text);
    }

  private:
    std::vector<std::string>& painted_;
};

// The painted services that keep every text painted and every text of the
// core's message boxes, questions and file dialogs' filters.
class WatchedServices : public PaintedServices {
  public:
    using PaintedServices::PaintedServices;
    std::unique_ptr<Canvas> createBitmap(int width, int height) override {
        return std::make_unique<WatchedCanvas>(width, height, painted);
    }
    void messageBox(const std::string& text, const std::string& caption) override {
        told.insert(told.end(), {text, caption});
        PaintedServices::messageBox(text, caption);
    }
    // A message, as the Qt layer words it.
    void messageBox(const Message& text, const std::string& caption) override {
        worded.push_back(Worded(text));
        told.push_back(caption);
        PaintedServices::messageBox(RussianText(text), caption);
    }
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& def) override {
        told.insert(told.end(), {caption, prompt});
        return PaintedServices::inputBox(caption, prompt, def);
    }
    std::string openFileName(const std::string& filter, const std::string& ext,
                             const std::string& dir) override {
        told.push_back(filter);
        return PaintedServices::openFileName(filter, ext, dir);
    }
    std::string saveFileName(const std::string& filter, const std::string& ext,
                             const std::string& dir) override {
        told.push_back(filter);
        return PaintedServices::saveFileName(filter, ext, dir);
    }
    std::vector<std::string> painted, told;
    std::vector<QString> worded;
};

// Every window and dialog in the pseudo-translation, the core's message
// boxes and questions and the stage texts painted: a text that is not in
// brackets escaped translation.
TEST(PseudoTranslation, NoTextOfAnyWindowEscapesTranslation) {
    const InLanguage pseudo(kPseudo);
    TempDir dir;
    WatchedServices svc(dir.dir());
    MainWindowQt w(svc);
    MainWindow& m = w.app().mainWindow();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The person's own: the folder, the user and the settings file; and the
    // program's name, the same in every language.
    TranslationWalk walk({QString::fromStdString(dir.dir()), QStringLiteral("anna.pda"),
                          QStringLiteral("anna"), QStringLiteral("Vendaro")});
    walk.walk(w);
    const auto train = [&](int ms) {
        for (int t = 0; t < ms; t += MainWindow::kTimerIntervalMs) {
            svc.advance(MainWindow::kTimerIntervalMs);
            w.bindings().run([&] { m.trainingTimer.onTimer(); });
        }
    };
    // No plan, then the plan's training; a training of it with a
    // countdown, a minute with the trainer and then without, its stages
    // painted, then paused, with a settings file open.
    w.bindings().run([&] { m.todaysTrainingItem.onClick(); });
    ASSERT_TRUE(SavePlanFile(dir.dir(), DefaultPlan(kPlanBegan)));
    w.bindings().run([&] { m.todaysTrainingItem.onClick(); });
    OptionsDialog& options = w.app().optionsDialog();
    w.bindings().run([&] {
        options.delayedStartBox.setChecked(true);
        options.withTrainerSpinner.setPosition(1);
        options.withTrainerSpinner.release();
        options.intervalTrainingBox.setChecked(true);
    });
    const std::string settings = dir.dir() + "anna.pda";
    w.bindings().run([&] { m.saveSettings(settings) && m.loadSettings(settings); });
    w.bindings().run([&] { m.startOrResume(); });
    train(1000);
    walk.walk(w);
    train(90'000);
    w.bindings().run([&] { m.pause(); });
    w.resize(MainWindow::kMinWidth - MainWindow::kFrameWidth,
             w.height() - (MainWindow::kDesignHeight - MainWindow::kMinHeight));
    QApplication::processEvents();
    walk.walk(w);
    w.bindings().run([&] { m.endTraining(); });
    w.bindings().run([&] { m.showOptions(); });
    walk.walk(w.optionsDialog());
    w.bindings().run([&] { w.app().optionsDialog().visible = false; });
    // The plan dialog, the plan line and the plan's message boxes.
    w.bindings().run([&] { m.planItem.onClick(); });
    auto* plan = w.findChild<PlanDialogQt*>();
    ASSERT_NE(plan, nullptr);
    walk.walk(*plan);
    std::ofstream(dir.path / kPlanFileName) << "Вдох = 2\n";
    w.bindings().run([&] { m.todaysTrainingItem.onClick(); });
    walk.walk(w);
    // The diary window on both tabs, its charts drawn.
    w.bindings().run([&] { m.showDiary(); });
    ASSERT_TRUE(w.diaryWindow().isVisible());
    walk.walk(w.diaryWindow());
    if (auto* tabs = w.diaryWindow().findChild<QTabBar*>()) tabs->setCurrentIndex(1);
    QApplication::processEvents();
    walk.walk(w.diaryWindow());
    w.bindings().run([&] { w.app().diaryWindow().saveCsvButton.onClick(); });
    // The users: a name refused, one made, the dialog both ways.
    for (const char* name : {"a/b", "anna", "anna"}) {
        svc.inputAnswers.push_back(name);
        w.bindings().run([&] { m.createUser(); });
    }
    for (const auto offer : {&MainWindow::offerUsersToChoose, &MainWindow::offerUsersToDelete}) {
        w.bindings().run([&] { (m.*offer)(); });
        walk.walk(w.userDialog());
    }
    // The rest of what the core tells: about, the help, a settings file
    // missing and the file dialogs' filters.
    w.bindings().run([&] { m.showAbout(); });
    w.bindings().run([&] { m.openSettings(); });
    w.bindings().run([&] { m.saveSettingsAs(); });
    w.bindings().run([&] { m.openHelp(); });
    w.bindings().run([&] { m.loadSettings(dir.dir() + "none.pda"); });
    svc.openQueuedBoxes();
    ASSERT_GE(svc.told.size(), 12u) << "the boxes and questions told";
    for (const std::string& t : svc.told) walk.checkShown(t, "told");
    ASSERT_FALSE(svc.worded.empty()) << "the refused plan file told";
    for (const QString& t : svc.worded) walk.check("told", t);
    // The stage panel paints its text a letter a line; the histogram the
    // same texts whole.
    const std::set<std::string> painted(svc.painted.begin(), svc.painted.end());
    for (const char* stage :
         {texts::kStageGetReady, texts::kStageExhale, texts::kStageWithoutTrainer, texts::kStagePaused})
        EXPECT_TRUE(painted.contains(m.stageBitmap()->inLanguage(stage))) << stage << " painted";
    for (const std::string& p : painted)
        if (QString::fromStdString(p).size() > 1) walk.check("painted", QString::fromStdString(p));
    EXPECT_EQ(walk.found(), "");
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
    // The faults but for those of the places that are known too small for
    // the pseudo-translation's longer texts.
    static std::string joined(const std::vector<std::string>& faults) {
        std::string all;
        for (const auto& f : faults)
            if (!KnownTooSmallForLongerTexts(f)) all += "\n  " + f;
        return all;
    }
    static bool KnownTooSmallForLongerTexts(const std::string& fault) {
        if (std::string_view(GetParam().language) != kPseudo) return false;
        // The windows keep the places of their Russian design, each text at
        // a fixed place and width beside its control, and English fits
        // them; a language two fifths longer than English does not. Giving
        // these more room moves the Russian picture, so they stay as they
        // are until a language that needs the room is translated.
        static const std::set<std::string, std::less<>> places = {
            // The main window: the parameters' captions beside their
            // fields and bars, the time panel's caption beside the time,
            // the pictures' captions over them, the plan line at the foot.
            "pdaLabel", "portionedExhaleBox", "prepressureLabel", "prepressureSecondLineLabel",
            "prepressureOffMarkLabel", "trainingTimeCaptionLabel", "trainingTimeLabel", "histogramLabel",
            "scaleLabel", "stageFirstLineLabel", "stageSecondLineLabel", "planStatusLabel",
            // The options: the rows' captions beside their fields.
            "autoIncreaseBox", "withTrainerLabel", "withoutTrainerLabel",
            // The plan dialog: the captions beside their fields, the
            // ready-made plans' choice and button.
            "readyPlanLabel", "readyPlanChoice", "readyPlanButton", "daysPerStepLabel", "hour1Label",
            "hour2Label", "hour3Label", "weekdaysLabel",
            // The diary window: the choice of the range of days.
            "rangeChoice"};
        return places.contains(std::string_view(fault).substr(0, fault.find(' ')));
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
          texts::kStageInhale, texts::kStageExhale, texts::kStagePrepressure}) {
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
    for (const std::string& reminders : std::vector<std::string>{
             texts::kNoScheduler, texts::kRemindersFailed, texts::kRemindersOn, texts::kRemindersNotOn,
             texts::kRemindersOffUnanswered, texts::kRemindersFolderTooLong}) {
        w.bindings().run([&] { m().planDialog.remindersLabel.caption = reminders; });
        EXPECT_EQ(joined(TextsThatDoNotFit(*d)), "") << "saying " << reminders;
    }
    const Message notFromHere = MessageOf(ReminderProblem{ReminderProblem::Kind::notFromHere, "/q\\", "\\"});
    w.bindings().run([&] {
        m().planDialog.remindersLabel.message = notFromHere;
        m().planDialog.remindersLabel.caption = RussianText(notFromHere);
    });
    EXPECT_EQ(joined(TextsThatDoNotFit(*d)), "") << "saying " << RussianText(notFromHere);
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
          Formatted(texts::kPlanLine, training.c_str()), std::string(texts::kPlanLineDamaged),
          std::string(texts::kPlanLineNotRead)}) {
        w.bindings().run([&] { m().planStatusLabel.caption = line; });
        EXPECT_EQ(joined(TextsThatDoNotFit(w)), "") << "with " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachLanguageAndSize, TextsFit,
    ::testing::Values(FitCase{kRussian, WindowSize::Design}, FitCase{kRussian, WindowSize::Minimum},
                      FitCase{kEnglish, WindowSize::Design}, FitCase{kEnglish, WindowSize::Minimum},
                      FitCase{kPseudo, WindowSize::Design}, FitCase{kPseudo, WindowSize::Minimum}),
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
