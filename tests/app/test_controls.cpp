#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/main_window.h"
#include "app/options_dialog.h"
#include "session.h"

namespace vendaro {
namespace {

TEST(Controls, ProgramSetValuesRaiseTheWidgetsEvents) {
    int changes = 0;
    TrackBar tb("tb", 0, 40, 20);
    tb.onChange = [&] { ++changes; };
    tb.setPosition(25);
    tb.setPosition(25);  // unchanged: no event
    tb.setPosition(99);  // clamped to 40
    EXPECT_EQ(tb.position(), 40);
    EXPECT_EQ(changes, 2);
    tb.setRange(0, 30);  // the position moves inside the new range
    EXPECT_EQ(tb.position(), 30);
    EXPECT_EQ(changes, 3);

    int changing = 0;
    Spinner ud("ud", 7, 14400, 12);
    ud.onChanging = [&] { ++changing; };
    ud.setPosition(6);
    EXPECT_EQ(ud.position(), 7);
    ud.setPosition(14401);
    EXPECT_EQ(ud.position(), 14400);
    EXPECT_EQ(changing, 2);

    // A user's arrow step: the position moves within the range, then the click
    // names the arrow, also at a bound.
    std::vector<SpinArrow> arrows;
    int releases = 0;
    ud.onClick = [&](SpinArrow b) { arrows.push_back(b); };
    ud.onMouseUp = [&] { ++releases; };
    ud.arrowStep(SpinArrow::up);  // at 14400 already
    ud.arrowStep(SpinArrow::down);
    ud.release();
    EXPECT_EQ(ud.position(), 14399);
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(arrows, (std::vector<SpinArrow>{SpinArrow::up, SpinArrow::down}));
    EXPECT_EQ(releases, 1);

    int clicks = 0;
    CheckBox cb("cb", "x", false);
    cb.onClick = [&] { ++clicks; };
    cb.setChecked(true);
    cb.setChecked(true);
    cb.setChecked(false);
    EXPECT_EQ(clicks, 2);

    int edits = 0;
    Edit ed("ed", "12");
    ed.onChange = [&] { ++edits; };
    ed.setText("12");
    ed.setText("13");
    EXPECT_EQ(edits, 1);
}

// The sliders say their positions as their scales show them, in seconds, and
// follow every change, the range's too.
TEST(Controls, TheSlidersSayTheirPositionsWithTheirUnit) {
    test::Session s;
    MainWindow& m = s.m();
    const struct {
        TrackBar& bar;
        int position;
        const char* said;
    } rows[] = {
        {m.inhaleBar, 20, "2,0 с"},    {m.inhaleBar, 13, "1,3 с"},      {m.inhaleBar, 30, "3,0 с"},
        {m.prepressureBar, 0, "Выкл"}, {m.prepressureBar, 10, "1,0 с"}, {m.prepressureBar, 25, "2,5 с"},
    };
    for (const auto& r : rows) {
        r.bar.setPosition(r.position);
        EXPECT_EQ(r.bar.accessibleValue, r.said) << r.bar.name() << " at " << r.position;
    }
    m.inhaleBar.setRange(10, 20);
    EXPECT_EQ(m.inhaleBar.accessibleValue, "2,0 с") << "moved inside a narrower range";
    EXPECT_EQ(m.prepressureBar.accessibleName, "Поджатие живота, сек");
    EXPECT_EQ(m.pdaSpinner.accessibleName, "ПДА, сек — стрелки");
}

// The stage panel as a screen reader has it: its name carries the stage and
// changes only with it, and the stage notice says each new stage whatever has
// the focus; what the panel shows besides (the seconds left, the place in the
// breath act) is read when asked for, in the seconds of the time label where
// the label counts them down too.
TEST(Controls, TheStagePanelSaysTheStageAndTheSecondsLeft) {
    enum class Start { plain, delayed, interval };
    const struct {
        Start start;
        std::int32_t atMs;
        const char* stage;
        const char* left;
        const char* act;  // the scale's place in the breath act
        const char* clock;
    } rows[] = {
        {Start::plain, 400, "Вдох", "осталось 2 с", "0 с из 12 с", "00:00:00"},
        {Start::plain, 1200, "Вдох", "осталось 1 с", "1 с из 12 с", "00:00:01"},
        {Start::plain, 2400, "Выдох", "осталось 8 с", "2 с из 12 с", "00:00:02"},
        {Start::plain, 10400, "Поджатие живота", "осталось 2 с", "10 с из 12 с", "00:00:10"},
        // Five seconds of a delayed start: the second under way counts, as
        // on the label, up to its very end.
        {Start::delayed, 40, "Приготовьтесь к тренировке", "старт через 5 с", "0 с из 12 с", "00:00:05"},
        {Start::delayed, 1000, "Приготовьтесь к тренировке", "старт через 5 с", "0 с из 12 с", "00:00:05"},
        {Start::delayed, 1040, "Приготовьтесь к тренировке", "старт через 4 с", "0 с из 12 с", "00:00:04"},
        {Start::delayed, 4960, "Приготовьтесь к тренировке", "старт через 1 с", "0 с из 12 с", "00:00:01"},
        {Start::delayed, 5400, "Вдох", "осталось 2 с", "0 с из 12 с", "00:00:00"},
        // Interval training, one minute with the trainer (five breath acts),
        // then two without: the stage without the trainer is that stage, its
        // seconds those the label counts down to the next stage.
        {Start::interval, 59960, "Поджатие живота", "осталось 1 с", "11 с из 12 с", "00:00:59/00:00:01"},
        {Start::interval, 60040, "Дыхание без тренажёра", "осталось 120 с", "0 с из 12 с",
         "00:01:00/00:02:00"},
        {Start::interval, 61000, "Дыхание без тренажёра", "осталось 120 с", "0 с из 12 с",
         "00:01:01/00:02:00"},
        {Start::interval, 179960, "Дыхание без тренажёра", "осталось 1 с", "0 с из 12 с",
         "00:02:59/00:00:01"},
    };
    std::unique_ptr<test::Session> s;
    Start started = Start::plain;
    std::int32_t now = 0;
    int nameChanges = 0;
    std::string lastName;
    for (const auto& r : rows) {
        if (!s || r.start != started) {
            s = std::make_unique<test::Session>();
            OptionsDialog& o = s->o();
            if (r.start == Start::delayed) o.delayedStartBox.setChecked(true);
            if (r.start == Start::interval) {
                o.withTrainerSpinner.setPosition(1);
                o.withTrainerSpinner.release();
                o.intervalTrainingBox.setChecked(true);
            }
            EXPECT_EQ(s->m().stagePicture.accessibleName, "Текущий участок ДА: Стоп");
            EXPECT_EQ(s->m().stageNotice.text, "Стоп");
            lastName = s->m().stagePicture.accessibleName;
            s->m().startOrResume();  // the picture follows the press at once
            started = r.start;
            now = 0;
            nameChanges = s->m().stagePicture.accessibleName != lastName ? 1 : 0;
            lastName = s->m().stagePicture.accessibleName;
        }
        MainWindow& m = s->m();
        while (now < r.atMs) {
            s->run(MainWindow::kTimerIntervalMs);
            now += MainWindow::kTimerIntervalMs;
            if (m.stagePicture.accessibleName != lastName) ++nameChanges;
            lastName = m.stagePicture.accessibleName;
        }
        EXPECT_EQ(m.stagePicture.accessibleName, std::string("Текущий участок ДА: ") + r.stage) << r.atMs;
        EXPECT_EQ(m.stageNotice.text, r.stage) << r.atMs;
        EXPECT_EQ(m.stagePicture.spokenState, r.left) << r.atMs;
        EXPECT_EQ(m.scalePicture.spokenState, r.act) << r.atMs;
        EXPECT_EQ(m.trainingTimeLabel.caption, r.clock) << r.atMs;
        if (r.start == Start::plain && r.atMs == 10400) {
            EXPECT_EQ(nameChanges, 3) << "Стоп to Вдох, to Выдох, to Поджатие: told only at a change";
        }
    }
    s->m().pause();
    EXPECT_EQ(s->m().stagePicture.accessibleName, "Текущий участок ДА: Пауза");
    EXPECT_EQ(s->m().stageNotice.text, "Пауза");
}

// The spinners say their numbers with their units, and follow every step.
TEST(Controls, TheSpinnersSayTheirNumbersWithTheirUnits) {
    test::Session s;
    MainWindow& m = s.m();
    OptionsDialog& o = s.o();
    const struct {
        Spinner& spinner;
        int position;
        const char* said;
    } rows[] = {
        {m.pdaSpinner, 12, "12 с"},
        {m.pdaSpinner, 7, "7 с"},
        {m.trainingLengthSpinner, 30, "30 мин"},
        {o.autoIncreaseSpinner, 5, "5 мин"},
        {o.autoPauseSpinner, 6, "6 мин"},
        {o.delayedStartSpinner, 15, "15 с"},
        {o.withTrainerSpinner, 5, "5 мин"},
        {o.withoutTrainerSpinner, 2, "2 мин"},
        {o.cyclesSpinner, 3, "3"},
    };
    for (const auto& r : rows) {
        r.spinner.setPosition(r.position);
        EXPECT_EQ(r.spinner.spokenPosition(), r.said) << r.spinner.name() << " at " << r.position;
    }
    m.pdaSpinner.arrowStep(SpinArrow::up);
    m.pdaSpinner.release();
    EXPECT_EQ(m.pdaSpinner.spokenPosition(), "8 с") << "a step up from 7";
}

TEST(Controls, RadioItemsAndFocus) {
    RadioGroup g;
    MenuItem a("a", "A"), b("b", "B"), c("c", "C");
    for (MenuItem* i : {&a, &b, &c}) i->joinGroup(g);
    a.setChecked(true);
    b.setChecked(true);
    EXPECT_FALSE(a.checked());
    EXPECT_TRUE(b.checked());
    EXPECT_FALSE(c.checked());

    Form f("f");
    Button ok("ok", "OK");
    ok.enabled = false;
    EXPECT_FALSE(f.setActiveControl(&ok));
    EXPECT_EQ(f.activeControl(), nullptr);
    ok.enabled = true;
    EXPECT_TRUE(f.setActiveControl(&ok));
    EXPECT_EQ(f.activeControl(), &ok);
}

TEST(Controls, ImageSizesItselfToItsPictureButNotBelowItsMinimum) {
    Image im("im", 57, 437);
    im.assignPicture(72, 418);
    EXPECT_EQ(im.width, 72);
    EXPECT_EQ(im.height, 437);
    EXPECT_EQ(im.pictureHeight, 418);
}

}  // namespace
}  // namespace vendaro
