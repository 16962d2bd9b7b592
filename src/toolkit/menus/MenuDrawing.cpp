/*
 * Turns colour numbers into RGB and blends them, paints dithered rectangles, and keeps the growing
 * surface and the numbered fonts used in painting menus. The blend and the rectangle painter both
 * pass their colours through TranslateColor first, so system colours work in either. The display
 * depth sits in one static cache shared by all callers, which the override resets. The font class
 * holds two arrays: the records as last read or set, and the copies FontHandle has already given
 * out.
 */
#include "toolkit/menus/MenuDrawing.h"

#include "base/APIsConstants.h"
#include "base/OrvError.h"
#include "toolkit/WindowHelpers.h"

#include <QApplication>
#include <QBitmap>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace MenuDrawing {

qint32 TranslateColor(qint32 color) { return APIsConstants::TryTranslateColor(color).value_or(-1); }

QColor ColorOfNumber(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A number that names no colour translates to -1, whose three low bytes are 255, so it blends as
// white.
qint32 BlendColor(qint32 first, qint32 second, int weight) {
    const QColor a = ColorOfNumber(TranslateColor(first)), b = ColorOfNumber(TranslateColor(second));
    // Works on one channel at a time: black over white at weight 80 gives 0 + 255 * 175 / 255 =
    // 175.
    auto mix = [weight](int x, int y) {
        return static_cast<int>(std::nearbyint(x * weight / 255.0 + y * (255 - weight) / 255.0));
    };
    return mix(a.red(), b.red()) | (mix(a.green(), b.green()) << 8) | (mix(a.blue(), b.blue()) << 16);
}

namespace {
struct DepthCache {
    bool Read = false;
    bool High = true;
    std::optional<int> Override;
};
DepthCache& depth() {
    static DepthCache d;
    return d;
}
} // namespace

bool HighColourDisplay(bool checkAgain) {
    DepthCache& d = depth();
    if (!d.Read || checkAgain) {
        int bits = 0;
        if (d.Override)
            bits = *d.Override;
        else if (QScreen* s = QGuiApplication::primaryScreen())
            bits = s->depth();
        // With no screen yet the depth is 0: Read stays false, so the next call tries again, and
        // until then the answer is the last known one, at first true.
        if (bits != 0) {
            d.Read = true;
            d.High = bits > 8;
        }
    }
    return d.High;
}

void SetDisplayDepthOverride(std::optional<int> bitsPerPixel) {
    depth().Override = bitsPerPixel;
    // Dropping the cached reading lets the call below take the new depth at once; an empty
    // override goes back to the screen's own depth.
    depth().Read = false;
    HighColourDisplay(true);
}

} // namespace MenuDrawing

// ---------------------------------------------------------------- orvDBr
void orvDBr::Create() { created_ = true; }

namespace {
// The pattern for these colours: rows alternate 0x5555 and 0xAAAA, so a pixel
// is a 0 bit (text colour) where x + y is even.
QBrush checkerBrush(const QColor& text, const QColor& back) {
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixelColor(0, 0, text);
    tile.setPixelColor(1, 1, text);
    tile.setPixelColor(1, 0, back);
    tile.setPixelColor(0, 1, back);
    return QBrush(tile);
}
} // namespace

void orvDBr::RectangleNew(QPainter& dc, int x, int y, int width, int height, int lineSize, qint32 eRop, bool bFill,
                          qint32 oBackColor, qint32 oForeColor) {
    if (!created_) Create();
    const QPen oldPen = dc.pen();
    const QBrush oldBackground = dc.background();
    if (oBackColor != -1) dc.setBackground(MenuDrawing::ColorOfNumber(MenuDrawing::TranslateColor(oBackColor)));
    if (oForeColor != -1) dc.setPen(MenuDrawing::ColorOfNumber(MenuDrawing::TranslateColor(oForeColor)));
    // Built after both colours are set, so a colour passed as -1 comes from what the painter
    // already had.
    const QBrush brush = checkerBrush(dc.pen().color(), dc.background().color());
    const auto oldMode = dc.compositionMode();
    // With exclusive-or, painting the same rectangle a second time brings back what was under it.
    if (eRop == MenuDrawing::PATINVERT) dc.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    if (bFill) {
        dc.fillRect(QRect(x, y, width, height), brush);
    } else {
        dc.fillRect(QRect(x, y, width, lineSize), brush);
        dc.fillRect(QRect(x + width, y, lineSize, height), brush);
        dc.fillRect(QRect(x, y + height, width, lineSize), brush);
        dc.fillRect(QRect(x, y, lineSize, height), brush);
        dc.setPen(oldPen);
        dc.setBackground(oldBackground);
    }
    dc.setCompositionMode(oldMode);
}

// ---------------------------------------------------------------- orvMDC
void orvMDC::make(int width, int height) {
    QImage next(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
    // An image with a zero side is null, so an empty size leaves an empty surface with width and
    // height 0. The pixels of a new surface are not cleared.
    surface_ = next.isNull() ? QImage() : next;
}

void orvMDC::SetWidth(int value) {
    // The other side is at least 1, or the image would be null and the width lost: on an empty
    // surface, width 50 gives 50 x 1, and height 20 then gives 50 x 20.
    if (value > Width()) make(value, std::max(Height(), 1));
}

void orvMDC::SetHeight(int value) {
    if (value > Height()) make(std::max(Width(), 1), value);
}

// ---------------------------------------------------------------- orvNCM
bool orvNCM::GetMetrics() {
    records_[1] = QApplication::font("QListView");
    records_[2] = QApplication::font("QMdiSubWindowTitleBar");
    records_[3] = QApplication::font("QDockWidgetTitle");
    records_[4] = QApplication::font("QMenu");
    records_[5] = QApplication::font("QStatusBar");
    records_[6] = QApplication::font("QMessageBox");
    return true;
}

QFont orvNCM::FontHandle(int n) {
    if (n < 1 || n > 6) RaiseError(ErrNo::SubscriptOutOfRange);
    // A later SetFontRecord does not reach a font already cached here, while BoldenedFontHandle
    // and Font read the records and see the change.
    if (!cache_[n]) cache_[n] = records_[n];
    return *cache_[n];
}

QFont orvNCM::BoldenedFontHandle(int n) const {
    // A number out of range takes the default font here instead of raising an error.
    QFont f = n >= 1 && n <= 6 ? records_[n] : QFont();
    f.setWeight(f.weight() < QFont::Bold ? QFont::Bold : QFont::Black);
    return f;
}

// At 96 dpi a font of 16 pixels becomes 72 / 96 * 16 = 12 points; a font already sized in points
// has no pixel size and is returned unchanged.
QFont orvNCM::Font(int dpi) const {
    QFont f = records_[4];
    // A size in pixels becomes points on a painter of that resolution.
    if (f.pixelSize() > 0 && dpi > 0) f.setPointSizeF(72.0 / dpi * f.pixelSize());
    return f;
}

void orvNCM::SetFontRecord(int n, const QFont& font) {
    if (n < 1 || n > 6) RaiseError(ErrNo::SubscriptOutOfRange);
    records_[n] = font;
}
