#pragma once
// Fills the main window's character-set table from the built-in table of web
// character sets.
#include "base/CodepageTables.h"

namespace APIsConstants {

// Fills the main window's character-set table and the preview-options list.
// An entry without a web name or a description ends the filling there.
void LoadCodepageTables();
void LoadCodepageTables(const QList<CodepageEntry>& entries);

} // namespace APIsConstants
