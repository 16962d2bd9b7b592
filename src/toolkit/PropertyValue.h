#pragma once
// The value text a property grid hands to a property dialog or to the image
// manager, and the answer they hand back: the grid writes the cell text just
// before it opens the dialog (whose load reads it), the dialog keeps its
// composed value here at every change, and the modal image manager leaves its
// choice here (unchanged when cancelled).  Windows' state only: the document
// never sees it.
#include <QString>

namespace Constants {
extern QString PropertyValue;
} // namespace Constants
