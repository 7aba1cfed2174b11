// The real widgets bound to the core, offscreen: what only the widgets can get
// wrong (held arrows, key preview, focus, shortcuts, bringing a control in
// line). The core runs on the fake services, so no dialog opens.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/diary_window.h"
#include "app/options_dialog.h"
#include "app/plan_texts.h"
#include "app/qt/bindings.h"
#include "app/qt/chart_views.h"
#include "app/qt/diary_window_qt.h"
#include "app/qt/main_window_qt.h"
#include "app/qt/options_dialog_qt.h"
#include "app/qt/plan_dialog_qt.h"
#include "app/qt/up_down_widget.h"
#include "app/qt/user_dialog_qt.h"
#include "app/qt/window_binder.h"
#include "app/texts.h"
#include "display/qt/qt_canvas.h"
#include "fake_services.h"
#include "painted_services.h"
#include "plan/plan_file.h"
#include "session.h"
#include "store/journal.h"
#include "test_dir.h"

namespace vendaro {
namespace {

using test::FakeServices;
using test::PaintedServices;
using test::readJournal;
using test::TempDir;

class Widgets : public ::testing::Test {
  protected:
    Widgets() : svc(dir.dir()), w(svc) { activate(&w); }
    // Activation reaches the application's idea of the active window only
    // once the events are processed.
    static void activate(QWidget* window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), window);
    }
    MainWindow& m() { return w.app().mainWindow(); }
    OptionsDialog& o() { return w.app().optionsDialog(); }
    template <class T>
    T* part(const char* name) {
        // A test goes on to use the widget: without it, the test stops here
        // (Google Test reports the exception) instead of crashing the run.
        T* p = w.findChild<T*>(QString::fromLatin1(name));
        if (!p) throw std::runtime_error(std::string("the main window has no ") + name);
        return p;
    }
    std::vector<std::string> diary() { return readJournal(dir.path / "pda.log"); }
    int count(const std::string& line) {
        int n = 0;
        for (const auto& l : diary()) n += l.find(line) != std::string::npos;
        return n;
    }

    TempDir dir;
    FakeServices svc;
    MainWindowQt w;
};

TEST_F(Widgets, HeldArrowGivesLiveStepsAndOneCommit) {
    UpDownWidget::setRepeatTiming(30, 10);
    QTest::mouseClick(part<QPushButton>("startButton"), Qt::LeftButton);
    ASSERT_TRUE(m().trainingView().started());
    auto* arrows = part<UpDownWidget>("pdaSpinner");
    QTest::mousePress(arrows, Qt::LeftButton, {}, QPoint(8, 3));  // the upper arrow
    QTest::qWait(200);
    const int held = m().trainingView().parameters.pdaMs;
    EXPECT_GE(held, 16000) << "the held arrow repeats";
    EXPECT_EQ(part<QLineEdit>("pdaEdit")->text().toInt() * 1000, held) << "every step is live";
    EXPECT_EQ(count("Корректировка ПДА"), 0) << "no commit while the arrow is held";
    QTest::mouseRelease(arrows, Qt::LeftButton, {}, QPoint(8, 3));
    QApplication::processEvents();
    EXPECT_EQ(count("Корректировка ПДА"), 1);
    EXPECT_EQ(count("ПДА = " + std::to_string(m().trainingView().parameters.pdaMs / 1000)), 1)
        << "the commit carries the final value";

    // The lower arrow, clicked once: one step down and one more commit.
    const int before = m().trainingView().parameters.pdaMs;
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(8, 18));
    EXPECT_EQ(m().trainingView().parameters.pdaMs, before - 1000);
    EXPECT_EQ(count("Корректировка ПДА"), 2);
    UpDownWidget::setRepeatTiming(UpDownWidget::kRepeatDelayMs, UpDownWidget::kRepeatIntervalMs);
}

TEST_F(Widgets, EnterPausesFromATrackBarAndTheFocusedStartResumes) {
    // Keys go to the focused control: Space on the portioned-exhale box starts too.
    part<QCheckBox>("portionedExhaleBox")->setFocus();
    QTest::keyClick(part<QCheckBox>("portionedExhaleBox"), Qt::Key_Space);
    ASSERT_TRUE(m().trainingView().started());
    EXPECT_EQ(QApplication::focusWidget(), part<QPushButton>("pauseButton"));

    auto* inhale = part<QSlider>("inhaleBar");
    inhale->setFocus();
    QTest::keyClick(inhale, Qt::Key_Return);
    EXPECT_TRUE(m().trainingView().paused());
    EXPECT_EQ(QApplication::focusWidget(), part<QPushButton>("startButton"))
        << "Pause hands the focus to Start";
    EXPECT_EQ(m().inhaleBar.position(), 20) << "the track bar ignores Enter";

    // Now Start itself answers Enter: one resume, not a resume and a pause.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(m().trainingView().started());
    EXPECT_FALSE(m().trainingView().paused());
    EXPECT_EQ(count("Продолжение тренировки"), 1);
    EXPECT_EQ(QApplication::focusWidget(), part<QPushButton>("pauseButton"));

    // Enter on the focused Pause button pauses once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(m().trainingView().paused());
    EXPECT_EQ(count("Пауза"), 2) << "the first pause and this one";
}

// A focused Stop answers Space as it answers Enter: it stops the training,
// with no pause recorded before the end.
TEST_F(Widgets, SpaceOrEnterOnTheFocusedStopStopsTheTraining) {
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Enter");
        const std::size_t before = diary().size();
        QTest::mouseClick(part<QPushButton>("startButton"), Qt::LeftButton);
        ASSERT_TRUE(m().trainingView().started());
        auto* stop = part<QPushButton>("stopButton");
        stop->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), stop);
        // Each half of the key goes where the focus is at that moment.
        QTest::keyPress(QApplication::focusWidget(), key);
        QTest::keyRelease(QApplication::focusWidget(), key);
        QApplication::processEvents();
        EXPECT_FALSE(m().trainingView().started());
        const auto d = diary();
        int pauses = 0, ends = 0;
        for (std::size_t i = before; i < d.size(); ++i) {
            pauses += d[i].find(" Пауза") != std::string::npos;
            ends += d[i].find(" Окончание тренировки") != std::string::npos;
        }
        EXPECT_EQ(pauses, 0);
        EXPECT_EQ(ends, 1);
    }
}

// The arrow keys alone reach every prepressure: from off Right gives 1.0 s
// and each further Right half a second more; Left comes back down to off.
TEST_F(Widgets, TheArrowKeysReachEveryPrepressureFromOff) {
    auto* bar = part<QSlider>("prepressureBar");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Home);
    ASSERT_EQ(m().prepressureBar.position(), 0);
    for (const int expected : {10, 15, 20, 25, 30, 35, 40, 40}) {
        QTest::keyClick(bar, Qt::Key_Right);
        EXPECT_EQ(m().prepressureBar.position(), expected);
        EXPECT_EQ(bar->value(), expected);
    }
    for (const int expected : {35, 30, 25, 20, 15, 10, 0, 0}) {
        QTest::keyClick(bar, Qt::Key_Left);
        EXPECT_EQ(m().prepressureBar.position(), expected);
        EXPECT_EQ(bar->value(), expected);
    }
    EXPECT_EQ(m().trainingView().parameters.prepressureMs, 0);
}

// A thumb dragged out of off follows the hand: moved up it keeps a second of
// prepressure however the hand goes on between off and a second, moved back
// down it is off, and let go it shows the value kept. It never flickers
// between the two under a hand that moves one way.
TEST_F(Widgets, APrepressureThumbDraggedBetweenOffAndASecondFollowsTheHand) {
    auto* bar = part<QSlider>("prepressureBar");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Home);
    ASSERT_EQ(m().prepressureBar.position(), 0);
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = 0;
    option.subControls = QStyle::SC_SliderHandle;
    const QRect handle =
        bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar);
    const QRect groove =
        bar->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, bar);
    const int span = groove.width() - handle.width();
    // Where the handle's centre lies at `position`.
    const auto at = [&](int position) {
        return QPoint(handle.center().x() + span * position / bar->maximum(), handle.center().y());
    };
    QTest::mousePress(bar, Qt::LeftButton, {}, at(0));
    ASSERT_TRUE(bar->isSliderDown());
    std::vector<int> kept;
    for (int position = 1; position <= 9; ++position) {
        QTest::mouseMove(bar, at(position));
        kept.push_back(m().trainingView().parameters.prepressureMs);
    }
    EXPECT_EQ(kept, std::vector<int>(9, 1000)) << "moved up out of off: a second, all the way";
    for (int position = 8; position >= 2; --position) QTest::mouseMove(bar, at(position));
    EXPECT_EQ(m().trainingView().parameters.prepressureMs, 0) << "moved back down: off";
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at(2));
    QApplication::processEvents();
    EXPECT_EQ(m().prepressureBar.position(), 0);
    EXPECT_EQ(bar->value(), 0) << "let go, the thumb shows the value kept";
}

TEST_F(Widgets, KeypadAndPageKeysStepTheParametersFromAnyFocusedControl) {
    struct Row {
        const char* focused;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int pdaStep;
        int lengthStep;
    };
    const Row rows[] = {
        {"portionedExhaleBox", Qt::Key_Minus, Qt::KeypadModifier, -1, 0},
        {"startButton", Qt::Key_Minus, Qt::KeypadModifier, -1, 0},
        {"trainingLengthSpinner", Qt::Key_Plus, Qt::KeypadModifier, 1, 0},
        {"prepressureBar", Qt::Key_Equal, {}, 1, 0},
        {"pdaSpinner", Qt::Key_Minus, {}, -1, 0},
        {"portionedExhaleBox", Qt::Key_PageDown, {}, 0, -1},
        {"startButton", Qt::Key_PageUp, {}, 0, 1},
        {"pdaSpinner", Qt::Key_3, Qt::KeypadModifier, 0, -1},
        {"portionedExhaleBox", Qt::Key_PageUp, Qt::KeypadModifier, 0, 1},  // keypad 9 with Num Lock off
        {"inhaleBar", Qt::Key_9, Qt::KeypadModifier, 0, 1},                // keypad 9 with Num Lock on
        {"startButton", Qt::Key_PageDown, Qt::KeypadModifier, 0, -1},      // keypad 3 with Num Lock off
        {"portionedExhaleBox", Qt::Key_Plus, Qt::KeypadModifier, 1, 0},
        {"pdaSpinner", Qt::Key_Minus, Qt::KeypadModifier, -1, 0},
        {"prepressureBar", Qt::Key_9, {}, 0, 0},  // the main block's 9 is no shortcut
        {"portionedExhaleBox", Qt::Key_3, {}, 0, 0},
    };
    for (const Row& r : rows) {
        auto* target = part<QWidget>(r.focused);
        target->setFocus();
        const int pda = m().trainingView().parameters.pdaMs,
                  length = m().trainingView().parameters.trainingLengthMs;
        QTest::keyClick(target, r.key, r.mods);
        EXPECT_EQ(m().trainingView().parameters.pdaMs - pda, r.pdaStep * 1000)
            << r.focused << " key " << r.key;
        EXPECT_EQ(m().trainingView().parameters.trainingLengthMs - length, r.lengthStep * 60000)
            << r.focused << " key " << r.key;
        EXPECT_EQ(part<QLineEdit>("pdaEdit")->text().toInt(), m().trainingView().parameters.pdaMs / 1000);
        EXPECT_EQ(part<QLineEdit>("trainingLengthEdit")->text().toInt(),
                  m().trainingView().parameters.trainingLengthMs / 60000);
    }
    // Keypad * toggles portioned exhale; at 12 s it does not fit, and the box clears.
    part<QWidget>("startButton")->setFocus();
    QTest::keyClick(part<QWidget>("startButton"), Qt::Key_Asterisk, Qt::KeypadModifier);
    EXPECT_EQ(svc.callsStartingWith("message Сообщение: Недостаточное время ПДА!").size(), 1u);
    EXPECT_FALSE(part<QCheckBox>("portionedExhaleBox")->isChecked());
}

TEST_F(Widgets, EachMenuShortcutReachesItsHandler) {
    struct Row {
        QKeySequence keys;
        std::function<bool()> done;
        const char* what;
    };
    const Row rows[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_L), [&] { return svc.callsStartingWith("open dialog").size() == 1; },
         "Ctrl+L asks for a settings file"},
        {QKeySequence(Qt::CTRL | Qt::Key_N), [&] { return svc.callsStartingWith("input ").size() == 1; },
         "Ctrl+N asks for a user name"},
        {QKeySequence(Qt::Key_F2), [&] { return !m().scaleItem.checked() && !m().scalePicture.visible; },
         "F2 hides the scale"},
        {QKeySequence(Qt::Key_F2), [&] { return m().scaleItem.checked() && m().scalePicture.visible; },
         "F2 shows it again"},
        {QKeySequence(Qt::CTRL | Qt::Key_1),
         [&] { return m().schemeGentleItem.checked() && !m().schemeStandardItem.checked(); },
         "Ctrl+1 chooses Нежность"},
        {QKeySequence(Qt::CTRL | Qt::Key_I),
         [&] { return !svc.callsStartingWith("message Сообщение: Дневник не найден").empty(); },
         "Ctrl+I looks for the diary"},
        {QKeySequence(Qt::CTRL | Qt::Key_O), [&] { return o().visible && w.optionsDialog().isVisible(); },
         "Ctrl+O opens the options"},
        {QKeySequence(Qt::Key_F1),
         [&] { return !svc.callsStartingWith("message Сообщение: Справка не найдена").empty(); },
         "F1 looks for the help page"},
    };
    for (const Row& r : rows) {
        activate(&w);
        QTest::keySequence(&w, r.keys);
        EXPECT_TRUE(r.done()) << r.what;
    }
    // The radio marks on screen follow the core.
    EXPECT_TRUE(part<QAction>("schemeGentleItem")->isChecked());
    EXPECT_FALSE(part<QAction>("schemeStandardItem")->isChecked());
}

TEST_F(Widgets, OptionsDialogCommitsClicksAndEscOnlyHides) {
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_O));
    OptionsDialogQt& d = w.optionsDialog();
    ASSERT_TRUE(d.isVisible());
    activate(&d);
    auto* autoPause = d.findChild<QCheckBox*>("autoPauseBox");
    ASSERT_NE(autoPause, nullptr);
    QTest::mouseClick(autoPause, Qt::LeftButton, {}, QPoint(5, autoPause->height() / 2));
    EXPECT_TRUE(o().options().autoPause);
    QTest::keyClick(autoPause, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(o().visible);
    EXPECT_TRUE(o().options().autoPause) << "the click was committed before Esc";
    EXPECT_TRUE(autoPause->isChecked());

    // Changed while hidden (as a settings file loaded does it): the hidden
    // window's widgets wait, and show the change when it opens again.
    w.bindings().run([&] {
        MainWindow& m = w.app().mainWindow();
        Options loaded = m.options();
        loaded.delayedStart = true;
        loaded.delayedStartSeconds = 9;
        m.applyTrainingSettings(m.trainingView().parameters, loaded);
    });
    // Opened again, then closed with the close box: hidden as well.
    activate(&w);
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_O));
    ASSERT_TRUE(d.isVisible());
    auto* delayedStart = d.findChild<QCheckBox*>("delayedStartBox");
    auto* delayedStartEdit = d.findChild<QLineEdit*>("delayedStartEdit");
    ASSERT_TRUE(delayedStart && delayedStartEdit);
    EXPECT_TRUE(delayedStart->isChecked());
    EXPECT_EQ(delayedStartEdit->text(), QStringLiteral("9"));
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(o().visible);
}

TEST_F(Widgets, UserDialogEscKeepsThePauseTheCloseBoxResumesEnterChooses) {
    std::filesystem::create_directories(dir.path / "Анна");
    std::ofstream(dir.path / "Анна" / "Анна.pda") << "";
    QTest::mouseClick(part<QPushButton>("startButton"), Qt::LeftButton);
    UserDialogQt& d = w.userDialog();
    auto* list = d.findChild<QListWidget*>("userList");
    ASSERT_NE(list, nullptr);

    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_C));
    ASSERT_TRUE(d.isVisible());
    EXPECT_TRUE(m().trainingView().paused()) << "changing the user pauses the training";
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("Анна"));
    activate(&d);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(m().trainingView().paused()) << "Esc hides and leaves the training paused";

    activate(&w);
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_C));
    ASSERT_TRUE(d.isVisible());
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(m().trainingView().paused()) << "the close box gives the paused training back";

    activate(&w);
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_C));
    activate(&d);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(m().trainingView().started()) << "choosing a user ends the training";
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Vendaro - Анна.pda"));
    const auto userDiary = readJournal(dir.path / "Анна" / "pda.log");
    ASSERT_FALSE(userDiary.empty());
    EXPECT_EQ(userDiary.back(), "****************************************************")
        << "its end lines go to her diary";
}

// Users as folders with their settings files, as the program makes them.
void makeUsers(const TempDir& dir, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        std::filesystem::create_directories(dir.path / name);
        std::ofstream(dir.path / name / (std::string(name) + ".pda")) << "";
    }
}
std::vector<std::string> usersOnDisk(const TempDir& dir) {
    std::vector<std::string> users;
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
        if (e.is_directory()) users.push_back(e.path().filename().string());
    std::sort(users.begin(), users.end());
    return users;
}
int rowOf(QListWidget* list, const char* name) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == QString::fromUtf8(name)) return row;
    return -1;
}
// A key as the user presses it: to whatever has the focus in the active window.
void pressKey(Qt::Key key) {
    QWidget* target =
        QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
}

// Each way of picking a row and pressing Enter in delete mode deletes exactly
// the user picked; the dialog stays open on the refilled list.
TEST_F(Widgets, UserDialogInDeleteModeDeletesOneUserAtEachEnter) {
    enum class Pick { Click, ClickThenTab, KeysDownAndUp };
    const struct {
        Pick pick;
        const char* what;
    } cases[] = {{Pick::Click, "a click on the row, Enter"},
                 {Pick::ClickThenTab, "a click on the row, Tab to the button, Enter"},
                 {Pick::KeysDownAndUp, "Down then Up from the first row, Enter"}};
    for (const auto& c : cases) {
        for (const auto& e : std::filesystem::directory_iterator(dir.path))
            if (e.is_directory()) std::filesystem::remove_all(e.path());
        makeUsers(dir, {"Boris", "Anna", "Clara"});
        activate(&w);
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_D));
        UserDialogQt& d = w.userDialog();
        ASSERT_TRUE(d.isVisible()) << c.what;
        activate(&d);
        auto* list = d.findChild<QListWidget*>("userList");
        ASSERT_NE(list, nullptr) << c.what;
        ASSERT_EQ(list->count(), 3) << c.what;
        std::string picked;
        if (c.pick == Pick::KeysDownAndUp) {
            ASSERT_EQ(QApplication::focusWidget(), list) << "the list has the focus when the dialog opens";
            pressKey(Qt::Key_Down);
            EXPECT_EQ(list->currentRow(), 1);
            EXPECT_EQ(w.app().userDialog().userList.selectedRow(), 1u) << c.what;
            pressKey(Qt::Key_Up);
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_EQ(w.app().userDialog().userList.selectedRow(), 0u) << c.what;
            picked = list->item(0)->text().toStdString();
        } else {
            const int row = rowOf(list, "Anna");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
            picked = "Anna";
            if (c.pick == Pick::ClickThenTab) {
                pressKey(Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(), d.findChild<QPushButton*>("confirmButton")) << c.what;
            }
        }
        pressKey(Qt::Key_Return);
        std::vector<std::string> left{"Anna", "Boris", "Clara"};
        left.erase(std::find(left.begin(), left.end(), picked));
        EXPECT_EQ(usersOnDisk(dir), left) << c.what;
        EXPECT_TRUE(d.isVisible()) << c.what << ": the dialog stays open for further deletions";
        EXPECT_EQ(list->count(), 2) << c.what;
        // The row shown selected in the refilled list is the one the next Enter deletes.
        ASSERT_NE(list->currentItem(), nullptr) << c.what;
        const std::string shown = list->currentItem()->text().toStdString();
        pressKey(Qt::Key_Return);
        left.erase(std::find(left.begin(), left.end(), shown));
        EXPECT_EQ(usersOnDisk(dir), left) << c.what << ", then Enter on " << shown;
        d.hide();
        w.bindings().run([&] { w.app().userDialog().visible = false; });
    }
}

// Enter in choose mode chooses once: one settings load, one end block.
TEST_F(Widgets, UserDialogInChooseModeChoosesOnceAtEnter) {
    makeUsers(dir, {"Boris", "Anna", "Clara"});
    QTest::mouseClick(part<QPushButton>("startButton"), Qt::LeftButton);
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_C));
    UserDialogQt& d = w.userDialog();
    ASSERT_TRUE(d.isVisible());
    activate(&d);
    auto* list = d.findChild<QListWidget*>("userList");
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(rowOf(list, "Anna"))).center());
    pressKey(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Vendaro - Anna.pda"));
    int loads = 0;
    for (const auto& l : readJournal(dir.path / "Vendaro.log"))
        loads += l.find("Загрузка файла") != std::string::npos;
    EXPECT_EQ(loads, 1) << "one Enter loads the settings once";
    int ends = 0;
    for (const auto& l : readJournal(dir.path / "Anna" / "pda.log"))
        ends += l.find("Окончание тренировки") != std::string::npos;
    EXPECT_EQ(ends, 1) << "the training ends once, in her diary";
    EXPECT_EQ(usersOnDisk(dir), (std::vector<std::string>{"Anna", "Boris", "Clara"}));
}

// Esc right after the dialog opens, with nothing clicked or tabbed, hides it
// and leaves the training paused, in both modes.
TEST_F(Widgets, UserDialogEscRightAfterOpeningHidesItInBothModes) {
    makeUsers(dir, {"Boris", "Anna"});
    QTest::mouseClick(part<QPushButton>("startButton"), Qt::LeftButton);
    for (const auto& keys : {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_D)}) {
        activate(&w);
        QTest::keySequence(&w, keys);
        UserDialogQt& d = w.userDialog();
        ASSERT_TRUE(d.isVisible()) << keys.toString().toStdString();
        activate(&d);
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible()) << keys.toString().toStdString();
        EXPECT_TRUE(m().trainingView().started() && m().trainingView().paused())
            << keys.toString().toStdString();
    }
    EXPECT_EQ(usersOnDisk(dir), (std::vector<std::string>{"Anna", "Boris"}));
}

// The dialog offered at start-up takes Esc at once as well.
TEST(UserDialogAtStartUp, EscRightAfterItIsOfferedHidesIt) {
    TempDir dir;
    makeUsers(dir, {"Boris", "Anna"});
    FakeServices svc(dir.dir());
    MainWindowQt w(svc);
    w.show();
    UserDialogQt& d = w.userDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vendaro")) << "no user was chosen";
}

// The diary window is hidden at start: it is built once the main window's
// first frame is out, or before the first handler if one comes sooner, and
// then has the core's title as if it had been built with the main window.
TEST(DiaryWindowAtStartUp, WaitsForTheFirstFrameOrTheFirstHandler) {
    TempDir dir;
    const auto diaryWindowOf = [](const MainWindowQt& w) { return w.findChild<DiaryWindowQt*>(); };
    {
        FakeServices svc(dir.dir());
        MainWindowQt w(svc);
        EXPECT_EQ(diaryWindowOf(w), nullptr) << "not built before the first frame";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < 50 && !diaryWindowOf(w); ++i) QTest::qWait(10);
        ASSERT_NE(diaryWindowOf(w), nullptr) << "built once the first frame is out";
        EXPECT_EQ(diaryWindowOf(w)->windowTitle(), QString::fromUtf8("Дневник тренировок"));
        EXPECT_FALSE(diaryWindowOf(w)->isVisible());
    }
    {
        FakeServices svc(dir.dir());
        MainWindowQt w(svc);
        ASSERT_EQ(diaryWindowOf(w), nullptr);
        bool handled = false;
        w.bindings().run([&] {
            handled = true;
            EXPECT_NE(diaryWindowOf(w), nullptr) << "built before the handler runs";
        });
        EXPECT_TRUE(handled);
        ASSERT_NE(diaryWindowOf(w), nullptr);
        EXPECT_EQ(diaryWindowOf(w)->windowTitle(), QString::fromUtf8("Дневник тренировок"));
    }
}

// The diary window on screen: the text and the chart follow the diary, also
// for a training that ends while the window is open.
TEST_F(Widgets, DiaryWindowShowsTheTrainingsAndFollowsTheDiary) {
    const auto train = [&] {
        w.bindings().run([&] { m().startOrResume(); });
        svc.advance(3000);
        w.bindings().run([&] { m().trainingTimer.onTimer(); });
        w.bindings().run([&] { m().endTraining(); });
    };
    train();
    train();
    activate(&w);
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_I));
    DiaryWindowQt& d = w.diaryWindow();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Дневник тренировок"));
    auto* text = d.findChild<QListView*>("entriesText");
    ASSERT_NE(text, nullptr);
    const auto shown = [&] {
        QStringList all;
        for (int row = 0; row < text->model()->rowCount(); ++row)
            all << text->model()->index(row, 0).data().toString();
        return all.join(QLatin1Char('\n'));
    };
    EXPECT_EQ(shown().count(QString::fromUtf8("Начало тренировки")), 2);
    EXPECT_EQ(text->currentIndex().row(), text->model()->rowCount() - 1) << "at the newest line";
    // Ctrl+A and Ctrl+C copy the whole diary as text.
    activate(&d);
    EXPECT_EQ(QApplication::focusWidget(), text) << "the text has the keys when the window opens";
    QTest::keySequence(text, QKeySequence::SelectAll);
    QTest::keySequence(text, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), shown() + QLatin1Char('\n'));
    // Ctrl+F finds a line as it is typed; Esc hides the find bar and gives the keys back to the text.
    QTest::keySequence(&d, QKeySequence::Find);
    auto* find = d.findChild<QLineEdit*>("findText");
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    QTest::keyClicks(find, QStringLiteral("= 12"));
    EXPECT_EQ(text->currentIndex().data().toString(), QString::fromUtf8("         ПДА = 12 с"));
    QTest::keyClick(find, Qt::Key_Escape);
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), text);
    auto* view = d.findChild<QChartView*>("pdaChart");
    ASSERT_NE(view, nullptr) << "drawn by the module beside the test program";
    const auto linePoints = [&] {
        const auto series = view->chart()->series();
        EXPECT_EQ(series.size(), 1);
        auto* line = qobject_cast<QLineSeries*>(series.value(0));
        return line ? line->count() : -1;
    };
    EXPECT_EQ(linePoints(), 2);
    auto* bars = d.findChild<QChartView*>("minutesChart");
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->chart()->series().size(), 1);
    EXPECT_NE(qobject_cast<QBarSeries*>(bars->chart()->series().value(0)), nullptr);

    // A third training, ended while the window is open, appears at the next look at the file.
    train();
    w.bindings().run([&] { w.app().diaryWindow().followTimer.onTimer(); });
    EXPECT_EQ(shown().count(QString::fromUtf8("Начало тренировки")), 3);
    EXPECT_EQ(linePoints(), 3);

    // The range choice on screen reaches the core.
    auto* range = d.findChild<QComboBox*>("rangeChoice");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->count(), 5);
    range->setCurrentIndex(4);
    EXPECT_EQ(w.app().diaryWindow().rangeChoice.selected(), 4u);
    d.close();
    EXPECT_FALSE(w.app().diaryWindow().visible);
}

// A person types into the diary's find bar as into any field: every key to
// whatever has the focus, with the timer that follows the diary firing in
// between and the diary growing meanwhile. The field keeps the keyboard and
// the whole text; Esc hides the bar, Esc again (or Ctrl+W) closes the window.
// The charts come from the module beside the program, loaded when first
// asked for; a module that is missing or is not one leaves the chart's
// summary in words in its place, kept up to date as the chart changes.
TEST(DiaryCharts, DrawnByTheModuleBesideTheProgramOrTheirSummaryWithoutIt) {
    ChartViews* views = ChartViewsBesideProgram();
    ASSERT_NE(views, nullptr) << "the module beside the test program";
    // Files that are not this build's module, each in a folder of its own as
    // beside a copy of the program: none is loaded, and none kills the test.
    test::TempDir dir;
    Dl_info qtCore{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &qtCore), 0);
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& module, const std::string& unrelated);
    } notModules[] = {
        {"missing", [](const std::filesystem::path&, const std::string&) {}},
        {"a text file", [](const std::filesystem::path& module,
                           const std::string&) { std::ofstream(module) << "not a module\n"; }},
        {"an unrelated library",
         [](const std::filesystem::path& module, const std::string& unrelated) {
             std::filesystem::copy_file(unrelated, module);
         }},
        {"the module cut short at 8192 bytes, as an interrupted copy leaves it",
         [](const std::filesystem::path& module, const std::string&) {
             std::ifstream whole(
                 (QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kChartModuleFile))
                     .toStdString(),
                 std::ios::binary);
             std::string head(8192, '\0');
             whole.read(head.data(), head.size());
             std::ofstream(module, std::ios::binary) << head;
         }},
        {"a folder by that name", [](const std::filesystem::path& module,
                                     const std::string&) { std::filesystem::create_directory(module); }},
        {"a pipe by that name",
         [](const std::filesystem::path& module, const std::string&) { mkfifo(module.c_str(), 0600); }},
    };
    for (const auto& c : notModules) {
        const std::filesystem::path folder = dir.path / c.what;
        std::filesystem::create_directory(folder);
        c.make(folder / kChartModuleFile, qtCore.dli_fname);
        EXPECT_EQ(LoadChartViews(QString::fromStdString((folder / kChartModuleFile).string())), nullptr)
            << c.what;
    }

    Form form{"fmCharts"};
    Chart drawn{"drawnChart", Chart::Kind::Line};
    Chart summarised{"summarisedChart", Chart::Kind::Line};
    Bindings bindings;
    QWidget window;
    WindowBinder wb(bindings, form);
    QWidget* view = wb.chart(drawn, &window, views);
    QWidget* summary = wb.chart(summarised, &window, nullptr);
    const auto change = [&](int points, const char* words) {
        for (Chart* c : {&drawn, &summarised}) {
            c->points.clear();
            for (int i = 0; i < points; ++i) c->points.push_back({double(i), 10.0 + i});
            c->xMax = points;
            c->yMax = 20;
            c->accessibleValue = words;
            ++c->revision;
        }
        bindings.run([] {});
    };
    const auto linePoints = [&] {
        auto* chartView = qobject_cast<QChartView*>(view);
        if (!chartView || chartView->chart()->series().size() != 1) return -1;
        auto* line = qobject_cast<QLineSeries*>(chartView->chart()->series().value(0));
        return line ? line->count() : -1;
    };
    change(2, "Две тренировки");
    EXPECT_EQ(linePoints(), 2);
    auto* words = qobject_cast<QLabel*>(summary);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text(), QString::fromUtf8("Две тренировки"));
    EXPECT_EQ(summary->accessibleDescription(), QString::fromUtf8("Две тренировки"));
    change(3, "Три тренировки");
    EXPECT_EQ(linePoints(), 3) << "drawn afresh, not added to";
    EXPECT_EQ(words->text(), QString::fromUtf8("Три тренировки"));
}

TEST_F(Widgets, DiaryFindBarKeepsTheKeyboardWhileTheDiaryIsFollowed) {
    w.bindings().run([&] { m().startOrResume(); });
    svc.advance(3000);
    w.bindings().run([&] { m().endTraining(); });
    const auto followDiary = [&] { w.bindings().run([&] { w.app().diaryWindow().followTimer.onTimer(); }); };
    for (const QKeySequence& closing : {QKeySequence(Qt::Key_Escape), QKeySequence(QKeySequence::Close)}) {
        activate(&w);
        QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_I));
        DiaryWindowQt& d = w.diaryWindow();
        ASSERT_TRUE(d.isVisible());
        activate(&d);
        auto* text = d.findChild<QListView*>("entriesText");
        auto* find = d.findChild<QLineEdit*>("findText");
        ASSERT_TRUE(text && find);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Find);
        ASSERT_EQ(QApplication::focusWidget(), find);
        find->clear();
        // Digits and Latin letters are keys the main window would take as commands.
        const QString typed = QString::fromUtf8("05.11.2026 Fk Корректировка");
        for (const QChar c : typed) {
            // As a keyboard sends it: the key's code is the upper-case letter's.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
            followDiary();
            if (c == QLatin1Char(' ')) {
                // The diary grows while the person types: the window reads it again.
                w.bindings().run([&] { m().startOrResume(); });
                w.bindings().run([&] { m().endTraining(); });
                followDiary();
            }
        }
        EXPECT_EQ(find->text(), typed);
        EXPECT_EQ(QApplication::focusWidget(), find);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(find->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), text);
        followDiary();
        EXPECT_TRUE(d.isVisible()) << "Esc in the find bar only hides the bar";
        QTest::keySequence(QApplication::focusWidget(), closing);
        EXPECT_FALSE(d.isVisible()) << closing.toString().toStdString();
        EXPECT_FALSE(w.app().diaryWindow().visible);
    }
}

// Tab goes through the main window as the eye reads it: the parameters from
// the top, then the buttons; Shift+Tab goes back.
TEST_F(Widgets, TabFollowsTheReadingOrder) {
    const std::vector<const char*> order = {"pdaSpinner",     "portionedExhaleBox",    "inhaleBar",
                                            "prepressureBar", "trainingLengthSpinner", "startButton"};
    part<QWidget>(order.front())->setFocus();
    for (std::size_t i = 1; i < order.size(); ++i) {
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), part<QWidget>(order[i])) << "Tab after " << order[i - 1];
    }
    pressKey(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), part<QWidget>("trainingLengthSpinner"));
    // While a training runs, Start is passed by; Pause and Stop follow, then
    // the parameters again.
    QTest::mouseClick(part<QPushButton>("startButton"), Qt::LeftButton);
    part<QWidget>("trainingLengthSpinner")->setFocus();
    for (const char* next : {"pauseButton", "stopButton", "pdaSpinner"}) {
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), part<QWidget>(next)) << next;
    }
}

// A click on a parameter field hands the focus to Start, so that Enter then
// starts the training.
TEST_F(Widgets, AClickOnAParameterFieldLeavesEnterToStart) {
    for (const char* field : {"pdaEdit", "trainingLengthEdit"}) {
        part<QWidget>("inhaleBar")->setFocus();
        QTest::mouseClick(part<QLineEdit>(field), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), part<QPushButton>("startButton")) << field;
    }
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(m().trainingView().started());
}

// The training timer ticks at its pace while a training runs; paused, it
// gives no tick, not even while a message opened by the handler that paused
// it is still open.
TEST_F(Widgets, TheTrainingTimerTicksOnlyWhileATrainingRuns) {
    int ticks = 0;
    const auto onTimer = m().trainingTimer.onTimer;
    m().trainingTimer.onTimer = [&] {
        ++ticks;
        onTimer();
    };
    const auto ticksWithin = [&](int ms) {
        const int before = ticks;
        QTest::qWait(ms);
        return ticks - before;
    };
    EXPECT_EQ(ticksWithin(200), 0) << "no training";
    QTest::mouseClick(part<QPushButton>("startButton"), Qt::LeftButton);
    const int running = ticksWithin(400);
    EXPECT_GE(running, 1) << "a running training ticks";
    EXPECT_LE(running, 400 / MainWindow::kTimerIntervalMs + 2) << "at its interval, not as fast as it can";
    QTest::mouseClick(part<QPushButton>("pauseButton"), Qt::LeftButton);
    ASSERT_TRUE(m().trainingView().paused());
    EXPECT_EQ(ticksWithin(200), 0) << "paused";

    QTest::mouseClick(part<QPushButton>("startButton"), Qt::LeftButton);
    ASSERT_FALSE(m().trainingView().paused());
    ASSERT_GE(ticksWithin(200), 1);
    // A new user with a name already taken: the training pauses and the
    // message opens within the same handler.
    makeUsers(dir, {"Anna"});
    svc.inputAnswers.push_back("Anna");
    int whileOpen = -1;
    svc.onMessageBox = [&](const std::string&) { whileOpen = ticksWithin(200); };
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_N));
    ASSERT_EQ(svc.callsStartingWith("message Сообщение: Пользователь с таким").size(), 1u);
    EXPECT_TRUE(m().trainingView().paused());
    EXPECT_EQ(whileOpen, 0) << "no tick while the message is open";
}

// A delayed start seen through the real timer: the time panel counts down in
// red, then shows the training time in the window's text colour. The text
// colour is made distinct from black, which a lost "window colour" would give.
TEST_F(Widgets, TheTimePanelCountsDownInRedThenShowsTheTrainingTime) {
    const QPalette before = QApplication::palette();
    QPalette palette = before;
    palette.setColor(QPalette::WindowText, QColor(0x20, 0x30, 0x90));
    QApplication::setPalette(palette);
    w.bindings().run([&] {
        o().delayedStartSpinner.setPosition(3);
        o().commitDelayedStartSeconds();
        o().delayedStartBox.setChecked(true);
    });
    auto* caption = part<QLabel>("trainingTimeCaptionLabel");
    auto* time = part<QLabel>("trainingTimeLabel");
    const QColor red(Qt::red), text(0x20, 0x30, 0x90);
    const struct {
        int advanceMs;
        const char* caption;
        const char* time;
        QColor colour;
    } rows[] = {
        {0, "До тренировки:", "00:00:04", red},
        {1000, "До тренировки:", "00:00:03", red},
        {2500, "Время тренировки:", "00:00:00", text},
        {2000, "Время тренировки:", "00:00:02", text},
    };
    QTest::mouseClick(part<QPushButton>("startButton"), Qt::LeftButton);
    for (const auto& r : rows) {
        svc.advance(r.advanceMs);
        // The timer's own tick shows the clock's new reading.
        EXPECT_TRUE(QTest::qWaitFor([&] { return time->text() == QString::fromUtf8(r.time); }, 2000))
            << r.time << ", shown " << time->text().toStdString();
        EXPECT_EQ(caption->text(), QString::fromUtf8(r.caption)) << r.time;
        for (QLabel* l : {caption, time})
            EXPECT_EQ(l->palette().color(QPalette::WindowText), r.colour)
                << l->objectName().toStdString() << " at " << r.time;
        EXPECT_GE(caption->width(), caption->sizeHint().width()) << "the caption is whole at " << r.time;
    }
    QApplication::setPalette(before);
}

// The training time's font shrinks as far as a longer text needs to fit the
// panel, and no further; a short text has the full size again.
TEST_F(Widgets, TheTrainingTimeShrinksItsFontOnlyAsFarAsTheTextNeeds) {
    auto* time = part<QLabel>("trainingTimeLabel");
    const int full = time->font().pixelSize();
    const auto fits = [&](int px) {
        QFont f = time->font();
        f.setPixelSize(px);
        return QFontMetrics(f).horizontalAdvance(time->text()) <= time->width();
    };
    // The training time alone, the time without the trainer with what is
    // left of it, and longer still.
    for (const char* text : {"00:12:34", "00:12:34/00:00:05", "00:12:34/00:00:05/00:00:05", "00:00:01"}) {
        w.bindings().run([&] { m().trainingTimeLabel.caption = text; });
        ASSERT_EQ(time->text(), QString::fromUtf8(text));
        const int px = time->font().pixelSize();
        EXPECT_TRUE(fits(px)) << text << " at " << px << " px";
        if (fits(full))
            EXPECT_EQ(px, full) << text;
        else
            EXPECT_FALSE(fits(px + 1)) << text << " could be shown larger than " << px << " px";
    }
}

// Each scale mark stands centred under its tick of the track bar.
TEST_F(Widgets, ScaleMarksStandUnderTheirTicks) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const struct {
        const char* bar;
        std::vector<const char*> marks;
    } bars[] = {{"inhaleBar", {"inhaleMark1Label", "inhaleMark2Label", "inhaleMark3Label"}},
                {"prepressureBar",
                 {"prepressureOffMarkLabel", "prepressureMark1Label", "prepressureMark2Label",
                  "prepressureMark3Label", "prepressureMark4Label"}}};
    for (const auto& b : bars) {
        auto* bar = part<QSlider>(b.bar);
        // The ticks are the columns drawn in the bar's lowest rows, below the
        // groove and the handle.
        const QImage image = bar->grab().toImage();
        std::vector<int> ticks;
        for (int x = 0; x < image.width(); ++x)
            for (int y = image.height() - 6; y < image.height(); ++y)
                if (image.pixel(x, y) != image.pixel(0, 0)) {
                    ticks.push_back(x);
                    break;
                }
        ASSERT_GE(ticks.size(), b.marks.size()) << b.bar;
        for (const char* name : b.marks) {
            const int centre = part<QLabel>(name)->geometry().center().x() - bar->x();
            const auto nearest = std::min_element(ticks.begin(), ticks.end(), [centre](int a, int c) {
                return std::abs(a - centre) < std::abs(c - centre);
            });
            EXPECT_LE(std::abs(*nearest - centre), 2) << name << " at " << centre;
        }
    }
}

// The button says what Enter does in each mode of the user dialog, and a
// double click on a name chooses that user.
TEST_F(Widgets, UserDialogButtonNamesItsModeAndADoubleClickChooses) {
    makeUsers(dir, {"Boris", "Anna"});
    UserDialogQt& d = w.userDialog();
    auto* ok = d.findChild<QPushButton*>("confirmButton");
    ASSERT_NE(ok, nullptr);
    const struct {
        QKeySequence keys;
        const char* button;
    } modes[] = {{QKeySequence(Qt::CTRL | Qt::Key_D), "Удалить"}, {QKeySequence(Qt::CTRL | Qt::Key_C), "OK"}};
    for (const auto& mode : modes) {
        activate(&w);
        QTest::keySequence(&w, mode.keys);
        ASSERT_TRUE(d.isVisible()) << mode.button;
        EXPECT_EQ(ok->text(), QString::fromUtf8(mode.button));
    }
    activate(&d);
    auto* list = d.findChild<QListWidget*>("userList");
    ASSERT_NE(list, nullptr);
    // A double click is a click and a second press soon after.
    const QPoint boris = list->visualItemRect(list->item(rowOf(list, "Boris"))).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, boris);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, boris);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Vendaro - Boris.pda"));
    EXPECT_EQ(usersOnDisk(dir), (std::vector<std::string>{"Anna", "Boris"}));
}

// The menu shows what the core decided beyond the item clicked: a panel's
// caption goes with the panel, hiding the scale greys the histogram's item
// (the two are never both hidden), and a colour of one's own moves the
// scheme's radio mark to "own colours".
TEST_F(Widgets, TheMenuShowsWhatTheCoreDecided) {
    auto* histogram = part<QWidget>("histogramPicture");
    auto* caption = part<QLabel>("histogramLabel");
    auto* histogramItem = part<QAction>("histogramItem");
    QTest::keyClick(&w, Qt::Key_F4);
    EXPECT_FALSE(histogram->isVisible());
    EXPECT_FALSE(caption->isVisible()) << "the histogram's caption is hidden with it";
    QTest::keyClick(&w, Qt::Key_F4);
    EXPECT_TRUE(histogram->isVisible());
    EXPECT_TRUE(caption->isVisible());

    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_FALSE(part<QWidget>("scalePicture")->isVisible());
    EXPECT_FALSE(histogramItem->isEnabled()) << "the histogram cannot be hidden as well";
    QTest::keyClick(&w, Qt::Key_F4);
    EXPECT_TRUE(histogram->isVisible());
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_TRUE(histogramItem->isEnabled());

    ASSERT_TRUE(part<QAction>("schemeStandardItem")->isChecked());
    svc.colorAnswers.push_back(0x00336699);
    part<QAction>("inhaleColorItem")->trigger();
    EXPECT_TRUE(part<QAction>("userColorsMenu")->isChecked());
    EXPECT_FALSE(part<QAction>("schemeStandardItem")->isChecked());
}

// Qt checks an item the user picks, and its radio group unchecks the others,
// before the core has had its say; an item whose pick the core turns down
// goes back to the marks the core keeps, the others in its group included.
TEST_F(Widgets, APickTheCoreTurnsDownLeavesTheMarksAsTheCoreHasThem) {
    auto* scale = part<QAction>("scaleItem");
    auto* gentle = part<QAction>("schemeGentleItem");
    auto* standard = part<QAction>("schemeStandardItem");
    ASSERT_TRUE(scale->isChecked());
    ASSERT_TRUE(standard->isChecked());
    m().scaleItem.onClick = [] {};
    m().schemeGentleItem.onClick = [] {};
    scale->trigger();
    EXPECT_TRUE(scale->isChecked());
    gentle->trigger();
    EXPECT_FALSE(gentle->isChecked());
    EXPECT_TRUE(standard->isChecked()) << "the scheme the core keeps is marked again";
}

// Asked for again while it is open behind the main window, a dialog comes
// to the front.
TEST_F(Widgets, ADialogAskedForAgainComesToTheFront) {
    makeUsers(dir, {"Anna"});
    const struct {
        QKeySequence keys;
        QWidget* dialog;
    } dialogs[] = {{QKeySequence(Qt::CTRL | Qt::Key_O), &w.optionsDialog()},
                   {QKeySequence(Qt::CTRL | Qt::Key_C), &w.userDialog()}};
    for (const auto& d : dialogs) {
        QTest::keySequence(&w, d.keys);
        ASSERT_TRUE(d.dialog->isVisible()) << d.dialog->objectName().toStdString();
        activate(&w);
        QTest::keySequence(&w, d.keys);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == d.dialog; }))
            << d.dialog->objectName().toStdString();
        d.dialog->hide();
        w.bindings().run([&] {
            o().visible = false;
            w.app().userDialog().visible = false;
        });
        activate(&w);
    }
}

// The spinner's keys and arrows as a user works them: Up and Down each give
// one step and one commit; a held arrow repeats fast, stops while the pointer
// is off it, and an arrow disabled under the pointer works again once enabled.
TEST_F(Widgets, TheSpinnerAnswersItsKeysAndItsHeldArrows) {
    QTest::mouseClick(part<QPushButton>("startButton"), Qt::LeftButton);
    auto* arrows = part<UpDownWidget>("pdaSpinner");
    const struct {
        Qt::Key key;
        int step;
    } keys[] = {{Qt::Key_Up, 1}, {Qt::Key_Down, -1}, {Qt::Key_Down, -1}};
    int commits = 0;
    for (const auto& k : keys) {
        arrows->setFocus();
        const int before = m().trainingView().parameters.pdaMs;
        QTest::keyClick(arrows, k.key);
        EXPECT_EQ(m().trainingView().parameters.pdaMs - before, k.step * 1000) << k.key;
        EXPECT_EQ(count("Корректировка ПДА"), ++commits) << "the key's step is committed at once";
    }

    const QPoint up(8, 3), down(8, 18);
    UpDownWidget::setRepeatTiming(150, 10);
    int before = m().trainingView().parameters.pdaMs;
    QTest::mousePress(arrows, Qt::LeftButton, {}, up);
    QTest::qWait(400);
    EXPECT_GE(m().trainingView().parameters.pdaMs - before, 6000)
        << "after the delay, the arrow repeats at its own pace";
    QTest::mouseMove(arrows, down);
    QApplication::processEvents();
    before = m().trainingView().parameters.pdaMs;
    QTest::qWait(150);
    EXPECT_EQ(m().trainingView().parameters.pdaMs, before)
        << "no repeat while the pointer is off the held arrow";
    QTest::mouseRelease(arrows, Qt::LeftButton, {}, down);

    QTest::mousePress(arrows, Qt::LeftButton, {}, up);
    arrows->setEnabled(false);
    arrows->setEnabled(true);
    before = m().trainingView().parameters.pdaMs;
    QTest::mouseClick(arrows, Qt::LeftButton, {}, down);
    EXPECT_EQ(m().trainingView().parameters.pdaMs, before - 1000)
        << "an arrow disabled while held works again";
    UpDownWidget::setRepeatTiming(UpDownWidget::kRepeatDelayMs, UpDownWidget::kRepeatIntervalMs);
}

// Counts the times a widget is shown; each is told to a screen reader as the
// object appearing.
class ShowCounter : public QObject {
  public:
    int shown = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        shown += event->type() == QEvent::Show;
        return false;
    }
};

// Each spinner is one spin button whose value is its number and whose text
// says it with its unit, following each step of a key; the stage notice is a
// notification that appears anew, named by the stage, at each change of
// stage, and takes no room; the diary window is a window. (That each change
// reaches the accessibility bus, the end-to-end tests see.)
TEST_F(Widgets, TheSpinnersTheStageAndTheDiaryAsAScreenReaderFindsThem) {
    auto* arrows = part<UpDownWidget>("pdaSpinner");
    QAccessibleInterface* spinner = QAccessible::queryAccessibleInterface(arrows);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->role(), QAccessible::SpinBox);
    EXPECT_EQ(spinner->text(QAccessible::Name), QString::fromUtf8("ПДА, сек — стрелки"));
    ASSERT_NE(spinner->valueInterface(), nullptr);
    ASSERT_NE(spinner->textInterface(), nullptr);
    const auto said = [](QAccessibleInterface* i) {
        return i->textInterface()->text(0, i->textInterface()->characterCount());
    };
    EXPECT_EQ(spinner->valueInterface()->currentValue().toInt(), 12);
    EXPECT_EQ(said(spinner), QString::fromUtf8("12 с"));
    EXPECT_EQ(spinner->text(QAccessible::Value), QString::fromUtf8("12 с"));
    arrows->setFocus();
    QTest::keyClick(arrows, Qt::Key_Up);
    EXPECT_EQ(spinner->valueInterface()->currentValue().toInt(), 13);
    EXPECT_EQ(said(spinner), QString::fromUtf8("13 с"));
    QTest::keyClick(arrows, Qt::Key_Down);
    EXPECT_EQ(said(spinner), QString::fromUtf8("12 с"));
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_O));
    ASSERT_TRUE(w.optionsDialog().isVisible());
    const struct {
        const char* name;
        const char* said;
    } options[] = {
        {"delayedStartSpinner", "5 с"}, {"withoutTrainerSpinner", "2 мин"}, {"cyclesSpinner", "3"}};
    for (const auto& o : options) {
        QAccessibleInterface* i =
            QAccessible::queryAccessibleInterface(w.optionsDialog().findChild<UpDownWidget*>(o.name));
        ASSERT_NE(i, nullptr) << o.name;
        EXPECT_EQ(i->role(), QAccessible::SpinBox) << o.name;
        EXPECT_EQ(said(i), QString::fromUtf8(o.said)) << o.name;
    }
    w.optionsDialog().close();
    activate(&w);

    auto* notice = w.findChild<QWidget*>("stageNotice");
    ASSERT_NE(notice, nullptr);
    QAccessibleInterface* stage = QAccessible::queryAccessibleInterface(notice);
    EXPECT_EQ(stage->role(), QAccessible::Notification);
    EXPECT_EQ(stage->text(QAccessible::Name), QString::fromUtf8("Стоп"));
    EXPECT_EQ(notice->size(), QSize(0, 0)) << "nothing on screen";
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
    ShowCounter counter;
    notice->installEventFilter(&counter);
    QTest::mouseClick(part<QPushButton>("startButton"), Qt::LeftButton);
    w.bindings().run([&] { m().trainingTimer.onTimer(); });
    EXPECT_EQ(stage->text(QAccessible::Name), QString::fromUtf8("Вдох"));
    EXPECT_EQ(counter.shown, 1);
    w.bindings().run([&] { m().trainingTimer.onTimer(); });
    EXPECT_EQ(counter.shown, 1) << "the same stage is not told again";
    QTest::mouseClick(part<QPushButton>("pauseButton"), Qt::LeftButton);
    EXPECT_EQ(stage->text(QAccessible::Name), QString::fromUtf8("Пауза"));
    EXPECT_EQ(counter.shown, 2);
    EXPECT_TRUE(notice->isVisible());
    notice->removeEventFilter(&counter);

    QAccessibleInterface* diary = QAccessible::queryAccessibleInterface(&w.diaryWindow());
    ASSERT_NE(diary, nullptr);
    EXPECT_EQ(diary->role(), QAccessible::Window);
    EXPECT_EQ(diary->text(QAccessible::Name), QString::fromUtf8("Дневник тренировок"));
}

// The plan's lines of state, which Tab reaches, are read by their names and
// the sentence on screen, and read again as it changes: the plan dialog's
// three and the diary's plan line.
TEST_F(Widgets, ThePlansLinesOfStateSayTheSentenceOnScreen) {
    svc.programStatus["systemctl"] = 1;  // no scheduler: the reminders' line says so
    TrainingPlan plan = DefaultPlan(std::chrono::year{2026} / std::chrono::December / 14);
    plan.startPdaS = 34;
    plan.goalPdaS = 40;
    ASSERT_TRUE(SavePlanFile(dir.dir(), plan));
    w.bindings().run([&] { m().planItem.onClick(); });
    // The scheduler's answer comes after the dialog is open.
    w.bindings().run([&] { svc.finishPrograms(); });
    auto* dialog = w.findChild<PlanDialogQt*>();
    ASSERT_NE(dialog, nullptr);
    const auto read = [](QWidget& window, const char* name) {
        auto* l = window.findChild<QLabel*>(QString::fromLatin1(name));
        if (!l) throw std::runtime_error(std::string("no ") + name);
        EXPECT_EQ(l->focusPolicy(), Qt::TabFocus) << name;
        return QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name).toStdString();
    };
    const std::string file = dir.dir() + kPlanFileName;
    EXPECT_EQ(read(*dialog, "remindersLabel"), std::string("Напоминания: ") + texts::kNoScheduler);
    EXPECT_EQ(read(*dialog, "todayLabel"),
              "Тренировка на сегодня: План: сегодня ПДА 34 с, 20 мин, тренировка 1 из 1");
    EXPECT_EQ(read(*dialog, "fileLabel"), "Файл плана: " + format(texts::kPlanSavedIn, file.c_str()));
    w.bindings().run([&] { m().planDialog.startPda.spinner.setPosition(35); });
    w.bindings().run([&] { m().planDialog.startPda.spinner.onMouseUp(); });
    EXPECT_EQ(read(*dialog, "todayLabel"),
              "Тренировка на сегодня: План: сегодня ПДА 35 с, 20 мин, тренировка 1 из 1");

    std::ofstream(dir.path / "pda.log") << "";
    w.bindings().run([&] { m().showDiary(); });
    DiaryWindowQt& diary = w.diaryWindow();
    ASSERT_TRUE(diary.isVisible());
    const std::string said = read(diary, "planLabel");
    EXPECT_EQ(said, "План тренировок: " + diary.findChild<QLabel*>("planLabel")->text().toStdString());
    EXPECT_EQ(said.rfind("План тренировок: План: дней с тренировкой ", 0), 0u) << said;
}

// Each spinner and box of the options changes its own option, and the stage
// rows sit inside the stage frame.
TEST_F(Widgets, EachOptionControlChangesItsOwnOptionAndTheStagesSitInTheirFrame) {
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_O));
    OptionsDialogQt& d = w.optionsDialog();
    ASSERT_TRUE(d.isVisible());
    activate(&d);
    const char* rows[][2] = {
        {"autoIncreaseSpinner", "autoIncreaseEdit"},     {"autoPauseSpinner", "autoPauseEdit"},
        {"delayedStartSpinner", "delayedStartEdit"},     {"withTrainerSpinner", "withTrainerEdit"},
        {"withoutTrainerSpinner", "withoutTrainerEdit"}, {"cyclesSpinner", "cyclesEdit"}};
    for (const auto& r : rows) ASSERT_NE(d.findChild<QLineEdit*>(r[1]), nullptr) << r[1];
    const auto fields = [&] {
        std::vector<QString> texts;
        for (const auto& r : rows) texts.push_back(d.findChild<QLineEdit*>(r[1])->text());
        return texts;
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        auto* arrows = d.findChild<UpDownWidget*>(rows[i][0]);
        ASSERT_NE(arrows, nullptr) << rows[i][0];
        std::vector<QString> expected = fields();
        QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(8, 3));
        expected[i] = QString::number(expected[i].toInt() + 1);
        EXPECT_EQ(fields(), expected) << rows[i][0];
    }
    // Each box's click changes its own option only.
    const struct {
        const char* name;
        CheckBox& option;
    } boxes[] = {{"autoIncreaseBox", o().autoIncreaseBox},
                 {"autoPauseBox", o().autoPauseBox},
                 {"delayedStartBox", o().delayedStartBox},
                 {"intervalTrainingBox", o().intervalTrainingBox},
                 {"soundsBox", o().soundsBox}};
    for (const auto& b : boxes) {
        auto* box = d.findChild<QCheckBox*>(b.name);
        ASSERT_NE(box, nullptr) << b.name;
        std::vector<bool> expected;
        for (const auto& other : boxes) expected.push_back(other.option.checked() != (&other == &b));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        std::vector<bool> now;
        for (const auto& other : boxes) now.push_back(other.option.checked());
        EXPECT_EQ(now, expected) << b.name;
    }
    auto* frame = d.findChild<QWidget*>("intervalPanel");
    ASSERT_NE(frame, nullptr);
    for (const char* name : {"intervalTrainingBox", "withTrainerLabel", "withTrainerEdit",
                             "withTrainerSpinner", "withoutTrainerLabel", "withoutTrainerEdit",
                             "withoutTrainerSpinner", "cyclesLabel", "cyclesEdit", "cyclesSpinner"}) {
        auto* part = d.findChild<QWidget*>(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_TRUE(frame->geometry().contains(QRect(part->mapTo(&d, QPoint(0, 0)), part->size())))
            << name << " lies inside the stage frame";
    }
}

TEST_F(Widgets, ABinderBringsDisabledHiddenMovedAndReRangedControlsInLine) {
    auto* length = part<UpDownWidget>("trainingLengthSpinner");
    auto* group = part<QGroupBox>("parametersGroup");
    auto* buttons = part<QWidget>("buttonsPanel");
    auto* prepressure = part<QSlider>("prepressureBar");
    ASSERT_TRUE(length->isEnabled());

    // Interval training switched on in the dialog disables the length spinner.
    QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_O));
    QTest::mouseClick(w.optionsDialog().findChild<QCheckBox*>("intervalTrainingBox"), Qt::LeftButton, {},
                      QPoint(5, 8));
    EXPECT_FALSE(length->isEnabled());
    EXPECT_EQ(m().trainingView().parameters.trainingLengthMs, (3 * 5 + 2 * 2) * 60000)
        << "the length follows the stages";

    // Hiding the parameter group moves the buttons up.
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(buttons->y(), 1);
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_TRUE(group->isVisible());
    EXPECT_EQ(buttons->y(), 197);
    EXPECT_EQ(group->title(), QString::fromUtf8("Параметры тренировки"));

    // The core snaps the prepressure below 1 s to "off"; the bar follows.
    prepressure->setValue(5);
    EXPECT_EQ(prepressure->value(), 0);
    EXPECT_EQ(m().trainingView().parameters.prepressureMs, 0);

    // A range changed in the core reaches the bar.
    w.bindings().run([&] { m().inhaleBar.setRange(10, 15); });
    EXPECT_EQ(part<QSlider>("inhaleBar")->maximum(), 15);
    EXPECT_EQ(part<QSlider>("inhaleBar")->value(), 15);
    EXPECT_EQ(m().trainingView().parameters.inhaleMs, 1500);
}

TEST_F(Widgets, ResizingTheWindowMovesTheRightColumnAndGrowsThePictures) {
    auto* scale = part<QWidget>("scalePicture");
    ASSERT_EQ(w.centralWidget()->size(), QSize(537, 592)) << "the design's client area below the menu bar";
    ASSERT_EQ(scale->height(), 539);
    auto* caption = part<QLabel>("histogramLabel");
    const int left = scale->x();
    const int height = scale->height();
    const int captionToRight = w.centralWidget()->width() - caption->geometry().right();
    w.resize(w.width() + 100, w.height() + 50);
    QApplication::processEvents();
    EXPECT_EQ(scale->x(), left + 100);
    EXPECT_EQ(scale->height(), height + 50);
    EXPECT_EQ(m().histogramBitmap()->width(), 372 + 100);
    EXPECT_EQ(w.centralWidget()->width() - caption->geometry().right(), captionToRight)
        << "the histogram's caption keeps its distance to the right edge";
}

// Counts a widget's paint events.
class PaintCount : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

// The main window on screen with the real canvases; ticks by hand.
class PanelsOnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void tick() {
        svc.advance(MainWindow::kTimerIntervalMs);
        window.bindings().run([&] { m.trainingTimer.onTimer(); });
        QApplication::processEvents();
    }
    // The window's pixels as last painted, not a fresh rendering: a part a
    // panel failed to ask to repaint keeps its old picture.
    QImage shown(const QWidget& w, const QRect& area) {
        const QPoint corner = w.mapTo(&window, area.topLeft());
        return window.screen()
            ->grabWindow(window.winId(), corner.x(), corner.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    TempDir dir;
    PaintedServices svc{dir.dir()};
    MainWindowQt window{svc};
    MainWindow& m = window.app().mainWindow();
};

// A panel repaints only the part of its picture that changed, so what it
// shows must stay the bitmap's picture tick after tick, through segment
// changes and a resize; a paused training, whose pictures do not change,
// repaints nothing.
TEST_F(PanelsOnScreen, ShowTheBitmapsAndRepaintNothingWhilePaused) {
    const struct {
        const char* name;
        const std::unique_ptr<Canvas>& bitmap;
    } panels[] = {{"scalePicture", m.scaleBitmap()},
                  {"stagePicture", m.stageBitmap()},
                  {"histogramPicture", m.histogramBitmap()}};
    const auto expectShown = [&](int at) {
        for (const auto& p : panels) {
            auto* view = window.findChild<QWidget*>(QString::fromLatin1(p.name));
            ASSERT_NE(view, nullptr) << p.name;
            const QImage& picture = static_cast<QtCanvas&>(*p.bitmap).image();
            ASSERT_EQ(shown(*view, picture.rect()), picture) << p.name << " after tick " << at;
        }
    };
    window.bindings().run([&] {
        m.pdaEdit.setText("15");
        m.portionedExhaleBox.setChecked(true);
        m.startOrResume();
    });
    // ПДА 15 s: inhale, exhale portions and relaxations all pass in 400 ticks.
    for (int n = 1; n <= 400; ++n) {
        tick();
        if (n % 20 == 0) expectShown(n);
        if (n == 200) {
            window.resize(window.width() + 60, window.height() + 40);
            QApplication::processEvents();
        }
    }
    expectShown(400);

    window.bindings().run([&] { m.pause(); });
    ASSERT_TRUE(m.trainingView().paused());
    tick();
    PaintCount count;
    for (const auto& p : panels) {
        auto* view = window.findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(view, nullptr) << p.name;
        view->installEventFilter(&count);
    }
    for (int n = 0; n < 25; ++n) tick();
    EXPECT_EQ(count.paints, 0) << "a picture that did not change is not painted again";
    expectShown(425);
}

// The panels' changes go straight to the window's pixels, but never over a
// widget that lies on a panel: that part is left to the widget.
TEST_F(PanelsOnScreen, AWidgetLyingOnAPanelStaysOnTop) {
    auto* view = window.findChild<QWidget*>(QStringLiteral("scalePicture"));
    ASSERT_NE(view, nullptr);
    QLabel cover(view->parentWidget());
    cover.setAutoFillBackground(true);
    QPalette red = cover.palette();
    red.setColor(QPalette::Window, Qt::red);
    cover.setPalette(red);
    // Across the whole width of the scale, where its filling rises.
    cover.setGeometry(view->x() - 2, view->y() + view->height() - 120, view->width() + 4, 60);
    cover.show();
    cover.raise();
    QApplication::processEvents();

    window.bindings().run([&] { m.startOrResume(); });
    for (int n = 0; n < 100; ++n) tick();
    const QImage covered = shown(cover, cover.rect());
    for (int y = 0; y < covered.height(); ++y)
        for (int x = 0; x < covered.width(); ++x)
            ASSERT_EQ(covered.pixelColor(x, y), QColor(Qt::red)) << "at " << x << ", " << y;
    // Above it the scale is the picture.
    const QImage& picture = static_cast<QtCanvas&>(*m.scaleBitmap()).image();
    const QRect above(0, 0, picture.width(), cover.y() - view->y());
    EXPECT_EQ(shown(*view, above), picture.copy(above));
}

// The application's event loop ending (as the desktop session's end makes it)
// closes the window as the close box does: the running training gets its end
// lines.
TEST_F(Widgets, TheEventLoopEndingEndsARunningTrainingAsTheCloseBoxDoes) {
    w.bindings().run([&] { m().startOrResume(); });
    svc.advance(2000);
    w.bindings().run([&] { m().trainingTimer.onTimer(); });
    const auto started = diary();
    ASSERT_FALSE(started.empty());

    CloseWhenTheSessionEnds(*qApp, w);
    // exit(), unlike quit(), asks no window to close: only the end of the
    // event loop tells the window.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();

    const auto ended = diary();
    ASSERT_EQ(ended.size(), started.size() + 3) << "the end lines follow the start block";
    EXPECT_NE(ended[started.size()].find("Окончание тренировки"), std::string::npos);
    EXPECT_EQ(ended.back(), "****************************************************");
    const auto log = readJournal(dir.path / "Vendaro.log");
    ASSERT_GE(log.size(), 2u);
    EXPECT_NE(log[log.size() - 2].find("Закрытие программы"), std::string::npos);
    EXPECT_FALSE(w.isVisible());
}

// The same with the diary's folder gone: nobody is asked where the lines
// should go; they are in a file of their own in the user's data folder.
TEST_F(Widgets, TheEventLoopEndingWithTheDiarysFolderGoneKeepsItsLinesInTheDataFolder) {
    svc.ownDataDir = dir.dir() + "own/";
    const std::filesystem::path anna = dir.path / "anna";
    std::filesystem::create_directory(anna);
    m().writeDiaryIn(anna.string() + "/");
    w.bindings().run([&] { m().startOrResume(); });
    svc.advance(2000);
    w.bindings().run([&] { m().trainingTimer.onTimer(); });
    std::filesystem::remove_all(anna);

    CloseWhenTheSessionEnds(*qApp, w);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();

    EXPECT_TRUE(svc.callsStartingWith("message").empty());
    EXPECT_TRUE(svc.callsStartingWith("save dialog").empty());
    // The notice bar came up during the close; the window's new size is
    // handled later and must not bring the closed window back.
    EXPECT_TRUE(m().journalNoticeLabel.visible);
    QTest::qWait(50);
    EXPECT_FALSE(w.isVisible());
    std::vector<std::filesystem::path> saved;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir.path / "own", ec))
        if (e.path().filename().string().rfind("anna-pda-unwritten-", 0) == 0) saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    const auto lines = readJournal(saved[0]);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Окончание тренировки"), std::string::npos);
    EXPECT_EQ(lines.back(), "****************************************************");
}

}  // namespace
}  // namespace vendaro

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
