// Colour schemes and the window layout as state of the main window's model.

#include <gtest/gtest.h>

#include "display/color_schemes.h"
#include "session.h"

namespace vendaro {
namespace {

using test::Session;

TEST(ColorSchemes, BuiltInValues) {
    const ColorSlots gentle{0xF0D5BA, 0xAAD2AA, 0xB6C4E9, 0x96C8FA, 0xFAFAFF, 0x000000, 0xC0C0C0};
    const ColorSlots dream{0xA6815E, 0xCCCCCC, 0xB2AFED, 0xC59696, 0xFFFFFF, 0x000000, 0xC0C0C0};
    const ColorSlots standard{0xFF7D7D, 0x78C878, 0x7D7DFF, 0x800080, 0xFFFFFF, 0x000000, 0xC0C0C0};
    EXPECT_EQ(BuiltInScheme(schGentle), gentle);
    EXPECT_EQ(BuiltInScheme(schDream), dream);
    EXPECT_EQ(BuiltInScheme(schStandard), standard);
    // 0x00BBGGRR: the standard exhale is R 125, G 125, B 255.
    EXPECT_EQ(standard[csExhale] & 0xFF, 125u);
    EXPECT_EQ(standard[csExhale] >> 16, 255u);
}

TEST(ColorSchemes, MenuItemsSwitchSchemesAndRedraw) {
    Session s;
    TfmMain& m = s.m();
    const auto rev = m.imPDA.pictureRevision;
    m.miClGent.onClick();
    EXPECT_EQ(m.colors, BuiltInScheme(schGentle));
    EXPECT_TRUE(m.miClGent.checked());
    EXPECT_FALSE(m.miClConr.checked());
    EXPECT_GT(m.imPDA.pictureRevision, rev);
    EXPECT_EQ(m.SchemeNumberToSave(), schGentle);
    m.miClDream.onClick();
    EXPECT_EQ(m.SchemeNumberToSave(), schDream);
    m.miClConr.onClick();
    EXPECT_EQ(m.SchemeNumberToSave(), schStandard);
}

TEST(ColorSchemes, ConfirmedUserColourSwitchesToTheWholeUserScheme) {
    Session s;
    TfmMain& m = s.m();
    s.svc.colorAnswers = {0x123456, std::nullopt, 0x00FF00};
    m.miUserColorBkg.onClick();
    EXPECT_TRUE(m.miUserColors.checked());
    EXPECT_FALSE(m.miClConr.checked());
    EXPECT_EQ(m.colors[csBackground], 0x123456u);
    EXPECT_EQ(m.colors, m.userColors);
    EXPECT_EQ(m.SchemeNumberToSave(), schUser);

    // Cancel changes nothing.
    m.miClGent.onClick();
    const ColorSlots colorsBefore = m.colors, userBefore = m.userColors;
    m.miUserColorInh.onClick();
    EXPECT_EQ(m.colors, colorsBefore);
    EXPECT_EQ(m.userColors, userBefore);
    EXPECT_TRUE(m.miClGent.checked());

    // The dialog opens with what it returned last, not with the slot's colour.
    m.miUserColorAxs.onClick();
    EXPECT_EQ(
        s.svc.callsStartingWith("color dialog"),
        (std::vector<std::string>{"color dialog 000000", "color dialog 123456", "color dialog 123456"}));
    EXPECT_EQ(m.userColors[csAxes], 0x00FF00u);
    EXPECT_EQ(m.userColors[csBackground], 0x123456u);

    // A built-in scheme keeps the user colours for "Применить".
    m.miClDream.onClick();
    m.miUserColorSelect.onClick();
    EXPECT_EQ(m.colors, m.userColors);
}

TEST(ColorSchemes, LoadedSchemeNumbers) {
    const struct {
        int number;
        int saved;
    } rows[] = {{0, schGentle}, {1, schDream},    {2, schStandard},
                {3, schUser},   {7, schStandard}, {-1, schStandard}};
    for (const auto& r : rows) {
        Session s;
        s.m().miClDream.onClick();
        s.m().ApplyLoadedScheme(r.number);
        EXPECT_EQ(s.m().SchemeNumberToSave(), r.saved) << r.number;
        if (r.saved != schUser) {
            EXPECT_EQ(s.m().colors, BuiltInScheme(r.saved)) << r.number;
        }
    }
}

void resize(TfmMain& m, int w, int h) {
    m.width = w;
    m.height = h;
    m.FormResize();
}

TEST(Layout, MinimumWindow) {
    Session s;
    TfmMain& m = s.m();
    resize(m, 545, 525);
    EXPECT_EQ(m.bmPDA->height(), 418);
    EXPECT_EQ(m.bmStagePDA->height(), 418);
    EXPECT_EQ(m.bmGistogram->width(), 372);
    EXPECT_EQ(m.bmGistogram->height(), 145);
    // The images keep their minimum sizes and show the smaller pictures.
    EXPECT_EQ(m.imPDA.width, 72);
    EXPECT_EQ(m.imPDA.height, 437);
    EXPECT_EQ(m.imGistogam.width, 372);
    EXPECT_EQ(m.imGistogam.height, 202);
    EXPECT_EQ(m.imGistogam.pictureHeight, 145);
}

TEST(Layout, WideningMovesTheRightColumnAndWidensTheHistogram) {
    Session s;
    TfmMain& m = s.m();
    resize(m, 645, 646);
    EXPECT_EQ(m.lbPDA.left, 508);
    EXPECT_EQ(m.imPDA.left, 483);
    EXPECT_EQ(m.lbStagePDA1.left, 561);
    EXPECT_EQ(m.lbStagePDA2.left, 554);
    EXPECT_EQ(m.imStagePDA.left, 561);
    EXPECT_EQ(m.bmGistogram->width(), 472);
    EXPECT_EQ(m.bmPDA->width(), 72);
    EXPECT_EQ(m.imGistogam.width, 472);
}

TEST(Layout, BitmapsNeverShrinkToNothing) {
    Session s;
    TfmMain& m = s.m();
    resize(m, 0, 0);  // minimised
    EXPECT_GE(m.bmPDA->height(), 1);
    EXPECT_GE(m.bmGistogram->width(), 1);
    EXPECT_GE(m.bmGistogram->height(), 1);
    resize(m, 545, 646);
    EXPECT_EQ(m.bmPDA->height(), 539);
    EXPECT_EQ(m.bmGistogram->height(), 266);
}

TEST(Layout, ScaleAndHistogramAreNeverBothHidden) {
    Session s;
    TfmMain& m = s.m();
    const auto rev = m.imPDA.pictureRevision;
    m.miPDA.onClick();
    EXPECT_FALSE(m.miPDA.checked());
    EXPECT_FALSE(m.imPDA.visible);
    EXPECT_FALSE(m.lbPDA.visible);
    EXPECT_FALSE(m.miGistogr.enabled);
    EXPECT_EQ(m.imPDA.pictureRevision, rev) << "toggling does not redraw";
    m.miPDA.onClick();
    EXPECT_TRUE(m.imPDA.visible);
    EXPECT_TRUE(m.miGistogr.enabled);
    m.miGistogr.onClick();
    EXPECT_FALSE(m.imGistogam.visible);
    EXPECT_FALSE(m.lbGistogam.visible);
    EXPECT_FALSE(m.miPDA.enabled);
    m.miStagePDA.onClick();
    EXPECT_FALSE(m.imStagePDA.visible);
    EXPECT_FALSE(m.lbStagePDA1.visible);
    EXPECT_FALSE(m.lbStagePDA2.visible);
}

TEST(Layout, HidingTheParameterGroupGivesItsHeightToTheHistogram) {
    Session s;
    TfmMain& m = s.m();
    m.miPanel.onClick();
    EXPECT_FALSE(m.gbPanel.visible);
    EXPECT_EQ(m.pButtons.top, 1);
    EXPECT_EQ(m.pTime.top, 50);
    EXPECT_EQ(m.lbGistogam.top, 90);
    EXPECT_EQ(m.imGistogam.top, 114);
    EXPECT_EQ(m.bmGistogram->height(), 266 + 196);
    m.miPanel.onClick();
    EXPECT_TRUE(m.gbPanel.visible);
    EXPECT_EQ(m.pButtons.top, 197);
    EXPECT_EQ(m.pTime.top, 246);
    EXPECT_EQ(m.lbGistogam.top, 286);
    EXPECT_EQ(m.imGistogam.top, 310);
    EXPECT_EQ(m.bmGistogram->height(), 266);
    EXPECT_EQ(m.initBmGistogramHeight, 266);
}

}  // namespace
}  // namespace vendaro
