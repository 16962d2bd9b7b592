#include "compiler/frmCompileCompletedCF.h"

#include "app/Constants.h"
#include "app/FormInstance.h"
#include "app/frmMain.h"
#include "compiler/frmCompileCompleted.h"

frmCompileCompletedCF* frmCompileCompletedCF::Instance() {
    if (!FormInstanceSlot<frmCompileCompletedCF>())
        FormInstanceSlot<frmCompileCompletedCF>() = new frmCompileCompletedCF(MainForm);
    return FormInstanceSlot<frmCompileCompletedCF>();
}

bool frmCompileCompletedCF::IsLoaded() { return !FormInstanceSlot<frmCompileCompletedCF>().isNull(); }

void frmCompileCompletedCF::Unload() { delete FormInstanceSlot<frmCompileCompletedCF>().data(); }

frmCompileCompletedCF::frmCompileCompletedCF(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmCompileCompletedCF"));
    setWindowTitle(QStringLiteral("Menu compiled successfully!"));
    Form_Load();
}

void frmCompileCompletedCF::Form_Load() { frmCompileCompleted::StartRequestedUpdateCheck(); }
