#pragma once
// The real canvas: QPainter drawing into a QImage.

#include <QFont>
#include <QImage>

#include "display/canvas.h"

namespace vendaro {

class QtCanvas : public Canvas {
  public:
    QtCanvas(int width, int height);

    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }
    void setSize(int width, int height) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    int charHeight() override;

    const QImage& image() const { return image_; }

    // Pixel size of the surface's font: small enough for the stage text to run
    // down a 539-pixel panel and for the labels to fit a 70-pixel one.
    static constexpr int kFontPixels = 11;

  private:
    QFont qfont() const;

    QImage image_;
};

}  // namespace vendaro
