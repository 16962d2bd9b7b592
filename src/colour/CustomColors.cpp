/*
 * Defines the thirty custom colour slots and fills them with the empty marker.
 */
#include "colour/CustomColors.h"

namespace CustomColors {
std::array<qint32, 30> Slots = [] {
    std::array<qint32, 30> s{};
    s.fill(EmptySlot);
    return s;
}();
} // namespace CustomColors

void ResetCustomColors() { CustomColors::Slots.fill(CustomColors::EmptySlot); }
