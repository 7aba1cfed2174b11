#include <gtest/gtest.h>

#include <vector>

#include "app/controls.h"
#include "app/main_window.h"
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
// changes only with it; what it shows besides (the seconds left, the place
// in the breath act) is read when asked for.
TEST(Controls, TheStagePanelSaysTheStageAndTheSecondsLeft) {
    test::Session s;
    MainWindow& m = s.m();
    EXPECT_EQ(m.stagePicture.accessibleName, "Текущий участок ДА: Стоп");
    m.startOrResume();
    const struct {
        std::int32_t atMs;
        const char* name;
        const char* left;
        const char* act;
    } rows[] = {
        {400, "Текущий участок ДА: Вдох", "осталось 2 с", "0 с из 12 с"},
        {1200, "Текущий участок ДА: Вдох", "осталось 1 с", "1 с из 12 с"},
        {2400, "Текущий участок ДА: Выдох", "осталось 8 с", "2 с из 12 с"},
        {10400, "Текущий участок ДА: Поджатие живота", "осталось 2 с", "10 с из 12 с"},
    };
    std::int32_t now = 0;
    int nameChanges = 0;
    std::string lastName = m.stagePicture.accessibleName;
    for (const auto& r : rows) {
        while (now < r.atMs) {
            s.run(MainWindow::kTimerIntervalMs);
            now += MainWindow::kTimerIntervalMs;
            if (m.stagePicture.accessibleName != lastName) ++nameChanges;
            lastName = m.stagePicture.accessibleName;
        }
        EXPECT_EQ(m.stagePicture.accessibleName, r.name) << r.atMs;
        EXPECT_EQ(m.stagePicture.spokenState, r.left) << r.atMs;
        EXPECT_EQ(m.scalePicture.spokenState, r.act) << r.atMs;
    }
    EXPECT_EQ(nameChanges, 3) << "Стоп to Вдох, to Выдох, to Поджатие: told only at a change";
    m.pause();
    EXPECT_EQ(m.stagePicture.accessibleName, "Текущий участок ДА: Пауза");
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
