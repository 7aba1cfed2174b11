// The redraw's decisions: time labels, stage text and colour, and when each cue plays.

#include <gtest/gtest.h>

#include "display/canvas.h"
#include "session.h"

namespace vendaro {
namespace {

using test::Session;

// Drives a main window through simulated training time and checks the stage text, colours, time
// labels and cues that come out. Most tests build a Session, set its options, start the training
// and step time with run or runUntil, while the session's fake services log the requested sounds
// in order. A test that cares about a later phase clears that log first, so the order of clearing,
// starting and running matters. The countdown rules are also tested on CountdownCues alone, by
// feeding it the milliseconds left.
TEST(StageText, EveryTrainingState) {
    Session s;
    MainWindow& m = s.m();
    const ColorSlots& c = m.colors();
    EXPECT_EQ(m.stageText(), "Стоп");
    EXPECT_EQ(m.stageColor(), c[kFontSlot]);

    m.pdaEdit.setText("15");
    m.portionedExhaleBox.setChecked(true);  // inhale 2, exhale 6, relax 1, exhale 4, prepressure 2
    m.startOrResume();
    // Rows must ascend, because the loop keeps running one breath act. The first falls inside the
    // inhale; the others are segment starts summed from the durations above: 2000, 2000 + 6000 =
    // 8000, then 9000 and 13000.
    const struct {
        std::int32_t until;  // run until breathActElapsedMs reaches this
        const char* text;
        int slot;
    } rows[] = {{1000, "ВДОХ", kInhaleSlot},
                {2000, "ВЫДОХ", kExhaleSlot},
                {8000, "РАССЛАБЛЕНИЕ ЖИВОТА", kRelaxSlot},
                {9000, "ВЫДОХ", kExhaleSlot},
                {13000, "ПОДЖАТИЕ ЖИВОТА", kPrepressureSlot}};
    for (const auto& r : rows) {
        ASSERT_TRUE(s.runUntil([&] { return m.trainingView().actElapsedMs >= r.until; }, 20'000));
        EXPECT_EQ(m.stageText(), r.text) << r.until;
        EXPECT_EQ(m.stageColor(), c[static_cast<std::size_t>(r.slot)]) << r.until;
    }
    // The act is in its prepressure here, so the pause has to override both the text and the
    // colour of a running segment.
    m.pause();
    EXPECT_EQ(m.stageText(), "ПАУЗА");
    EXPECT_EQ(m.stageColor(), c[kFontSlot]);
    // Without ending the paused training the next press would resume it, and the delayed start
    // would not be shown.
    m.endTraining();
    s.o().delayedStartBox.setChecked(true);
    m.startOrResume();
    s.run(40);
    EXPECT_EQ(m.stageText(), "ПРИГОТОВТЕСЬ К ТРЕНИРОВКЕ!");
}

TEST(TimeLabels, CountdownWithoutTrainerAndInterval) {
    Session s;
    MainWindow& m = s.m();
    s.o().delayedStartBox.setChecked(true);
    s.o().intervalTrainingBox.setChecked(true);
    m.startOrResume();
    // Whole seconds left plus one: 4000 / 1000 + 1 = 5.
    s.run(1000);  // 4000 ms left: shown as 5 s
    EXPECT_EQ(m.trainingTimeCaptionLabel.caption, "До тренировки:");
    EXPECT_EQ(m.trainingTimeCaptionLabel.fontColor, kRed);
    EXPECT_EQ(m.trainingTimeLabel.fontColor, kRed);
    EXPECT_EQ(m.trainingTimeLabel.caption, "00:00:05");
    s.run(3040);  // 960 ms left
    EXPECT_EQ(m.trainingTimeLabel.caption, "00:00:01");
    s.run(1000);
    EXPECT_EQ(m.trainingTimeCaptionLabel.caption, "Время тренировки:");
    EXPECT_EQ(m.trainingTimeCaptionLabel.fontColor, Label::kWindowText);
    // Interval training shows elapsed / remaining of the stage (+1 s, as the
    // countdown). The training began where the countdown ended.
    EXPECT_EQ(m.trainingView().elapsedMs, 40);
    // 40 ms elapsed is 0 whole seconds; 299,960 ms left of the five-minute stage gives 299 + 1 =
    // 300 s.
    EXPECT_EQ(m.trainingTimeLabel.caption, "00:00:00/00:05:00");
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().withoutTrainer(); }, 400'000));
    s.run(1000);
    EXPECT_EQ(m.trainingTimeCaptionLabel.caption, "Время тренировки:");
    // The left part counts on across stages, 301 s by now, while the right part restarts with the
    // stage: 119,000 ms left of two minutes shows as 120 s.
    EXPECT_EQ(m.trainingTimeLabel.caption, "00:05:01/00:02:00");
}

TEST(Cues, OneCuePerSegmentEntryIncludingTheWrap) {
    Session s;
    s.addSounds();
    MainWindow& m = s.m();
    // Read before the press, since running moves the clock and the expected due times are offsets
    // from this instant.
    const std::int32_t press = s.svc.clock;
    m.startOrResume();
    s.run(24'000 + 40);  // two breath acts of 12 s, and the first tick of the third
    EXPECT_EQ(s.sounds(),
              (std::vector<std::string>{"play inh.wav", "play exh.wav loop", "play pre.wav", "play inh.wav",
                                        "play exh.wav loop", "play pre.wav", "play inh.wav"}));
    // Each is due at its segment's start, counted from the press.
    std::vector<std::int32_t> dues;
    // Inhale 2 s, exhale 8 s and prepressure 2 s make the 12 s act, so the second act repeats the
    // starts 0, 2000 and 10,000 shifted by 12,000.
    for (std::int32_t at : {0, 2000, 10'000, 12'000, 14'000, 22'000, 24'000}) dues.push_back(press + at);
    EXPECT_EQ(s.svc.soundDues, dues);
}

TEST(Cues, AtTheBoundaryTheLaterSegmentIsCurrent) {
    Session s;
    s.addSounds();
    MainWindow& m = s.m();
    m.startOrResume();
    // Waits for exactly 2000, the instant where the inhale ends and the exhale begins; a later
    // moment would not show which of the two owns the boundary.
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().actElapsedMs == 2000; }, 3000));
    EXPECT_EQ(m.trainingView().currentSegment, 1u);
    EXPECT_EQ(s.sounds().back(), "play exh.wav loop");
}

TEST(Cues, SegmentEnteredWithSoundsOffIsNotAnnouncedLater) {
    Session s;
    s.addSounds();
    MainWindow& m = s.m();
    m.startOrResume();
    s.run(500);
    s.o().soundsBox.setChecked(false);
    s.run(2000);  // the exhale begins in silence
    s.o().soundsBox.setChecked(true);
    // Reaches 7500 ms, still inside the exhale that lasts until 10,000, so switching sounds back
    // on must not start its loop late.
    s.run(5000);
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"play inh.wav"}));
    s.run(3000);  // the prepressure is announced again
    EXPECT_EQ(s.sounds().back(), "play pre.wav");
}

TEST(Cues, RestartCueAfterPauseCountdownAndWithoutTrainerStage) {
    Session s;
    s.addSounds();
    MainWindow& m = s.m();
    m.startOrResume();
    s.run(3000);  // in the exhale
    m.pause();
    // Drops the cues from before the pause, and does so ahead of the press because the press
    // itself may play the first one.
    s.svc.calls.clear();
    m.startOrResume();
    s.run(40);
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"play inh.wav"})) << "the breath act restarts";

    m.endTraining();
    s.o().delayedStartBox.setChecked(true);
    s.svc.calls.clear();
    m.startOrResume();
    // The five-second countdown plus 40 ms, enough to include the first inhale after the numbers.
    s.run(5040);
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"play 5.wav", "play 4.wav", "play 3.wav", "play 2.wav",
                                                    "play 1.wav", "play inh.wav"}));

    m.endTraining();
    s.o().delayedStartBox.setChecked(false);
    s.o().intervalTrainingBox.setChecked(true);
    m.startOrResume();
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().withoutTrainer(); }, 400'000));
    // Forgets the cues of the stage with the trainer, so the list below also proves that no breath
    // cue sounds during the stage without it.
    s.svc.calls.clear();
    ASSERT_TRUE(s.runUntil([&] { return !m.trainingView().withoutTrainer(); }, 130'000));
    // The last five seconds before the trainer returns are counted.
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"play 5.wav", "play 4.wav", "play 3.wav", "play 2.wav",
                                                    "play 1.wav", "play inh.wav"}));
}

// A countdown number as the fake services record its cue.
std::string Said(CueSound number) {
    // Relies on the number cues being consecutive enumerators from one: one gives 1, the fourth
    // after it gives 5.
    return "play " + std::to_string(static_cast<int>(number) - static_cast<int>(CueSound::one) + 1) + ".wav";
}

TEST(Cues, CountdownWindows) {
    // A number is due in the last stretch down to its whole second: 4950 and 5000 give 5, 4000
    // gives 4, but 4800, 4200 and 4050 give none. Several readings in one window say the number
    // once, and zero or a negative time says nothing.
    const struct {
        std::vector<std::int32_t> seen;
        std::vector<std::string> played;
    } rows[] = {
        {{4950}, {"play 5.wav"}},
        {{4800, 4200, 4050}, {}},
        {{4800, 4000}, {"play 4.wav"}},
        {{5000, 4901, 4900}, {"play 5.wav"}},
        {{950, 910, 900, 0, -500}, {"play 1.wav"}},
    };
    for (const auto& r : rows) {
        // A fresh object for each row, since it remembers the number it said last.
        CountdownCues countdown;
        std::vector<std::string> played;
        for (std::int32_t a : r.seen)
            if (const auto number = countdown.follow(a)) played.push_back(Said(*number));
        EXPECT_EQ(played, r.played) << r.seen.front();
    }
}

TEST(Cues, CountdownMemorySurvivesFromOneCountdownToTheNext) {
    CountdownCues countdown;
    std::vector<std::string> played;
    for (std::int32_t a = 1000; a >= 0; a -= 40)
        if (const auto number = countdown.follow(a)) played.push_back(Said(*number));
    EXPECT_EQ(played, (std::vector<std::string>{"play 1.wav"}));
    // 1900 is already below the window of 2, and 980 falls in the window of 1, which was the last
    // number said in the first countdown, so it stays silent.
    for (std::int32_t a = 1900; a >= 0; a -= 40)
        if (const auto number = countdown.follow(a)) played.push_back(Said(*number));
    EXPECT_EQ(played, (std::vector<std::string>{"play 1.wav"}));
}

TEST(Cues, MissingFileKeepsTheExhaleLooping) {
    Session s;
    s.addSounds({"psh"});
    MainWindow& m = s.m();
    m.pdaEdit.setText("15");
    m.portionedExhaleBox.setChecked(true);
    m.startOrResume();
    // The relaxation from 8000 to 9000 ms has no file to play; the second portion at 9000 asks for
    // the exhale loop again.
    s.run(10'000);  // through the relaxation into the second portion
    EXPECT_EQ(s.svc.callsStartingWith("play"),
              (std::vector<std::string>{"play inh.wav", "play exh.wav loop", "play exh.wav loop"}));
    // A stop at the relaxation would leave a silent gap, as no other sound replaces the loop.
    EXPECT_TRUE(s.svc.callsStartingWith("stop").empty());
}

TEST(Cues, NoCueWhileIdleOrPaused) {
    Session s;
    s.addSounds();
    MainWindow& m = s.m();
    // Layout and slider changes before the start must not count as entering a segment.
    m.fitToWindowSize();
    m.inhaleBar.setPosition(25);
    EXPECT_TRUE(s.sounds().empty());
    // The press itself is the first inhale's instant.
    m.startOrResume();
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"play inh.wav"});
    m.pause();
    // The same slider change while paused must leave the log at the one cue from the press.
    m.inhaleBar.setPosition(26);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"play inh.wav"});
}

TEST(CurrentSegment, ShortenedBreathActKeepsAnExistingSegment) {
    Session s;
    MainWindow& m = s.m();
    m.pdaEdit.setText("30");
    m.startOrResume();
    ASSERT_TRUE(s.runUntil([&] { return m.trainingView().actElapsedMs >= 25'000; }, 30'000));
    EXPECT_EQ(m.trainingView().currentSegment, 1u);
    m.prepressureBar.setPosition(0);  // two segments now; t still beyond the inhale
    m.pdaEdit.setText("7");           // breath act far shorter than t
    // Checked before time moves on as well as after a tick: the act time is still about 25,000 ms
    // in an act of 7000, and the index must already fit the shortened list.
    EXPECT_LT(m.trainingView().currentSegment, m.trainingView().segments.size());
    s.run(40);
    EXPECT_LT(m.trainingView().currentSegment, m.trainingView().segments.size());
}

}  // namespace
}  // namespace vendaro
