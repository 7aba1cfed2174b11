// The redraw's decisions: time labels, stage text and colour, and when each cue plays.

#include <gtest/gtest.h>

#include "display/canvas.h"
#include "session.h"

namespace vendaro {
namespace {

using test::Session;

TEST(StageText, EveryTrainingState) {
    Session s;
    TfmMain& m = s.m();
    const ColorSlots& c = m.colors;
    EXPECT_EQ(m.stageText, "Стоп");
    EXPECT_EQ(m.stageColor, c[csFont]);

    m.edTimePDA.setText("15");
    m.cbBrSteps.setChecked(true);  // inhale 2, exhale 6, relax 1, exhale 4, prepressure 2
    m.bbStartClick();
    const struct {
        std::int32_t until;  // run until timeInPDA reaches this
        const char* text;
        int slot;
    } rows[] = {{1000, "ВДОХ", csInhale},
                {2000, "ВЫДОХ", csExhale},
                {8000, "РАССЛАБЛЕНИЕ ЖИВОТА", csRelax},
                {9000, "ВЫДОХ", csExhale},
                {13000, "ПОДЖАТИЕ ЖИВОТА", csPrepressure}};
    for (const auto& r : rows) {
        ASSERT_TRUE(s.runUntil([&] { return m.timeInPDA >= r.until; }, 20'000));
        EXPECT_EQ(m.stageText, r.text) << r.until;
        EXPECT_EQ(m.stageColor, c[static_cast<std::size_t>(r.slot)]) << r.until;
    }
    m.bbPauseClick();
    EXPECT_EQ(m.stageText, "ПАУЗА");
    EXPECT_EQ(m.stageColor, c[csFont]);
    m.bbStopClick();
    s.o().cbWaitStart.setChecked(true);
    m.bbStartClick();
    s.run(40);
    EXPECT_EQ(m.stageText, "ПРИГОТОВТЕСЬ К ТРЕНИРОВКЕ!");
}

TEST(TimeLabels, CountdownWithoutTrainerAndInterval) {
    Session s;
    TfmMain& m = s.m();
    s.o().cbWaitStart.setChecked(true);
    s.o().cbStepsTraining.setChecked(true);
    m.bbStartClick();
    s.run(1000);  // 4000 ms left: shown as 5 s
    EXPECT_EQ(m.lbTime.caption, "До тренировки:");
    EXPECT_EQ(m.lbTime.fontColor, kRed);
    EXPECT_EQ(m.lbTimeTrainCur.fontColor, kRed);
    EXPECT_EQ(m.lbTimeTrainCur.caption, "00:00:05");
    s.run(3040);  // 960 ms left
    EXPECT_EQ(m.lbTimeTrainCur.caption, "00:00:01");
    s.run(1000);
    EXPECT_EQ(m.lbTime.caption, "Время тренировки:");
    EXPECT_EQ(m.lbTime.fontColor, Label::kWindowText);
    // Interval training shows elapsed / remaining of the stage (+1 s, as the countdown).
    EXPECT_EQ(m.timeCurrent, 80);
    EXPECT_EQ(m.lbTimeTrainCur.caption, "00:00:00/00:05:00");
    ASSERT_TRUE(s.runUntil([&] { return m.flWithoutTrainer; }, 400'000));
    s.run(1000);
    EXPECT_EQ(m.lbTime.caption, "Время тренировки:");
    EXPECT_EQ(m.lbTimeTrainCur.caption, "00:05:01/00:02:00");
}

TEST(Cues, OneCuePerSegmentEntryIncludingTheWrap) {
    Session s;
    s.addSounds();
    TfmMain& m = s.m();
    m.bbStartClick();
    s.run(24'000 + 40);  // two breath acts of 12 s, and the first tick of the third
    EXPECT_EQ(s.sounds(),
              (std::vector<std::string>{"play inh.wav", "play exh.wav loop", "play pre.wav", "play inh.wav",
                                        "play exh.wav loop", "play pre.wav", "play inh.wav"}));
}

TEST(Cues, AtTheBoundaryTheLaterSegmentIsCurrent) {
    Session s;
    s.addSounds();
    TfmMain& m = s.m();
    m.bbStartClick();
    ASSERT_TRUE(s.runUntil([&] { return m.timeInPDA == 2000; }, 3000));
    EXPECT_EQ(m.segCurrent, 1u);
    EXPECT_EQ(s.sounds().back(), "play exh.wav loop");
}

TEST(Cues, SegmentEnteredWithSoundsOffIsNotAnnouncedLater) {
    Session s;
    s.addSounds();
    TfmMain& m = s.m();
    m.bbStartClick();
    s.run(500);
    s.o().cbSounds.setChecked(false);
    s.run(2000);  // the exhale begins in silence
    s.o().cbSounds.setChecked(true);
    s.run(5000);
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"play inh.wav"}));
    s.run(3000);  // the prepressure is announced again
    EXPECT_EQ(s.sounds().back(), "play pre.wav");
}

TEST(Cues, RestartCueAfterPauseCountdownAndWithoutTrainerStage) {
    Session s;
    s.addSounds();
    TfmMain& m = s.m();
    m.bbStartClick();
    s.run(3000);  // in the exhale
    m.bbPauseClick();
    s.svc.calls.clear();
    m.bbStartClick();
    s.run(40);
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"play inh.wav"})) << "the breath act restarts";

    m.bbStopClick();
    s.o().cbWaitStart.setChecked(true);
    s.svc.calls.clear();
    m.bbStartClick();
    s.run(5040);
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"play 5.wav", "play 4.wav", "play 3.wav", "play 2.wav",
                                                    "play 1.wav", "play inh.wav"}));

    m.bbStopClick();
    s.o().cbWaitStart.setChecked(false);
    s.o().cbStepsTraining.setChecked(true);
    m.bbStartClick();
    ASSERT_TRUE(s.runUntil([&] { return m.flWithoutTrainer; }, 400'000));
    s.svc.calls.clear();
    ASSERT_TRUE(s.runUntil([&] { return !m.flWithoutTrainer; }, 130'000));
    // The last five seconds before the trainer returns are counted.
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"play 5.wav", "play 4.wav", "play 3.wav", "play 2.wav",
                                                    "play 1.wav", "play inh.wav"}));
}

TEST(Cues, CountdownWindows) {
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
        Session s;
        s.addSounds();
        for (std::int32_t a : r.seen) s.m().CountdownCue(a);
        EXPECT_EQ(s.sounds(), r.played) << r.seen.front();
    }
}

TEST(Cues, CountdownMemorySurvivesFromOneCountdownToTheNext) {
    Session s;
    s.addSounds();
    TfmMain& m = s.m();
    for (std::int32_t a = 1000; a >= 0; a -= 40) m.CountdownCue(a);
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"play 1.wav"}));
    for (std::int32_t a = 1900; a >= 0; a -= 40) m.CountdownCue(a);
    EXPECT_EQ(s.sounds(), (std::vector<std::string>{"play 1.wav"}));
}

TEST(Cues, MissingFileKeepsTheExhaleLooping) {
    Session s;
    s.addSounds({"psh"});
    TfmMain& m = s.m();
    m.edTimePDA.setText("15");
    m.cbBrSteps.setChecked(true);
    m.bbStartClick();
    s.run(10'000);  // through the relaxation into the second portion
    EXPECT_EQ(s.svc.callsStartingWith("play"),
              (std::vector<std::string>{"play inh.wav", "play exh.wav loop", "play exh.wav loop"}));
    EXPECT_TRUE(s.svc.callsStartingWith("stop").empty());
}

TEST(Cues, NoCueWhileIdleOrPaused) {
    Session s;
    s.addSounds();
    TfmMain& m = s.m();
    m.FormResize();
    m.tbBreath.setPosition(25);
    m.bbStartClick();
    m.bbPauseClick();
    m.tbBreath.setPosition(26);
    EXPECT_TRUE(s.sounds().empty());
}

TEST(CurrentSegment, ShortenedBreathActKeepsAnExistingSegment) {
    Session s;
    TfmMain& m = s.m();
    m.edTimePDA.setText("30");
    m.bbStartClick();
    ASSERT_TRUE(s.runUntil([&] { return m.timeInPDA >= 25'000; }, 30'000));
    EXPECT_EQ(m.segCurrent, 1u);
    m.tbPrepressure.setPosition(0);  // two segments now; t still beyond the inhale
    m.edTimePDA.setText("7");        // breath act far shorter than t
    EXPECT_LT(m.segCurrent, m.segCount);
    s.run(40);
    EXPECT_LT(m.segCurrent, m.segCount);
}

}  // namespace
}  // namespace vendaro
