#pragma once
// The 30 custom colours of the colour dialog; an empty slot holds &HFEFEFE.
#include <QtGlobal>
#include <array>

namespace CustomColors {
inline constexpr qint32 EmptySlot = 0xFEFEFE;
extern std::array<qint32, 30> Slots;
} // namespace CustomColors

// Empties the 30 custom-colour slots.
void ResetCustomColors();
