/*
 * Converts twips to pixels and back by comparing a font's average letter with the design font's.
 * AverageCharSize measures and caches, FontScale turns that into two ratios, and the conversions
 * multiply or divide by them. The widget variants first pick the font of the widget's window, so
 * controls of one window share one scale.
 */
#include "toolkit/DialogUnits.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QWidget>
#include <cmath>

namespace DialogUnits {

QSizeF AverageCharSize(const QFont& font) {
    // Every window asks for every control: a font is measured once.
    static QHash<QString, QSizeF> measured;
    const QString key = font.key();
    const auto known = measured.constFind(key);
    if (known != measured.cend()) return *known;
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetricsF fm(font);
    const QSizeF size(fm.horizontalAdvance(letters) / letters.size(), fm.height());
    measured.insert(key, size);
    return size;
}

QSizeF FontScale(const QFont& font) {
    const QSizeF c = AverageCharSize(font);
    return {c.width() / DesignCharWidth, c.height() / DesignCharHeight};
}

namespace {
QFont fontOf(const QWidget* widget) {
    // Without a widget the application font sets the scale.
    if (!widget) return QApplication::font();
    const QWidget* window = widget->window();
    return (window ? window : widget)->font();
}
int rounded(double v) { return int(std::lround(v)); }
} // namespace

// With a font whose average letter is 6 pixels wide the scale is 6 / 5 = 1.2, so 150 twips are 10
// design pixels and become 12.
int ToPixelsX(double twips, const QFont& font) { return rounded(twips / DesignTwipsPerPixel * FontScale(font).width()); }
int ToPixelsY(double twips, const QFont& font) { return rounded(twips / DesignTwipsPerPixel * FontScale(font).height()); }
int ToPixelsX(double twips, const QWidget* widget) { return ToPixelsX(twips, fontOf(widget)); }
int ToPixelsY(double twips, const QWidget* widget) { return ToPixelsY(twips, fontOf(widget)); }

QRect ToPixels(double left, double top, double width, double height, const QWidget* widget) {
    const QSizeF s = FontScale(fontOf(widget));
    const auto x = [&](double t) { return t / DesignTwipsPerPixel * s.width(); };
    const auto y = [&](double t) { return t / DesignTwipsPerPixel * s.height(); };
    // Edges rounded, so that touching rectangles keep touching.
    const int l = rounded(x(left)), t = rounded(y(top));
    // At scale 1, widths of 20 twips starting at 0 and 20 have edges 0, 1.33 and 2.67, rounded to
    // 0, 1 and 3: the widths are 1 and 2 pixels, with no gap or overlap.
    return QRect(l, t, rounded(x(left + width)) - l, rounded(y(top + height)) - t);
}

double ToTwipsX(int pixels, const QWidget* widget) {
    // The result stays unrounded; twips lost in rounding to pixels do not come back.
    return pixels * DesignTwipsPerPixel / FontScale(fontOf(widget)).width();
}
double ToTwipsY(int pixels, const QWidget* widget) {
    return pixels * DesignTwipsPerPixel / FontScale(fontOf(widget)).height();
}

} // namespace DialogUnits
