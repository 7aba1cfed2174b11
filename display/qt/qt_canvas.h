#pragma once
// The real canvas: QPainter drawing into a QImage. The core measures and
// draws in logical pixels; on a screen with a device pixel ratio above 1 the
// image holds that many device pixels per logical one, so the panels stay sharp.
//
// The core redraws every panel whole at every tick, and mostly the same
// picture again. The drawings are therefore kept and painted only when the
// image is looked at: a redraw that repeats the drawings of the one before in
// most places is painted only where it differs, and the image tells which of
// its pixels may have changed since it was last asked.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QStaticText>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "display/canvas.h"

class QPainter;

namespace vendaro {

// 0x00BBGGRR: red in the low byte. Inline, so the chart module, which links
// none of the program's libraries, converts the same way.
inline QColor ToQColor(Color c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}
Color FromQColor(const QColor& c);

class QtCanvas : public Canvas {
  public:
    QtCanvas(int width, int height, qreal devicePixelRatio = 1.0);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setSize(int width, int height) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void line(int x1, int y1, int x2, int y2) override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) override;
    int textHeight(const std::string& text) override;
    int charHeight() override;
    std::string inLanguage(const std::string& text) override;

    // Device pixels, with the device pixel ratio set: the picture as drawn so far.
    const QImage& image() const;
    // The part of image(), in device pixels, that may differ from what it was
    // at the last call; the whole image after a resize.
    QRect takeChanged();

    // Pixel size of the surface's font: small enough for the stage text to run
    // down a 539-pixel panel and for the labels to fit a 70-pixel one.
    static constexpr int kFontPixels = 11;
    // Texts kept laid out per font.
    static constexpr std::size_t kLaidOutTexts = 512;
    // Drawings kept unpainted at most; more are painted at once.
    static constexpr std::size_t kMaxPending = 100'000;
    // Parts of a redraw painted one by one at most; more are painted as one.
    static constexpr std::size_t kMaxParts = 16;

  private:
    // A text laid out once: the panels draw the same few texts at every redraw.
    struct LaidOutText {
        int width;
        QRect glyphs;  // the glyphs' bounds, from the origin on the baseline
        QStaticText layout;
    };
    // The font of a font setting, its metrics and the texts laid out in it.
    struct QtFont {
        QFont font;
        QFontMetrics metrics;
        // Asked at every text drawn: kept rather than asked of the metrics.
        int height;
        int ascent;
        std::unordered_map<std::string, LaidOutText> texts;
        // The text looked up last, an element of `texts` (which never moves
        // one; cleared with it).
        std::pair<const std::string, LaidOutText>* last;
    };
    // One drawing with the pen, brush and font it was made with.
    struct Drawing {
        enum class Kind { Rectangle, Line, Text };
        Kind kind;
        int x1, y1, x2, y2;  // for text: x1, y1 the top-left corner
        std::string text;
        Pen pen;
        Brush brush;
        Font font;
        QRect reach;  // the logical pixels it may change
    };

    QtFont& qfont(const Font& f) const;
    LaidOutText& laidOut(QtFont& f, const std::string& text) const;
    void record(Drawing d);
    void paintPending() const;
    QPainter& painter() const;
    void paint(QPainter& p, const Drawing& d) const;
    // Calls fill(rect, colour), in painting order, for each solid rectangle a
    // drawing amounts to: a rectangle's filling then its outline's bands, a
    // straight line's band; false for a text or a slanting line, which only a
    // painter draws.
    template <class Fill>
    static bool fills(const Drawing& d, Fill fill);
    // Whether `d` paints every pixel of `part` with a colour of its own.
    static bool covers(const Drawing& d, const QRect& part);
    // Paints what fills() gives of `d` inside `part` straight into the
    // image's pixels; false, painting nothing, for what it does not give.
    bool fillDirectly(const Drawing& d, const QRect& part) const;
    bool coversAll(const Drawing& d) const;
    static bool same(const Drawing& a, const Drawing& b);
    // Adds rectangles covering the logical pixels whose colour may differ once
    // `now` is drawn where `before` was, all else alike.
    static void addDiffering(const Drawing& before, const Drawing& now, std::vector<QRect>& out);
    void allocate();

    int width_;
    int height_;
    qreal ratio_;
    // The text translated last, asked for at every redraw, and the language it was in.
    std::string sourceText_;
    std::string translatedText_;
    std::uint64_t translatedIn_ = 0;
    // Painting is deferred until the image is looked at, which a caller may
    // do through a const canvas.
    mutable QImage image_;
    // Kept active on the image between redraws: starting a painter is a good
    // part of painting the little that changes at a tick.
    mutable std::unique_ptr<QPainter> painter_;
    // Drawn since the image was last painted.
    mutable std::vector<Drawing> pending_;
    // What the image holds: the last drawings painted, when they start by
    // covering the whole image, so that the picture depends on them alone.
    mutable std::vector<Drawing> painted_;
    mutable bool paintedAlone_ = false;
    // Kept between redraws so that finding what to paint allocates nothing.
    mutable std::vector<QRect> dirty_;
    // Logical pixels that may have changed since takeChanged().
    mutable QRect changed_;
    // By bold and fixed pitch; made on first use.
    mutable std::optional<QtFont> fonts_[2][2];
};

}  // namespace vendaro
