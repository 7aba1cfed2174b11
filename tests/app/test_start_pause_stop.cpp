// Start, Pause and Stop with their button states and diary lines.

#include <gtest/gtest.h>

#include "display/recording_canvas.h"
#include "session.h"

namespace vendaro {
namespace {

using test::Session;

// A snapshot of the three enabled flags. The defaulted comparison lets one expectation check them
// together, so a test also notices a button that should not have changed.
struct Buttons {
    bool start, pause, stop;
    friend bool operator==(const Buttons&, const Buttons&) = default;
};
// The diary's start block with the design values and the given auto-increase line.
std::vector<std::string> startBlock(const std::string& autoIncLine) {
    // These are the exact diary lines in order, compared whole. The time 10:00:00 means training
    // must start before the session's clock moves, and autoIncLine must bring its own leading
    // spaces.
    return {
        "******************** 14.12.2026 ********************",
        "10:00:00 Начало тренировки",
        "         Заданы параметры:",
        "         ПДА = 12 с",
        "         Вдох = 2.0 с",
        "         Поджатие живота = 2.0 с",
        autoIncLine,
        "         Авто пауза выкл.",
        "         Интервальная тренировка: Выкл",
        "         Время тренировки = 12 мин",
    };
}

Buttons buttons(const MainWindow& m) {
    return {m.startButton.enabled, m.pauseButton.enabled, m.stopButton.enabled};
}

// The clock runs 3 s, stands paused for 4 s and runs 2 s more, so the diary times are 10:00:03,
// 10:00:07 and 10:00:09, while the actual training time is 3 + 2 = 5 s.
TEST(TrainingControl, ButtonStatesThroughATraining) {
    Session s;
    MainWindow& m = s.m();
    EXPECT_EQ(buttons(m), (Buttons{true, false, false}));
    m.startOrResume();
    EXPECT_EQ(buttons(m), (Buttons{false, true, true}));
    // Focus follows the button that can be used next: Pause while running, Start again once
    // paused.
    EXPECT_EQ(m.activeControl(), &m.pauseButton);
    EXPECT_TRUE(m.trainingTimer.enabled);
    s.run(3000);
    m.pause();
    EXPECT_EQ(buttons(m), (Buttons{true, false, true}));
    EXPECT_EQ(m.activeControl(), &m.startButton);
    EXPECT_FALSE(m.trainingTimer.enabled);
    // Pausing drops the breath act in progress. The training's own elapsed time is kept, which is
    // why the 3 s still count at the end.
    EXPECT_EQ(m.trainingView().actElapsedMs, 0);
    EXPECT_EQ(m.stageText(), "ПАУЗА");
    s.svc.advance(4000);
    m.startOrResume();
    EXPECT_EQ(buttons(m), (Buttons{false, true, true}));
    s.run(2000);
    m.endTraining();
    EXPECT_EQ(buttons(m), (Buttons{true, false, false}));
    EXPECT_EQ(m.stageText(), "Стоп");
    std::vector<std::string> expected = startBlock("         Авто увеличение ПДА выкл.");
    expected.insert(expected.end(), {
                                        "10:00:03 Пауза",
                                        "10:00:07 Продолжение тренировки",
                                        "10:00:09 Окончание тренировки",
                                        "         Фактическое время тренировки 00:00:05",
                                        "****************************************************",
                                    });
    EXPECT_EQ(s.diary(), expected);
}

TEST(TrainingControl, StartBlockListsEveryParameter) {
    Session s;
    s.o().autoIncreaseBox.setChecked(true);
    s.m().startOrResume();
    EXPECT_EQ(s.diary(), startBlock("         Авто увеличение ПДА вкл., через каждые 5 мин"));
}

TEST(TrainingControl, StopDuringTheCountdown) {
    Session s;
    MainWindow& m = s.m();
    s.o().delayedStartBox.setChecked(true);
    m.startOrResume();
    EXPECT_EQ(buttons(m), (Buttons{false, false, true})) << "Pause waits for the countdown, Stop is at once";
    s.run(2000);
    EXPECT_FALSE(m.pauseButton.enabled);
    EXPECT_EQ(m.stageText(), "ПРИГОТОВТЕСЬ К ТРЕНИРОВКЕ!");
    EXPECT_EQ(m.trainingTimeCaptionLabel.caption, "До тренировки:");
    m.endTraining();
    const auto d = s.diary();
    // The closing rule is the last line, so the actual time stands second from the end. It is zero
    // after 2 s because the countdown does not count as training.
    EXPECT_EQ(d[d.size() - 2], "         Фактическое время тренировки 00:00:00");
    // A stopped training shows no countdown any more.
    EXPECT_EQ(m.trainingTimeCaptionLabel.caption, "Время тренировки:");
    EXPECT_EQ(m.trainingTimeLabel.caption, "00:00:00");
    EXPECT_EQ(m.stageText(), "Стоп");
}

TEST(TrainingControl, PauseDuringTheCountdownAndResumeCountsDownAgain) {
    Session s;
    MainWindow& m = s.m();
    s.o().delayedStartBox.setChecked(true);
    m.startOrResume();
    s.run(2000);
    m.pause();  // the user menu can pause a counting-down training
    EXPECT_EQ(s.diary().back(), "10:00:02 Пауза");
    s.svc.advance(10'000);
    m.startOrResume();
    // The resumed countdown starts over with 5000 ms left instead of carrying on from where the
    // pause caught it.
    EXPECT_EQ(m.trainingView().countdownLeftMs, 5000);
    EXPECT_TRUE(m.trainingView().countingDown());
    EXPECT_EQ(s.diary().back(), "10:00:12 Продолжение тренировки");
}

TEST(TrainingControl, StopFromIdleWritesNothingAndKeepsTheParameters) {
    Session s;
    MainWindow& m = s.m();
    m.pdaSpinner.setPosition(20);
    // The spinner already stands at 20 when the step is handled, so the step takes that position
    // over as 20000 ms and adds nothing to it.
    m.stepPda(SpinArrow::up);
    m.endTraining();
    EXPECT_TRUE(s.diary().empty());
    EXPECT_EQ(m.trainingView().parameters.pdaMs, 20000);
    EXPECT_EQ(m.pdaSpinner.position(), 20);
}

TEST(TrainingControl, ResumeIfPausedOnlyResumesAPausedTraining) {
    Session s;
    MainWindow& m = s.m();
    // With no training begun this call must do nothing; unlike startOrResume, it may not start
    // one.
    m.resumeIfPaused();
    EXPECT_FALSE(m.trainingView().started());
    m.startOrResume();
    m.pause();
    m.resumeIfPaused();
    EXPECT_FALSE(m.trainingView().paused());
    EXPECT_TRUE(m.trainingTimer.enabled);
}

TEST(TrainingControl, ParameterChangeWhilePausedKeepsThePausedButtons) {
    Session s;
    MainWindow& m = s.m();
    m.startOrResume();
    s.run(1000);
    m.pause();
    // The new value is committed with the timer stopped, so the step it causes must leave both the
    // button states and the focus on Start as the pause set them.
    m.pdaSpinner.setPosition(13);
    m.commitPda();  // runs a clock step while paused
    EXPECT_EQ(buttons(m), (Buttons{true, false, true}));
    EXPECT_EQ(m.activeControl(), &m.startButton);
    EXPECT_EQ(m.trainingView().elapsedMs, 1000) << "a paused step measures nothing";
}

}  // namespace
}  // namespace vendaro

namespace vendaro {
namespace {

using test::Session;

TEST(TrainingControl, StopInTheMiddleLeavesAnIdleDisplay) {
    Session s;
    MainWindow& m = s.m();
    m.startOrResume();
    // With the PDA at 12 s, 65 s is five whole acts and 5 s of the sixth, so the stop comes in
    // mid-act.
    s.run(65'000);  // 5 s into a breath act
    // The cast is unchecked and relies on the session's bitmaps being recording canvases.
    auto& scale = static_cast<RecordingCanvas&>(*m.scaleBitmap());
    // Forgets the drawing done during the run, leaving only what endTraining draws.
    scale.records.clear();
    m.endTraining();
    EXPECT_EQ(m.trainingTimeLabel.caption, "00:00:00");
    EXPECT_EQ(m.stageText(), "Стоп");
    // The last redraw's filling rectangles are all empty (zero height).
    std::size_t lastBackground = 0;
    // A rectangle starting at 0,0 marks the background of a redraw. Later matches overwrite
    // earlier ones, so the index ends at the final redraw.
    for (std::size_t i = 0; i < scale.records.size(); ++i) {
        const auto& r = scale.records[i];
        if (r.op == RecordingCanvas::Op::Rectangle && r.x1 == 0 && r.y1 == 0) lastBackground = i;
    }
    bool anyFilling = false;
    // Starts just past the background, whose own height would otherwise count as a filling.
    for (std::size_t i = lastBackground + 1; i < scale.records.size(); ++i) {
        const auto& r = scale.records[i];
        if (r.op == RecordingCanvas::Op::Rectangle && r.y1 != r.y2) anyFilling = true;
    }
    EXPECT_FALSE(anyFilling);
}

}  // namespace
}  // namespace vendaro
