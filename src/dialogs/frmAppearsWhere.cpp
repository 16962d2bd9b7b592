/*
 * Only passes its form name, three side texts and a fixed 4 to GroupSideDialog.
 */
#include "dialogs/frmAppearsWhere.h"

frmAppearsWhere::frmAppearsWhere()
    : GroupSideDialog(FormName,
                      {QStringLiteral("Auto"), QStringLiteral("Right of/Below parent group"),
                       QStringLiteral("Left of/Above parent group")},
                      4) {}
