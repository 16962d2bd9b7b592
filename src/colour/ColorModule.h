#pragma once
// The colour dialog's custom colours: thirty colour numbers (0x00BBGGRR)
// that belong to the open project.  The main window empties them for a new
// or opened project, the project file keeps them.  The colour dialog itself
// builds on this.
#include <QtGlobal>
#include <array>

namespace ColorModule {

// The marker of an empty slot (red, green and blue 254).
inline constexpr qint32 EmptyCustomColor = 0xFEFEFE;
inline constexpr int CustomColorSlots = 30;

// Slots 1 to 30; index 0 is not used.
extern std::array<qint32, CustomColorSlots + 1> CustomColors;

// Empties all thirty slots.
void ResetCustomColors();

} // namespace ColorModule
