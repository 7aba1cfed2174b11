#include "display/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

namespace vendaro {

QColor ToQColor(Color c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

Color FromQColor(const QColor& c) {
    return static_cast<Color>(c.red()) | static_cast<Color>(c.green()) << 8 |
           static_cast<Color>(c.blue()) << 16;
}

namespace {

QString ToQString(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The first pixel of the band a pen of the given width covers around the pixel
// line p: a wide pen grows to both sides, the spare pixel of an even width
// going after p.
int BandStart(int p, int width) { return p - (width - 1) / 2; }
// The same for the far edge of a rectangle, the spare pixel going before p, so
// that an outline looks alike on all four sides.
int FarBandStart(int p, int width) { return p - width / 2; }

void PreparePainter(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

}  // namespace

QtCanvas::QtCanvas(int width, int height, qreal devicePixelRatio)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), ratio_(std::max(devicePixelRatio, 1.0)) {
    allocate();
}

void QtCanvas::setSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    allocate();
}

void QtCanvas::allocate() {
    // A fractional ratio rounds up, so that the last logical pixel is covered.
    image_ = QImage(static_cast<int>(std::ceil(width_ * ratio_)),
                    static_cast<int>(std::ceil(height_ * ratio_)), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio_);
    image_.fill(Qt::white);
}

QFont QtCanvas::qfont() const {
    QFont f(font.fixedPitch ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
    f.setFixedPitch(font.fixedPitch);
    f.setStyleHint(font.fixedPitch ? QFont::Monospace : QFont::SansSerif);
    f.setPixelSize(kFontPixels);
    f.setBold(font.bold);
    // The character set needs no setting: the text is Unicode throughout.
    return f;
}

void QtCanvas::rectangle(int x1, int y1, int x2, int y2) {
    // The rectangle covers [left, right) x [top, bottom); the outline runs
    // along its outermost pixels.
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right <= left || bottom <= top) return;
    QPainter p(&image_);
    PreparePainter(p);
    if (brush.style == BrushStyle::Solid)
        p.fillRect(left, top, right - left, bottom - top, ToQColor(brush.color));
    const int w = std::max(pen.width, 1);
    const QColor c = ToQColor(pen.color);
    const int x0 = BandStart(left, w), x1b = FarBandStart(right - 1, w);
    const int y0 = BandStart(top, w), y1b = FarBandStart(bottom - 1, w);
    const int outerW = x1b + w - x0;
    const int outerH = y1b + w - y0;
    p.fillRect(x0, y0, outerW, w, c);   // top
    p.fillRect(x0, y1b, outerW, w, c);  // bottom
    p.fillRect(x0, y0, w, outerH, c);   // left
    p.fillRect(x1b, y0, w, outerH, c);  // right
}

void QtCanvas::line(int x1, int y1, int x2, int y2) {
    QPainter p(&image_);
    PreparePainter(p);
    const int w = std::max(pen.width, 1);
    const QColor c = ToQColor(pen.color);
    if (y1 == y2) {
        // Horizontal, the end point excluded.
        const int from = std::min(x1, x2), to = std::max(x1, x2);
        if (to > from) p.fillRect(from, BandStart(y1, w), to - from, w, c);
        return;
    }
    if (x1 == x2) {
        const int from = std::min(y1, y2), to = std::max(y1, y2);
        p.fillRect(BandStart(x1, w), from, w, to - from, c);
        return;
    }
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLine(x1, y1, x2, y2);
}

void QtCanvas::textOut(int x, int y, const std::string& text) {
    QPainter p(&image_);
    PreparePainter(p);
    const QFont f = qfont();
    p.setFont(f);
    const QFontMetrics fm(f, &image_);
    const QString s = ToQString(text);
    if (brush.style == BrushStyle::Solid)
        p.fillRect(x, y, fm.horizontalAdvance(s), fm.height(), ToQColor(brush.color));
    p.setPen(ToQColor(font.color));
    p.drawText(x, y + fm.ascent(), s);
}

int QtCanvas::textWidth(const std::string& text) {
    return QFontMetrics(qfont(), &image_).horizontalAdvance(ToQString(text));
}

int QtCanvas::textHeight(const std::string&) { return QFontMetrics(qfont(), &image_).height(); }

// The em height is the pixel size the font was asked for.
int QtCanvas::charHeight() { return kFontPixels; }

}  // namespace vendaro
