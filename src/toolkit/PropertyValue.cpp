#include "toolkit/PropertyValue.h"

namespace Constants {
QString PropertyValue;
} // namespace Constants
