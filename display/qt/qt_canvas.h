#pragma once
// The real canvas: QPainter drawing into a QImage. The core measures and
// draws in logical pixels; on a screen with a device pixel ratio above 1 the
// image holds that many device pixels per logical one, so the panels stay sharp.

#include <QColor>
#include <QFont>
#include <QImage>

#include "display/canvas.h"

namespace vendaro {

// 0x00BBGGRR: red in the low byte.
QColor ToQColor(Color c);
Color FromQColor(const QColor& c);

class QtCanvas : public Canvas {
  public:
    QtCanvas(int width, int height, qreal devicePixelRatio = 1.0);

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setSize(int width, int height) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    int charHeight() override;

    // Device pixels, with the device pixel ratio set.
    const QImage& image() const { return image_; }

    // Pixel size of the surface's font: small enough for the stage text to run
    // down a 539-pixel panel and for the labels to fit a 70-pixel one.
    static constexpr int kFontPixels = 11;

  private:
    QFont qfont() const;
    void allocate();

    int width_;
    int height_;
    qreal ratio_;
    QImage image_;
};

}  // namespace vendaro
