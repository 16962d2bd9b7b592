#pragma once
// The Theme Gallery window, in the least form its openers need until the
// gallery itself is built: the two options they set and a modal showing.
#include "styles/frmGallery.h"

namespace frmGallery {
// Applying a theme changes the whole menu (after a confirmation).
extern bool Option1;
// After applying, the main window switches to the style editor.
extern bool Option2;
// Shows the gallery modally, without owner; returns when the user closes it.
void Show();
} // namespace frmGallery
