#pragma once
// The Theme Gallery's sample menu and its preview page.
//
// The sample menu is eight records in GalleryState::GalleryElementColl with
// the same structure in GalleryState::tvTreeView():
//   M0 "Main Group"  I1 "Home", I2 "Company" (opens S4), I3 "About"
//   S4 "Sub Group"   I5 "Products", I6 "Downloads", I7 "Register"
// The compiler's gallery mode builds its script; the preview page in the
// user's "Theme Gallery" folder opens the sub group once the menu exists.
#include <QByteArray>
#include <QString>

namespace ThemeGallery {

// Builds the sample menu afresh with default values.
void BuildSampleMenu();
// Gives the sample menu the look of the theme in ThemeRecords(): groups and
// items their permanent style; only "Company" keeps its submenu arrows.
void StyleSampleMenu();

// The folder of the gallery's preview files: "Theme Gallery" in the
// previews' folder (base/PreviewFolders.h); empty where there is none.
QString PreviewFolder();
// "stylepreview2.html": eleven lines ended by CR LF; dark: a black page.
QByteArray ThemePreviewPage(bool dark);
// Writes "stylepreview2.html" and "stylepreview2.js" (the compiled sample
// menu with the library folder "orvdata") and returns the page's path.
// A file that could not be written is told of; empty where the previews
// have no folder (the user was told why).
QString WriteThemePreview(bool dark);

} // namespace ThemeGallery
