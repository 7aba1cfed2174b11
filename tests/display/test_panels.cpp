// Geometry of the breath-act scale, the stage panel and the histogram, read
// back from a canvas with fixed font metrics (characters 7 wide, text 13 high,
// em height 11).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "display/panels.h"
#include "display/recording_canvas.h"
#include "engine/breath_segment.h"

namespace vendaro {
namespace {

using Rec = RecordingCanvas::Record;
using Op = RecordingCanvas::Op;

// Every slot distinct, so a colour taken from the wrong slot shows.
const ColorSlots kColors = {0x0000A0, 0x00A000, 0xA00000, 0xA0A000, 0xF0F0F0, 0x101010, 0x808080};

Color SlotOf(std::uint8_t kind) {
    switch (kind) {
        case kInhaleSegment: return kColors[kInhaleSlot];
        case kExhaleSegment: return kColors[kExhaleSlot];
        case kRelaxSegment: return kColors[kRelaxSlot];
        default: return kColors[kPrepressureSlot];
    }
}

// One moment of a breath act, as the redraw hands it to the panels.
struct Scene {
    SegmentList segments;
    std::int32_t pdaMs = 12000;
    std::int32_t inhaleMs = 2000;
    std::int32_t t = 0;
    std::uint32_t currentSegment = 0;
    std::string stageText = "Стоп";
    Color stageColor = kColors[kFontSlot];

    Scene(std::int32_t P, std::int32_t I, std::int32_t R, bool portioned, std::int32_t at = 0)
        : segments(BuildSegments(P, I, R, portioned, 6000, 1000)), pdaMs(P), inhaleMs(I), t(at) {
        // The current segment is the first that ends after t.
        for (std::uint32_t i = 0; i < segments.size(); ++i)
            if (segments[i].tEnd > t) {
                currentSegment = i;
                break;
            }
    }

    PanelInput input() const {
        return {segments, pdaMs, inhaleMs, t, currentSegment, stageText, stageColor, kColors};
    }
};

using DrawFn = void (*)(Canvas&, const PanelInput&);

RecordingCanvas Draw(DrawFn fn, int W, int H, const Scene& s) {
    RecordingCanvas c(W, H);
    fn(c, s.input());
    return c;
}

std::vector<Rec> Select(const RecordingCanvas& c, Op op) {
    std::vector<Rec> out;
    for (const Rec& r : c.records)
        if (r.op == op) out.push_back(r);
    return out;
}

bool IsNumber(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The seconds labels, in the order drawn.
std::vector<Rec> Labels(const RecordingCanvas& c) {
    std::vector<Rec> out;
    for (const Rec& r : Select(c, Op::Text))
        if (IsNumber(r.text)) out.push_back(r);
    return out;
}

std::vector<int> LabelValues(const RecordingCanvas& c) {
    std::vector<int> out;
    for (const Rec& r : Labels(c)) out.push_back(std::stoi(r.text));
    return out;
}

// Short lines that start or end at the given x: the ticks of an axis.
std::vector<Rec> Ticks(const RecordingCanvas& c, int x1, int x2) {
    std::vector<Rec> out;
    for (const Rec& r : Select(c, Op::Line))
        if (r.x1 == x1 && r.x2 == x2) out.push_back(r);
    return out;
}

// Filled rectangles other than the background.
std::vector<Rec> Fillings(const RecordingCanvas& c) {
    std::vector<Rec> out;
    for (const Rec& r : Select(c, Op::Rectangle))
        if (r.brush.style == BrushStyle::Solid && !(r.x1 == 0 && r.y1 == 0)) out.push_back(r);
    return out;
}

// Where the value v (ms) lies on a panel H high showing span ms, unrounded.
double Exact(int H, double v, double span) { return H - v * H / span; }

std::vector<int> Multiples(int step, std::int32_t spanMs) {
    std::vector<int> out;
    for (int n = step; n * 1000 < spanMs; n += step) out.push_back(n);
    return out;
}

// ---------------------------------------------------------------- scale

struct LabelRow {
    std::int32_t P;
    int H;
    int step;
};

void PrintTo(const LabelRow& r, std::ostream* os) { *os << r.P / 1000 << " s on " << r.H << " px"; }

class ScaleLabels : public ::testing::TestWithParam<LabelRow> {};

TEST_P(ScaleLabels, LabelEveryStepInsideTheActCentredOnItsTick) {
    const LabelRow& r = GetParam();
    EXPECT_EQ(LabelStep(r.H, 13, r.P), r.step);

    const Scene s(r.P, 2000, 2000, false);
    const int W = 72;
    const RecordingCanvas c = Draw(DrawScale, W, r.H, s);
    const std::vector<int> expected = Multiples(r.step, r.P);
    EXPECT_EQ(LabelValues(c), expected);

    const std::vector<Rec> ticks = Ticks(c, W - 10, W);
    ASSERT_EQ(ticks.size(), expected.size());
    const std::vector<Rec> labels = Labels(c);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int n = expected[i];
        const Rec& tick = ticks[i];
        const Rec& label = labels[i];
        EXPECT_EQ(tick.y1, tick.y2);
        EXPECT_NEAR(tick.y1, Exact(r.H, n * 1000.0, r.P), 1.0) << n;
        EXPECT_EQ(tick.pen.color, kColors[kFontSlot]);
        EXPECT_EQ(tick.pen.width, 1);
        // Right-aligned one pixel left of the tick, vertically on it.
        EXPECT_EQ(label.x2, W - 11) << n;
        EXPECT_EQ(label.y1 + 13 / 2, tick.y1) << n;
        // Opaque in the background colour, bold, in the font colour.
        EXPECT_EQ(label.brush.style, BrushStyle::Solid);
        EXPECT_EQ(label.brush.color, kColors[kBackgroundSlot]);
        EXPECT_TRUE(label.font.bold);
        EXPECT_EQ(label.font.color, kColors[kFontSlot]);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ScaleLabels,
                         ::testing::Values(LabelRow{12000, 418, 1},    // rows 32: 1..11, none at 0 or 12
                                           LabelRow{600000, 418, 19},  // 600 / 32 + 1
                                           LabelRow{32000, 418, 1},    // secs == rows
                                           LabelRow{33000, 418, 2},    // one second more than rows
                                           LabelRow{12000, 78, 3}));   // rows 6: 12 / 6 + 1

TEST(Scale, TwelveSecondsOnFourHundredEighteenPixels) {
    const RecordingCanvas c = Draw(DrawScale, 72, 418, Scene(12000, 2000, 2000, false));
    EXPECT_EQ(LabelValues(c), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

struct BoundaryRow {
    std::int32_t P, I, R;
    std::vector<std::pair<std::int32_t, int>> lines;  // time, colour slot
};

void PrintTo(const BoundaryRow& r, std::ostream* os) {
    *os << r.P / 1000 << " s, prepressure " << r.R << " ms";
}

class ScaleBoundaries : public ::testing::TestWithParam<BoundaryRow> {};

TEST_P(ScaleBoundaries, EachInTheColourOfTheSegmentThatBeginsThere) {
    const BoundaryRow& r = GetParam();
    const int W = 72, H = 539;
    const RecordingCanvas c = Draw(DrawScale, W, H, Scene(r.P, r.I, r.R, true));
    std::vector<Rec> full;
    for (const Rec& l : Select(c, Op::Line))
        if (l.x1 == 0 && l.x2 == W) full.push_back(l);
    ASSERT_EQ(full.size(), r.lines.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        const auto [v, slot] = r.lines[i];
        EXPECT_EQ(full[i].y1, full[i].y2);
        EXPECT_NEAR(full[i].y1, Exact(H, v, r.P), 1.0) << v;
        EXPECT_EQ(full[i].pen.color, kColors[static_cast<std::size_t>(slot)]) << v;
        EXPECT_EQ(full[i].pen.width, 2);
        // Neither the start nor the end of the breath act is marked.
        EXPECT_GT(full[i].y1, 1);
        EXPECT_LT(full[i].y1, H - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Portioned, ScaleBoundaries,
    ::testing::Values(
        // Inhale end, relaxation, second exhale, prepressure.
        BoundaryRow{
            15000,
            2000,
            2000,
            {{2000, kInhaleSlot}, {8000, kRelaxSlot}, {9000, kExhaleSlot}, {13000, kPrepressureSlot}}},
        // No prepressure: the last line is the start of the last exhale portion.
        BoundaryRow{20000, 2000, 0, {{2000, kInhaleSlot}, {8000, kRelaxSlot}, {9000, kExhaleSlot}}}));

TEST(Scale, FillingRisesFromTheBottomToTheMarker) {
    const int W = 72, H = 539;
    Scene s(15000, 2000, 2000, true, 11000);
    ASSERT_EQ(s.currentSegment, 3u);
    const RecordingCanvas c = Draw(DrawScale, W, H, s);
    const std::vector<Rec> fill = Fillings(c);
    ASSERT_EQ(fill.size(), 4u);
    for (std::size_t i = 0; i < fill.size(); ++i) {
        const BreathSegment& seg = s.segments[i];
        const double top = i == 3 ? s.t : seg.tEnd;
        EXPECT_EQ(fill[i].brush.color, SlotOf(seg.kind)) << i;
        EXPECT_EQ(fill[i].pen.color, kColors[kFontSlot]);
        EXPECT_EQ(fill[i].pen.width, 2);
        EXPECT_EQ(fill[i].x1, 0);
        EXPECT_EQ(fill[i].x2, W);
        EXPECT_NEAR(fill[i].y1, Exact(H, seg.tEnd - seg.duration, s.pdaMs), 1.0) << i;
        EXPECT_NEAR(fill[i].y2, Exact(H, top, s.pdaMs), 1.0) << i;
    }
    // The filling lies over everything else.
    EXPECT_EQ(c.records.back().op, Op::Rectangle);
}

// ---------------------------------------------------------------- at a boundary

TEST(AtASegmentEnd, TheSegmentIsCompletedAndTheNextStartsEmpty) {
    const int H = 418;
    Scene s(12000, 2000, 2000, false, 2000);
    ASSERT_EQ(s.currentSegment, 1u);
    s.stageText = "ВЫДОХ";
    s.stageColor = kColors[kExhaleSlot];

    const std::vector<Rec> scale = Fillings(Draw(DrawScale, 72, H, s));
    ASSERT_EQ(scale.size(), 2u);
    EXPECT_EQ(scale[0].brush.color, kColors[kInhaleSlot]);
    EXPECT_EQ(scale[0].y1, H);
    EXPECT_NEAR(scale[0].y2, Exact(H, 2000, 12000), 1.0);
    EXPECT_EQ(scale[1].brush.color, kColors[kExhaleSlot]);
    EXPECT_EQ(scale[1].y1, scale[1].y2);
    EXPECT_EQ(scale[1].y1, scale[0].y2);

    // The stage panel shows the exhale: its seconds, nothing filled.
    const RecordingCanvas stage = Draw(DrawStagePanel, 70, H, s);
    EXPECT_EQ(Ticks(stage, 70 - 10, 70).size(), 7u);  // 8 s: ticks at 1..7
    const std::vector<Rec> sf = Fillings(stage);
    ASSERT_EQ(sf.size(), 1u);
    EXPECT_EQ(sf[0].brush.color, kColors[kExhaleSlot]);
    EXPECT_EQ(sf[0].y1, H);
    EXPECT_EQ(sf[0].y2, H);

    const std::vector<Rec> hist = Fillings(Draw(DrawHistogram, 372, 266, s));
    ASSERT_EQ(hist.size(), 2u);
    EXPECT_NEAR(hist[0].y2, Exact(266, 2000, 9000), 1.0);
    EXPECT_EQ(hist[1].y1, 266);
    EXPECT_EQ(hist[1].y2, 266);
}

// ---------------------------------------------------------------- stage panel

TEST(StagePanel, ShowsTheCurrentSegmentOnItsOwnAxis) {
    const int W = 70, H = 539;
    Scene s(15000, 2000, 2000, true, 11000);  // 2 s into the 4 s second exhale
    const RecordingCanvas c = Draw(DrawStagePanel, W, H, s);

    const std::vector<Rec> ticks = Ticks(c, W - 10, W);
    ASSERT_EQ(ticks.size(), 3u);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i].y1, Exact(H, (i + 1) * 1000.0, 4000), 1.0);
    // Labelled as the scale labels them: every second of a 15 s act.
    EXPECT_EQ(LabelValues(c), (std::vector<int>{1, 2, 3}));
    for (const Rec& l : Labels(c)) {
        EXPECT_EQ(l.x2, W - 11);
        EXPECT_EQ(l.brush.style, BrushStyle::Solid);
        EXPECT_EQ(l.brush.color, kColors[kBackgroundSlot]);
        EXPECT_EQ(l.font.color, kColors[kFontSlot]);
        EXPECT_TRUE(l.font.fixedPitch);
    }

    const std::vector<Rec> fill = Fillings(c);
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(fill[0].brush.color, kColors[kExhaleSlot]);
    EXPECT_EQ(fill[0].pen.color, kBlack);
    EXPECT_EQ(fill[0].pen.width, 2);
    EXPECT_NEAR(fill[0].y2, Exact(H, 2000, 4000), 1.0);

    // The frame is black on a fresh surface and after a redraw alike.
    RecordingCanvas again = c;
    again.records.clear();
    DrawStagePanel(again, s.input());
    for (const RecordingCanvas* rc : std::vector<const RecordingCanvas*>{&c, &again}) {
        const Rec& frame = rc->records.front();
        EXPECT_EQ(frame.op, Op::Rectangle);
        EXPECT_EQ(frame.pen.color, kBlack);
        EXPECT_EQ(frame.pen.width, 2);
        EXPECT_EQ(frame.brush.color, kColors[kBackgroundSlot]);
        EXPECT_EQ(frame.brush.style, BrushStyle::Solid);
    }
}

TEST(StagePanel, LabelsFollowTheStepOfTheWholeAct) {
    // 600 s on 418 pixels labels every 19th second; a 6 s portion has none
    // of them, but a tick on every second.
    Scene s(600000, 2000, 2000, true, 5000);
    ASSERT_EQ(s.currentSegment, 1u);
    const RecordingCanvas c = Draw(DrawStagePanel, 70, 418, s);
    EXPECT_TRUE(LabelValues(c).empty());
    EXPECT_EQ(Ticks(c, 60, 70).size(), 5u);
}

struct StageTextRow {
    std::string text;
    int characters;
    int charWidth;
};

void PrintTo(const StageTextRow& r, std::ostream* os) { *os << r.characters << " characters"; }

class StageText : public ::testing::TestWithParam<StageTextRow> {};

TEST_P(StageText, RunsDownTheSideOneCharacterPerLine) {
    const StageTextRow& r = GetParam();
    Scene s(12000, 2000, 2000, false);
    s.stageText = r.text;
    s.stageColor = kColors[kRelaxSlot];
    RecordingCanvas c(70, 539);
    c.charWidth = r.charWidth;
    DrawStagePanel(c, s.input());

    std::vector<Rec> chars;
    for (const Rec& t : Select(c, Op::Text))
        if (!IsNumber(t.text)) chars.push_back(t);
    ASSERT_EQ(static_cast<int>(chars.size()), r.characters);
    std::string joined;
    for (int k = 0; k < r.characters; ++k) {
        const Rec& ch = chars[static_cast<std::size_t>(k)];
        joined += ch.text;
        EXPECT_EQ(ch.x2 - ch.x1, r.charWidth) << "one character per line";
        EXPECT_EQ(ch.y1, 10 + k * c.emHeight);
        // Centred on x = 15, the half pixel cut toward zero.
        EXPECT_EQ(ch.x1, static_cast<int>(15 - r.charWidth / 2.0));
        EXPECT_EQ(ch.brush.style, BrushStyle::Clear);
        EXPECT_TRUE(ch.font.bold);
        EXPECT_EQ(ch.font.color, kColors[kRelaxSlot]);
    }
    EXPECT_EQ(joined, r.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, StageText,
                         ::testing::Values(StageTextRow{"ПАУЗА", 5, 7},
                                           StageTextRow{"ПОДЖАТИЕ ЖИВОТА", 15, 8},  // the blank counts
                                           StageTextRow{"ПРИГОТОВТЕСЬ К ТРЕНИРОВКЕ!", 26, 7}));

// ---------------------------------------------------------------- histogram

TEST(Histogram, PlainActOfTwelveSeconds) {
    const int W = 372, H = 266;
    Scene s(12000, 2000, 2000, false);
    const RecordingCanvas c = Draw(DrawHistogram, W, H, s);

    // Three outlined bars of 2, 8 and 2 s, 124 pixels wide, on a 9 s scale.
    std::vector<Rec> bars;
    for (const Rec& r : Select(c, Op::Rectangle))
        if (r.brush.style == BrushStyle::Clear) bars.push_back(r);
    ASSERT_EQ(bars.size(), 3u);
    const double seconds[] = {2, 8, 2};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].x1, static_cast<int>(i) * 124);
        EXPECT_EQ(bars[i].x2, static_cast<int>(i + 1) * 124);
        EXPECT_EQ(bars[i].y1, H);
        EXPECT_NEAR(bars[i].y2, Exact(H, seconds[i] * 1000, 9000), 1.0);
        EXPECT_EQ(bars[i].pen.color, SlotOf(s.segments[i].kind));
        EXPECT_EQ(bars[i].pen.width, 3);
    }
    // The tallest bar ends one second below the top edge.
    EXPECT_NEAR(bars[1].y2, H / 9.0, 1.0);

    // Grid across the width and labelled ticks at 1..8 s.
    std::vector<Rec> grid;
    for (const Rec& l : Select(c, Op::Line))
        if (l.x1 == 0 && l.x2 == W) grid.push_back(l);
    ASSERT_EQ(grid.size(), 8u);
    for (const Rec& g : grid) EXPECT_EQ(g.pen.color, kColors[kAxesSlot]);
    const std::vector<Rec> ticks = Ticks(c, 0, 10);
    ASSERT_EQ(ticks.size(), 8u);
    EXPECT_EQ(LabelValues(c), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    const std::vector<Rec> labels = Labels(c);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(grid[i].y1, ticks[i].y1);
        EXPECT_NEAR(ticks[i].y1, Exact(H, (i + 1) * 1000.0, 9000), 1.0);
        EXPECT_EQ(labels[i].x1, 11);
        EXPECT_EQ(labels[i].y1 + 13 / 2, ticks[i].y1);
        // Transparent, unlike the labels of the scale.
        EXPECT_EQ(labels[i].brush.style, BrushStyle::Clear);
        EXPECT_EQ(labels[i].font.color, kColors[kFontSlot]);
    }

    // Stopped: outlines only, no filling.
    for (const Rec& f : Fillings(c)) EXPECT_EQ(f.y1, f.y2);

    // Title across the top, transparent and bold, in the stage colour.
    const Rec& title = c.records.back();
    EXPECT_EQ(title.op, Op::Text);
    EXPECT_EQ(title.text, "Стоп");
    EXPECT_EQ(title.x1, 35);
    EXPECT_EQ(title.y1, 10);
    EXPECT_EQ(title.brush.style, BrushStyle::Clear);
    EXPECT_TRUE(title.font.bold);
}

TEST(Histogram, ElevenSegmentsLeaveNinePixelsAtTheRight) {
    const int W = 372, H = 266;
    Scene s(40000, 2000, 2000, true);
    ASSERT_EQ(s.segments.size(), 11u);
    const RecordingCanvas c = Draw(DrawHistogram, W, H, s);
    std::vector<Rec> bars;
    for (const Rec& r : Select(c, Op::Rectangle))
        if (r.brush.style == BrushStyle::Clear) bars.push_back(r);
    ASSERT_EQ(bars.size(), 11u);
    std::int32_t longest = 0;
    for (const BreathSegment& seg : s.segments) longest = std::max(longest, seg.duration);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].x2 - bars[i].x1, 33);
        EXPECT_EQ(bars[i].x1, static_cast<int>(i) * 33);
        EXPECT_EQ(bars[i].pen.color, SlotOf(s.segments[i].kind));
        // No bar reaches into the second of headroom.
        EXPECT_GE(bars[i].y2, static_cast<int>(Exact(H, longest, longest + 1000)));
        EXPECT_GT(bars[i].y2, 0);
    }
    EXPECT_EQ(W - bars.back().x2, 9);
}

TEST(Histogram, PassedBarsFullTheCurrentOneUpToTheElapsedTime) {
    const int W = 372, H = 266;
    Scene s(15000, 2000, 2000, true, 11000);  // 2 s into the second exhale
    const RecordingCanvas c = Draw(DrawHistogram, W, H, s);
    const std::vector<Rec> fill = Fillings(c);
    ASSERT_EQ(fill.size(), 4u);
    const int b = W / 5;
    for (std::size_t i = 0; i < fill.size(); ++i) {
        const double height = i == 3 ? 2000 : s.segments[i].duration;
        EXPECT_EQ(fill[i].x1, static_cast<int>(i) * b);
        EXPECT_EQ(fill[i].x2, static_cast<int>(i + 1) * b);
        EXPECT_EQ(fill[i].y1, H);
        EXPECT_NEAR(fill[i].y2, Exact(H, height, 7000), 1.0) << i;
        EXPECT_EQ(fill[i].brush.color, SlotOf(s.segments[i].kind));
        EXPECT_EQ(fill[i].pen.color, kColors[kFontSlot]);
    }
}

TEST(Histogram, TheTitleBoldStaysOnForTheLabelsOfTheNextRedraw) {
    Scene s(12000, 2000, 2000, false);
    RecordingCanvas c(372, 266);
    DrawHistogram(c, s.input());
    ASSERT_FALSE(Labels(c).empty());
    EXPECT_FALSE(Labels(c).front().font.bold);
    c.records.clear();
    DrawHistogram(c, s.input());
    for (const Rec& l : Labels(c)) EXPECT_TRUE(l.font.bold);
}

// ---------------------------------------------------------------- tiny panels

TEST(Panels, APanelOnePixelHighDrawsNoLabelsAndStaysInside) {
    Scene s(600000, 2000, 2000, true, 300000);
    for (DrawFn fn : {DrawScale, DrawStagePanel, DrawHistogram}) {
        const RecordingCanvas c = Draw(fn, 72, 1, s);
        EXPECT_TRUE(LabelValues(c).empty());
        for (const Rec& r : c.records) {
            if (r.op == Op::Text) continue;  // the stage text runs past a tiny panel
            EXPECT_GE(std::min(r.y1, r.y2), 0);
            EXPECT_LE(std::max(r.y1, r.y2), 1);
        }
    }
}

}  // namespace
}  // namespace vendaro
