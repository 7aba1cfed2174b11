#pragma once
// A small drawing surface for the three picture panels. Pen, brush and font
// persist between drawings, as on a bitmap's canvas: whatever the last drawing
// left set stays set until someone changes it.

#include <cstdint>
#include <string>

#include "base/color.h"

namespace vendaro {

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kRed = 0x0000FF;

enum class BrushStyle { Solid, Clear };

struct Pen {
    Color color = kBlack;
    int width = 1;
};

struct Brush {
    Color color = kWhite;
    BrushStyle style = BrushStyle::Solid;
};

struct Font {
    bool bold = false;
    bool fixedPitch = false;
    Color color = kBlack;
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // Resizes the surface; pen, brush and font are kept.
    virtual void setSize(int width, int height) = 0;

    // Outline in the pen, filled with the brush unless its style is Clear.
    // Corners may come in any order; the right and bottom edges are excluded.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // Text (UTF-8) in the font with its top-left corner at (x, y). The background
    // is filled with the brush colour when the brush is Solid, else left alone.
    virtual void textOut(int x, int y, const std::string& text) = 0;
    virtual int textWidth(const std::string& text) = 0;
    virtual int textHeight(const std::string& text) = 0;
    // The font's em height in pixels, without internal leading.
    virtual int charHeight() = 0;
    // A marked text (base/marked_texts.h) in the language of the windows, to
    // be painted; a canvas that shows no one keeps it as written. What the
    // panels paint in words is the stage the training is in.
    virtual std::string inLanguage(const std::string& text) { return text; }

    Pen pen;
    Brush brush;
    Font font;
};

}  // namespace vendaro
