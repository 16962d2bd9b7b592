#pragma once
// Bitmaps for the PNG reader: the colour tables of the indexed layouts (1, 4
// and 8 bits per pixel), kept from one image to the next, the one current
// bitmap made from decoded rows, and painting it into a picture box.
#include "images/PngCodec.h"

#include <QImage>
#include <QtGlobal>

class PictureSurface;

namespace CBitmap {

// Two-entry table.  Kind 0: white, black; kind 1: black, white; others: both black.
void SetMonoPalette(qint16 kind);
// The two-entry table from the PNG palette's triplets; entries it does not
// hold are black.
void SetMonoPaletteFromPLTE(const ByteBuffer& palette);
// The 16- and 256-entry tables from the PNG palette's triplets (red, green,
// blue); entries without a triplet are black, triplets beyond the table ignored.
void Set16ColorPalette(const ByteBuffer& palette);
void Set256ColorPalette(const ByteBuffer& palette);
// The grey levels of a depth (256 for depth 16) as RGB triplets; also written
// into the table that images of that depth are painted with.
ByteBuffer SetGrayscalePalette(qint16 depth, bool into8Bit);

// Make the current bitmap from padded rows (rows top first when topDown).
// A colour count of 0 uses the whole table.
void CreateBitmap1bpp(const ByteBuffer& rows, qint32 width, qint32 height, bool topDown, qint32 colourCount);
void CreateBitmap4bpp(const ByteBuffer& rows, qint32 width, qint32 height, bool topDown, qint32 colourCount);
void CreateBitmap8bpp(const ByteBuffer& rows, qint32 width, qint32 height, bool topDown, qint32 colourCount);
// Kind 0: blue, green, red, unused byte; kind 1: blue, green, red.  Other kinds make none.
void CreateBitmapTrueColor(const ByteBuffer& rows, qint32 width, qint32 height, bool topDown, qint16 kind);
// The current bitmap, null when there is none.
const QImage& CurrentBitmap();

// Paints the current bitmap 1:1 at (x, y) into the target and releases it.
// Not over background: the target first takes the image's size (a bordered
// target its inner area); over background it keeps its size.
void DrawBitmapToPicture(qint32 width, qint32 height, PictureSurface* target, qint32 x, qint32 y, bool overBackground);
// Releases the current bitmap without painting it.
void DeleteCurrentBitmap();

} // namespace CBitmap
