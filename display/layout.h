#pragma once
// The places and sizes the main window's picture panels were designed with,
// taken once from the design. Resizing the window moves and stretches the
// panels from these, never from where the last resize left them.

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

}  // namespace vendaro
