#pragma once
// The places and sizes the main window's picture panels were designed with,
// taken once from the design, and where they go in a window of another size.
// Resizing moves and stretches the panels from the design, never from where
// the last resize left them.

#include <cstdint>

namespace vendaro {

struct DesignLayout {
    std::int32_t scaleLabelLeft = 0;
    std::int32_t scalePictureLeft = 0;
    std::int32_t stageFirstLineLeft = 0;
    std::int32_t stageSecondLineLeft = 0;
    std::int32_t stagePictureLeft = 0;
    std::int32_t scaleBitmapHeight = 0;
    std::int32_t stageBitmapHeight = 0;
    std::int32_t histogramBitmapWidth = 0;
    std::int32_t histogramBitmapHeight = 0;
    std::int32_t windowWidth = 0;
    std::int32_t windowHeight = 0;
};

// The panels' places and sizes in a window of `width` × `height`: the right
// column keeps its distance from the right edge, the pictures grow with the
// window, and no bitmap is ever smaller than one pixel, not even for a
// minimised window.
DesignLayout FitLayout(const DesignLayout& design, std::int32_t width, std::int32_t height);

}  // namespace vendaro
