#pragma once
// Two members of the style editor that the Theme Gallery uses, in their least
// form until the style editor's control is built around them.
#include <QString>

namespace StyleEditorFrame {

// True when a listed group or item style has exactly this name (letter case
// counts, unlike the keys of MyStylesColl).
bool CheckExistingStyles(const QString& name);

// Shows the style in its grid (when it has one) and copies it onto the style
// preview's sample menu (Constants::StylePreviewColl): a group style onto
// "M0", whose header then names the selected group style; an item style onto
// "I1" to "I3", which take its name as their text, "I2" showing its submenu
// image always, and "M0" plain.  kind "I": an item style; else a group style.
void CopyMyStylesToStyleElement(const QString& name, const QString& kind);

} // namespace StyleEditorFrame
