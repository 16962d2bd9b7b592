#pragma once
// The colours of the group grids' cells (colour numbers, red in the low byte).
#include <QtGlobal>

namespace GroupGridColours {
inline constexpr qint32 FixedBack = 0xE3EFFA;       // the grid's fixed cells; an uncustomised style row's name
inline constexpr qint32 PlainNameBack = 0xD0D0D0;   // names of the rows that are not style-bound
inline constexpr qint32 ShadedBack = 0xEEEEEE;      // the "Advanced ..." row's value cell
inline constexpr qint32 StyleHeadBack = 0x808080;   // headings
inline constexpr qint32 EnteredBack = 0x550000;     // the entered row's name
inline constexpr qint32 CustomisedBack = 0x00005A;  // a customised style row's name
inline constexpr qint32 StyleValueText = 0xC0C0C0;  // a value that follows the style, in grey
} // namespace GroupGridColours
