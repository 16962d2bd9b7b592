#pragma once
// Where the windows' twips become pixels.  The windows were laid out in twips
// for the 8-point dialog font, whose average character is about 5 x 13 pixels
// at 96 dpi (15 twips to the pixel).  A window's twips grow with its own font
// by the ratio of that font's average character to the dialog font's, so a
// window shown in a larger font (or at a higher dpi) is larger by as much and
// its texts keep their room.  The compiled menus' own geometry (the menu text
// in its pixels and points) never goes through here.
#include <QRect>
#include <QSizeF>

class QFont;
class QWidget;

namespace DialogUnits {

inline constexpr double DesignCharWidth = 5.0;
inline constexpr double DesignCharHeight = 13.0;
inline constexpr double DesignTwipsPerPixel = 15.0;

// The average character of a font in pixels: the mean advance of the 52
// letters, and the line height.
QSizeF AverageCharSize(const QFont& font);
// Pixels per design pixel, across and down, for windows in this font.
QSizeF FontScale(const QFont& font);

// A twip measure in pixels for a window (or control) in this font.
int ToPixelsX(double twips, const QFont& font);
int ToPixelsY(double twips, const QFont& font);
// The same for the font of the widget's window.
int ToPixelsX(double twips, const QWidget* widget);
int ToPixelsY(double twips, const QWidget* widget);
// A rectangle given in twips (left, top, width, height).
QRect ToPixels(double left, double top, double width, double height, const QWidget* widget);
// Pixels back to twips, for measures a window reads from its controls.
double ToTwipsX(int pixels, const QWidget* widget);
double ToTwipsY(int pixels, const QWidget* widget);

} // namespace DialogUnits
