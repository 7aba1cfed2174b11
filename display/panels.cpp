#include "display/panels.h"

#include "display/canvas.h"

namespace vendaro {

int LabelStep(int height, int textHeight, std::int32_t spanMs) {
    const int rows = textHeight > 0 ? height / textHeight : 1;
    const int secs = spanMs / 1000;
    return secs > rows ? secs / rows + 1 : 1;
}

void DrawScale(Canvas&, const PanelInput&) {}
void DrawStagePanel(Canvas&, const PanelInput&) {}
void DrawHistogram(Canvas&, const PanelInput&) {}

}  // namespace vendaro
