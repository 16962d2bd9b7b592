#include "styles/frmGallery.h"

namespace frmGallery {
bool isGallery = false;
QString StyleSelected;
bool v3 = false;
} // namespace frmGallery
