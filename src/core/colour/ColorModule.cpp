/*
 * Converts between colour numbers, channels and HSB values, and turns a preset grid cell into its
 * colour. RGBToHSB first splits its number with ColorToRGB; HSBToRGB hands back channels for the
 * caller to join. Fractions become whole channels through one rounding helper. Only
 * ResetCustomColors writes shared data, the custom colour slots.
 */
#include "colour/ColorModule.h"

#include "base/Conversions.h"

#include <QString>
#include <cmath>

namespace ColorModule {

namespace {
int roundEven(double v) { return int(Conv::RoundHalfEven(v)); }
} // namespace

// ---------------------------------------------------------------- colour models
void ColorToRGB(qint32 color, qint16& red, qint16& green, qint16& blue) {
    red = qint16(color % 256);
    green = qint16((color / 256) % 256);
    blue = qint16(((color / 256) / 256) % 256);
}

void HSBToRGB(const HSBColor& hsb, qint16& red, qint16& green, qint16& blue) {
    const float s = float(double(hsb.Saturation) * 255 / 100);
    const float v = float(double(hsb.Brightness) * 255 / 100);
    if (s == 0) {
        red = green = blue = qint16(roundEven(v));
        return;
    }
    const float h = float(double(hsb.Hue) / 60);
    int i = int(std::floor(h));
    const float f = float(double(h) - i);
    // Hue 360 arrives as i = 6 with f already 0, so sector 0 gives the same red as hue 0. Hues
    // from 420 up are not wrapped and take the default sector.
    if (i == 6) i = 0;
    const double sf = double(s) / 255;
    const float p = float((1 - sf) * v);
    const float q = float((1 - sf * f) * v);
    const float t = float((1 - (1 - double(f)) * sf) * v);
    double r, g, b;
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    red = qint16(roundEven(r));
    green = qint16(roundEven(g));
    blue = qint16(roundEven(b));
}

HSBColor RGBToHSB(qint32 color) {
    qint16 r, g, b;
    ColorToRGB(color, r, g, b);
    int mx = r >= g ? r : g;
    if (mx < b) mx = b;
    int mn = r <= g ? r : g;
    if (mn > b) mn = b;
    HSBColor out;
    out.Brightness = float(double(mx) * 100 / 255);
    out.Saturation = mx != 0 ? float(100 - double(mn) * 100 / mx) : 0.0f;
    // Greys and black stop here: their highest and lowest channels are equal, so d below would be
    // a zero divisor.
    if (out.Saturation == 0) {
        out.Hue = 0;
        return out;
    }
    const double d = mx - mn;
    const float rc = float((mx - r) / d), gc = float((mx - g) / d), bc = float((mx - b) / d);
    double h;
    // The highest channel sets the base at 0, 120 or 240 degrees and the other two shift it.
    // Channels 255, 0, 128 give 0.498 - 1, about -30.1 degrees, which ends as 329.9.
    if (mx == r) h = double(bc) - gc;
    else if (mx == g) h = 2 + double(rc) - bc;
    else h = 4 + double(gc) - rc;
    out.Hue = float(h * 60);
    if (out.Hue < 0) out.Hue = float(double(out.Hue) + 360);
    return out;
}

int SnapToWebSafe(double value) { return roundEven(value / 51) * 51; }

// ---------------------------------------------------------------- custom colours
void ResetCustomColors() {
    for (int i = 1; i <= CustomColorSlots; ++i) CustomColors[std::size_t(i)] = EmptyCustomColor;
}

// ---------------------------------------------------------------- preset grid and cells
QString HexOf(int red, int green, int blue) {
    auto two = [](int v) { return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char('0')); };
    return two(red) + two(green) + two(blue);
}

qint32 SafeColorOfCell(qint16 cell, qint16& red, qint16& green, qint16& blue, QString& code) {
    code = HexOf(red, green, blue);
    // The channels stay as the caller passed them, and the code set above already matches them.
    if (cell <= 0) return 0;
    if (cell >= 217) {
        static const int extra[12][3] = {{0, 0, 0},       {51, 51, 51},   {102, 102, 102}, {153, 153, 153},
                                         {204, 204, 204}, {255, 255, 255}, {255, 0, 0},    {0, 255, 0},
                                         {0, 0, 255},     {255, 255, 0},   {0, 255, 255},  {255, 0, 255}};
        red = green = blue = 0;
        if (cell <= 228) {
            red = qint16(extra[cell - 217][0]);
            green = qint16(extra[cell - 217][1]);
            blue = qint16(extra[cell - 217][2]);
        }
    } else {
        // Each half of the grid has rows of 18: green steps with every cell, red every 6, blue
        // every row. Cell 130 gives n = 21, so blue 51, red 153 + 0, green 153: "999933".
        const int n = cell <= 108 ? cell - 1 : cell - 109;
        blue = qint16(51 * (n / 18));
        red = qint16((cell <= 108 ? 0 : 153) + 51 * ((n % 18) / 6));
        green = qint16(51 * (n % 6));
    }
    code = HexOf(red, green, blue);
    return RGBColor(red, green, blue);
}

} // namespace ColorModule
