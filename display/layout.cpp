/*
 * Works out each panel position and bitmap size as its design value plus the window's difference
 * from the design size, in plain pixels, not in proportion.
 */
#include "display/layout.h"

#include <algorithm>

namespace vendaro {

DesignLayout FitLayout(const DesignLayout& d, std::int32_t width, std::int32_t height) {
    const std::int32_t dx = width - d.windowWidth;
    const std::int32_t dy = height - d.windowHeight;
    // Needed because dx and dy go negative in a window smaller than the design: a height of 400
    // with dy = -450 gives -50, held at 1.
    const auto atLeastOne = [](std::int32_t v) { return std::max<std::int32_t>(1, v); };
    DesignLayout f = d;
    // The left positions have no lower bound and may go negative in a narrow window.
    f.scaleLabelLeft = d.scaleLabelLeft + dx;
    f.scalePictureLeft = d.scalePictureLeft + dx;
    f.stageFirstLineLeft = d.stageFirstLineLeft + dx;
    f.stageSecondLineLeft = d.stageSecondLineLeft + dx;
    f.stagePictureLeft = d.stagePictureLeft + dx;
    f.scaleBitmapHeight = atLeastOne(d.scaleBitmapHeight + dy);
    f.stageBitmapHeight = atLeastOne(d.stageBitmapHeight + dy);
    f.histogramBitmapWidth = atLeastOne(d.histogramBitmapWidth + dx);
    f.histogramBitmapHeight = atLeastOne(d.histogramBitmapHeight + dy);
    f.windowWidth = width;
    f.windowHeight = height;
    return f;
}

}  // namespace vendaro
