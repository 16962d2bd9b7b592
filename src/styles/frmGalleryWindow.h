#pragma once
// The Theme Gallery window, in the least form its openers need until the
// gallery itself is built: the two options they set, its caption and a modal showing.
#include "styles/frmGallery.h"

namespace frmGallery {
// Applying a theme changes the whole menu (after a confirmation).
extern bool Option1;
// After applying, the main window switches to the style editor.
extern bool Option2;
// The window's caption: Load gives it "Theme Gallery"; openers may add to it.
extern QString Caption;
// Loads the window afresh (its caption back to "Theme Gallery").
void Load();
// Shows the gallery modally, without owner; returns when the user closes it.
void Show();
} // namespace frmGallery
