#include "base/SpeedTricks.h"

namespace SpeedTricks {
bool ReadRepeatsAsCopies = true;
bool PrefetchHints = true;
bool StandardIconsReadOnce = true;
} // namespace SpeedTricks
