/*
 * Keeps the custom colour slots, filling them with the empty marker at start-up and on reset.
 */
#include "colour/ColorModule.h"

namespace ColorModule {

std::array<qint32, CustomColorSlots + 1> CustomColors = [] {
    std::array<qint32, CustomColorSlots + 1> a;
    a.fill(EmptyCustomColor);
    return a;
}();

void ResetCustomColors() { CustomColors.fill(EmptyCustomColor); }

} // namespace ColorModule
