#include "compiler/frmCompileCompleted.h"

#include "app/Constants.h"
#include "app/FormInstance.h"
#include "app/frmMain.h"
#include "compiler/CompileCommand.h"


frmCompileCompleted* frmCompileCompleted::Instance() {
    if (!FormInstanceSlot<frmCompileCompleted>())
        FormInstanceSlot<frmCompileCompleted>() = new frmCompileCompleted(MainForm);
    return FormInstanceSlot<frmCompileCompleted>();
}

bool frmCompileCompleted::IsLoaded() { return !FormInstanceSlot<frmCompileCompleted>().isNull(); }

void frmCompileCompleted::Unload() { delete FormInstanceSlot<frmCompileCompleted>().data(); }

frmCompileCompleted::frmCompileCompleted(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmCompileCompleted"));
    setWindowTitle(QStringLiteral("Menu compiled successfully!"));
    setFont(SummaryFont());
    Form_Load();
}

QFont frmCompileCompleted::SummaryFont() {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

void frmCompileCompleted::Form_Load() { StartRequestedUpdateCheck(); }

void frmCompileCompleted::StartRequestedUpdateCheck() {
    if (!Constants::UpdateCheckRequested) return;
    Constants::UpdateCheckRequested = false;
    CompileCommand::Host().EnableUpdateCheckTimer();
}
