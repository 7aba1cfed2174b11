// The three panels of a running training painted by the real canvas: saved as
// pictures to look at, and probed where a fault would show.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cmath>
#include <string>

#include "app/main_window.h"
#include "display/color_schemes.h"
#include "display/panels.h"
#include "display/qt/qt_canvas.h"
#include "engine/breath_segment.h"

#ifndef VENDARO_PICTURE_DIR
#error "VENDARO_PICTURE_DIR names the folder the pictures are saved in"
#endif

namespace vendaro {
namespace {

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb At(const QImage& im, int x, int y) {
    const QColor c = im.pixelColor(x, y);
    return {c.red(), c.green(), c.blue()};
}

Rgb FromSlot(Color c) {
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c >> 16)};
}

const Rgb kWhiteRgb{255, 255, 255};
const Rgb kBlackRgb{0, 0, 0};

// Row of v (ms) on a panel H high showing span ms.
int RowOf(int H, double v, double span) { return static_cast<int>(H - v * H / span); }

// Pixels in a box whose colour is close to c (text is smoothed at its edges).
int CountNear(const QImage& im, int x0, int y0, int x1, int y1, Rgb c) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = At(im, x, y);
            if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 60) ++n;
        }
    return n;
}

// ПДА 15 s, inhale 2.0 s, prepressure 2.0 s, portioned exhale, 11 s into the
// act: 2 s into the second exhale portion.
class RunningTraining : public ::testing::Test {
  protected:
    const ColorSlots& colors = BuiltInScheme(kStandardScheme);
    const SegmentList segments = BuildSegments(15000, 2000, 2000, true, 6000, 1000);
    const std::string stageText = "ВЫДОХ";
    const std::int32_t t = 11000;

    PanelInput input() const { return {segments, 15000, 2000, t, 3, stageText, colors[kExhaleSlot], colors}; }

    QImage paint(void (*fn)(Canvas&, const PanelInput&), int W, int H, const char* name) {
        QtCanvas c(W, H);
        fn(c, input());
        // A second redraw, as every tick makes: settings left from the first must not show.
        fn(c, input());
        QDir().mkpath(QStringLiteral(VENDARO_PICTURE_DIR));
        c.image().save(QStringLiteral(VENDARO_PICTURE_DIR) + QStringLiteral("/") + QString::fromLatin1(name));
        return c.image();
    }

    Rgb exhale() const { return FromSlot(colors[kExhaleSlot]); }
};

TEST_F(RunningTraining, ScaleFillsFromTheBottomUpToTheMarker) {
    ASSERT_EQ(segments.size(), 5u);
    const int W = 72, H = 539;
    const QImage im = paint(DrawScale, W, H, "scale.png");
    ASSERT_EQ(im.size(), QSize(W, H));
    EXPECT_EQ(FromSlot(colors[kInhaleSlot]), (Rgb{120, 200, 120}));

    const int yt = RowOf(H, t, 15000);
    EXPECT_EQ(At(im, 30, H - 20), FromSlot(colors[kInhaleSlot]));  // the inhale, first of the act
    EXPECT_EQ(At(im, 30, RowOf(H, 5000, 15000)), exhale());        // the first exhale portion
    EXPECT_EQ(At(im, 30, RowOf(H, 8500, 15000)), FromSlot(colors[kRelaxSlot]));
    EXPECT_EQ(At(im, 30, yt + 6), exhale());   // just below the marker
    EXPECT_EQ(At(im, 30, yt - 6), kWhiteRgb);  // not yet reached
    // The marker: the black top edge of the filling.
    EXPECT_EQ(At(im, 30, yt), kBlackRgb);
    // The boundary before the prepressure, in its colour, above the filling.
    EXPECT_EQ(At(im, 30, RowOf(H, 13000, 15000)), FromSlot(colors[kPrepressureSlot]));
    // The frame.
    EXPECT_EQ(At(im, 30, 0), kBlackRgb);
    // Labels of the seconds not yet reached at the right edge.
    EXPECT_GT(CountNear(im, W - 35, 0, W - 11, yt - 4, kBlackRgb), 20);
    EXPECT_EQ(CountNear(im, 2, 2, W - 36, yt - 4, kBlackRgb), 0);
}

TEST_F(RunningTraining, StagePanelShowsTheCurrentPortion) {
    const int W = 70, H = 539;
    const QImage im = paint(DrawStagePanel, W, H, "stage.png");
    ASSERT_EQ(im.size(), QSize(W, H));

    // 2 s of the 4 s portion elapsed: half the panel filled.
    const int ye = RowOf(H, 2000, 4000);
    EXPECT_EQ(At(im, 40, ye + 10), exhale());
    EXPECT_EQ(At(im, 40, H - 10), exhale());
    EXPECT_EQ(At(im, 40, ye - 10), kWhiteRgb);
    EXPECT_EQ(At(im, 40, ye), kBlackRgb);
    EXPECT_EQ(At(im, 40, 0), kBlackRgb);  // the frame

    // "ВЫДОХ" down the left side, five lines from y = 10, and nothing below.
    const int c = QtCanvas::kFontPixels;
    for (int k = 0; k < 5; ++k)
        EXPECT_GT(CountNear(im, 5, 10 + k * c, 26, 10 + (k + 1) * c, exhale()), 3) << "character " << k;
    EXPECT_EQ(CountNear(im, 5, 10 + 6 * c, 26, ye - 4, exhale()), 0);
    // The labels of the seconds above the marker.
    EXPECT_GT(CountNear(im, 30, 0, W - 10, ye - 8, kBlackRgb), 5);
}

TEST_F(RunningTraining, HistogramFillsThePassedBars) {
    const int W = 372, H = 266;
    const QImage im = paint(DrawHistogram, W, H, "histogram.png");
    ASSERT_EQ(im.size(), QSize(W, H));

    const int b = W / 5;
    const double top = 7000;  // the 6 s portion and a second above it
    const auto centre = [&](int i) { return i * b + b / 2; };
    const int half = RowOf(H, 500, top), oneAndHalf = RowOf(H, 1500, top), twoAndHalf = RowOf(H, 2500, top);

    EXPECT_EQ(At(im, centre(0) + 10, oneAndHalf), FromSlot(colors[kInhaleSlot]));
    EXPECT_EQ(At(im, centre(1), RowOf(H, 5500, top)), exhale());
    EXPECT_EQ(At(im, centre(2), half), FromSlot(colors[kRelaxSlot]));
    // The current portion: filled 2 s of its 4, outlined above.
    EXPECT_EQ(At(im, centre(3), oneAndHalf), exhale());
    EXPECT_EQ(At(im, centre(3), twoAndHalf), kWhiteRgb);
    EXPECT_EQ(At(im, centre(3), RowOf(H, 4000, top)), exhale());  // its outline
    // The prepressure not yet reached: white inside its outline.
    EXPECT_EQ(At(im, centre(4), oneAndHalf), kWhiteRgb);
    EXPECT_EQ(At(im, centre(4), RowOf(H, 2000, top)), FromSlot(colors[kPrepressureSlot]));
    // Grid above the bars, the frame, the empty strip at the right.
    EXPECT_EQ(At(im, centre(4), RowOf(H, 3000, top)), FromSlot(colors[kAxesSlot]));
    EXPECT_EQ(At(im, W - 1, H / 2), kBlackRgb);
    EXPECT_EQ(At(im, centre(2), 0), kBlackRgb);
    // The title across the top in the exhale colour.
    EXPECT_GT(CountNear(im, 35, 10, 120, 24, exhale()), 20);
}

}  // namespace
}  // namespace vendaro

int main(int argc, char** argv) {
    // Runs without a display, also while the tests are being listed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
