#pragma once
// A canvas that records every operation with fixed font metrics, so the
// geometry of ticks, labels and bars can be checked exactly.

#include <string>
#include <vector>

#include "display/canvas.h"

namespace vendaro {

class RecordingCanvas : public Canvas {
  public:
    RecordingCanvas(int width, int height);

    enum class Op { Rectangle, Line, Text };
    struct Record {
        Op op;
        int x1, y1, x2, y2;  // for text: x1, y1 the top-left corner
        std::string text;
        Pen pen;
        Brush brush;
        Font font;
    };

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setSize(int width, int height) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    // Fixed metrics: every character is charWidth wide and lineHeight high.
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    int charHeight() override { return emHeight; }

    int charWidth = 7;
    int lineHeight = 13;
    int emHeight = 11;
    std::vector<Record> records;

  private:
    int width_, height_;
};

}  // namespace vendaro
