#pragma once
// Opening the Theme Gallery window: the openers set the two options and the
// caption, then show it modally.  Each opening loads the window afresh.
#include "styles/frmGallery.h"

namespace ThemeGallery {
class GalleryWindow;
}

namespace frmGallery {
// Select applies the theme to the whole menu (after a confirmation when
// opened from the Theme menu); False: it imports the theme's styles.
extern bool Option1;
// After Select, the main window switches to the style editor.
extern bool Option2;
// The window's caption: Load gives it "Theme Gallery"; openers may add to it.
extern QString Caption;
// Starts a fresh opening: the caption back to "Theme Gallery".
void Load();
// Shows the gallery modally, owned by the main window; returns when it
// closes.  The next opening starts from Load's caption again.
void Show();
// The gallery window while it is open, else nullptr.
ThemeGallery::GalleryWindow* Instance();
// Closes the open gallery window without applying anything.
void Unload();
} // namespace frmGallery
