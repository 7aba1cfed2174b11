#include "display/panels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "display/canvas.h"

namespace vendaro {

int LabelStep(int height, int textHeight, std::int32_t spanMs) {
    // A panel lower than one text row has room for one row at most: with the
    // step one more than the seconds, no label is drawn at all.
    const int rows = std::max(textHeight > 0 ? height / textHeight : 1, 1);
    const int secs = spanMs / 1000;
    return secs > rows ? secs / rows + 1 : 1;
}

namespace {

// Pixels per millisecond of a panel H pixels high showing span ms. A span that
// is not positive cannot occur for a real breath act; it is drawn as 1 ms so
// the scale stays finite.
float PixelsPerMs(int height, std::int32_t span) {
    return static_cast<float>(height) / static_cast<float>(std::max<std::int32_t>(span, 1));
}

// Row of the value v (ms) on a panel H pixels high: the bottom is 0 ms.
int Row(int height, float k, std::int32_t v) {
    return static_cast<int>(static_cast<double>(height) - static_cast<double>(v) * static_cast<double>(k));
}

// Top of a seconds label of height h centred on the tick of n seconds.
int LabelTop(int height, float k, int h, int n) {
    return static_cast<int>(static_cast<double>(height - h / 2) -
                            static_cast<double>(n) * 1000.0 * static_cast<double>(k));
}

void SolidBrush(Canvas& bm, Color c) {
    bm.brush.color = c;
    bm.brush.style = BrushStyle::Solid;
}

// The whole bitmap in the background colour inside a 2-pixel black frame.
void FillBackground(Canvas& bm, Color background) {
    bm.pen.width = 2;
    bm.pen.color = kBlack;
    SolidBrush(bm, background);
    bm.rectangle(0, 0, bm.width(), bm.height());
}

// The current segment's index, kept inside the list.
std::size_t CurrentIndex(const PanelInput& in) {
    return std::min<std::size_t>(in.currentSegment, in.segments.size() - 1);
}

// Time elapsed inside the current segment.
std::int32_t Elapsed(const PanelInput& in, std::size_t cur) {
    return cur == 0 ? in.t : in.t - in.segments[cur - 1].tEnd;
}

// The code points of a UTF-8 text, each as its own UTF-8 string.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80 || out.empty()) out.emplace_back();
        out.back().push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace

Color SegmentColor(const ColorSlots& colors, std::uint8_t kind) {
    switch (kind) {
        case kInhaleSegment: return colors[kInhaleSlot];
        case kExhaleSegment: return colors[kExhaleSlot];
        case kRelaxSegment: return colors[kRelaxSlot];
        default: return colors[kPrepressureSlot];
    }
}

void DrawScale(Canvas& bm, const PanelInput& in) {
    const int W = bm.width();
    const int H = bm.height();
    const float k = PixelsPerMs(H, in.pdaMs);
    const ColorSlots& cl = in.colors;
    const auto& seg = in.segments;

    FillBackground(bm, cl[kBackgroundSlot]);

    // End of the inhale, in the inhale colour.
    bm.pen.width = 2;
    bm.pen.color = cl[kInhaleSlot];
    const int yInhale = Row(H, k, in.inhaleMs);
    bm.line(0, yInhale, W, yInhale);

    // Every later boundary in the colour of the segment that begins there; the
    // start and the end of the breath act get no line.
    for (std::size_t i = 2; i < seg.size(); ++i) {
        bm.pen.color = SegmentColor(cl, seg[i].kind);
        const int y = Row(H, k, seg[i - 1].tEnd);
        bm.line(0, y, W, y);
    }

    // Seconds axis at the right edge.
    bm.pen.width = 1;
    bm.pen.color = cl[kFontSlot];
    bm.font.bold = true;
    bm.font.color = cl[kFontSlot];
    const int step = LabelStep(H, bm.textHeight("1"), in.pdaMs);
    for (int n = 1; static_cast<std::int64_t>(n) * 1000 < in.pdaMs; ++n) {
        if (n % step != 0) continue;
        const int y = Row(H, k, n * 1000);
        bm.line(W - 10, y, W, y);
        const std::string label = std::to_string(n);
        SolidBrush(bm, cl[kBackgroundSlot]);
        bm.textOut(W - 11 - bm.textWidth(label), LabelTop(H, k, bm.textHeight(label), n), label);
    }

    // Filling: the completed segments whole, the current one up to t; its
    // outline's top edge is the marker.
    bm.pen.width = 2;
    bm.pen.color = cl[kFontSlot];
    if (seg.empty()) return;
    const std::size_t cur = CurrentIndex(in);
    for (std::size_t i = 0; i <= cur; ++i) {
        SolidBrush(bm, SegmentColor(cl, seg[i].kind));
        const int yStart = Row(H, k, seg[i].tEnd - seg[i].duration);
        const int yTop = Row(H, k, seg[i].tEnd > in.t ? in.t : seg[i].tEnd);
        bm.rectangle(0, yStart, W, yTop);
    }
}

void DrawStagePanel(Canvas& bm, const PanelInput& in) {
    const int W = bm.width();
    const int H = bm.height();
    const ColorSlots& cl = in.colors;
    if (in.segments.empty()) return;
    const std::size_t cur = CurrentIndex(in);
    const BreathSegment& s = in.segments[cur];
    const std::int32_t D = s.duration;
    const float k = PixelsPerMs(H, D);
    const std::int32_t e = Elapsed(in, cur);

    // Background; the frame pen keeps the black the filling left it in.
    bm.pen.width = 2;
    SolidBrush(bm, cl[kBackgroundSlot]);
    bm.rectangle(0, 0, W, H);

    bm.font.fixedPitch = true;
    bm.pen.width = 1;
    bm.pen.color = cl[kFontSlot];
    bm.font.color = cl[kFontSlot];

    // A tick for every second of the segment.
    for (int n = 1; static_cast<std::int64_t>(n) * 1000 < D; ++n) {
        const int y = Row(H, k, n * 1000);
        bm.line(W - 10, y, W, y);
    }

    // Labels on the seconds the scale labels, spaced for the whole breath act.
    const int th = bm.textHeight("1");
    const int step = LabelStep(H, th, in.pdaMs);
    for (int n = step; static_cast<std::int64_t>(n) * 1000 < D; n += step) {
        const std::string label = std::to_string(n);
        SolidBrush(bm, cl[kBackgroundSlot]);
        bm.textOut(W - 11 - bm.textWidth(label), LabelTop(H, k, bm.textHeight(label), n), label);
    }

    // Filling of the elapsed part.
    bm.pen.width = 2;
    bm.pen.color = kBlack;
    SolidBrush(bm, SegmentColor(cl, s.kind));
    bm.rectangle(0, H, W, Row(H, k, e));

    // Stage text down the left side, one character per line, each centred on x = 15.
    bm.font.color = in.stageColor;
    bm.font.bold = true;
    bm.brush.style = BrushStyle::Clear;
    const int c = bm.charHeight();
    int line = 0;
    for (const std::string& ch : Characters(bm.inLanguage(in.stageText))) {
        const int w = bm.textWidth(ch);
        bm.textOut(static_cast<int>(15 - w * 0.5), 10 + line * c, ch);
        ++line;
    }
}

void DrawHistogram(Canvas& bm, const PanelInput& in) {
    const int W = bm.width();
    const int H = bm.height();
    const ColorSlots& cl = in.colors;
    const auto& seg = in.segments;
    const int count = static_cast<int>(seg.size());

    // One bar per segment; what is left over at the right stays empty. The
    // chart has one second of headroom above its tallest bar.
    const int b = count > 0 ? W / count : W;
    std::int32_t top = 0;
    for (const BreathSegment& s : seg) top = std::max(top, s.duration);
    top += 1000;
    const float k = PixelsPerMs(H, top);
    const int th = in.labelHeight > 0 ? in.labelHeight : bm.textHeight("1");
    const int step = LabelStep(H, th, top);

    FillBackground(bm, cl[kBackgroundSlot]);

    // Grid.
    bm.pen.width = 1;
    bm.pen.color = cl[kAxesSlot];
    for (int n = step; static_cast<std::int64_t>(n) * 1000 < top; n += step) {
        const int y = Row(H, k, n * 1000);
        bm.line(0, y, W, y);
    }

    // Outlines of the bars.
    bm.brush.style = BrushStyle::Clear;
    bm.pen.width = 3;
    for (int i = 0; i < count; ++i) {
        bm.pen.color = SegmentColor(cl, seg[static_cast<std::size_t>(i)].kind);
        bm.rectangle(i * b, H, (i + 1) * b, Row(H, k, seg[static_cast<std::size_t>(i)].duration));
    }

    // Seconds axis at the left edge, transparent labels.
    bm.pen.width = 1;
    bm.pen.color = cl[kFontSlot];
    bm.brush.style = BrushStyle::Clear;
    bm.font.color = cl[kFontSlot];
    for (int n = step; static_cast<std::int64_t>(n) * 1000 < top; n += step) {
        const int y = Row(H, k, n * 1000);
        bm.line(0, y, 10, y);
        const std::string label = std::to_string(n);
        bm.textOut(11, LabelTop(H, k, bm.textHeight(label), n), label);
    }

    // Filling: the passed bars whole, the current one up to the time elapsed in it.
    if (count > 0) {
        bm.pen.width = 2;
        bm.pen.color = cl[kFontSlot];
        const std::size_t cur = CurrentIndex(in);
        const std::int32_t e = Elapsed(in, cur);
        for (std::size_t i = 0; i <= cur; ++i) {
            SolidBrush(bm, SegmentColor(cl, seg[i].kind));
            const int x = static_cast<int>(i) * b;
            const std::int32_t height = seg[i].tEnd > in.t ? e : seg[i].duration;
            bm.rectangle(x, H, x + b, Row(H, k, height));
        }
    }

    // Title; the bold stays on for the labels of later redraws.
    bm.brush.style = BrushStyle::Clear;
    bm.font.bold = true;
    bm.font.color = in.stageColor;
    bm.textOut(35, 10, bm.inLanguage(in.stageText));
}

}  // namespace vendaro
