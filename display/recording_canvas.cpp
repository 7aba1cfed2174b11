/*
 * Each drawing call appends one entry holding its own copies of the pen, brush and font, so later
 * changes to those leave earlier entries alone. Coordinates are kept as given, not clipped to the
 * canvas size.
 */
#include "display/recording_canvas.h"

namespace vendaro {

namespace {
// Characters of a UTF-8 text.
int characters(const std::string& s) {
    int n = 0;
    // Continuation bytes, 10xxxxxx, are skipped: two-byte letters count once each.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

RecordingCanvas::RecordingCanvas(int width, int height) : width_(width), height_(height) {}

void RecordingCanvas::setSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void RecordingCanvas::rectangle(int x1, int y1, int x2, int y2) {
    records.push_back({Op::Rectangle, x1, y1, x2, y2, {}, pen, brush, font});
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2) {
    records.push_back({Op::Line, x1, y1, x2, y2, {}, pen, brush, font});
}

void RecordingCanvas::textOut(int x, int y, const std::string& text) {
    // With the default metrics, four characters at 10, 20 reach 38, 33.
    records.push_back({Op::Text, x, y, x + textWidth(text), y + textHeight(text), text, pen, brush, font});
}

int RecordingCanvas::textWidth(const std::string& text) { return characters(text) * charWidth; }

int RecordingCanvas::textHeight(const std::string&) { return lineHeight; }

}  // namespace vendaro
