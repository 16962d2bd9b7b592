/*
 * Hands GroupSideDialog this dialog's name, four captions and the number 5; the class adds no
 * behaviour itself.
 */
#include "dialogs/frmAlignsWith.h"

frmAlignsWith::frmAlignsWith()
    : GroupSideDialog(FormName,
                      {QStringLiteral("Parent item"), QStringLiteral("Top/Left edge of parent group"),
                       QStringLiteral("Bottom/Right edge of parent group"), QStringLiteral("Centered to parent group")},
                      5) {}
