#pragma once
// The typing rule of the dialogs' colour boxes (six hexadecimal digits):
// Backspace, Ctrl+C and Ctrl+V pass; a hexadecimal digit passes as typed (a
// lower-case one stays lower-case); every other character, Enter included,
// is typed as "F".  Keys without a character (arrows, Delete) are left to
// the box.
#include <QChar>

class QLineEdit;

namespace ColourBoxKeys {

// Applies the rule to the box for its life.
void Install(QLineEdit* box);
// The character that typing `c` puts into the box; a null QChar lets the
// key pass unchanged.
QChar Typed(QChar c);

} // namespace ColourBoxKeys
