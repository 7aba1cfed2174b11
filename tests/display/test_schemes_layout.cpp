// Colour schemes and the window layout as state of the main window's model.

#include <gtest/gtest.h>

#include "display/color_schemes.h"
#include "session.h"

namespace vendaro {
namespace {

using test::Session;

// The values are spelled out because the other tests compare against BuiltInScheme itself, so they
// would still pass if a table entry changed.
TEST(ColorSchemes, BuiltInValues) {
    const ColorSlots gentle{0xF0D5BA, 0xAAD2AA, 0xB6C4E9, 0x96C8FA, 0xFAFAFF, 0x000000, 0xC0C0C0};
    const ColorSlots dream{0xA6815E, 0xCCCCCC, 0xB2AFED, 0xC59696, 0xFFFFFF, 0x000000, 0xC0C0C0};
    const ColorSlots standard{0xFF7D7D, 0x78C878, 0x7D7DFF, 0x800080, 0xFFFFFF, 0x000000, 0xC0C0C0};
    EXPECT_EQ(BuiltInScheme(kGentleScheme), gentle);
    EXPECT_EQ(BuiltInScheme(kDreamScheme), dream);
    EXPECT_EQ(BuiltInScheme(kStandardScheme), standard);
    // 0x00BBGGRR: the standard exhale is R 125, G 125, B 255.
    EXPECT_EQ(standard[kExhaleSlot] & 0xFF, 125u);
    // No mask is needed for the top channel, since the highest byte of these values is zero:
    // 0xFF7D7D >> 16 is 0xFF, or 255.
    EXPECT_EQ(standard[kExhaleSlot] >> 16, 255u);
}

TEST(ColorSchemes, MenuItemsSwitchSchemesAndRedraw) {
    Session s;
    MainWindow& m = s.m();
    // Copied before the click, because the check below is that the counter has grown, not that it
    // has a particular value.
    const auto rev = m.scalePicture.pictureRevision;
    m.schemeGentleItem.onClick();
    EXPECT_EQ(m.colors(), BuiltInScheme(kGentleScheme));
    EXPECT_TRUE(m.schemeGentleItem.checked());
    EXPECT_FALSE(m.schemeStandardItem.checked());
    EXPECT_GT(m.scalePicture.pictureRevision, rev);
    EXPECT_EQ(m.schemeNumberToSave(), kGentleScheme);
    m.schemeDreamItem.onClick();
    EXPECT_EQ(m.schemeNumberToSave(), kDreamScheme);
    m.schemeStandardItem.onClick();
    EXPECT_EQ(m.schemeNumberToSave(), kStandardScheme);
}

TEST(ColorSchemes, ConfirmedUserColourSwitchesToTheWholeUserScheme) {
    Session s;
    MainWindow& m = s.m();
    // One answer is used up per dialog, in click order: the background gets 0x123456, the inhale
    // dialog is cancelled by nullopt, and the axes get 0x00FF00. Adding or reordering clicks
    // shifts the answers.
    s.svc.colorAnswers = {0x123456, std::nullopt, 0x00FF00};
    m.backgroundColorItem.onClick();
    EXPECT_TRUE(m.userColorsMenu.checked());
    EXPECT_FALSE(m.schemeStandardItem.checked());
    EXPECT_EQ(m.colors()[kBackgroundSlot], 0x123456u);
    EXPECT_EQ(m.colors(), m.userColors());
    EXPECT_EQ(m.schemeNumberToSave(), kUserScheme);

    // Cancel changes nothing.
    m.schemeGentleItem.onClick();
    // Both are copies, so the comparison after the cancelled dialog is against the state before it
    // and not against the model itself.
    const ColorSlots colorsBefore = m.colors(), userBefore = m.userColors();
    m.inhaleColorItem.onClick();
    EXPECT_EQ(m.colors(), colorsBefore);
    EXPECT_EQ(m.userColors(), userBefore);
    EXPECT_TRUE(m.schemeGentleItem.checked());

    // The dialog opens with what it returned last, not with the slot's colour.
    m.axesColorItem.onClick();
    // The log covers all three openings. The first starts at 000000, the second at the confirmed
    // 123456, and the third at 123456 again because the cancel returned no new colour.
    EXPECT_EQ(
        s.svc.callsStartingWith("color dialog"),
        (std::vector<std::string>{"color dialog 000000", "color dialog 123456", "color dialog 123456"}));
    EXPECT_EQ(m.userColors()[kAxesSlot], 0x00FF00u);
    // The background confirmed earlier must survive, as a confirmed colour replaces its own slot
    // and no other.
    EXPECT_EQ(m.userColors()[kBackgroundSlot], 0x123456u);

    // A built-in scheme keeps the user colours for "Применить".
    m.schemeDreamItem.onClick();
    m.schemeUserItem.onClick();
    EXPECT_EQ(m.colors(), m.userColors());
}

// Numbers 0 to 3 map to a scheme each; 7 and -1 stand for out-of-range values on either side and
// fall back to the standard scheme.
TEST(ColorSchemes, LoadedSchemeNumbers) {
    const struct {
        int number;
        int saved;
    } rows[] = {{0, kGentleScheme}, {1, kDreamScheme},    {2, kStandardScheme},
                {3, kUserScheme},   {7, kStandardScheme}, {-1, kStandardScheme}};
    for (const auto& r : rows) {
        Session s;
        // Starting from the dream scheme makes the load visible: if 7 or -1 were simply ignored,
        // the saved number would still be kDreamScheme and the row would fail.
        s.m().schemeDreamItem.onClick();
        s.m().applyLoadedScheme(r.number);
        EXPECT_EQ(s.m().schemeNumberToSave(), r.saved) << r.number;
        if (r.saved != kUserScheme) {
            EXPECT_EQ(s.m().colors(), BuiltInScheme(r.saved)) << r.number;
        }
    }
}

// The size fields are set first because fitToWindowSize takes no arguments and works from the
// model's own state.
void resize(MainWindow& m, int w, int h) {
    m.width = w;
    m.height = h;
    m.fitToWindowSize();
}

TEST(Layout, MinimumWindow) {
    Session s;
    MainWindow& m = s.m();
    // At 646 high the bitmaps are 539 and 266 high. This window is 121 lower, and both lose
    // exactly that: 539 - 121 = 418 and 266 - 121 = 145.
    resize(m, 545, 525);
    EXPECT_EQ(m.scaleBitmap()->height(), 418);
    EXPECT_EQ(m.stageBitmap()->height(), 418);
    EXPECT_EQ(m.histogramBitmap()->width(), 372);
    EXPECT_EQ(m.histogramBitmap()->height(), 145);
    // The images keep their minimum sizes and show the smaller pictures.
    EXPECT_EQ(m.scalePicture.width, 72);
    EXPECT_EQ(m.scalePicture.height, 437);
    EXPECT_EQ(m.histogramPicture.width, 372);
    EXPECT_EQ(m.histogramPicture.height, 202);
    EXPECT_EQ(m.histogramPicture.pictureHeight, 145);
}

// The two lines of the stage panel's caption, whatever their language's
// widths, stand centred over the panel: each on a band as wide as the
// panel and a little more on both sides, which the window centres its line on.
void ExpectCaptionCentredOverTheStagePanel(const MainWindow& m, const char* when) {
    for (const Label* line : {&m.stageFirstLineLabel, &m.stageSecondLineLabel}) {
        EXPECT_GT(line->width, m.stagePicture.width) << line->name() << " " << when;
        // Compares the two centres doubled, so an odd width loses no half pixel to integer
        // division.
        EXPECT_EQ(2 * line->left + line->width, 2 * m.stagePicture.left + m.stagePicture.width)
            << line->name() << " " << when;
    }
}

TEST(Layout, WideningMovesTheRightColumnAndWidensTheHistogram) {
    Session s;
    MainWindow& m = s.m();
    ExpectCaptionCentredOverTheStagePanel(m, "at the design size");
    // The extra 100 pixels go to the histogram, 372 + 100 = 472, while the scale keeps its width
    // of 72.
    resize(m, 645, 646);
    EXPECT_EQ(m.scaleLabel.left, 508);
    EXPECT_EQ(m.scalePicture.left, 483);
    EXPECT_EQ(m.stagePicture.left, 561);
    ExpectCaptionCentredOverTheStagePanel(m, "in a window 100 px wider");
    EXPECT_EQ(m.histogramBitmap()->width(), 472);
    EXPECT_EQ(m.scaleBitmap()->width(), 72);
    EXPECT_EQ(m.histogramPicture.width, 472);
}

TEST(Layout, BitmapsNeverShrinkToNothing) {
    Session s;
    MainWindow& m = s.m();
    resize(m, 0, 0);  // minimised
    EXPECT_GE(m.scaleBitmap()->height(), 1);
    EXPECT_GE(m.histogramBitmap()->width(), 1);
    EXPECT_GE(m.histogramBitmap()->height(), 1);
    // Growing back from zero must give the full heights again, so the lower bound of 1 may not
    // leak into later size calculations.
    resize(m, 545, 646);
    EXPECT_EQ(m.scaleBitmap()->height(), 539);
    EXPECT_EQ(m.histogramBitmap()->height(), 266);
}

TEST(Layout, ScaleAndHistogramAreNeverBothHidden) {
    Session s;
    MainWindow& m = s.m();
    const auto rev = m.scalePicture.pictureRevision;
    // With the scale hidden, the histogram's menu item is disabled, which is what keeps the last
    // of the two from being hidden as well.
    m.scaleItem.onClick();
    EXPECT_FALSE(m.scaleItem.checked());
    EXPECT_FALSE(m.scalePicture.visible);
    EXPECT_FALSE(m.scaleLabel.visible);
    EXPECT_FALSE(m.histogramItem.enabled);
    EXPECT_EQ(m.scalePicture.pictureRevision, rev) << "toggling does not redraw";
    m.scaleItem.onClick();
    EXPECT_TRUE(m.scalePicture.visible);
    EXPECT_TRUE(m.histogramItem.enabled);
    m.histogramItem.onClick();
    EXPECT_FALSE(m.histogramPicture.visible);
    EXPECT_FALSE(m.histogramLabel.visible);
    EXPECT_FALSE(m.scaleItem.enabled);
    // The stage panel is outside that pairing: it can be hidden even while the histogram is
    // already gone.
    m.stageItem.onClick();
    EXPECT_FALSE(m.stagePicture.visible);
    EXPECT_FALSE(m.stageFirstLineLabel.visible);
    EXPECT_FALSE(m.stageSecondLineLabel.visible);
}

TEST(Layout, HidingTheParameterGroupGivesItsHeightToTheHistogram) {
    Session s;
    MainWindow& m = s.m();
    m.parametersItem.onClick();
    EXPECT_FALSE(m.parametersGroup.visible);
    EXPECT_EQ(m.buttonsPanel.top, 1);
    EXPECT_EQ(m.timePanel.top, 50);
    EXPECT_EQ(m.histogramLabel.top, 90);
    EXPECT_EQ(m.histogramPicture.top, 114);
    // Everything below the group moves up by the same 196 pixels, for example 197 to 1 and 310 to
    // 114, and the bitmap grows by that amount to 462.
    EXPECT_EQ(m.histogramBitmap()->height(), 266 + 196);
    m.parametersItem.onClick();
    EXPECT_TRUE(m.parametersGroup.visible);
    EXPECT_EQ(m.buttonsPanel.top, 197);
    EXPECT_EQ(m.timePanel.top, 246);
    EXPECT_EQ(m.histogramLabel.top, 286);
    EXPECT_EQ(m.histogramPicture.top, 310);
    EXPECT_EQ(m.histogramBitmap()->height(), 266);
    // Read after both toggles: the design height has to stay 266 and not take on the temporary
    // 462.
    EXPECT_EQ(m.design().histogramBitmapHeight, 266);
}

}  // namespace
}  // namespace vendaro
