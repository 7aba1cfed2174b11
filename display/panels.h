#pragma once
// Drawing of the three picture panels: the breath-act scale, the current-stage
// panel and the histogram. What to draw (marker time, current segment, stage
// text) is decided by the redraw; these only paint it onto a canvas.

#include <cstdint>
#include <span>
#include <string>

#include "base/color.h"
#include "engine/breath_segment.h"

namespace vendaro {

class Canvas;

struct PanelInput {
    std::span<const BreathSegment> segments;
    std::int32_t pdaMs;
    std::int32_t inhaleMs;
    std::int32_t t;                // marker time inside the breath act
    std::uint32_t currentSegment;  // index of the current segment
    const std::string& stageText;
    Color stageColor;
    const ColorSlots& colors;
    // Height of a seconds label as the stage panel measured it; the histogram
    // spaces its labels by it. 0: measure on the histogram itself.
    int labelHeight = 0;
};

// Seconds between two labels so that labels never crowd closer than one text
// row: rows = H / textHeight, secs = spanMs / 1000.
int LabelStep(int height, int textHeight, std::int32_t spanMs);

// The colour a segment of this kind is drawn in, on the panels and in the
// current-stage label alike.
Color SegmentColor(const ColorSlots& colors, std::uint8_t kind);

void DrawScale(Canvas& bm, const PanelInput& in);
void DrawStagePanel(Canvas& bm, const PanelInput& in);
void DrawHistogram(Canvas& bm, const PanelInput& in);

}  // namespace vendaro
