// The real canvas on a screen with a device pixel ratio above 1: the core keeps
// measuring in logical pixels while the image holds the device pixels, so the
// same picture comes out scaled, not blurred.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "app/main_window.h"
#include "display/color_schemes.h"
#include "display/panels.h"
#include "display/qt/qt_canvas.h"
#include "engine/breath_segment.h"

namespace vendaro {
namespace {

// Outlines, fills and lines of several pen widths: everything but text, which
// a font draws differently at every size.
void DrawShapes(Canvas& c) {
    c.brush = {0x00C08040, BrushStyle::Solid};
    c.pen = {kBlack, 1};
    c.rectangle(3, 4, 20, 15);
    c.pen = {kRed, 3};
    c.brush.style = BrushStyle::Clear;
    c.rectangle(25, 2, 38, 18);
    c.pen = {0x00008000, 2};
    c.line(2, 22, 36, 22);
    c.line(30, 5, 30, 25);
    c.pen = {kBlack, 1};
    c.line(0, 27, 40, 27);
}

TEST(CanvasAtRatio, ImageHoldsTheDevicePixelsOfTheLogicalSize) {
    const struct {
        double ratio;
        int width, height;
    } cases[] = {{1.0, 40, 30}, {2.0, 80, 60}, {1.5, 60, 45}, {1.25, 50, 38}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        QtCanvas canvas(40, 30, c.ratio);
        EXPECT_EQ(canvas.width(), 40);
        EXPECT_EQ(canvas.height(), 30);
        EXPECT_EQ(canvas.image().size(), QSize(c.width, c.height));
        EXPECT_DOUBLE_EQ(canvas.image().devicePixelRatio(), c.ratio);
        canvas.setSize(20, 10);
        EXPECT_EQ(canvas.width(), 20);
        EXPECT_EQ(canvas.height(), 10);
        EXPECT_DOUBLE_EQ(canvas.image().devicePixelRatio(), c.ratio) << "a resize keeps the ratio";
    }
}

TEST(CanvasAtRatio, ShapesAreTheSamePictureDoubled) {
    QtCanvas one(40, 30), two(40, 30, 2.0);
    DrawShapes(one);
    DrawShapes(two);
    const QImage& a = one.image();
    const QImage& b = two.image();
    ASSERT_EQ(b.size(), a.size() * 2);
    int differing = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != a.pixel(x / 2, y / 2)) ++differing;
    EXPECT_EQ(differing, 0);
    // Not a trivially blank picture: the fill and the outlines are there.
    EXPECT_EQ(QColor(b.pixel(20, 20)), ToQColor(0x00C08040));
    EXPECT_EQ(QColor(b.pixel(6, 8)), QColor(Qt::black));
    EXPECT_EQ(QColor(b.pixel(7, 9)), QColor(Qt::black));
}

TEST(CanvasAtRatio, TextIsMeasuredInLogicalPixelsAndDrawnInDevicePixels) {
    QtCanvas one(120, 30), two(120, 30, 2.0);
    const std::string text = "ВЫДОХ 12";
    EXPECT_NEAR(two.textWidth(text), one.textWidth(text), 1);
    EXPECT_EQ(two.textHeight(text), one.textHeight(text));
    EXPECT_EQ(two.charHeight(), one.charHeight());

    two.textOut(10, 5, text);
    const int w = two.textWidth(text), h = two.textHeight(text);
    int inside = 0, outside = 0;
    for (int y = 0; y < two.image().height(); ++y)
        for (int x = 0; x < two.image().width(); ++x) {
            if (two.image().pixel(x, y) == QColor(Qt::white).rgb()) continue;
            const bool in = x >= 20 && x < 2 * (10 + w) && y >= 10 && y < 2 * (5 + h);
            ++(in ? inside : outside);
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0) << "the text stays in the doubled box of its logical size";
}

// Fillings may be written straight into the pixels while a painter draws the
// text: whatever draws them, each drawing lies over those before it. A text
// on a filling, then a rectangle over its right half; drawn once and again one
// tick later with the rectangle grown, as a panel is redrawn.
TEST(CanvasAtRatio, TextAndFillingsLieInTheOrderDrawn) {
    const auto draw = [](Canvas& c, int coverLeft) {
        c.pen = {kWhite, 1};
        c.brush = {kWhite, BrushStyle::Solid};
        c.rectangle(0, 0, c.width(), c.height());
        c.pen = {kBlack, 1};
        c.brush = {0x00C08040, BrushStyle::Solid};
        c.rectangle(2, 2, 118, 28);
        c.brush.style = BrushStyle::Clear;
        c.font.color = kBlack;
        c.textOut(10, 8, "ВЫДОХ ВЫДОХ");
        c.brush = {kRed, BrushStyle::Solid};
        c.pen = {kRed, 1};
        c.rectangle(coverLeft, 2, 118, 28);
    };
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QtCanvas canvas(120, 30, ratio);
        for (const int coverLeft : {60, 40}) {
            SCOPED_TRACE(coverLeft);
            draw(canvas, coverLeft);
            const QImage& im = canvas.image();
            int textUncovered = 0, notRedCovered = 0;
            for (int y = static_cast<int>(8 * ratio); y < static_cast<int>(22 * ratio); ++y)
                for (int x = static_cast<int>(10 * ratio); x < static_cast<int>(110 * ratio); ++x) {
                    const QRgb p = im.pixel(x, y);
                    if (x < coverLeft * ratio)
                        textUncovered += p != ToQColor(0x00C08040).rgb();
                    else
                        notRedCovered += p != ToQColor(kRed).rgb();
                }
            EXPECT_GT(textUncovered, 20) << "the text is on the filling";
            EXPECT_EQ(notRedCovered, 0) << "the rectangle drawn last lies over the text";
        }
    }
}

// The panels are redrawn whole at every tick and the canvas paints only where
// the new drawings differ from the last ones. Tick after tick through two
// breath acts, with a colour scheme changed on the way, each picture must be
// the one a fresh canvas paints from the same drawings, and every pixel that
// changed must lie in the part the canvas reports as changed.
TEST(CanvasRedrawnEveryTick, EqualsAFreshPaintingAndReportsEveryChangedPixel) {
    using Draw = void (*)(Canvas&, const PanelInput&);
    const struct {
        const char* name;
        Draw draw;
        int width, height;
    } panels[] = {{"scale", &DrawScale, 70, 300},
                  {"stage", &DrawStagePanel, 90, 300},
                  {"histogram", &DrawHistogram, 200, 120}};
    const SegmentList segments = BuildSegments(15000, 2000, 2000, true, 6000, 1000);
    const std::string stageTexts[] = {"ВДОХ", "ВЫДОХ", "РАССЛАБЛЕНИЕ", "ПОДПОР"};
    for (const double ratio : {1.0, 1.5}) {
        for (const auto& panel : panels) {
            SCOPED_TRACE(std::string(panel.name) + " at ratio " + std::to_string(ratio));
            QtCanvas kept(panel.width, panel.height, ratio);
            QImage before = kept.image().copy();
            kept.takeChanged();
            int ticks = 0, changedTicks = 0;
            for (std::int32_t t = 0; t < 2 * 15000; t += 40, ++ticks) {
                const ColorSlots& colors = BuiltInScheme(t < 15000 ? kStandardScheme : kDreamScheme);
                const std::int32_t inAct = t % 15000;
                std::uint32_t seg = 0;
                while (seg + 1 < segments.size() && segments[seg].tEnd <= inAct) ++seg;
                const std::string& text = stageTexts[segments[seg].kind];
                const PanelInput in{segments, 15000, 2000, inAct, seg, text, colors[kExhaleSlot], colors};
                // Pen, brush and font stay on a canvas from one redraw to the
                // next; the fresh one starts with those the kept one had.
                QtCanvas fresh(panel.width, panel.height, ratio);
                fresh.pen = kept.pen;
                fresh.brush = kept.brush;
                fresh.font = kept.font;
                panel.draw(kept, in);
                panel.draw(fresh, in);
                const QImage& now = kept.image();
                if (now != fresh.image()) {
                    QRect bad;
                    for (int y = 0; y < now.height(); ++y)
                        for (int x = 0; x < now.width(); ++x)
                            if (now.pixel(x, y) != fresh.image().pixel(x, y)) bad |= QRect(x, y, 1, 1);
                    FAIL() << "at " << t << " ms the pixels in " << bad.x() << "," << bad.y() << " "
                           << bad.width() << "x" << bad.height() << " differ from a fresh painting";
                }
                const QRect changed = kept.takeChanged();
                QRect differing;
                for (int y = 0; y < now.height(); ++y)
                    for (int x = 0; x < now.width(); ++x)
                        if (now.pixel(x, y) != before.pixel(x, y)) differing |= QRect(x, y, 1, 1);
                ASSERT_TRUE(changed.contains(differing) || differing.isEmpty()) << "at " << t << " ms";
                if (!differing.isEmpty()) ++changedTicks;
                before = now.copy();
            }
            // The marker moves through the acts: most ticks change something.
            EXPECT_GT(changedTicks, ticks / 4);
        }
    }
}

// A redraw that changes only how something looks, not where or what, must
// still reach the picture: the same words in a new font colour, the same
// rectangle in a new brush, the same line with a new pen.
TEST(CanvasRedrawnEveryTick, ALookChangedAloneIsPaintedAgain) {
    using Draw = void (*)(Canvas&, Color);
    const struct {
        const char* what;
        Draw draw;
    } cases[] = {
        {"text in a new font colour",
         [](Canvas& c, Color color) {
             c.font.color = color;
             c.textOut(4, 4, "ВЫДОХ");
         }},
        {"rectangle in a new brush colour",
         [](Canvas& c, Color color) {
             c.brush = {color, BrushStyle::Solid};
             c.rectangle(2, 20, 30, 28);
         }},
        {"line in a new pen colour",
         [](Canvas& c, Color color) {
             c.pen = {color, 2};
             c.line(0, 31, 60, 31);
         }},
    };
    const auto background = [](Canvas& c) {
        c.pen = {kWhite, 1};
        c.brush = {kWhite, BrushStyle::Solid};
        c.rectangle(0, 0, c.width(), c.height());
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        QtCanvas kept(70, 36);
        background(kept);
        k.draw(kept, kBlack);
        (void)kept.image();
        kept.takeChanged();
        background(kept);
        k.draw(kept, kRed);
        QtCanvas fresh(70, 36);
        background(fresh);
        k.draw(fresh, kRed);
        EXPECT_EQ(kept.image(), fresh.image()) << "the old colour stays on screen";
        EXPECT_FALSE(kept.takeChanged().isEmpty());
    }
}

TEST(CanvasColors, SlotOrderIsRedGreenBlueFromTheLowByte) {
    EXPECT_EQ(ToQColor(0x00336699), QColor(0x99, 0x66, 0x33));
    for (Color c : {Color{0}, Color{0x00FFFFFF}, Color{0x000000FF}, Color{0x00123456}})
        EXPECT_EQ(FromQColor(ToQColor(c)), c);
}

}  // namespace
}  // namespace vendaro
