#pragma once
// Flat combo boxes: every combo box of a window painted with a one-pixel
// border in its text colour (or a sunken edge), a 13-pixel drop-down button
// with an arrow, and, for drop-down lists, the selected item's text.
//
// The look follows the combo box's style: 0 (editable, the text is left to
// its edit field), 2 (a list) or 1 (simple: no button), which a dynamic
// property "Style" may set.  A combo box whose int property "KeepOwnPainting"
// is not 0 keeps its own painting.
class QComboBox;
class QWidget;

namespace modSubCombo1 {
// Paints every combo box of the form flat; a combo box is taken once, and
// the flag of the latest call decides its border: false a one-pixel line,
// true a sunken edge.
void SubclassFormCombos(QWidget* form, bool flag);
// Paints one combo box the flat way onto its own surface.
void PaintFlatCombo(QComboBox* combo);
// True when the combo box is painted flat.
bool IsFlat(const QComboBox* combo);
} // namespace modSubCombo1
