#pragma once
// Drawing helpers of the owner-drawn menus: the colour translation they
// share, a dither (checker) brush, an off-screen surface that only grows, and
// the system's fonts.  Colour numbers are 0x00BBGGRR; a number with the top
// bit set names a system colour.
#include <QFont>
#include <QImage>
#include <QtGlobal>
#include <array>
#include <optional>

class QPainter;

namespace MenuDrawing {
// A colour number, system colours included, as plain RGB; -1 when it names no colour.
qint32 TranslateColor(qint32 color);
QColor ColorOfNumber(qint32 color);
// `weight` parts of 255 of the first colour over the rest of the second (both translated).
qint32 BlendColor(qint32 first, qint32 second, int weight);

// Raster operations of RectangleNew.
constexpr qint32 PATCOPY = 0xF00021;
constexpr qint32 PATINVERT = 0x5A0049;

// True on a display of more than 8 bits per pixel; the depth is read once
// (or again when asked).  A test may put another depth in its place.
bool HighColourDisplay(bool checkAgain = false);
void SetDisplayDepthOverride(std::optional<int> bitsPerPixel);
} // namespace MenuDrawing

// A one-pixel checkerboard brush: its 0 bits take the painter's text (pen)
// colour and its 1 bits the background colour.
class orvDBr {
public:
    // (Re)makes the pattern brush.
    void Create();
    bool HasBrush() const { return created_; }
    // Fills (bFill) or frames a rectangle with the pattern.  A colour of -1
    // leaves that colour of the painter as it is.  Filling keeps the colours
    // set; a frame of lineSize puts its right and bottom bands just outside
    // the width and height (the corner square at (x + width, y + height)
    // stays unpainted) and gives the painter its colours back.
    void RectangleNew(QPainter& dc, int xPixels, int yPixels, int widthRectPixels, int heightRectPixels,
                      int lineSizePixels, qint32 eRop, bool bFill, qint32 oBackColor, qint32 oForeColor);

private:
    bool created_ = false;
};

// An off-screen drawing surface that grows and never shrinks.  Its contents
// are lost when it grows.
class orvMDC {
public:
    QImage& hDC() { return surface_; }
    int Width() const { return surface_.width(); }
    int Height() const { return surface_.height(); }
    void SetWidth(int value);
    void SetHeight(int value);

private:
    void make(int width, int height);
    QImage surface_;
};

// The system's fonts: 1 icon title, 2 caption, 3 small caption, 4 menu,
// 5 status, 6 message.
class orvNCM {
public:
    orvNCM() { GetMetrics(); }
    // Reads the fonts again; the fonts made by FontHandle stay as they are.
    bool GetMetrics();
    // The font of that number, made once; 9 (subscript out of range) outside 1 to 6.
    QFont FontHandle(int fontNumber);
    // A new font of that number with its weight raised: below 700 to 700, else to 900.
    QFont BoldenedFontHandle(int fontNumber) const;
    // The menu font with its size in points for a painter of `dpi` dots per inch.
    QFont Font(int dpi = 96) const;
    // Replaces a font record (tests; a system setting change).
    void SetFontRecord(int fontNumber, const QFont& font);

private:
    std::array<QFont, 7> records_;
    std::array<std::optional<QFont>, 7> cache_;
};
