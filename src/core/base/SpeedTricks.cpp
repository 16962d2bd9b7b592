/*
 * Gives the switch its single definition and its starting value, on.
 */
#include "base/SpeedTricks.h"

namespace SpeedTricks {
bool ReadRepeatsAsCopies = true;
} // namespace SpeedTricks
