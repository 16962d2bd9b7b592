#pragma once
// What choosing a theme does to the open project: applying it to the whole
// menu, or importing its styles into the style editor, each as one undo step
// and with the theme's images added to the project.  The theme is the one
// read into ThemeRecords(), its image folder the gallery's selected one.
#include <QString>

namespace ThemeGallery {

// The base of imported style names: the entry's first eight characters,
// trimmed; "(Default" becomes "Default".
QString ImportPrefixOf(const QString& entryText);

// Adds every image the theme's styles name, from the theme's image folder,
// to the project's image list (replacing an entry of the same file name).
// Only files directly inside that folder are added.
void AddThemeImagesToProject();

// The theme's styles as new custom styles "<prefix> N" (N the first free
// number, names of any letter case skipped), recorded in the open undo step.
void ImportThemeStyles(const QString& prefix);

// Import Theme to Style Editor: one undo step "Undo Import Theme to Style
// Editor"; the project's elements and IsDirty stay as they were.
void ImportThemeToStyleEditor(const QString& prefix);

// Apply Theme to Menu: one undo step "Undo Apply Theme to Menu"; the styles
// become the four permanent ones with the theme's values plus the theme's
// custom styles (a name taken in another letter case by a permanent style
// becomes "<name> N"), every element takes its permanent style, customised
// values stay unless removeCustomizations.  Marks the project changed.
// Returns an empty text, or why the theme could not be applied (nothing
// changed then).
QString ApplyThemeToMenu(bool removeCustomizations);

// Gives every element of the menu tree its permanent style and the style's
// values where it has not customised them (all of them with removeCustomizations).
void ApplyThemeStylesToElements(bool removeCustomizations);

} // namespace ThemeGallery
