#include <gtest/gtest.h>

#include <cstdlib>

#include "app/window_fit.h"

namespace vendaro {
namespace {

// The room openbox's theme Clearlooks takes beside a title: for a line of
// h pixels, each of the three buttons is h - 2 pixels wide and the icon h,
// each with a padding of 3 and a pixel of space, and 4 pixels at each end.
int openboxRoom(int h) { return 3 * (h - 2 + 4) + (h + 4) + 2 * 4; }

TEST(WindowFit, TitleFitsBesideAnIconAndThreeButtons) {
    struct Case {
        int textWidth, lineHeight;
    };
    // Line heights of title fonts from 8 to 14 points at 96 and 144 dpi.
    for (const Case c :
         {Case{0, 11}, Case{120, 13}, Case{151, 15}, Case{151, 17}, Case{300, 22}, Case{80, 28}}) {
        SCOPED_TRACE(testing::Message() << c.textWidth << " px in a line of " << c.lineHeight);
        const int fit = TitleFitWidth(c.textWidth, c.lineHeight);
        EXPECT_GE(fit - c.textWidth, openboxRoom(c.lineHeight));
        // Each control gets at least its line's height, and a wider title a wider window.
        EXPECT_GE(fit - c.textWidth, 4 * c.lineHeight);
        EXPECT_EQ(TitleFitWidth(c.textWidth + 10, c.lineHeight), fit + 10);
    }
}

TEST(WindowFit, DialogCentredOverTheMainWindowWithTheFramesTheyHave) {
    struct Case {
        const char* desktop;
        int mainLeft, mainDesigned, mainReal, dialogDesigned, dialogReal;
    };
    // One coordinate at a time: widths, then heights, with the core's place
    // worked out as it does, from the designed sizes.
    const Case cases[] = {
        {"openbox, across", 371, 545, 539, 392, 394},
        {"openbox, down", 206, 646, 636, 280, 301},
        {"no window manager, down (menu bar, no frame)", 200, 646, 611, 210, 210},
        {"a wider frame than designed", 10, 545, 561, 318, 340},
        {"designed frames", 50, 545, 545, 392, 392},
        {"odd differences", 0, 100, 101, 50, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        const int designed = c.mainLeft + (c.mainDesigned - c.dialogDesigned) / 2;
        const int placed =
            CentredOnRealFrames(designed, c.mainDesigned, c.mainReal, c.dialogDesigned, c.dialogReal);
        // Twice the centres, to stay in whole pixels.
        const int mainCentre2 = 2 * c.mainLeft + c.mainReal;
        const int dialogCentre2 = 2 * placed + c.dialogReal;
        EXPECT_LE(std::abs(mainCentre2 - dialogCentre2), 3) << "placed at " << placed;
    }
}

}  // namespace
}  // namespace vendaro
