#include "display/qt/qt_canvas.h"

namespace vendaro {

QtCanvas::QtCanvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(Qt::white);
}

void QtCanvas::setSize(int width, int height) {
    if (width == image_.width() && height == image_.height()) return;
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void QtCanvas::rectangle(int, int, int, int) {}
void QtCanvas::line(int, int, int, int) {}
void QtCanvas::textOut(int, int, const std::string&) {}
int QtCanvas::textWidth(const std::string&) { return 0; }
int QtCanvas::textHeight(const std::string&) { return 13; }
int QtCanvas::charHeight() { return 11; }

}  // namespace vendaro
