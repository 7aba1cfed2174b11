#pragma once
// The real canvas: QPainter drawing into a QImage.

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

private:
    QImage image_;
};

}  // namespace vendaro
