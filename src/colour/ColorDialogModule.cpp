/*
 * Paints the parts of a colour picker into a QImage pixel by pixel: a 256 by 256 field, a 256-row
 * strip beside it, preset and custom colour cells, and the inverted marks laid over them. It also
 * loads and saves the user palette. Field and strip renderers compute channels, pass them through
 * one rounding and clamping step that obeys UseWebColors, and finish with a sunken frame. They
 * share the rectangles and colour tables below, so the cell rectangles must be filled in before
 * the palettes are drawn. Circles, segments and arrows invert what lies beneath, so they go on
 * after the painting, and the same call again removes them.
 */
#include "colour/ColorDialogModule.h"

#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/FileHandling.h"
#include "base/FileReplacement.h"
#include "base/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <cmath>
#include <limits>

namespace ColorModule {

qint16 ColorMode = 0;
qint32 DialogColor = 0;
bool DialogColorIsNone = false;
// The fields paint 256 columns and rows from Left and Top, so x = 265 and y = 305 are still
// painted although other loops treat Right and Bottom as exclusive.
RECT FieldRect{10, 50, 265, 305};
RECT StripRect{277, 50, 292, 305};
// Cells count from 1 and entry 0 stays unused. Until the rectangles are set they are empty, and
// filling them paints nothing.
std::array<RECT, 229> PresetCellRects{};
qint32 MarkerX = 0, MarkerY = 0;
float SliderPos = 0;
qint16 SelectedCell = 1;
bool SuppressModeClick = false;
std::array<qint32, 225> UserColors{};
bool UseWebColors = false;
qint32 LastColor = 0;
std::array<RECT, 31> CustomCellRects{};
qint16 CurrentCustomSlot = 1;

namespace {
int roundEven(double v) { return int(Conv::RoundHalfEven(v)); }
// A computed channel as stored in a pixel: rounded (or snapped), never below 0.
int channel(double v, bool snap) {
    // Both ways of rounding end in the same clamp, so callers may pass values slightly out of
    // range: -3 becomes 0 and 300 becomes 255.
    const int c = snap ? SnapToWebSafe(v) : roundEven(v);
    return c < 0 ? 0 : (c > 255 ? 255 : c);
}
// Points outside the image are dropped, so shapes may run over its edges.
void put(QImage& s, int x, int y, int r, int g, int b) {
    if (x >= 0 && y >= 0 && x < s.width() && y < s.height()) s.setPixel(x, y, qRgb(r, g, b));
}
// The XOR flips red, green and blue and leaves alpha alone; a second call on the same pixel
// restores it.
void invertPixel(QImage& s, int x, int y) {
    if (x >= 0 && y >= 0 && x < s.width() && y < s.height()) s.setPixel(x, y, s.pixel(x, y) ^ 0x00FFFFFF);
}
} // namespace

// ---------------------------------------------------------------- custom colours
qint16 GetFreeCustomColorSlot() {
    // The search starts at the current slot and wraps: from 5 it tries 5 to the last, then 1 to 4.
    // The clamp keeps the index inside the table whatever CurrentCustomSlot holds.
    const int current = qBound(1, int(CurrentCustomSlot), CustomColorSlots);
    for (int slot = current; slot <= CustomColorSlots; ++slot)
        if (CustomColors[std::size_t(slot)] == EmptyCustomColor) return qint16(slot);
    for (int slot = 1; slot < current; ++slot)
        if (CustomColors[std::size_t(slot)] == EmptyCustomColor) return qint16(slot);
    // With no slot free the last one is returned, so the result does not prove that the slot is
    // empty.
    return CustomColorSlots;
}

// ---------------------------------------------------------------- user palette
namespace {
const QString UserColorsFile = QStringLiteral("usercolors.cps");

// A palette line as a colour number: its leading number, halves to even;
// anything that does not fit in 32 bits gives 0.
qint32 paletteNumber(const QString& line) {
    const double v = Conv::RoundHalfEven(Conv::Val(line));
    // The range is tested before the cast, because converting a double that does not fit is
    // undefined in C++. For example, 4294967295 gives 0.
    if (!std::isfinite(v) || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) return 0;
    return qint32(v);
}
} // namespace

void ReadUserColors() {
    UserColors.fill(0);
    QStringList lines;
    if (QByteArray bytes; FileHandling::ReadRegularFile(Constants::FindDataFile(UserColorsFile), bytes)) {
        const QString text = QString::fromLatin1(bytes);
        lines = text.split(QLatin1Char('\n'));
        // A final line break ends the last line; it does not start another.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    }
    // Declared outside the loop so that it keeps its text between rounds: a file of three lines
    // gives its third value to all later entries. Without a readable file it stays empty
    // throughout.
    QString line;
    for (int i = 0; i < UserColorEntries; ++i) {
        // Past the end of the file the last line read is read again.
        if (i < lines.size()) line = lines[i];
        UserColors[std::size_t(i)] = paletteNumber(line);
    }
}

bool WriteUserColors() {
    const QString folder = Constants::UserDataFolder();
    QDir().mkpath(folder);
    QByteArray out;
    for (qint32 v : UserColors) {
        // A number that is not negative gets a space where the minus sign would stand: 255 is
        // written as " 255 " and -1 as "-1 ", each followed by CR LF.
        out += v < 0 ? QByteArray::number(v) : ' ' + QByteArray::number(v);
        out += " \r\n";
    }
    return FileReplacement::Replace(folder + QLatin1Char('/') + UserColorsFile, out);
}

// ---------------------------------------------------------------- drawing primitives
qint32 GetPixel(const QImage& surface, int x, int y) {
    // The -1 means "no pixel here" and must be tested before the result is used as a colour, since
    // its low three bytes would paint white.
    if (x < 0 || y < 0 || x >= surface.width() || y >= surface.height()) return -1;
    const QRgb p = surface.pixel(x, y);
    return RGBColor(qRed(p), qGreen(p), qBlue(p));
}

void SetPixel(QImage& surface, int x, int y, qint32 color) {
    // Red sits in the lowest byte, so 0x0000FF is pure red, the reverse of QRgb. The top byte is
    // ignored.
    put(surface, x, y, color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

namespace {
// One one-pixel ring: top and left lines in `topLeft`, bottom and right in `bottomRight`.
void ring(QImage& s, const RECT& r, qint32 topLeft, qint32 bottomRight) {
    // The first two lines stop one pixel short and the last two run the full length, so the top
    // right and bottom left corners take the `bottomRight` colour.
    for (int x = r.Left; x < r.Right - 1; ++x) SetPixel(s, x, r.Top, topLeft);
    for (int y = r.Top; y < r.Bottom - 1; ++y) SetPixel(s, r.Left, y, topLeft);
    for (int x = r.Left; x < r.Right; ++x) SetPixel(s, x, r.Bottom - 1, bottomRight);
    for (int y = r.Top; y < r.Bottom; ++y) SetPixel(s, r.Right - 1, y, bottomRight);
}
} // namespace

void DrawEdge(QImage& surface, const RECT& r, int edge) {
    RECT at = r;
    if (edge & BDR_SUNKENOUTER) {
        ring(surface, at, EdgeShadow, EdgeHighlight);
        // Moves the inner ring one pixel inwards, but only when an outer ring was drawn; an inner
        // edge alone lies on the rectangle's own border.
        at = {at.Left + 1, at.Top + 1, at.Right - 1, at.Bottom - 1};
    }
    if (edge & BDR_SUNKENINNER) ring(surface, at, EdgeDarkShadow, EdgeLight);
}

void DrawRectangle(QImage& surface, const RECT& r, qint32 pen, qint32 fill, bool filled) {
    if (filled)
        for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
            for (int x = r.Left + 1; x < r.Right - 1; ++x) SetPixel(surface, x, y, fill);
    ring(surface, r, pen, pen);
}

// Steps along the line by Bresenham's method and leaves out the end point. Segments joined end to
// end thus invert the joint once, and a segment of no length inverts nothing.
void InvertSegment(QImage& surface, int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx - dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        invertPixel(surface, x, y);
        // Taken once per step so that both tests see the same error; when both hold, the step is
        // diagonal.
        const int e2 = 2 * err;
        if (e2 > -dy) { err -= dy; x += sx; }
        if (e2 < dx) { err += dx; y += sy; }
    }
}

void InvertCircle(QImage& surface, int cx, int cy, int radius) {
    // The eight mirrored points coincide in places: for y = 0, (x, 0) occurs twice. The set keeps
    // each point once, as a second inversion would undo the first.
    QSet<QPair<int, int>> points;
    int x = radius, y = 0, d = 1 - radius;
    while (x >= y) {
        const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (const auto& p : pts) points.insert({cx + p[0], cy + p[1]});
        ++y;
        // The sign of d decides whether x moves inwards. Radius 5 starts with d = -4 and visits
        // (5,0), (5,1), (5,2) and (4,3), then stops because x has fallen below y.
        if (d < 0) d += 2 * y + 1;
        else {
            --x;
            d += 2 * (y - x) + 1;
        }
    }
    for (const auto& p : points) invertPixel(surface, p.first, p.second);
}

void ClearSurface(QImage& surface) {
    const QRgb back = qRgb(SurfaceBackColor & 0xFF, (SurfaceBackColor >> 8) & 0xFF, (SurfaceBackColor >> 16) & 0xFF);
    surface.fill(back);
}

void FillColorRect(QImage& surface, const RECT& r, int red, int green, int blue) {
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) put(surface, x, y, red & 0xFF, green & 0xFF, blue & 0xFF);
}

// ---------------------------------------------------------------- field renderers
void DrawHueField(QImage& surface, int red, int green, int blue) {
    const int pure[3] = {red, green, blue};
    for (int r = 0; r < 256; ++r) {
        double base[3], step[3];
        for (int k = 0; k < 3; ++k) {
            // `base` is the colour at the right edge, darkened by row, and `step` the change per
            // column towards the grey 255 - r at the left. For pure red, row 51 has base (204, 0,
            // 0) and steps (0, 0.8, 0.8), so column 155 becomes (204, 80, 80).
            base[k] = pure[k] - r * (pure[k] / 255.0);
            step[k] = ((255 - r) - base[k]) / 255;
        }
        for (int c = 0; c < 256; ++c) {
            int ch[3];
            for (int k = 0; k < 3; ++k) ch[k] = channel((255 - c) * step[k] + base[k], UseWebColors);
            put(surface, FieldRect.Left + c, FieldRect.Top + r, ch[0], ch[1], ch[2]);
        }
    }
    DrawFieldFrame(surface);
}

namespace {
// The hue ramp of buffer column x of the saturation and brightness fields.
int hueRamp(int x, int& segment) {
    // The ramp rises and falls by 6 per column, from one segment to the next. It reaches -3 at x =
    // 85 and x = 255, which the clamp in channel() turns into 0 where needed.
    if (x <= 42) { segment = 1; return 6 * x; }
    if (x <= 85) { segment = 2; return 507 - 6 * x; }
    if (x <= 128) { segment = 3; return 6 * (x - 86); }
    if (x <= 170) { segment = 4; return 1023 - 6 * x; }
    if (x <= 212) { segment = 5; return 6 * (x - 171); }
    segment = 6;
    return 1527 - 6 * x;
}
void bySegment(int segment, int hi, int lo, int mid, int& r, int& g, int& b) {
    // One channel stays high, one low and one follows the ramp. Along x this runs from red through
    // magenta, blue, cyan, green and yellow back to red.
    switch (segment) {
    case 1: r = hi; g = lo; b = mid; break;
    case 2: r = mid; g = lo; b = hi; break;
    case 3: r = lo; g = mid; b = hi; break;
    case 4: r = lo; g = hi; b = mid; break;
    case 5: r = mid; g = hi; b = lo; break;
    default: r = hi; g = mid; b = lo; break;
    }
}
// Both fields are mirrored: buffer column x lies at screen column 255 - x.
template <typename Pixel> void paintHueColumns(QImage& surface, Pixel pixel) {
    for (int x = 0; x < 256; ++x) {
        int segment;
        const int t = hueRamp(x, segment);
        for (int r = 0; r < 256; ++r) {
            int hi, lo, mid;
            pixel(t, r, hi, lo, mid);
            int red, green, blue;
            bySegment(segment, hi, lo, mid, red, green, blue);
            put(surface, FieldRect.Left + 255 - x, FieldRect.Top + r, red, green, blue);
        }
    }
}
} // namespace

void DrawSaturationField(QImage& surface, double s) {
    const double sf = float(s);
    paintHueColumns(surface, [sf](int t, int r, int& hi, int& lo, int& mid) {
        // Rows lower the brightness V, and s pulls the low and middle channels away from it. With
        // s = 0.5, r = 0 and t = 126, w is 126 and the channels are 255, 128 and 190 (unsnapped).
        const double f = 1 - r / 255.0;
        const double w = roundEven(t * f);
        const double V = 255 - r;
        hi = channel(V, UseWebColors);
        lo = channel((1 - sf) * V, UseWebColors);
        mid = channel((1 - sf) * (V - w) + w, UseWebColors);
    });
    DrawFieldFrame(surface);
}

void DrawBrightnessField(QImage& surface, double b) {
    const double bf = float(b);
    paintHueColumns(surface, [bf](int t, int r, int& hi, int& lo, int& mid) {
        // Here rows wash the hue out towards white before b scales it. With b = 0.5, r = 51 and t
        // = 100, v is 80 + 51 = 131, and the unsnapped low and middle channels are 26 and 66.
        const double f = 1 - r / 255.0;
        const double v = roundEven(t * f + r);
        hi = channel(255 * bf, false);
        lo = channel(r * bf, UseWebColors);
        mid = channel(v * bf, UseWebColors);
    });
    DrawFieldFrame(surface);
}

namespace {
// Red, green and blue fields: the given channel fixed, the others by column and row.
void paintChannelField(QImage& surface, int fixed, int which) {
    const bool w = UseWebColors;
    const int f = channel(fixed, w);
    for (int r = 0; r < 256; ++r)
        for (int c = 0; c < 256; ++c) {
            // Rows count down from 255 at the top and columns up from 0 at the left. In a blue
            // field of 40, column 10 of row 55 is (10, 200, 40) unsnapped.
            const int j = channel(255 - r, w), cc = channel(c, w);
            // red field (j, c), green field (j, c), blue field (c, j) around the fixed channel
            const int red = which == 0 ? f : (which == 1 ? j : cc);
            const int green = which == 1 ? f : j;
            const int blue = which == 2 ? f : cc;
            put(surface, FieldRect.Left + c, FieldRect.Top + r, red, green, blue);
        }
    DrawFieldFrame(surface);
}
} // namespace

void DrawRedField(QImage& surface, int red) { paintChannelField(surface, red, 0); }
void DrawGreenField(QImage& surface, int, int green, int) { paintChannelField(surface, green, 1); }
void DrawBlueField(QImage& surface, int, int, int blue) { paintChannelField(surface, blue, 2); }

void DrawFieldFrame(QImage& surface) {
    // The extra 3 puts the right and bottom lines at x = 267 and y = 307, clear of the last
    // painted column and row at 265 and 305; the left and top lines lie at 9 and 49.
    DrawEdge(surface, {FieldRect.Left - 1, FieldRect.Top - 1, FieldRect.Right + 3, FieldRect.Bottom + 3},
             BDR_SUNKENOUTER);
}

// ---------------------------------------------------------------- strip renderers
namespace {
template <typename Row> void paintStrip(QImage& surface, Row row) {
    // `row` gives one colour for each j, with 0 at the top, and the colour is repeated across the
    // strip's width.
    for (int j = 0; j < 256; ++j) {
        int r, g, b;
        row(j, r, g, b);
        for (int x = StripRect.Left; x < StripRect.Right; ++x) put(surface, x, StripRect.Top + j, r, g, b);
    }
    DrawSelectionEdge(surface);
}
} // namespace

void DrawHueStrip(QImage& surface) {
    paintStrip(surface, [](int j, int& r, int& g, int& b) {
        // The constants are 6 times 85, 170 and 255, so each falling ramp ends exactly at 0 there:
        // j = 43 gives red 252 and j = 85 gives red 0.
        if (j <= 42) { r = 255; g = 0; b = 6 * j; }
        else if (j <= 85) { r = 510 - 6 * j; g = 0; b = 255; }
        else if (j <= 127) { r = 0; g = 6 * j - 510; b = 255; }
        else if (j <= 170) { r = 0; g = 255; b = 1020 - 6 * j; }
        else if (j <= 212) { r = 6 * j - 1020; g = 255; b = 0; }
        else { r = 255; g = 1530 - 6 * j; b = 0; }
        r = channel(r, UseWebColors);
        g = channel(g, UseWebColors);
        b = channel(b, UseWebColors);
    });
}

void DrawSaturationStrip(QImage& surface, int red, int green, int blue, double b) {
    const double bf = float(b);
    paintStrip(surface, [=](int j, int& r, int& g, int& bl) {
        const double gs = float(1 - j / 255.0);
        // Mixes the channel with white by row, rounds, then scales by brightness and rounds again.
        // For c = 100, j = 51 and b = 0.5 this is 131, then 66 unsnapped.
        auto a = [&](int c) { return channel(roundEven(double(float(c)) * gs + j) * bf, UseWebColors); };
        r = a(red);
        g = a(green);
        bl = a(blue);
    });
}

void DrawBrightnessStrip(QImage& surface, int red, int green, int blue) {
    paintStrip(surface, [=](int j, int& r, int& g, int& b) {
        // Fades each channel evenly to black at the bottom: 200 at j = 51 becomes 160.
        r = channel(red - (red * j) / 255.0, UseWebColors);
        g = channel(green - (green * j) / 255.0, UseWebColors);
        b = channel(blue - (blue * j) / 255.0, UseWebColors);
    });
}

void DrawRedStrip(QImage& surface, int red, int green, int blue) {
    // The strip shows the whole range of its own channel, so the current value has no influence;
    // only the other two channels matter.
    Q_UNUSED(red);
    paintStrip(surface, [=](int j, int& r, int& g, int& b) {
        r = channel(255 - j, UseWebColors); g = channel(green, UseWebColors); b = channel(blue, UseWebColors);
    });
}

void DrawGreenStrip(QImage& surface, int red, int green, int blue) {
    Q_UNUSED(green);
    paintStrip(surface, [=](int j, int& r, int& g, int& b) {
        r = channel(red, UseWebColors); g = channel(255 - j, UseWebColors); b = channel(blue, UseWebColors);
    });
}

void DrawBlueStrip(QImage& surface, int red, int green, int blue) {
    Q_UNUSED(blue);
    paintStrip(surface, [=](int j, int& r, int& g, int& b) {
        r = channel(red, UseWebColors); g = channel(green, UseWebColors); b = channel(255 - j, UseWebColors);
    });
}

void DrawSliderArrows(QImage& surface, int y) {
    const int R = StripRect.Right, L = StripRect.Left;
    for (int k = 0; k < 5; ++k) {
        // Column k of each arrow spans k pixels above and below the row (the tip is one pixel).
        if (k == 0) {
            // The tip needs its own case, since a segment from y to y would invert nothing. These
            // segments run sideways and invert one pixel each, at R + 1 and L - 2, just outside
            // the strip's edge.
            InvertSegment(surface, R + 1, y, R + 2, y);
            InvertSegment(surface, L - 2, y, L - 3, y);
        } else {
            InvertSegment(surface, R + 1 + k, y - k, R + 1 + k, y + k);
            InvertSegment(surface, L - 2 - k, y - k, L - 2 - k, y + k);
        }
    }
}

void DrawSelectionEdge(QImage& surface) {
    DrawEdge(surface, {StripRect.Left - 1, StripRect.Top - 1, StripRect.Right + 1, StripRect.Bottom + 3},
             BDR_SUNKENOUTER);
}

void DrawPresetPalette(QImage& surface) {
    for (int i = 1; i <= 228; ++i) {
        qint16 r = 0, g = 0, b = 0;
        QString code;
        SafeColorOfCell(qint16(i), r, g, b, code);
        FillColorRect(surface, PresetCellRects[std::size_t(i)], r, g, b);
    }
}

void DrawCustomColors(QImage& surface, qint32 buttonFace) {
    // Takes the top left corner of cell 1 and the bottom right corner of cell 30, so the cells
    // must be laid out with these two at opposite corners.
    const RECT all{CustomCellRects[1].Left, CustomCellRects[1].Top, CustomCellRects[30].Right,
                   CustomCellRects[30].Bottom};
    DrawRectangle(surface, all, buttonFace, buttonFace);
    for (int i = 1; i <= CustomColorSlots; ++i) {
        DrawRectangle(surface, CustomCellRects[std::size_t(i)], 0, CustomColors[std::size_t(i)] & 0xFFFFFF);
        // The inner edge falls on the cell's border and replaces the black outline just drawn.
        DrawEdge(surface, CustomCellRects[std::size_t(i)], BDR_SUNKENINNER);
    }
    const int current = qBound(1, int(CurrentCustomSlot), CustomColorSlots);
    // Drawn after the loop, or the current cell's own fill and edge would cover the mark.
    DrawEdge(surface, CustomCellRects[std::size_t(current)], EDGE_SUNKEN);
}

} // namespace ColorModule
