#pragma once
// The colour module's document half: the colour models, the colours of the
// preset grid's cells, and the thirty custom colours a project keeps.  The
// colour dialog's own state, its renderers and the user palette are the
// colour window's (colour/ColorDialogModule.h).
//
// Colour numbers are 0x00BBGGRR (red in the low byte) everywhere.
#include <QString>
#include <QtGlobal>
#include <array>

namespace ColorModule {

// ---------------------------------------------------------------- colour models
// Hue in degrees, saturation and brightness in percent, as 32-bit floats.
struct HSBColor {
    float Hue = 0;
    float Saturation = 0;
    float Brightness = 0;
};

// Channels of a colour number; negative numbers give negative channels.
void ColorToRGB(qint32 color, qint16& red, qint16& green, qint16& blue);
void HSBToRGB(const HSBColor& hsb, qint16& red, qint16& green, qint16& blue);
HSBColor RGBToHSB(qint32 color);
inline qint32 RGBColor(int red, int green, int blue) { return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16); }
// The nearest web-safe channel value (a multiple of 51), halves to even.
int SnapToWebSafe(double value);

// ---------------------------------------------------------------- custom colours
// The marker of an empty slot (red, green and blue 254).
inline constexpr qint32 EmptyCustomColor = 0xFEFEFE;
inline constexpr int CustomColorSlots = 30;

// Slots 1 to 30; index 0 is not used.
// The open project's (Project::CustomColors).
extern std::array<qint32, CustomColorSlots + 1>& CustomColors;

// Empties all thirty slots.
void ResetCustomColors();

// The colour of preset grid cell `cell` (1 to 228); sets the channels and code.
qint32 SafeColorOfCell(qint16 cell, qint16& red, qint16& green, qint16& blue, QString& code);
// Six upper-case hexadecimal digits, red first.
QString HexOf(int red, int green, int blue);

} // namespace ColorModule
