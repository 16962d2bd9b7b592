/*
 * Sets up the summary for a compile whose menu is split into two files: one for the main menu, one
 * for its submenus. It supplies only the texts and a size step to the base class, and keeps a
 * single shared window that is created on first use.
 */
#include "compiler/frmCompileCompletedCF.h"

#include "base/Constants.h"
#include "toolkit/DialogUnits.h"
#include "toolkit/FormInstance.h"
#include "toolkit/MainWindowHost.h"

namespace {
// Divided by the design twips per pixel below, in whole numbers, so a fraction would be dropped.
// At 15 twips per pixel it gives 48.
constexpr int MoveStepTwips = 720;
}

frmCompileCompletedCF* frmCompileCompletedCF::Instance() {
    if (!FormInstanceSlot<frmCompileCompletedCF>())
        FormInstanceSlot<frmCompileCompletedCF>() = new frmCompileCompletedCF(MainWindowParent());
    return FormInstanceSlot<frmCompileCompletedCF>();
}

bool frmCompileCompletedCF::IsLoaded() { return !FormInstanceSlot<frmCompileCompletedCF>().isNull(); }

// Does nothing when no window exists, since deleting null is allowed.
void frmCompileCompletedCF::Unload() { delete FormInstanceSlot<frmCompileCompletedCF>().data(); }

frmCompileCompletedCF::frmCompileCompletedCF(QWidget* owner)
    : CompileSummary(owner,
                     Texts{QStringLiteral("1) The compiled javascript menu, splits into two files:"),
                           QStringLiteral("1.1 The javascript file containing the Main Menu"),
                           QStringLiteral("1.2 The javascript file containing all the submenus deriving from the Main "
                                          "Menu:"),
                           QStringLiteral("3) The subfolder that contains the required menu-building libraries "
                                          "(orvlibX.js)"),
                           QStringLiteral("4) The subfolder that contains any menu images:"),
                           QStringLiteral("(required step)")},
                     true, MoveStepTwips / int(DialogUnits::DesignTwipsPerPixel)) {
    setObjectName(QStringLiteral("frmCompileCompletedCF"));
}
