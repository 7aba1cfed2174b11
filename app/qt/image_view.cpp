// The picture panels: a widget that shows the picture its panel was handed
// and paints again only the pixels that changed, how a screen reader finds
// it, and its binding.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <memory>
#include <utility>

#include "app/qt/control_bindings.h"
#include "app/qt/window_binder.h"
#include "display/qt/qt_canvas.h"

namespace vendaro {

namespace {

// Shows the picture a panel was last handed at its top-left corner; the rest
// of a larger widget stays the window's colour. It keeps a copy of that
// picture, so that a new drawing is compared with what is on screen and only
// the part that differs is painted again: the redraw at every tick mostly
// repeats the same pixels.
class ImageView : public QWidget {
  public:
    // It paints every pixel it is asked for, yet it does not say so
    // (Qt::WA_OpaquePaintEvent): when its changes cannot be copied to the
    // window's backing store they are painted through its window
    // (Bindings::showChanged), and a repaint of a window leaves out the
    // children that declare themselves opaque.
    ImageView(QWidget* parent, const std::unique_ptr<Canvas>& bitmap, const Image& image)
        : QWidget(parent), bitmap_(bitmap), image_(image) {}
    // What the picture shows, in words, for a screen reader.
    const std::string& spokenState() const { return image_.spokenState; }

    bool hasPicture() const { return !shown_.isNull(); }
    const QImage& picture() const { return shown_; }

    // Takes the bitmap's picture; returns the part of the widget, in logical
    // pixels, that differs from the picture taken before.
    QRect takePicture() {
        auto* qc = dynamic_cast<QtCanvas*>(bitmap_.get());
        if (!qc) return {};
        // Only what the canvas painted over since it was last asked can differ.
        const QRect painted = qc->takeChanged();
        const QImage& next = qc->image();
        const bool sameShape = shown_.size() == next.size() && shown_.format() == next.format() &&
                               shown_.devicePixelRatio() == next.devicePixelRatio() && next.depth() == 32;
        if (!sameShape) {
            shown_ = next.copy();
            logicalSize_ = QSize(qc->width(), qc->height());
            return QRect(QPoint(0, 0), logicalSize_);
        }
        const QRect changed = changedPixels(next, painted & next.rect());
        if (changed.isEmpty()) return {};
        const auto from = static_cast<std::size_t>(changed.left());
        const auto count = static_cast<std::size_t>(changed.width());
        for (int y = changed.top(); y <= changed.bottom(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(next.constScanLine(y)) + from;
            std::copy(src, src + count, reinterpret_cast<QRgb*>(shown_.scanLine(y)) + from);
        }
        // A fractional pixel ratio spreads a device pixel over two logical ones.
        const qreal ratio = next.devicePixelRatio();
        const QRectF logical(changed.x() / ratio, changed.y() / ratio, changed.width() / ratio,
                             changed.height() / ratio);
        return logical.toAlignedRect();
    }

  protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        const QRect picture = shown_.isNull() ? QRect() : QRect(QPoint(0, 0), logicalSize_);
        const QRect target = e->rect() & picture;
        if (!target.isEmpty()) {
            const qreal ratio = shown_.devicePixelRatio();
            const QRectF source(target.x() * ratio, target.y() * ratio, target.width() * ratio,
                                target.height() * ratio);
            p.drawImage(QRectF(target), shown_, source);
        }
        const QRegion rest = QRegion(e->rect()) - QRegion(picture);
        for (const QRect& r : rest) p.fillRect(r, palette().window());
    }

  private:
    // The bounding box, in device pixels, of the pixels of `next` inside
    // `within` that differ from the picture shown; both have the same size and
    // 32-bit format.
    QRect changedPixels(const QImage& next, const QRect& within) const {
        if (within.isEmpty()) return {};
        const int x0 = within.left(), w = within.width();
        const auto row = [x0, w](const QImage& im, int y) {
            const auto* p = reinterpret_cast<const QRgb*>(im.constScanLine(y)) + x0;
            return std::pair(p, p + w);
        };
        const auto same = [&](int y) {
            const auto [a, aEnd] = row(shown_, y);
            return std::equal(a, aEnd, row(next, y).first);
        };
        int top = within.top();
        while (top <= within.bottom() && same(top)) ++top;
        if (top > within.bottom()) return {};
        int bottom = within.bottom();
        while (same(bottom)) --bottom;
        int left = w, right = -1;
        for (int y = top; y <= bottom; ++y) {
            const auto [a, aEnd] = row(shown_, y);
            const QRgb* b = row(next, y).first;
            const auto first = std::mismatch(a, aEnd, b).first;
            if (first == aEnd) continue;
            left = std::min(left, static_cast<int>(first - a));
            int last = w - 1;
            while (a[last] == b[last]) --last;
            right = std::max(right, last);
        }
        return QRect(QPoint(x0 + left, top), QPoint(x0 + right, bottom));
    }

    const std::unique_ptr<Canvas>& bitmap_;
    const Image& image_;
    QImage shown_;
    QSize logicalSize_;
};

// A picture as a screen reader finds it: a graphic named by its control (a
// name that changes is announced), described by what it shows now, read
// afresh at every request and never announced.
class ImageViewAccessible : public QAccessibleWidget {
  public:
    explicit ImageViewAccessible(ImageView* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            if (const std::string& state = static_cast<const ImageView*>(widget())->spokenState();
                !state.empty())
                return Shown(state);
        return QAccessibleWidget::text(t);
    }
};

class ImageBinding : public ControlBinding {
  public:
    ImageBinding(Bindings& b, Form& f, Image& c, ImageView* w)
        : ControlBinding(f, c, w), b_(b), c_(c), view_(w) {}
    void sync() override {
        if (!view_) return;
        syncCommon(*view_);
        // Every redraw hands the panel a new picture; only what changed in it
        // is painted again.
        if (c_.pictureRevision != revision_ || !view_->hasPicture()) {
            revision_ = c_.pictureRevision;
            const QRect changed = view_->takePicture();
            if (!changed.isEmpty()) b_.showChanged(*view_, view_->picture(), changed);
        }
    }

  private:
    Bindings& b_;
    Image& c_;
    QPointer<ImageView> view_;
    std::uint64_t revision_ = 0;
};

}  // namespace

QAccessibleInterface* AccessibleImageView(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<ImageView*>(object)) return new ImageViewAccessible(view);
    return nullptr;
}

QWidget* WindowBinder::image(Image& c, const std::unique_ptr<Canvas>& bitmap, QWidget* parent) {
    auto* w = new ImageView(parent, bitmap, c);
    w->setObjectName(QString::fromStdString(c.name()));
    b_.add<ImageBinding>(form_, c, w);
    return w;
}

}  // namespace vendaro
