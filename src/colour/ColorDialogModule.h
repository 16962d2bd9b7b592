#pragma once
// The colour window's half of the colour module: the state the colour
// picker, the colour dialog and its renderers share, the renderers of field,
// strip, arrows and cells (they write pixels straight into the dialog's
// surface image), the custom colour slot the dialog offers next, and the
// user palette.  The colour models and the project's custom colours are the
// document's (colour/ColorModule.h).
//
// Colour numbers are 0x00BBGGRR (red in the low byte) everywhere.
#include "colour/ColorModule.h"

#include <QtGlobal>
#include <array>

class QImage;

namespace ColorModule {

// ---------------------------------------------------------------- shared state
// A rectangle in dialog pixels: Left, Top, Right, Bottom.
struct RECT {
    qint32 Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool ContainsInclusive(double x, double y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
    bool ContainsExclusive(double x, double y) const { return x > Left && x < Right && y > Top && y < Bottom; }
};

extern qint16 ColorMode;            // 0 hue, 1 saturation, 2 brightness, 3 red, 4 green, 5 blue
extern qint32 DialogColor;          // colour handed into and out of the dialog
extern bool DialogColorIsNone;      // the picker was handed a negative colour
extern RECT FieldRect;
extern RECT StripRect;
extern std::array<RECT, 229> PresetCellRects;   // 1 to 228
extern qint32 MarkerX, MarkerY;
extern float SliderPos;
extern qint16 SelectedCell;
extern bool SuppressModeClick;
extern std::array<qint32, 225> UserColors;       // 0 to 224
extern bool UseWebColors;
extern qint32 LastColor;
extern std::array<RECT, 31> CustomCellRects;     // 1 to 30
extern qint16 CurrentCustomSlot;

// The colour of the dialog's background, drawing surface included (&HDED2CC).
inline constexpr qint32 SurfaceBackColor = 0xDED2CC;

// The first empty custom colour slot from the current one on, wrapping to
// slot 1; 30 when all are full.
qint16 GetFreeCustomColorSlot();

// ---------------------------------------------------------------- user palette
inline constexpr int UserColorEntries = 225;
// "usercolors.cps": read from the user's copy, else the program's seed.
void ReadUserColors();
// Writes the user's copy; false (the old file kept) when it cannot be written.
bool WriteUserColors();

// ---------------------------------------------------------------- drawing on the surface
// Edges (the platform's edge kinds and sides).
enum EdgeKind { BDR_SUNKENOUTER = 2, BDR_SUNKENINNER = 8, EDGE_SUNKEN = 10 };
inline constexpr int BF_RECT = 15;
inline constexpr int BF_SOFT = 0x1000;
// Fixed edge colours, whatever the desktop theme.
inline constexpr qint32 EdgeShadow = 0x808080;
inline constexpr qint32 EdgeHighlight = 0xFFFFFF;
inline constexpr qint32 EdgeDarkShadow = 0x404040;
inline constexpr qint32 EdgeLight = 0xE3E3E3;

qint32 GetPixel(const QImage& surface, int x, int y);          // -1 outside
void SetPixel(QImage& surface, int x, int y, qint32 color);    // ignored outside
// Edge round {left, top, right, bottom}, right and bottom exclusive.
void DrawEdge(QImage& surface, const RECT& r, int edge);
// Outline and fill as the platform's Rectangle: pixels left..right-1, top..bottom-1.
void DrawRectangle(QImage& surface, const RECT& r, qint32 pen, qint32 fill, bool filled = true);
// Inverts every pixel of the segment from (x1, y1) up to, not including, (x2, y2).
void InvertSegment(QImage& surface, int x1, int y1, int x2, int y2);
// Inverts each pixel of a circle (midpoint rule) once.
void InvertCircle(QImage& surface, int cx, int cy, int radius);
void ClearSurface(QImage& surface);

// One rectangle in one colour, right and bottom exclusive.
void FillColorRect(QImage& surface, const RECT& r, int red, int green, int blue);

// Field renderers (paint the field; the dialog then draws its frame).
void DrawHueField(QImage& surface, int red, int green, int blue);
void DrawSaturationField(QImage& surface, double s);
void DrawBrightnessField(QImage& surface, double b);
void DrawRedField(QImage& surface, int red);
void DrawGreenField(QImage& surface, int red, int green, int blue);
void DrawBlueField(QImage& surface, int red, int green, int blue);
// Strip renderers; each finishes with the sunken edge round the strip.
void DrawHueStrip(QImage& surface);
void DrawSaturationStrip(QImage& surface, int red, int green, int blue, double b);
void DrawBrightnessStrip(QImage& surface, int red, int green, int blue);
void DrawRedStrip(QImage& surface, int red, int green, int blue);
void DrawGreenStrip(QImage& surface, int red, int green, int blue);
void DrawBlueStrip(QImage& surface, int red, int green, int blue);
// Toggles the two arrows beside the strip at row y.
void DrawSliderArrows(QImage& surface, int y);
void DrawSelectionEdge(QImage& surface);
// The sunken edge round the field.
void DrawFieldFrame(QImage& surface);

// Paints the 228 cells of the preset grid.
void DrawPresetPalette(QImage& surface);
// The 30 custom cells, the current one marked.
void DrawCustomColors(QImage& surface, qint32 buttonFace);

} // namespace ColorModule
