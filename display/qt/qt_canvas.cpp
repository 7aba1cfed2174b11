#include "display/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "base/marked_texts.h"
#include "display/qt/translated_text.h"

namespace vendaro {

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

int PenWidth(const Pen& pen) { return std::max(pen.width, 1); }

// The outline of the rectangle [left, right) x [top, bottom) in a pen of width
// w: top, bottom, left and right bands. A band may reach past the rectangle's
// far side when the rectangle is narrower than the pen.
std::array<QRect, 4> Outline(int left, int top, int right, int bottom, int w) {
    const int x0 = BandStart(left, w), x1b = FarBandStart(right - 1, w);
    const int y0 = BandStart(top, w), y1b = FarBandStart(bottom - 1, w);
    const int outerW = x1b + w - x0;
    const int outerH = y1b + w - y0;
    return {QRect(x0, y0, outerW, w), QRect(x0, y1b, outerW, w), QRect(x0, y0, w, outerH),
            QRect(x1b, y0, w, outerH)};
}

bool SamePen(const Pen& a, const Pen& b) { return a.width == b.width && a.color == b.color; }
// A clear brush paints nothing, whatever its colour.
bool SameBrush(const Brush& a, const Brush& b) {
    return a.style == b.style && (a.style == BrushStyle::Clear || a.color == b.color);
}
bool SameFont(const Font& a, const Font& b) {
    return a.bold == b.bold && a.fixedPitch == b.fixedPitch && a.color == b.color;
}

}  // namespace

QtCanvas::QtCanvas(int width, int height, qreal devicePixelRatio)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), ratio_(std::max(devicePixelRatio, 1.0)) {
    allocate();
}

QtCanvas::~QtCanvas() { painter_.reset(); }

void QtCanvas::setSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    allocate();
}

void QtCanvas::allocate() {
    painter_.reset();
    // A fractional ratio rounds up, so that the last logical pixel is covered.
    image_ = QImage(static_cast<int>(std::ceil(width_ * ratio_)),
                    static_cast<int>(std::ceil(height_ * ratio_)), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio_);
    image_.fill(Qt::white);
    // What was drawn on the old image is gone with it.
    pending_.clear();
    painted_.clear();
    paintedAlone_ = false;
    changed_ = QRect(0, 0, width_, height_);
}

const QImage& QtCanvas::image() const {
    paintPending();
    return image_;
}

QRect QtCanvas::takeChanged() {
    paintPending();
    if (changed_.isEmpty()) return {};
    const QRectF device(changed_.x() * ratio_, changed_.y() * ratio_, changed_.width() * ratio_,
                        changed_.height() * ratio_);
    changed_ = QRect();
    return device.toAlignedRect() & image_.rect();
}

QtCanvas::QtFont& QtCanvas::qfont(const Font& f) const {
    std::optional<QtFont>& known = fonts_[f.bold][f.fixedPitch];
    if (!known) {
        QFont q(f.fixedPitch ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
        q.setFixedPitch(f.fixedPitch);
        q.setStyleHint(f.fixedPitch ? QFont::Monospace : QFont::SansSerif);
        q.setPixelSize(kFontPixels);
        q.setBold(f.bold);
        // The character set needs no setting: the text is Unicode throughout.
        // The metrics are those of the image's resolution, which a resize keeps.
        const QFontMetrics metrics(q, &image_);
        known.emplace(QtFont{q, metrics, metrics.height(), metrics.ascent(), {}, nullptr});
    }
    return *known;
}

QtCanvas::LaidOutText& QtCanvas::laidOut(QtFont& f, const std::string& text) const {
    // A text is mostly measured and then drawn at once: the same one again.
    if (f.last && f.last->first == text) return f.last->second;
    auto known = f.texts.find(text);
    if (known == f.texts.end()) {
        // Labels are numbers and single letters; a text that is never drawn
        // again must not pile up.
        if (f.texts.size() >= kLaidOutTexts) f.texts.clear();
        const QString s = ToQString(text);
        QStaticText layout(s);
        layout.setTextFormat(Qt::PlainText);
        layout.setPerformanceHint(QStaticText::AggressiveCaching);
        known =
            f.texts
                .emplace(text, LaidOutText{f.metrics.horizontalAdvance(s), f.metrics.boundingRect(s), layout})
                .first;
    }
    f.last = &*known;
    return known->second;
}

void QtCanvas::rectangle(int x1, int y1, int x2, int y2) {
    // The rectangle covers [left, right) x [top, bottom); the outline runs
    // along its outermost pixels.
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right <= left || bottom <= top) return;
    QRect reach(left, top, right - left, bottom - top);
    for (const QRect& band : Outline(left, top, right, bottom, PenWidth(pen))) reach |= band;
    record({Drawing::Kind::Rectangle, left, top, right, bottom, {}, pen, brush, font, reach});
}

void QtCanvas::line(int x1, int y1, int x2, int y2) {
    const int w = PenWidth(pen);
    QRect reach;
    if (y1 == y2) {
        // Horizontal, the end point excluded.
        const int from = std::min(x1, x2), to = std::max(x1, x2);
        if (to <= from) return;
        reach = QRect(from, BandStart(y1, w), to - from, w);
    } else if (x1 == x2) {
        const int from = std::min(y1, y2), to = std::max(y1, y2);
        reach = QRect(BandStart(x1, w), from, w, to - from);
    } else {
        reach = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized().adjusted(-w, -w, w, w);
    }
    record({Drawing::Kind::Line, x1, y1, x2, y2, {}, pen, brush, font, reach});
}

void QtCanvas::textOut(int x, int y, const std::string& text) {
    QtFont& f = qfont(font);
    const LaidOutText& t = laidOut(f, text);
    // The glyphs may reach a little past their advance and the line's height;
    // smoothing adds a pixel around them.
    const QRect glyphs = t.glyphs.translated(x, y + f.ascent);
    const QRect box(x, y, t.width, f.height);
    record({Drawing::Kind::Text, x, y, 0, 0, text, pen, brush, font, (box | glyphs).adjusted(-1, -1, 1, 1)});
}

int QtCanvas::textWidth(const std::string& text) { return laidOut(qfont(font), text).width; }

int QtCanvas::textHeight(const std::string&) { return qfont(font).height; }

// The em height is the pixel size the font was asked for.
std::string QtCanvas::inLanguage(const std::string& text) {
    if (!TranslatingTexts()) return text;
    if (text != sourceText_ || translatedIn_ != LanguageGeneration()) {
        sourceText_ = text;
        translatedText_ = TranslatedText(text, kStatePlace).toStdString();
        translatedIn_ = LanguageGeneration();
    }
    return translatedText_;
}

int QtCanvas::charHeight() { return kFontPixels; }

namespace {

// Adds the parts of `a` outside `b` to `out`.
void AddOutside(const QRect& a, const QRect& b, std::vector<QRect>& out) {
    if (a.isEmpty()) return;
    const QRect i = a & b;
    if (i.isEmpty()) {
        out.push_back(a);
        return;
    }
    if (i.top() > a.top()) out.push_back(QRect(a.left(), a.top(), a.width(), i.top() - a.top()));
    if (i.bottom() < a.bottom())
        out.push_back(QRect(a.left(), i.bottom() + 1, a.width(), a.bottom() - i.bottom()));
    if (i.left() > a.left()) out.push_back(QRect(a.left(), i.top(), i.left() - a.left(), i.height()));
    if (i.right() < a.right())
        out.push_back(QRect(i.right() + 1, i.top(), a.right() - i.right(), i.height()));
}

// Adds the pixels in one of `a` and `b` but not in both.
void AddEitherNotBoth(const QRect& a, const QRect& b, std::vector<QRect>& out) {
    if (a == b) return;
    AddOutside(a, b, out);
    AddOutside(b, a, out);
}

}  // namespace

void QtCanvas::addDiffering(const Drawing& before, const Drawing& now, std::vector<QRect>& out) {
    const auto rectangle = [](const Drawing& d) { return d.kind == Drawing::Kind::Rectangle; };
    if (!rectangle(before) || !rectangle(now) || !SamePen(before.pen, now.pen) ||
        !SameBrush(before.brush, now.brush)) {
        out.push_back(before.reach);
        out.push_back(now.reach);
        return;
    }
    // A rectangle that only moved or changed its size keeps a pixel's colour
    // wherever the pixel lies on both outlines, or off both outlines and in
    // both fillings or neither: only pixels on one outline band but not its
    // counterpart, or in one filling but not the other, can differ.
    const auto filling = [](const Drawing& d) {
        return d.brush.style == BrushStyle::Solid ? QRect(QPoint(d.x1, d.y1), QPoint(d.x2 - 1, d.y2 - 1))
                                                  : QRect();
    };
    const auto bandsBefore = Outline(before.x1, before.y1, before.x2, before.y2, PenWidth(before.pen));
    const auto bandsNow = Outline(now.x1, now.y1, now.x2, now.y2, PenWidth(now.pen));
    for (std::size_t i = 0; i < bandsNow.size(); ++i) AddEitherNotBoth(bandsBefore[i], bandsNow[i], out);
    AddEitherNotBoth(filling(before), filling(now), out);
}

bool QtCanvas::coversAll(const Drawing& d) const { return covers(d, QRect(0, 0, width_, height_)); }

bool QtCanvas::same(const Drawing& a, const Drawing& b) {
    if (a.kind != b.kind || a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2) return false;
    switch (a.kind) {
        case Drawing::Kind::Rectangle: return SamePen(a.pen, b.pen) && SameBrush(a.brush, b.brush);
        case Drawing::Kind::Line: return SamePen(a.pen, b.pen);
        case Drawing::Kind::Text:
            return a.text == b.text && SameFont(a.font, b.font) && SameBrush(a.brush, b.brush);
    }
    return false;
}

void QtCanvas::record(Drawing d) {
    // A drawing over the whole image makes everything drawn before it vanish.
    if (coversAll(d)) pending_.clear();
    pending_.push_back(std::move(d));
    if (pending_.size() >= kMaxPending) paintPending();
}

void QtCanvas::paintPending() const {
    if (pending_.empty()) return;
    const QRect whole(0, 0, width_, height_);
    const bool alone = coversAll(pending_.front());
    // The same drawings as the picture the image holds, but for a few, change
    // it only where those few reach: every other pixel has gone through the
    // same drawings in the same order.
    const bool compare = alone && paintedAlone_ && painted_.size() == pending_.size();
    // The parts to paint again, each with a pixel around it above a ratio of
    // 1: at a fractional ratio a device pixel on its edge belongs to two
    // logical ones. Every drawing that reaches into a part is painted again
    // there, in order.
    const int margin = ratio_ == 1.0 ? 0 : 1;
    std::vector<QRect>& parts = dirty_;
    parts.clear();
    if (compare) {
        for (std::size_t i = 0; i < pending_.size(); ++i)
            if (!same(pending_[i], painted_[i])) addDiffering(painted_[i], pending_[i], parts);
        QRect bounds;
        std::size_t kept = 0;
        for (const QRect& r : parts) {
            const QRect part = r.adjusted(-margin, -margin, margin, margin) & whole;
            if (part.isEmpty()) continue;
            parts[kept++] = part;
            bounds |= part;
        }
        parts.resize(kept);
        // Many small parts cost more in passes over the drawings than the
        // pixels between them.
        if (parts.size() > kMaxParts) parts.assign(1, bounds);
    } else {
        QRect all;
        for (const Drawing& d : pending_) all |= d.reach;
        all = all.adjusted(-1, -1, 1, 1) & whole;
        if (!all.isEmpty()) parts.assign(1, all);
    }
    // At a pixel ratio of 1 the fillings and straight lines are written
    // straight into the pixels: a painter's call costs far more than the few
    // pixels a tick changes, and most of that cost is starting its clip and
    // its fill for every part. The painter draws the rest, in the same order.
    const bool direct = ratio_ == 1.0;
    for (const QRect& part : parts) {
        // What lies under the last drawing that fills the whole part is
        // hidden again at once: the labels a rising filling passes over.
        std::size_t first = pending_.size();
        while (first > 0 && !covers(pending_[first - 1], part)) --first;
        if (first > 0) --first;
        bool clipped = false;
        for (std::size_t i = first; i < pending_.size(); ++i) {
            const Drawing& d = pending_[i];
            if (compare && !part.intersects(d.reach)) continue;
            if (direct && fillDirectly(d, part)) continue;
            QPainter& p = painter();
            if (!clipped) {
                p.setClipRect(part);
                clipped = true;
            }
            paint(p, d);
        }
        changed_ |= part;
    }
    painted_.swap(pending_);
    pending_.clear();
    paintedAlone_ = alone;
}

QPainter& QtCanvas::painter() const {
    // A copy of the image that shares its pixels (one handed out and kept)
    // must not change with it: a new painter parts the image from the copy.
    if (painter_ && !image_.isDetached()) painter_.reset();
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return *painter_;
}

template <class Fill>
bool QtCanvas::fills(const Drawing& d, Fill fill) {
    const int w = PenWidth(d.pen);
    switch (d.kind) {
        case Drawing::Kind::Rectangle:
            if (d.brush.style == BrushStyle::Solid)
                fill(QRect(d.x1, d.y1, d.x2 - d.x1, d.y2 - d.y1), d.brush.color);
            for (const QRect& band : Outline(d.x1, d.y1, d.x2, d.y2, w)) fill(band, d.pen.color);
            return true;
        case Drawing::Kind::Line:
            if (d.y1 == d.y2) {
                const int from = std::min(d.x1, d.x2), to = std::max(d.x1, d.x2);
                fill(QRect(from, BandStart(d.y1, w), to - from, w), d.pen.color);
                return true;
            }
            if (d.x1 == d.x2) {
                const int from = std::min(d.y1, d.y2), to = std::max(d.y1, d.y2);
                fill(QRect(BandStart(d.x1, w), from, w, to - from), d.pen.color);
                return true;
            }
            return false;
        case Drawing::Kind::Text: return false;
    }
    return false;
}

void QtCanvas::paint(QPainter& p, const Drawing& d) const {
    if (fills(d, [&p](const QRect& r, Color c) { p.fillRect(r, ToQColor(c)); })) return;
    switch (d.kind) {
        case Drawing::Kind::Line:
            p.setPen(
                QPen(ToQColor(d.pen.color), PenWidth(d.pen), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawLine(d.x1, d.y1, d.x2, d.y2);
            return;
        case Drawing::Kind::Text: {
            QtFont& f = qfont(d.font);
            const LaidOutText& t = laidOut(f, d.text);
            p.setFont(f.font);
            if (d.brush.style == BrushStyle::Solid)
                p.fillRect(d.x1, d.y1, t.width, f.height, ToQColor(d.brush.color));
            p.setPen(ToQColor(d.font.color));
            p.drawStaticText(d.x1, d.y1, t.layout);
            return;
        }
        case Drawing::Kind::Rectangle: return;
    }
}

bool QtCanvas::covers(const Drawing& d, const QRect& part) {
    // A solid rectangle's filling and outline together paint all they reach,
    // unless the rectangle is narrower than its pen and the outline's corners
    // leave gaps.
    const int w = PenWidth(d.pen);
    if (d.kind == Drawing::Kind::Rectangle && d.brush.style == BrushStyle::Solid && d.x2 - d.x1 >= w &&
        d.y2 - d.y1 >= w)
        return d.reach.contains(part);
    bool covered = false;
    fills(d, [&covered, &part](const QRect& r, Color) { covered = covered || r.contains(part); });
    return covered;
}

bool QtCanvas::fillDirectly(const Drawing& d, const QRect& part) const {
    // The image's pixels are written below; a copy sharing them (one handed
    // out and kept) must not change with it.
    if (!image_.isDetached()) painter_.reset();
    return fills(d, [this, &part](const QRect& r, Color c) {
        const QRect in = r & part;
        if (in.isEmpty()) return;
        const QRgb pixel = ToQColor(c).rgb();
        for (int y = in.top(); y <= in.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y)) + in.left();
            std::fill(row, row + in.width(), pixel);
        }
    });
}

}  // namespace vendaro
