#pragma once
// The colours of the item grid's cells (colour numbers, red in the low byte).
#include <QtGlobal>

namespace ItemGridColours {
inline constexpr qint32 HeaderBack = 0x8F7466;      // header row
inline constexpr qint32 HeaderText = 0xEBDFD9;
inline constexpr qint32 EnteredBack = 0x550000;     // caption and header of the entered cell
inline constexpr qint32 EnteredText = 0xFFFFFF;
inline constexpr qint32 CustomisedBack = 0xB4A6A0;  // caption of a customised style row
inline constexpr qint32 CustomisedText = 0x310C08;
inline constexpr qint32 CustomisedLeftText = 0x460000;  // that caption once its cell is left
inline constexpr qint32 PlainBack = 0xFFEBE5;       // caption of an uncustomised style row
inline constexpr qint32 OwnValueText = 0x460000;    // the item's own value
inline constexpr qint32 StyleValueText = 0xC0C0C0;  // the style's value, in grey
inline constexpr qint32 StyleCaptionBack = 0x808080;
} // namespace ItemGridColours
