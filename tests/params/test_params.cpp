// Parameter controls, the keyboard, the options dialog and option changes.

#include <gtest/gtest.h>

#include <algorithm>

#include "session.h"

namespace vendaro {
namespace {

using test::Session;

// Drives the main window and the options dialog through a Session on a hand-stepped clock, then
// compares the training view, the diary and the recorded calls. Check boxes and track bars act as
// soon as they are set; a spinner takes setPosition, then a step handler for the live value or a
// commit handler for the recorded one. Tests of diary output note its size first and hand it to
// tail, which returns the lines added since; a size past the end gives an empty list, not an
// invalid range. Expected stamps stay at 10:00:00 because those runs last under a second.
std::vector<std::string> tail(const std::vector<std::string>& v, std::size_t from) {
    return {v.begin() + static_cast<long>(std::min(from, v.size())), v.end()};
}

// Separates the two halves of a spinner change: stepPda updates the parameters and the cyclogram,
// commitPda writes the diary. The eight steps from 13 to 20 therefore leave one diary block, which
// holds the final value.
TEST(ParameterControls, SpinnerStepsAreLiveAndTheReleaseCommitsOnce) {
    Session s;
    MainWindow& m = s.m();
    m.startOrResume();
    const auto before = s.diary().size();
    for (int p = 13; p <= 20; ++p) {  // holding the arrow from 12 to 20
        // setPosition moves the control and stepPda applies the new position, so the order
        // matters.
        m.pdaSpinner.setPosition(p);
        m.stepPda(SpinArrow::up);
        EXPECT_EQ(m.trainingView().parameters.pdaMs, p * 1000);
        EXPECT_EQ(m.trainingView().segments.back().tEnd, p * 1000)
            << "live: the cyclogram follows every step";
    }
    EXPECT_EQ(s.diary().size(), before);
    // 7 ms stays within the same second, so the stamp is still 10:00:00, yet the elapsed time
    // below becomes kTickMs and not 7.
    s.svc.advance(7);
    m.commitPda();
    EXPECT_EQ(tail(s.diary(), before),
              (std::vector<std::string>{"10:00:00 Корректировка ПДА", "         ПДА = 20"}));
    EXPECT_EQ(m.trainingView().elapsedMs, kTickMs)
        << "the commit runs a clock step, the first after the start";
}

// Unlike the spinner, a track bar has no separate commit: two inhale positions give two diary
// blocks, and the rejected prepressure position gives one with the value it snapped to.
TEST(ParameterControls, TrackBarsCommitEveryPositionAndPrepressureSnapsToOff) {
    Session s;
    MainWindow& m = s.m();
    m.startOrResume();
    const auto before = s.diary().size();
    m.inhaleBar.setPosition(21);
    m.inhaleBar.setPosition(22);
    EXPECT_EQ(m.trainingView().parameters.inhaleMs, 2200);
    // The bar starts above off here, so 5 (0.5 s) is a move down into the gap and becomes 0. From
    // 0 the same call would give 10.
    m.prepressureBar.setPosition(5);
    EXPECT_EQ(m.prepressureBar.position(), 0);
    EXPECT_EQ(m.trainingView().parameters.prepressureMs, 0);
    EXPECT_EQ(m.trainingView().segments.size(), 2u);
    EXPECT_EQ(tail(s.diary(), before), (std::vector<std::string>{
                                           "10:00:00 Корректировка продолжительности вдоха",
                                           "         Вдох = 2.1",
                                           "10:00:00 Корректировка продолжительности вдоха",
                                           "         Вдох = 2.2",
                                           "10:00:00 Корректировка продолжительности поджатия",
                                           "         Поджатие = 0.0",
                                       }));
}

// Follows the minimum through refusal, equality, loss and a change of the minimum itself. The
// message count tells a refused click, which adds a message, from the silent clearing when the PDA
// drops.
TEST(ParameterControls, PortionedExhaleNeedsTheMinimumPDA) {
    Session s;
    MainWindow& m = s.m();
    m.portionedExhaleBox.setChecked(true);  // ПДА 12 < 15
    EXPECT_EQ(
        s.svc.callsStartingWith("message "),
        std::vector<std::string>{"message Сообщение: Недостаточное время ПДА!\n         Увеличьте ПДА!"});
    EXPECT_FALSE(m.portionedExhaleBox.checked());
    EXPECT_FALSE(m.trainingView().parameters.portionedExhale);

    m.pdaSpinner.setPosition(15);
    m.stepPda(SpinArrow::up);
    m.portionedExhaleBox.setChecked(true);  // equality passes
    EXPECT_TRUE(m.trainingView().parameters.portionedExhale);
    EXPECT_EQ(m.trainingView().segments.size(), 5u);
    EXPECT_EQ(s.svc.callsStartingWith("message ").size(), 1u);

    // At 14 the PDA is under the minimum of 15, so the step handler clears both the parameter and
    // the box; the count of messages stays at 1.
    m.pdaSpinner.setPosition(14);  // one step down clears it silently
    m.stepPda(SpinArrow::down);
    EXPECT_FALSE(m.trainingView().parameters.portionedExhale);
    EXPECT_FALSE(m.portionedExhaleBox.checked());
    EXPECT_EQ(s.svc.callsStartingWith("message ").size(), 1u);

    // The bound follows the inhale only at a reset.
    m.pdaSpinner.setPosition(15);
    m.stepPda(SpinArrow::up);
    // An inhale of 3 s needs more than 15 s, but the minimum in force is still the one computed
    // for the shorter inhale, so the box is accepted at 15.
    m.inhaleBar.setPosition(30);
    m.portionedExhaleBox.setChecked(true);
    EXPECT_TRUE(m.trainingView().parameters.portionedExhale);
    m.portionedExhaleBox.setChecked(false);
    // No training is running; the call is made for its reset, which computes the minimum again
    // from the present inhale.
    m.endTraining();
    m.portionedExhaleBox.setChecked(true);  // 15 s no longer holds an inhale of 3 s and two portions
    EXPECT_FALSE(m.trainingView().parameters.portionedExhale);
    EXPECT_EQ(s.svc.callsStartingWith("message ").size(), 2u);
    // 16 s is accepted where 15 s was refused, which pins the new minimum between the two.
    m.pdaSpinner.setPosition(16);
    m.stepPda(SpinArrow::up);
    m.portionedExhaleBox.setChecked(true);
    EXPECT_TRUE(m.trainingView().parameters.portionedExhale);
}

// Setting the text acts at once, with no commit call: the raised value has to reach the edit, the
// spinner and the parameters together, or the three would disagree.
TEST(ParameterControls, EditBelowSevenIsRaised) {
    Session s;
    MainWindow& m = s.m();
    m.pdaEdit.setText("3");
    EXPECT_EQ(m.pdaEdit.text(), "7");
    EXPECT_EQ(m.pdaSpinner.position(), 7);
    EXPECT_EQ(m.trainingView().parameters.pdaMs, 7000);
}

// The same kind of change is made before and after a file is established. The first leaves the
// plain caption, since there is no file for it to differ from; the second adds the file name and
// the star.
TEST(ParameterControls, ModifiedMarkerOnlyWithASettingsFile) {
    Session s;
    MainWindow& m = s.m();
    m.inhaleBar.setPosition(25);
    EXPECT_EQ(m.caption, "Vendaro");
    m.establishSettingsFile(s.dir.dir() + "ivan.pda");
    m.inhaleBar.setPosition(26);
    EXPECT_EQ(m.caption, "Vendaro - ivan.pda*");
}

// While idle, Start can take the focus and both edits' handlers would pass it there. Once the
// training runs Start cannot, so the focus has to stay on the control that had it.
TEST(ParameterControls, EditClicksMoveTheFocusToStartOnlyWhenItCanTakeIt) {
    Session s;
    MainWindow& m = s.m();
    m.setActiveControl(&m.inhaleBar);
    m.passFocusFromPdaEdit();
    EXPECT_EQ(m.activeControl(), &m.startButton);
    m.startOrResume();
    m.setActiveControl(&m.inhaleBar);
    m.passFocusFromLengthEdit();
    EXPECT_EQ(m.activeControl(), &m.inhaleBar);
}

// The prepressure bar keeps off and 1.0 to 4.0 s; a position between them
// is not kept. A step up from off takes the shortest prepressure, any other
// move into them is off, so the arrows (five positions) reach every value.
TEST(ParameterControls, FromOffAStepUpTakesASecondAndAStepDownFromASecondIsOff) {
    // Positions are tenths of a second, so 10 is 1.0 s. The result depends on where the bar stood,
    // not on the target alone: 5 becomes 10 when reached from 0, but 0 when reached from 10 or 20.
    const struct {
        int from, to, kept;
    } rows[] = {
        {0, 5, 10},    // Right from off
        {0, 1, 10},    // a thumb dragged up out of off
        {10, 5, 0},    // Left from 1.0 s
        {20, 5, 0},    // a thumb dragged down to 0.5 s
        {15, 10, 10},  // kept as it is
        {0, 40, 40},   // End
        {40, 0, 0},    // Home
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + " to " + std::to_string(r.to));
        // A new session for each row keeps one row's last position from becoming the next row's
        // starting point.
        Session s;
        MainWindow& m = s.m();
        m.prepressureBar.setPosition(r.from);
        // If the starting position were itself snapped elsewhere, the row would test another move,
        // so the row stops here.
        ASSERT_EQ(m.prepressureBar.position(), r.from);
        m.prepressureBar.setPosition(r.to);
        EXPECT_EQ(m.prepressureBar.position(), r.kept);
        EXPECT_EQ(m.trainingView().parameters.prepressureMs, r.kept * 100);
    }
}

// The window acts on Space and Enter only while the focus is off the Start, Pause and Stop
// buttons. On those it leaves the key alone, since acting as well would answer one press twice.
// Each action also moves the focus, which is why the test sets it again before the next key.
TEST(Keyboard, EnterAndSpaceDriveStartAndPause) {
    Session s;
    MainWindow& m = s.m();
    m.handleKey(vk::kReturn);  // focus on Start: the button answers itself
    EXPECT_FALSE(m.trainingView().started());
    m.setActiveControl(&m.inhaleBar);
    m.handleKey(vk::kSpace);
    EXPECT_TRUE(m.trainingView().started());
    EXPECT_EQ(m.activeControl(), &m.pauseButton);
    m.handleKey(vk::kReturn);  // on Pause: left to the button
    EXPECT_FALSE(m.trainingView().paused());
    m.setActiveControl(&m.inhaleBar);
    m.handleKey(vk::kReturn);
    EXPECT_TRUE(m.trainingView().paused());
    EXPECT_EQ(m.activeControl(), &m.startButton);
    m.setActiveControl(&m.prepressureBar);
    m.handleKey(vk::kSpace);
    EXPECT_FALSE(m.trainingView().paused());
    // On Stop both keys are the button's too: the window neither pauses nor resumes.
    for (const int key : {vk::kSpace, vk::kReturn}) {
        // Set again on each pass, so that both keys are tried with the focus on Stop.
        m.setActiveControl(&m.stopButton);
        m.handleKey(key);
        EXPECT_TRUE(m.trainingView().started()) << key;
        EXPECT_FALSE(m.trainingView().paused()) << key;
    }
    // The resume is still the last diary line, so the keys pressed on Stop recorded nothing.
    EXPECT_EQ(s.diary().back(), "10:00:00 Продолжение тренировки");
}

// Each row starts from a PDA of 15 s and a length of 12 min and presses one key. Page Up and Page
// Down, and 9 and 3 on the keypad, move the length by a minute; the plus and minus keys move the
// PDA by a second; multiply turns on portioned exhale; a letter changes nothing.
TEST(Keyboard, ParameterKeys) {
    const struct {
        int key;
        int pda, length;
        bool steps;
    } rows[] = {
        {vk::kPrior, 15, 13, false},    {vk::kNumpad9, 15, 13, false},  {vk::kNext, 15, 11, false},
        {vk::kNumpad3, 15, 11, false},  {vk::kAdd, 16, 12, false},      {vk::kOemPlus, 16, 12, false},
        {vk::kSubtract, 14, 12, false}, {vk::kOemMinus, 14, 12, false}, {vk::kMultiply, 15, 12, true},
        {'A', 15, 12, false},
    };
    for (const auto& r : rows) {
        Session s;
        MainWindow& m = s.m();
        // 15 is the lowest PDA that portioned exhale accepts at the default inhale. At the default
        // of 12 the multiply row would be refused with a message.
        m.pdaEdit.setText("15");
        m.handleKey(r.key);
        EXPECT_EQ(m.pdaSpinner.position(), r.pda) << r.key;
        EXPECT_EQ(m.pdaEdit.text(), std::to_string(r.pda)) << r.key;
        EXPECT_EQ(m.trainingView().parameters.pdaMs, r.pda * 1000) << r.key;
        EXPECT_EQ(m.trainingLengthSpinner.position(), r.length) << r.key;
        EXPECT_EQ(m.trainingView().parameters.trainingLengthMs, r.length * 60000) << r.key;
        EXPECT_EQ(m.trainingView().parameters.portionedExhale, r.steps) << r.key;
        EXPECT_TRUE(s.diary().empty()) << "nothing recorded while idle";
    }
}

// 14400 s is the top of the PDA range, so the key cannot change the value. It still writes a
// correction block and runs a clock step: 400 ms from the run plus 13 ms gives 413.
TEST(Keyboard, PlusAtTheTopStillCommitsDuringATraining) {
    Session s;
    MainWindow& m = s.m();
    m.pdaEdit.setText("14400");
    m.startOrResume();
    s.run(400);
    const auto before = s.diary().size();
    s.svc.advance(13);
    m.handleKey(vk::kAdd);
    EXPECT_EQ(m.trainingView().parameters.pdaMs, 14'400'000);
    EXPECT_EQ(tail(s.diary(), before),
              (std::vector<std::string>{"10:00:00 Корректировка ПДА", "         ПДА = 14400"}));
    EXPECT_EQ(m.trainingView().elapsedMs, 413) << "the commit runs a clock step";
}

// Disabling the spinner stops the mouse route but not the key. The key's 20 min lasts only until
// the start, whose reset puts back the computed length: three stages of 5 min and two of 2 min
// make 19 min.
TEST(Keyboard, PageUpWorksWhileIntervalTrainingDisablesTheSpinner) {
    Session s;
    MainWindow& m = s.m();
    s.o().intervalTrainingBox.setChecked(true);
    EXPECT_FALSE(m.trainingLengthSpinner.enabled);
    EXPECT_EQ(m.trainingLengthSpinner.position(), 19);
    m.handleKey(vk::kPrior);
    EXPECT_EQ(m.trainingView().parameters.trainingLengthMs, 20 * 60000);
    m.startOrResume();  // the reset computes the interval length again
    EXPECT_EQ(m.trainingView().parameters.trainingLengthMs, 1'140'000);
}

// The length is cycles × minutes with the trainer, plus (cycles - 1) × minutes without, plus one
// stage's overrun to a whole breathing cycle, counted once. At 12 s, 300 s is 25 whole cycles and
// nothing is added; at 14 s it takes 22 cycles or 308 s, adding 8 s; at 8 s it takes 38 cycles or
// 304 s, adding 4 s.
TEST(IntervalLength, LengthFromTheStages) {
    const struct {
        int pda;
        std::int32_t length;
    } rows[] = {{12, 1'140'000}, {14, 1'148'000}, {8, 1'144'000}};
    for (const auto& r : rows) {
        Session s;
        MainWindow& m = s.m();
        m.pdaEdit.setText(std::to_string(r.pda));
        s.o().intervalTrainingBox.setChecked(true);
        EXPECT_EQ(m.trainingView().parameters.trainingLengthMs, r.length) << r.pda;
        // The spinner and the edit show whole minutes, so 1,148,000 ms still reads 19 while the
        // parameter keeps the extra seconds.
        EXPECT_EQ(m.trainingLengthSpinner.position(), 19);
        EXPECT_EQ(m.trainingLengthEdit.text(), "19");
        EXPECT_FALSE(m.trainingLengthSpinner.enabled);
        s.o().intervalTrainingBox.setChecked(false);
        EXPECT_TRUE(m.trainingLengthSpinner.enabled);
        EXPECT_EQ(m.trainingView().parameters.trainingLengthMs, r.length)
            << "switching off keeps the computed length";
    }
}

// Takes the largest plan to the top of the length range. Ten stages of 30 min and nine of 10 min
// are 390 min; a single cycle of 14400 s overruns a 1800 s stage by 12600 s, or 210 min, which
// gives 600 min.
TEST(IntervalLength, LongestPlanFitsTheSpinner) {
    Session s;
    MainWindow& m = s.m();
    m.pdaEdit.setText("14400");
    OptionsDialog& o = s.o();
    o.withTrainerSpinner.setPosition(30);
    // A spinner position alone is not yet an option, so each one is committed before the box below
    // computes the length from them.
    o.commitWithTrainerMinutes();
    o.withoutTrainerSpinner.setPosition(10);
    o.commitWithoutTrainerMinutes();
    o.cyclesSpinner.setPosition(10);
    o.commitCycles();
    o.intervalTrainingBox.setChecked(true);
    EXPECT_EQ(m.trainingView().parameters.trainingLengthMs, (300 + 90) * 60000 + 12'600'000);
    EXPECT_EQ(m.trainingLengthSpinner.position(), 600);
}

// Which diary lines each option change writes.
struct OptionRow {
    // Shown in failure messages only; the generated test names use the row's index.
    const char* name;
    // Run twice, on an idle session and on a training one, so it must not depend on state left by
    // an earlier run.
    std::function<void(OptionsDialog&)> change;
    // An empty list is an expectation too: the change must write nothing even during a training.
    std::vector<std::string> lines;  // while a training runs
    // Done through the dialog before the training starts, where nothing is recorded.
    std::function<void(OptionsDialog&)> before = [](OptionsDialog&) {};
};

class OptionChanges : public ::testing::TestWithParam<OptionRow> {};

// Two separate sessions are used so that the idle half cannot affect the training half. A clock
// step is expected for every row, including those that write no lines.
TEST_P(OptionChanges, WriteTheirBlockOnlyWhileStarted) {
    const OptionRow& row = GetParam();
    {
        Session s;  // idle: nothing recorded, but the clock step does not run either
        row.before(s.o());
        row.change(s.o());
        EXPECT_TRUE(s.diary().empty()) << row.name;
    }
    Session s;
    // Prepared before the start, so that its own block stays out of the diary and out of the
    // comparison.
    row.before(s.o());
    s.m().startOrResume();
    // Gets past the first clock step, which counts kTickMs whatever the clock shows; after it, the
    // 9 ms below add exactly 9.
    s.run(200);
    const auto before = s.diary().size();
    const std::int32_t elapsed = s.m().trainingView().elapsedMs;
    s.svc.advance(9);
    row.change(s.o());
    EXPECT_EQ(tail(s.diary(), before), row.lines) << row.name;
    EXPECT_EQ(s.m().trainingView().elapsedMs, elapsed + 9) << row.name << ": a clock step ran";
}

// The stamp holds because the table's changes happen 209 ms into the training, within the first
// second.
const std::string kHead = "10:00:00 Корректировка настроек";

// Rows with an empty list cover options that a training does not record, and periods or stages
// committed while their option is off. Test names may hold only letters, digits and underscores,
// so they come from the index and not from the row's name; inserting a row renumbers those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionChanges,
    ::testing::Values(
        OptionRow{"auto increase on",
                  [](OptionsDialog& o) { o.autoIncreaseBox.setChecked(true); },
                  {kHead, "         Авто увеличение ПДА вкл., через каждые 5 мин"}},
        OptionRow{"auto increase period while off",
                  [](OptionsDialog& o) {
                      o.autoIncreaseSpinner.setPosition(7);
                      o.commitAutoIncreasePeriod();
                  },
                  {}},
        OptionRow{"auto increase period while on",
                  [](OptionsDialog& o) {
                      o.autoIncreaseSpinner.setPosition(7);
                      o.commitAutoIncreasePeriod();
                  },
                  {kHead, "         Авто увеличение ПДА вкл., через каждые 7 мин"},
                  [](OptionsDialog& o) { o.autoIncreaseBox.setChecked(true); }},
        OptionRow{"auto pause on",
                  [](OptionsDialog& o) { o.autoPauseBox.setChecked(true); },
                  {kHead, "         Авто пауза вкл., через каждые 5 мин"}},
        OptionRow{"auto pause off",
                  [](OptionsDialog& o) { o.autoPauseBox.setChecked(false); },
                  {kHead, "         Авто пауза выкл."},
                  [](OptionsDialog& o) { o.autoPauseBox.setChecked(true); }},
        OptionRow{"auto pause period while off",
                  [](OptionsDialog& o) {
                      o.autoPauseSpinner.setPosition(9);
                      o.commitAutoPausePeriod();
                  },
                  {}},
        OptionRow{"sounds off", [](OptionsDialog& o) { o.soundsBox.setChecked(false); }, {}},
        OptionRow{"delayed start on", [](OptionsDialog& o) { o.delayedStartBox.setChecked(true); }, {}},
        OptionRow{"delayed start seconds",
                  [](OptionsDialog& o) {
                      o.delayedStartSpinner.setPosition(15);
                      o.commitDelayedStartSeconds();
                  },
                  {}},
        OptionRow{"interval training on",
                  [](OptionsDialog& o) { o.intervalTrainingBox.setChecked(true); },
                  {kHead, "         Интервальная тренировка вкл.", "         Дыхание с тренажером  5 м",
                   "         Дыхание без тренажера 2 м", "         Количество циклов     3",
                   "         Время тренировки = 19 мин"}},
        OptionRow{"stage minutes while interval training is off",
                  [](OptionsDialog& o) {
                      o.withTrainerSpinner.setPosition(6);
                      o.commitWithTrainerMinutes();
                  },
                  {}},
        OptionRow{"cycles while interval training is on",
                  [](OptionsDialog& o) {
                      // Four stages of 5 min and three of 2 min between them give the 26 min
                      // expected below.
                      o.cyclesSpinner.setPosition(4);
                      o.commitCycles();
                  },
                  {kHead, "         Интервальная тренировка вкл.", "         Дыхание с тренажером  5 м",
                   "         Дыхание без тренажера 2 м", "         Количество циклов     4",
                   "         Время тренировки = 26 мин"},
                  [](OptionsDialog& o) { o.intervalTrainingBox.setChecked(true); }}),
    [](const ::testing::TestParamInfo<OptionRow>& info) { return "row" + std::to_string(info.index); });

// Switching off writes one line under the head, without the stages and the length that switching
// on lists. The length keeps the computed 19 min, now open to editing again.
TEST(OptionChanges, IntervalOffDuringATraining) {
    Session s;
    s.o().intervalTrainingBox.setChecked(true);
    s.m().startOrResume();
    s.run(400);
    const auto before = s.diary().size();
    s.o().intervalTrainingBox.setChecked(false);
    EXPECT_EQ(tail(s.diary(), before),
              (std::vector<std::string>{kHead, "         Интервальная тренировка выкл."}));
    EXPECT_TRUE(s.m().trainingLengthSpinner.enabled);
    EXPECT_EQ(s.m().trainingLengthSpinner.position(), 19);
}

// In a stage without the trainer a correction is still recorded, but the elapsed time must not
// move.
TEST(OptionChanges, WithoutTheTrainerTheBlockIsWrittenButNoClockStepRuns) {
    Session s;
    MainWindow& m = s.m();
    s.o().intervalTrainingBox.setChecked(true);
    m.startOrResume();
    // The first stage with the trainer lasts 300 s at the default PDA, so a limit of 400 s is
    // enough to reach the next one.
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().withoutTrainer(); }, 400'000));
    const auto before = s.diary().size();
    const std::int32_t elapsed = m.trainingView().elapsedMs;
    // Gives a clock step something to count; without it the elapsed time could stay equal even if
    // a step ran.
    s.svc.advance(11);
    s.o().autoPauseBox.setChecked(true);
    EXPECT_EQ(tail(s.diary(), before).size(), 2u);
    EXPECT_EQ(m.trainingView().elapsedMs, elapsed) << "no clock step";
    m.pdaSpinner.setPosition(13);
    m.commitPda();
    // The count runs from the same starting size: two lines for auto pause and two for the PDA.
    EXPECT_EQ(tail(s.diary(), before).size(), 4u);
    EXPECT_EQ(m.trainingView().elapsedMs, elapsed) << "no clock step";
}

// Esc discards a spinner position that was not committed but keeps a check box change, which took
// effect at the click. The defaults checked here, 5, 2 and 3, are those behind the 19 min of the
// interval tests.
TEST(OptionsDialog, StartsWithTheDesignValuesAndEscOnlyHides) {
    Session s;
    OptionsDialog& o = s.o();
    for (const Edit* e : {&o.autoIncreaseEdit, &o.autoPauseEdit, &o.delayedStartEdit, &o.withTrainerEdit})
        EXPECT_EQ(e->text(), "5");
    EXPECT_EQ(o.withoutTrainerEdit.text(), "2");
    EXPECT_EQ(o.cyclesEdit.text(), "3");
    EXPECT_TRUE(o.soundsBox.checked());
    EXPECT_FALSE(o.autoPauseBox.checked() || o.autoIncreaseBox.checked() || o.delayedStartBox.checked() ||
                 o.intervalTrainingBox.checked());
    o.visible = true;
    o.autoPauseBox.setChecked(true);
    o.delayedStartSpinner.setPosition(99);  // held past the top
    EXPECT_EQ(o.delayedStartEdit.text(), "15");
    EXPECT_EQ(o.options().delayedStartSeconds, 5) << "a step alone is not committed";
    o.handleKey(vk::kEscape);
    EXPECT_FALSE(o.visible);
    EXPECT_TRUE(o.options().autoPause);
    EXPECT_TRUE(o.autoPauseBox.checked());
    EXPECT_EQ(o.delayedStartEdit.text(), "5") << "Esc brings the controls back to the fields";
}

// Turning sounds off asks for "silence sounds", both idle and during a training, while the end of
// a training asks for "stop sound". The two calls must not be swapped.
TEST(OptionsDialog, SoundsOffSilencesAtOnce) {
    Session s;
    s.o().soundsBox.setChecked(false);
    EXPECT_EQ(s.svc.calls.back(), "silence sounds");
    EXPECT_FALSE(s.o().options().sounds);
    // During a training the sounds alone go: the cues after them keep the
    // training's timing. The training's end starts the next sound afresh.
    s.o().soundsBox.setChecked(true);
    s.m().startOrResume();
    s.svc.advance(1000);
    s.o().soundsBox.setChecked(false);
    EXPECT_EQ(s.svc.calls.back(), "silence sounds");
    s.o().soundsBox.setChecked(true);
    // Only the calls made from here on are searched; the earlier ones already hold "silence
    // sounds" and would fail the last check.
    const std::size_t before = s.svc.calls.size();
    s.m().endTraining();
    const auto ending = tail(s.svc.calls, before);
    EXPECT_NE(std::find(ending.begin(), ending.end(), "stop sound"), ending.end());
    EXPECT_EQ(std::find(ending.begin(), ending.end(), "silence sounds"), ending.end());
}

}  // namespace
}  // namespace vendaro

namespace vendaro {
namespace {

using test::Session;

// The position is worked out from the main window at each opening. Halves are cut to whole pixels:
// (545 - 392) / 2 is 76 and (646 - 280) / 2 is 183, so the dialog opens at 176, 233.
TEST(OptionsDialog, OpensCentredOnTheMainWindowEveryTime) {
    Session s;
    MainWindow& m = s.m();
    OptionsDialog& o = s.o();
    m.left = 100;
    m.top = 50;
    o.autoPauseSpinner.setPosition(60);  // stepped but not committed
    m.optionsItem.onClick();
    EXPECT_TRUE(o.visible);
    EXPECT_EQ(o.left, 100 + (545 - 392) / 2);
    EXPECT_EQ(o.top, 50 + (646 - 280) / 2);
    EXPECT_EQ(o.autoPauseEdit.text(), "5") << "showing brings the controls in line with the fields";
    m.left = 300;
    m.optionsItem.onClick();
    EXPECT_EQ(o.left, 300 + 76);
}

// The options live once, in the main window: what a settings file sets with
// the dialog never shown is what the tick and the cues follow, and what the
// dialog shows when it opens; a click in the dialog changes that one copy.
TEST(OptionsDialog, TheDialogAndTheTrainingShareOneCopyOfTheOptions) {
    Session s;
    s.addSounds();
    MainWindow& m = s.m();
    OptionsDialog& o = s.o();
    // Starts from the options in force, so that only the three fields set below differ.
    Options loaded = m.options();
    loaded.autoPause = true;
    loaded.autoPauseMinutes = 1;
    loaded.sounds = false;
    m.applyTrainingSettings(m.trainingView().parameters, loaded);
    m.startOrResume();
    // The dialog has not been opened yet, so the pause can come only from the window's own
    // options. The limit leaves 15 s beyond the one-minute period.
    EXPECT_TRUE(s.runUntil([&] { return m.trainingView().paused(); }, 75000))
        << "the tick reads the options a file set";
    EXPECT_TRUE(s.sounds().empty()) << "sounds off without the dialog";

    m.optionsItem.onClick();
    EXPECT_TRUE(o.autoPauseBox.checked());
    EXPECT_EQ(o.autoPauseEdit.text(), "1");
    EXPECT_FALSE(o.soundsBox.checked());
    o.autoPauseBox.setChecked(false);
    o.soundsBox.setChecked(true);
    EXPECT_FALSE(m.options().autoPause);
    EXPECT_TRUE(m.options().sounds);
}

// The position never moves, yet each of the two commits writes its head and its line, four lines
// in all. The box is ticked before the start, so its own change adds none.
TEST(OptionsDialog, ReleasingWithoutMovingStillCommits) {
    Session s;
    s.o().autoPauseBox.setChecked(true);
    s.m().startOrResume();
    s.o().commitAutoPausePeriod();
    s.o().commitAutoPausePeriod();
    const auto d = s.diary();
    EXPECT_EQ(std::vector<std::string>(d.end() - 4, d.end()),
              (std::vector<std::string>{kHead, "         Авто пауза вкл., через каждые 5 мин", kHead,
                                        "         Авто пауза вкл., через каждые 5 мин"}));
}

// The two records are independent: an idle change marks the file as modified although the diary
// stays empty.
TEST(OptionChanges, IdleChangeMarksTheSettingsFileModified) {
    Session s;
    s.m().establishSettingsFile(s.dir.dir() + "anna.pda");
    s.o().soundsBox.setChecked(false);
    EXPECT_EQ(s.m().caption, "Vendaro - anna.pda*");
    EXPECT_TRUE(s.diary().empty());
}

// Which diary is opened depends on the settings file: with one established, its folder alone is
// looked in, and the existing diary of the data folder does not stand in for a missing one.
TEST(Diary, ViewingOpensTheDiaryOrSaysItIsMissing) {
    Session s;
    MainWindow& m = s.m();
    m.diaryItem.onClick();
    EXPECT_EQ(s.svc.calls.back(), "message Сообщение: Дневник не найден");
    m.startOrResume();
    m.endTraining();
    m.diaryItem.onClick();
    DiaryWindow& d = s.app->diaryWindow();
    EXPECT_TRUE(d.visible);
    EXPECT_EQ(d.path(), s.dir.dir() + "pda.log");
    // Hidden so that the later check of visible proves a new opening and not the one above.
    d.hide();
    // With a settings file established, the diary of its folder is shown.
    std::filesystem::create_directories(s.dir.path / "anna");
    m.establishSettingsFile(s.dir.dir() + "anna/anna.pda");
    m.diaryItem.onClick();
    EXPECT_EQ(s.svc.calls.back(), "message Сообщение: Дневник не найден");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the click looks for it.
    std::ofstream(s.dir.path / "anna" / "pda.log") << "x";
    m.diaryItem.onClick();
    EXPECT_TRUE(d.visible);
    EXPECT_EQ(d.path(), s.dir.dir() + "anna/pda.log");
}

}  // namespace
}  // namespace vendaro
