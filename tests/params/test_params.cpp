// Parameter controls, the keyboard, the options dialog and option changes.

#include <gtest/gtest.h>

#include <algorithm>

#include "session.h"

namespace vendaro {
namespace {

using test::Session;

std::vector<std::string> tail(const std::vector<std::string>& v, std::size_t from) {
    return {v.begin() + static_cast<long>(std::min(from, v.size())), v.end()};
}

TEST(ParameterControls, SpinnerStepsAreLiveAndTheReleaseCommitsOnce) {
    Session s;
    TfmMain& m = s.m();
    m.bbStartClick();
    const auto before = s.diary().size();
    for (int p = 13; p <= 20; ++p) {  // holding the arrow from 12 to 20
        m.udTimePDA.setPosition(p);
        m.udTimePDAClick(UDBtnType::btNext);
        EXPECT_EQ(m.timePDA, p * 1000);
        EXPECT_EQ(m.segments.back().tEnd, p * 1000) << "live: the cyclogram follows every step";
    }
    EXPECT_EQ(s.diary().size(), before);
    s.svc.advance(7);
    m.udTimePDAMouseUp();
    EXPECT_EQ(tail(s.diary(), before),
              (std::vector<std::string>{"10:00:00 Корректировка ПДА", "         ПДА = 20"}));
    EXPECT_EQ(m.clockPrev, s.svc.clock) << "the commit runs a clock step";
}

TEST(ParameterControls, TrackBarsCommitEveryPositionAndPrepressureSnapsToOff) {
    Session s;
    TfmMain& m = s.m();
    m.bbStartClick();
    const auto before = s.diary().size();
    m.tbBreath.setPosition(21);
    m.tbBreath.setPosition(22);
    EXPECT_EQ(m.timeInhalation, 2200);
    m.tbPrepressure.setPosition(5);
    EXPECT_EQ(m.tbPrepressure.position(), 0);
    EXPECT_EQ(m.timePrepressure, 0);
    EXPECT_EQ(m.segCount, 2u);
    EXPECT_EQ(tail(s.diary(), before), (std::vector<std::string>{
                                           "10:00:00 Корректировка продолжительности вдоха",
                                           "         Вдох = 2.1",
                                           "10:00:00 Корректировка продолжительности вдоха",
                                           "         Вдох = 2.2",
                                           "10:00:00 Корректировка продолжительности поджатия",
                                           "         Поджатие = 0.0",
                                       }));
}

TEST(ParameterControls, PortionedExhaleNeedsTheMinimumPDA) {
    Session s;
    TfmMain& m = s.m();
    m.cbBrSteps.setChecked(true);  // ПДА 12 < 15
    EXPECT_EQ(
        s.svc.callsStartingWith("message "),
        std::vector<std::string>{"message Сообщение: Недостаточное время ПДА!\n         Увеличьте ПДА!"});
    EXPECT_FALSE(m.cbBrSteps.checked());
    EXPECT_FALSE(m.flSteps);

    m.udTimePDA.setPosition(15);
    m.udTimePDAClick(UDBtnType::btNext);
    m.cbBrSteps.setChecked(true);  // equality passes
    EXPECT_TRUE(m.flSteps);
    EXPECT_EQ(m.segCount, 5u);
    EXPECT_EQ(s.svc.callsStartingWith("message ").size(), 1u);

    m.udTimePDA.setPosition(14);  // one step down clears it silently
    m.udTimePDAClick(UDBtnType::btPrev);
    EXPECT_FALSE(m.flSteps);
    EXPECT_FALSE(m.cbBrSteps.checked());
    EXPECT_EQ(s.svc.callsStartingWith("message ").size(), 1u);

    // The bound follows the inhale only at a reset.
    m.udTimePDA.setPosition(15);
    m.udTimePDAClick(UDBtnType::btNext);
    m.tbBreath.setPosition(30);
    m.cbBrSteps.setChecked(true);
    EXPECT_TRUE(m.flSteps);
    m.cbBrSteps.setChecked(false);
    m.bbStopClick();
    EXPECT_EQ(m.timePDAMin, 16000);
}

TEST(ParameterControls, EditBelowSevenIsRaised) {
    Session s;
    TfmMain& m = s.m();
    m.edTimePDA.setText("3");
    EXPECT_EQ(m.edTimePDA.text(), "7");
    EXPECT_EQ(m.udTimePDA.position(), 7);
    EXPECT_EQ(m.timePDA, 7000);
}

TEST(ParameterControls, ModifiedMarkerOnlyWithASettingsFile) {
    Session s;
    TfmMain& m = s.m();
    m.tbBreath.setPosition(25);
    EXPECT_EQ(m.caption, "Vendaro");
    m.flFileLoaded = true;
    m.fileName = s.dir.dir() + "ivan.pda";
    m.tbBreath.setPosition(26);
    EXPECT_EQ(m.caption, "Vendaro - ivan.pda*");
}

TEST(ParameterControls, EditClicksMoveTheFocusToStartOnlyWhenItCanTakeIt) {
    Session s;
    TfmMain& m = s.m();
    m.setActiveControl(&m.tbBreath);
    m.edTimePDAClick();
    EXPECT_EQ(m.activeControl(), &m.bbStart);
    m.bbStartClick();
    m.setActiveControl(&m.tbBreath);
    m.edTimeTrainingClick();
    EXPECT_EQ(m.activeControl(), &m.tbBreath);
}

TEST(Keyboard, EnterAndSpaceDriveStartAndPause) {
    Session s;
    TfmMain& m = s.m();
    m.FormKeyDown(vk::kReturn);  // focus on Start: the button answers itself
    EXPECT_FALSE(m.flStarted);
    m.setActiveControl(&m.tbBreath);
    m.FormKeyDown(vk::kSpace);
    EXPECT_TRUE(m.flStarted);
    EXPECT_EQ(m.activeControl(), &m.bbPause);
    m.FormKeyDown(vk::kReturn);  // on Pause: left to the button
    EXPECT_FALSE(m.flPaused);
    m.setActiveControl(&m.tbBreath);
    m.FormKeyDown(vk::kReturn);
    EXPECT_TRUE(m.flPaused);
    EXPECT_EQ(m.activeControl(), &m.bbStart);
    m.setActiveControl(&m.tbPrepressure);
    m.FormKeyDown(vk::kSpace);
    EXPECT_FALSE(m.flPaused);
}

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
        TfmMain& m = s.m();
        m.edTimePDA.setText("15");
        m.FormKeyDown(r.key);
        EXPECT_EQ(m.udTimePDA.position(), r.pda) << r.key;
        EXPECT_EQ(m.edTimePDA.text(), std::to_string(r.pda)) << r.key;
        EXPECT_EQ(m.timePDA, r.pda * 1000) << r.key;
        EXPECT_EQ(m.udTimeTraining.position(), r.length) << r.key;
        EXPECT_EQ(m.timeTraining, r.length * 60000) << r.key;
        EXPECT_EQ(m.flSteps, r.steps) << r.key;
        EXPECT_TRUE(s.diary().empty()) << "nothing recorded while idle";
    }
}

TEST(Keyboard, PlusAtTheTopStillCommitsDuringATraining) {
    Session s;
    TfmMain& m = s.m();
    m.edTimePDA.setText("14400");
    m.bbStartClick();
    s.run(400);
    const auto before = s.diary().size();
    s.svc.advance(13);
    m.FormKeyDown(vk::kAdd);
    EXPECT_EQ(m.timePDA, 14'400'000);
    EXPECT_EQ(tail(s.diary(), before),
              (std::vector<std::string>{"10:00:00 Корректировка ПДА", "         ПДА = 14400"}));
    EXPECT_EQ(m.clockPrev, s.svc.clock);
    EXPECT_EQ(m.timeCurrent, 413);
}

TEST(Keyboard, PageUpWorksWhileIntervalTrainingDisablesTheSpinner) {
    Session s;
    TfmMain& m = s.m();
    s.o().cbStepsTraining.setChecked(true);
    EXPECT_FALSE(m.udTimeTraining.enabled);
    EXPECT_EQ(m.udTimeTraining.position(), 19);
    m.FormKeyDown(vk::kPrior);
    EXPECT_EQ(m.timeTraining, 20 * 60000);
    m.bbStartClick();  // the reset computes the interval length again
    EXPECT_EQ(m.timeTraining, 1'140'000);
}

TEST(SetStepsTraining, LengthFromTheStages) {
    const struct {
        int pda;
        std::int32_t length;
    } rows[] = {{12, 1'140'000}, {14, 1'148'000}, {8, 1'144'000}};
    for (const auto& r : rows) {
        Session s;
        TfmMain& m = s.m();
        m.edTimePDA.setText(std::to_string(r.pda));
        s.o().cbStepsTraining.setChecked(true);
        EXPECT_EQ(m.timeTraining, r.length) << r.pda;
        EXPECT_EQ(m.udTimeTraining.position(), 19);
        EXPECT_EQ(m.edTimeTraining.text(), "19");
        EXPECT_FALSE(m.udTimeTraining.enabled);
        s.o().cbStepsTraining.setChecked(false);
        EXPECT_TRUE(m.udTimeTraining.enabled);
        EXPECT_EQ(m.timeTraining, r.length) << "switching off keeps the computed length";
    }
}

TEST(SetStepsTraining, LongestPlanFitsTheSpinner) {
    Session s;
    TfmMain& m = s.m();
    m.edTimePDA.setText("14400");
    TfmOptions& o = s.o();
    o.udStepTime.setPosition(30);
    o.udStepTimeMouseUp();
    o.udStepPause.setPosition(10);
    o.udStepPauseMouseUp();
    o.udStepNum.setPosition(10);
    o.udStepNumMouseUp();
    o.cbStepsTraining.setChecked(true);
    EXPECT_EQ(m.timeTraining, (300 + 90) * 60000 + 12'600'000);
    EXPECT_EQ(m.udTimeTraining.position(), 600);
}

// Which diary lines each option change writes.
struct OptionRow {
    const char* name;
    std::function<void(TfmOptions&)> change;
    std::vector<std::string> lines;  // while a training runs
};

class OptionChanges : public ::testing::TestWithParam<OptionRow> {};

TEST_P(OptionChanges, WriteTheirBlockOnlyWhileStarted) {
    const OptionRow& row = GetParam();
    {
        Session s;  // idle: nothing recorded, but the clock step does not run either
        row.change(s.o());
        EXPECT_TRUE(s.diary().empty()) << row.name;
    }
    Session s;
    s.m().bbStartClick();
    s.run(200);
    const auto before = s.diary().size();
    s.svc.advance(9);
    row.change(s.o());
    EXPECT_EQ(tail(s.diary(), before), row.lines) << row.name;
    EXPECT_EQ(s.m().clockPrev, s.svc.clock) << row.name << ": a clock step ran";
}

const std::string kHead = "10:00:00 Корректировка настроек";

INSTANTIATE_TEST_SUITE_P(
    Table, OptionChanges,
    ::testing::Values(OptionRow{"auto increase on",
                                [](TfmOptions& o) { o.cbAutoIncPDA.setChecked(true); },
                                {kHead, "         Авто увеличение ПДА вкл., через каждые 5 мин"}},
                      OptionRow{"auto increase period while off",
                                [](TfmOptions& o) {
                                    o.udAutoIncPDA.setPosition(7);
                                    o.udAutoIncPDAMouseUp();
                                },
                                {}},
                      OptionRow{"auto increase period while on",
                                [](TfmOptions& o) {
                                    o.flAutoInc = true;
                                    o.udAutoIncPDA.setPosition(7);
                                    o.udAutoIncPDAMouseUp();
                                },
                                {kHead, "         Авто увеличение ПДА вкл., через каждые 7 мин"}},
                      OptionRow{"auto pause on",
                                [](TfmOptions& o) { o.cbAutoPause.setChecked(true); },
                                {kHead, "         Авто пауза вкл., через каждые 5 мин"}},
                      OptionRow{"auto pause off",
                                [](TfmOptions& o) {
                                    o.flAutoPause = true;
                                    o.UpdateControls();
                                    o.cbAutoPause.setChecked(false);
                                },
                                {kHead, "         Авто пауза выкл."}},
                      OptionRow{"auto pause period while off",
                                [](TfmOptions& o) {
                                    o.udAutoPause.setPosition(9);
                                    o.udAutoPauseMouseUp();
                                },
                                {}},
                      OptionRow{"sounds off", [](TfmOptions& o) { o.cbSounds.setChecked(false); }, {}},
                      OptionRow{
                          "delayed start on", [](TfmOptions& o) { o.cbWaitStart.setChecked(true); }, {}},
                      OptionRow{"delayed start seconds",
                                [](TfmOptions& o) {
                                    o.udWaitStart.setPosition(15);
                                    o.udWaitStartMouseUp();
                                },
                                {}},
                      OptionRow{"interval training on",
                                [](TfmOptions& o) { o.cbStepsTraining.setChecked(true); },
                                {kHead, "         Интервальная тренировка вкл.",
                                 "         Дыхание с тренажером  5 м", "         Дыхание без тренажера 2 м",
                                 "         Количество циклов     3", "         Время тренировки = 19 мин"}},
                      OptionRow{"stage minutes while interval training is off",
                                [](TfmOptions& o) {
                                    o.udStepTime.setPosition(6);
                                    o.udStepTimeMouseUp();
                                },
                                {}},
                      OptionRow{"cycles while interval training is on",
                                [](TfmOptions& o) {
                                    o.flStepsTraining = true;
                                    o.udStepNum.setPosition(4);
                                    o.udStepNumMouseUp();
                                },
                                {kHead, "         Интервальная тренировка вкл.",
                                 "         Дыхание с тренажером  5 м", "         Дыхание без тренажера 2 м",
                                 "         Количество циклов     4", "         Время тренировки = 26 мин"}}),
    [](const ::testing::TestParamInfo<OptionRow>& info) { return "row" + std::to_string(info.index); });

TEST(OptionChanges, IntervalOffDuringATraining) {
    Session s;
    s.o().cbStepsTraining.setChecked(true);
    s.m().bbStartClick();
    s.run(400);
    const auto before = s.diary().size();
    s.o().cbStepsTraining.setChecked(false);
    EXPECT_EQ(tail(s.diary(), before),
              (std::vector<std::string>{kHead, "         Интервальная тренировка выкл."}));
    EXPECT_TRUE(s.m().udTimeTraining.enabled);
    EXPECT_EQ(s.m().udTimeTraining.position(), 19);
}

TEST(OptionChanges, WithoutTheTrainerTheBlockIsWrittenButNoClockStepRuns) {
    Session s;
    TfmMain& m = s.m();
    s.o().cbStepsTraining.setChecked(true);
    m.bbStartClick();
    ASSERT_TRUE(s.runUntil([&] { return m.flWithoutTrainer; }, 400'000));
    const auto before = s.diary().size();
    s.svc.advance(11);
    s.o().cbAutoPause.setChecked(true);
    EXPECT_EQ(tail(s.diary(), before).size(), 2u);
    EXPECT_NE(m.clockPrev, s.svc.clock);
    EXPECT_FALSE(m.flRealignSwitch);
    m.udTimePDA.setPosition(13);
    m.udTimePDAMouseUp();
    EXPECT_EQ(tail(s.diary(), before).size(), 4u);
    EXPECT_FALSE(m.flRealignSwitch);
}

TEST(OptionsDialog, StartsWithTheDesignValuesAndEscOnlyHides) {
    Session s;
    TfmOptions& o = s.o();
    for (const Edit* e : {&o.edAutoIncPDA, &o.edAutoPause, &o.edWaitStart, &o.edStepTime})
        EXPECT_EQ(e->text(), "5");
    EXPECT_EQ(o.edStepPause.text(), "2");
    EXPECT_EQ(o.edStepNum.text(), "3");
    EXPECT_TRUE(o.cbSounds.checked());
    EXPECT_FALSE(o.cbAutoPause.checked() || o.cbAutoIncPDA.checked() || o.cbWaitStart.checked() ||
                 o.cbStepsTraining.checked());
    o.visible = true;
    o.cbAutoPause.setChecked(true);
    o.udWaitStart.setPosition(99);  // held past the top
    EXPECT_EQ(o.edWaitStart.text(), "15");
    EXPECT_EQ(o.waitStartSec, 5) << "a step alone is not committed";
    o.FormKeyDown(vk::kEscape);
    EXPECT_FALSE(o.visible);
    EXPECT_TRUE(o.flAutoPause);
    EXPECT_TRUE(o.cbAutoPause.checked());
    EXPECT_EQ(o.edWaitStart.text(), "5") << "Esc brings the controls back to the fields";
}

TEST(OptionsDialog, SoundsOffSilencesAtOnce) {
    Session s;
    s.o().cbSounds.setChecked(false);
    EXPECT_EQ(s.svc.calls.back(), "stop sound");
    EXPECT_FALSE(s.o().flSounds);
}

}  // namespace
}  // namespace vendaro

namespace vendaro {
namespace {

using test::Session;

TEST(OptionsDialog, OpensCentredOnTheMainWindowEveryTime) {
    Session s;
    TfmMain& m = s.m();
    TfmOptions& o = s.o();
    m.left = 100;
    m.top = 50;
    o.udAutoPause.setPosition(60);  // stepped but not committed
    m.miOptions.onClick();
    EXPECT_TRUE(o.visible);
    EXPECT_EQ(o.left, 100 + (545 - 392) / 2);
    EXPECT_EQ(o.top, 50 + (646 - 280) / 2);
    EXPECT_EQ(o.edAutoPause.text(), "5") << "showing brings the controls in line with the fields";
    m.left = 300;
    m.miOptions.onClick();
    EXPECT_EQ(o.left, 300 + 76);
}

TEST(OptionsDialog, ReleasingWithoutMovingStillCommits) {
    Session s;
    s.o().flAutoPause = true;
    s.m().bbStartClick();
    s.o().udAutoPauseMouseUp();
    s.o().udAutoPauseMouseUp();
    const auto d = s.diary();
    EXPECT_EQ(std::vector<std::string>(d.end() - 4, d.end()),
              (std::vector<std::string>{kHead, "         Авто пауза вкл., через каждые 5 мин", kHead,
                                        "         Авто пауза вкл., через каждые 5 мин"}));
}

TEST(OptionChanges, IdleChangeMarksTheSettingsFileModified) {
    Session s;
    s.m().flFileLoaded = true;
    s.m().fileName = s.dir.dir() + "anna.pda";
    s.o().cbSounds.setChecked(false);
    EXPECT_EQ(s.m().caption, "Vendaro - anna.pda*");
    EXPECT_TRUE(s.diary().empty());
}

TEST(Diary, ViewingOpensTheDiaryOrSaysItIsMissing) {
    Session s;
    TfmMain& m = s.m();
    m.miLog.onClick();
    EXPECT_EQ(s.svc.calls.back(), "message Сообщение: Дневник не найден");
    m.bbStartClick();
    m.bbStopClick();
    m.miLog.onClick();
    ASSERT_NE(m.diaryWindow, nullptr);
    EXPECT_TRUE(m.diaryWindow->visible);
    EXPECT_EQ(m.diaryWindow->path(), s.dir.dir() + "pda.log");
    m.diaryWindow->hide();
    // With a settings file established, the diary of its folder is shown.
    std::filesystem::create_directories(s.dir.path / "anna");
    m.fileName = s.dir.dir() + "anna/anna.pda";
    m.flFileLoaded = true;
    m.miLog.onClick();
    EXPECT_EQ(s.svc.calls.back(), "message Сообщение: Дневник не найден");
    std::ofstream(s.dir.path / "anna" / "pda.log") << "x";
    m.miLog.onClick();
    EXPECT_TRUE(m.diaryWindow->visible);
    EXPECT_EQ(m.diaryWindow->path(), s.dir.dir() + "anna/pda.log");
}

}  // namespace
}  // namespace vendaro
