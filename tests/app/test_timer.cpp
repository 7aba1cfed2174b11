// The timer in the main window on the fake clock: what the window shows and
// writes as a training runs; what the training counts is its own.

#include <gtest/gtest.h>

#include <algorithm>

#include "session.h"

namespace vendaro {
namespace {

using test::Session;

// Matches a part of a line, so a caller may leave out the rest of it. An empty needle matches the
// first line there is, and an empty list gives false.
bool contains(const std::vector<std::string>& lines, const std::string& needle) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
}

// Goes the way a person's change goes: the spinner's position, its arrow, then the commit. The
// arrow adds nothing to the position set here: with 7 the tests below get acts of 7 s, nine of
// them in 63 s.
void setPDA(MainWindow& m, int seconds) {
    m.pdaSpinner.setPosition(seconds);
    m.stepPda(SpinArrow::up);
    m.commitPda();
}

// The length is a lower bound, since a training runs on to the end of its breath act: 1 minute
// with acts of 7 s lasts 63 s.
void setLength(MainWindow& m, int minutes) {
    m.trainingLengthSpinner.setPosition(minutes);
    m.stepTrainingLength(SpinArrow::up);
    m.commitTrainingLength();
}

// What the training counts is its own (the engine's stories); the window
// offers Pause only once a countdown is over, and gives it the focus then.
TEST(WindowTimer, PauseIsOfferedOnceTheCountdownIsOver) {
    Session s;
    MainWindow& m = s.m();
    s.o().delayedStartBox.setChecked(true);
    m.startOrResume();
    s.run(4960);
    EXPECT_EQ(m.trainingView().elapsedMs, 0);
    EXPECT_FALSE(m.pauseButton.enabled);
    EXPECT_TRUE(m.stopButton.enabled);
    // One tick by hand that steps over the end of the 5,000 ms countdown: 4,960 + 90 - 5,000
    // leaves 50 ms, which must count as training time and not be lost.
    s.svc.advance(90);
    m.trainingTimer.onTimer();
    EXPECT_EQ(m.trainingView().elapsedMs, 50);
    EXPECT_TRUE(m.pauseButton.enabled);
    EXPECT_EQ(m.activeControl(), &m.pauseButton);
}

TEST(WindowTimer, OneMinuteWithPDA7EndsAtTheEndOfTheNinthBreathAct) {
    Session s;
    MainWindow& m = s.m();
    setPDA(m, 7);
    setLength(m, 1);
    std::int32_t endedAt = -1;
    bool timerOffDuringBox = false;
    std::vector<std::string> diaryAtBox;
    // The state is caught while the box is up, because what holds after the run would not show
    // whether the timer was stopped and the diary written before the person was told.
    s.svc.onMessageBox = [&](const std::string&) {
        timerOffDuringBox = !m.trainingTimer.enabled;
        diaryAtBox = s.diary();
    };
    m.startOrResume();
    s.runUntil([&] { return !m.trainingView().started(); }, 70'000);
    // The session's clock starts at 36,000,000 ms, which is 10:00:00, the hour of the diary's
    // stamps below.
    endedAt = s.svc.clock - 36'000'000;
    // Eight acts of 7 s end at 56 s, short of the minute, so the ninth is completed: 9 x 7 = 63 s.
    EXPECT_EQ(endedAt, 63'000);
    EXPECT_EQ(s.svc.callsStartingWith("message "),
              std::vector<std::string>{"message Сообщение: Занятие закончено"});
    EXPECT_TRUE(timerOffDuringBox);
    // Must stop the test when it fails: the next check steps back three lines from the end.
    ASSERT_GE(diaryAtBox.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(diaryAtBox.end() - 3, diaryAtBox.end()),
              (std::vector<std::string>{"10:01:03 Окончание тренировки",
                                        "         Фактическое время тренировки 00:01:03",
                                        "****************************************************"}));
    // The end resets the elapsed time, so the time actually trained can be read from the diary but
    // no longer from the view.
    EXPECT_EQ(m.trainingView().elapsedMs, 0);
    EXPECT_TRUE(m.startButton.enabled);
    EXPECT_FALSE(m.stopButton.enabled);
}

TEST(WindowTimer, IntervalTrainingWithPDA12) {
    Session s;
    MainWindow& m = s.m();
    s.o().intervalTrainingBox.setChecked(true);
    // Checking the box alone sets the length: three parts of 5 min with the trainer and two of 2
    // min without it make 19 min, or 1,140,000 ms.
    EXPECT_EQ(m.trainingView().parameters.trainingLengthMs, 1'140'000);
    m.startOrResume();
    const auto diaryHas = [&](const std::string& t) { return contains(s.diary(), t); };
    // Taken after the start, so the banner and the start line are left out of the events compared
    // at the end.
    const auto start = s.diary().size();
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().withoutTrainer(); }, 400'000));
    // The change is noticed at a tick, which may come a little after the boundary; hence the 80 ms
    // here and below.
    EXPECT_NEAR(m.trainingView().elapsedMs, 300'000, 80);
    EXPECT_EQ(m.trainingView().actElapsedMs, 0);
    EXPECT_TRUE(diaryHas("10:05:00 Пауза"));
    // At a change of part, elapsed plus left gives the end of the new part: 300 + 120 = 420 s
    // here, 420 + 300 = 720 s after the return.
    EXPECT_NEAR(m.trainingView().elapsedMs + m.trainingView().stageLeftMs, 420'000, 80);
    // Without the trainer: elapsed/remaining, no stage cue, the countdown of the return.
    s.run(60'000);
    EXPECT_EQ(m.stageText(), "ДЫХАНИЕ БЕЗ ТРЕНАЖЕРА");
    ASSERT_TRUE(s.runUntil([&] { return !m.trainingView().withoutTrainer(); }, 130'000));
    EXPECT_NEAR(m.trainingView().elapsedMs, 420'000, 80);
    EXPECT_TRUE(diaryHas("10:07:00 Продолжение тренировки"));
    EXPECT_NEAR(m.trainingView().elapsedMs + m.trainingView().stageLeftMs, 720'000, 80);
    // From 420 s to the end at 1,140 s is 720 s, within the 800 s allowed.
    ASSERT_TRUE(s.runUntil([&] { return !m.trainingView().started(); }, 800'000));
    const auto d = s.diary();
    const std::vector<std::string> events(d.begin() + static_cast<long>(start), d.end());
    EXPECT_EQ(events, (std::vector<std::string>{
                          "10:05:00 Пауза",
                          "10:07:00 Продолжение тренировки",
                          "10:12:00 Пауза",
                          "10:14:00 Продолжение тренировки",
                          "10:19:00 Окончание тренировки",
                          "         Фактическое время тренировки 00:19:00",
                          "****************************************************",
                      }));
}

TEST(WindowTimer, AutoPauseWaitsForTheEndOfTheBreathAct) {
    Session s;
    MainWindow& m = s.m();
    setPDA(m, 7);
    s.o().autoPauseSpinner.setPosition(1);
    s.o().commitAutoPausePeriod();
    s.o().autoPauseBox.setChecked(true);
    bool timerOff = false;
    s.svc.onMessageBox = [&](const std::string&) { timerOff = !m.trainingTimer.enabled; };
    m.startOrResume();
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().paused(); }, 70'000));
    // Due at 60,040 ms, in the middle of the 9th act: it waits for 63,000.
    EXPECT_EQ(s.svc.clock - 36'000'000, 63'000);
    EXPECT_EQ(m.trainingView().elapsedMs, 63'000);
    EXPECT_EQ(s.svc.callsStartingWith("message "),
              std::vector<std::string>{"message Сообщение: Пауза (авто)"});
    EXPECT_TRUE(timerOff);
    EXPECT_EQ(s.diary().back(), "10:01:03 Пауза");
    // The next is due a period after this one, at the end of an act again.
    m.startOrResume();
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().paused(); }, 70'000));
    // 63 + 60 = 123 s falls inside the 18th act, which runs from 119 to 126 s, so the pause comes
    // at 126 s.
    EXPECT_EQ(m.trainingView().elapsedMs, 126'000);
}

// The end and the automatic pause are told once the timer's handler has
// returned, never from a modal box inside it.
TEST(WindowTimer, TheEndAndTheAutomaticPauseAreToldAfterTheTick) {
    // Each row must give exactly one message within the 70 s run. The second takes 2 minutes
    // because with 1 the end and the pause would both fall at 63 s.
    const struct {
        const char* what;
        bool autoPause;
        int lengthMinutes;
        const char* message;
    } rows[] = {
        {"the end", false, 1, "message Сообщение: Занятие закончено"},
        {"the automatic pause", true, 2, "message Сообщение: Пауза (авто)"},
    };
    for (const auto& r : rows) {
        Session s;
        MainWindow& m = s.m();
        setPDA(m, 7);
        setLength(m, r.lengthMinutes);
        s.o().autoPauseSpinner.setPosition(1);
        s.o().commitAutoPausePeriod();
        s.o().autoPauseBox.setChecked(r.autoPause);
        bool inTick = false;
        bool openedInTick = false;
        // A copy of the window's own handler, taken before the wrapper replaces it; the wrapper
        // calls it and marks the time it is running.
        const auto tick = m.trainingTimer.onTimer;
        m.trainingTimer.onTimer = [&] {
            inTick = true;
            tick();
            inTick = false;
        };
        // Once set, the flag stays set, so a later box outside a tick cannot hide an earlier one
        // inside.
        s.svc.onMessageBox = [&](const std::string&) { openedInTick = openedInTick || inTick; };
        m.startOrResume();
        s.run(70'000);
        // Also keeps the next check from passing merely because no box was opened.
        EXPECT_EQ(s.svc.callsStartingWith("message "), std::vector<std::string>{r.message}) << r.what;
        EXPECT_FALSE(openedInTick) << r.what;
    }
}

TEST(WindowTimer, AutoIncreaseDoesNotWaitAndRunsANestedTick) {
    Session s;
    MainWindow& m = s.m();
    s.o().intervalTrainingBox.setChecked(true);  // makes the nested tick's realignment visible
    s.o().autoIncreaseSpinner.setPosition(1);
    s.o().commitAutoIncreasePeriod();
    s.o().autoIncreaseBox.setChecked(true);
    m.startOrResume();
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().parameters.pdaMs == 13'000; }, 70'000));
    EXPECT_EQ(m.trainingView().elapsedMs, 60'000) << "a minute of the training's time, counted from its start";
    EXPECT_EQ(m.pdaSpinner.position(), 13);
    EXPECT_EQ(m.pdaEdit.text(), "13");
    const auto d = s.diary();
    EXPECT_EQ(std::vector<std::string>(d.end() - 2, d.end()),
              (std::vector<std::string>{"10:01:00 Корректировка ПДА", "         ПДА = 13"}));
    // The current act's segments must be rebuilt for the new period, their last one ending at 13
    // s.
    EXPECT_EQ(m.trainingView().segments.back().tEnd, 13'000);
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().parameters.pdaMs == 14'000; }, 70'000));
    // 60 s is not a whole number of 13 s acts, so this increase comes in the middle of an act,
    // unlike the automatic pause.
    EXPECT_EQ(m.trainingView().elapsedMs, 120'000) << "the next a period later";
}

TEST(WindowTimer, MidnightAddsTheTimeAcrossTheWrapAndClearsTheStartTime) {
    Session s;
    MainWindow& m = s.m();
    // 20 s before midnight, at 86,400,000 ms: 5 s go to the countdown and about 15 s of training
    // are left before the wrap.
    s.svc.clock = 86'380'000;
    s.o().delayedStartBox.setChecked(true);
    m.startOrResume();
    EXPECT_EQ(m.trainingView().countdownLeftMs, 5000);
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().elapsedMs > 0; }, 10'000));
    s.run(14'900);  // to 86,399,960 or so
    const std::int32_t before = m.trainingView().elapsedMs;
    // Makes sure that the 100 ms step below does cross midnight.
    ASSERT_GT(s.svc.clock, 86'399'900);
    s.svc.advance(100);  // past midnight
    m.trainingTimer.onTimer();
    EXPECT_LT(s.svc.clock, 1000);
    EXPECT_EQ(m.trainingView().elapsedMs, before + 100);
    EXPECT_FALSE(m.trainingView().countingDown())
        << "yesterday's start time must not bring the countdown back";
    s.run(1000);
    EXPECT_EQ(m.trainingView().elapsedMs, before + 1100);
    EXPECT_TRUE(m.pauseButton.enabled);
}

TEST(WindowTimer, TwentyFourHoursRunWithoutOverflow) {
    // Six acts of 14,400 s make 24 h exactly. Acts of 7 s do not divide it: 12,342 end at 86,394
    // s, so one more brings the end to 86,401 s.
    for (int pdaSeconds : {14400, 7}) {
        Session s;
        MainWindow& m = s.m();
        setPDA(m, pdaSeconds);
        setLength(m, 1440);
        m.startOrResume();
        // A count of the test's own, since the clock wraps at midnight; it stops the loop at 30 h
        // if the training does not end.
        std::int64_t elapsed = 0;
        // Coarse ticks: the clock measures, so a slow event loop costs nothing.
        while (m.trainingView().started() && elapsed < 30LL * 3'600'000) {
            s.svc.advance(pdaSeconds == 7 ? 1000 : 60'000);
            elapsed += pdaSeconds == 7 ? 1000 : 60'000;
            m.trainingTimer.onTimer();
            // Drops what was drawn at each tick, or the records would pile up over some 86,400
            // ticks. The cast relies on the session's bitmaps being recording canvases.
            for (auto* bm : {m.scaleBitmap().get(), m.stageBitmap().get(), m.histogramBitmap().get()})
                static_cast<RecordingCanvas*>(bm)->records.clear();
        }
        EXPECT_FALSE(m.trainingView().started());
        const auto d = s.diary();
        ASSERT_GE(d.size(), 2u);
        // Ends at the first breath act end at or after 24 h (whole acts of the period).
        const std::string expected = pdaSeconds == 7 ? "24:00:01" : "24:00:00";
        // The last line is the row of stars that closes a training, so the time stands one before
        // it.
        EXPECT_EQ(d[d.size() - 2], "         Фактическое время тренировки " + expected) << pdaSeconds;
    }
}

}  // namespace
}  // namespace vendaro

namespace vendaro {
namespace {

using test::Session;

TEST(WindowTimer, DiaryAcrossMidnightKeepsItsBannerDate) {
    Session s;
    MainWindow& m = s.m();
    s.svc.clock = 86'395'000;
    // Both clocks are set to the same moment, 23:59:55: the one above counts milliseconds of the
    // day, this one carries the date for the banner.
    s.svc.wall = LocalDateTime{2026, 12, 14, 23, 59, 55};
    m.startOrResume();
    s.run(10'000);
    m.pause();
    const auto d = s.diary();
    EXPECT_EQ(d.front(), "******************** 14.12.2026 ********************");
    EXPECT_EQ(d[1], "23:59:55 Начало тренировки");
    EXPECT_EQ(d.back(), "00:00:05 Пауза");
    // 5 s before midnight and 5 s after it add up, although the stamps go from 23:59:55 to
    // 00:00:05.
    EXPECT_EQ(m.trainingView().elapsedMs, 10'000);
}

}  // namespace
}  // namespace vendaro
