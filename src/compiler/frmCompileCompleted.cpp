/*
 * Keeps one shared summary window and adapts it to the kind of compile through two flags. The
 * texts are adjusted on resize, because the flags are still false while the constructor runs. The
 * attach button leads to a different window for each flag, and without a flag to the base class's
 * own handling.
 */
#include "compiler/frmCompileCompleted.h"

#include "base/Constants.h"
#include "toolkit/FormInstance.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/ModalForms.h"
#include "compiler/frmDynamicLink.h"
#include "compiler/frmDynamicLinkCode.h"

#include <QLabel>
#include <QLineEdit>

frmCompileCompleted* frmCompileCompleted::Instance() {
    if (!FormInstanceSlot<frmCompileCompleted>())
        FormInstanceSlot<frmCompileCompleted>() = new frmCompileCompleted(MainWindowParent());
    return FormInstanceSlot<frmCompileCompleted>();
}

// Asks without creating the window, which Instance() would do.
bool frmCompileCompleted::IsLoaded() { return !FormInstanceSlot<frmCompileCompleted>().isNull(); }

// Deleting a null pointer does nothing, so this may be called when no window exists.
void frmCompileCompleted::Unload() { delete FormInstanceSlot<frmCompileCompleted>().data(); }

frmCompileCompleted::frmCompileCompleted(QWidget* owner)
    : CompileSummary(owner,
                     Texts{QStringLiteral("1) The compiled javascript menu:\n"), QString(), QString(),
                           QStringLiteral("2) The subfolder that contains the required menu-building libraries "
                                          "(orvlibX.js)"),
                           QStringLiteral("3) The subfolder that contains any menu images:"),
                           QStringLiteral("(required step if not done yet)")},
                     false, 40) {
    setObjectName(QStringLiteral("frmCompileCompleted"));
}

void frmCompileCompleted::resizeEvent(QResizeEvent* e) {
    CompileSummary::resizeEvent(e);
    Form_Resize();
}

void frmCompileCompleted::Form_Resize() {
    if (!isDynMenu && !isActMenu) return;
    // Can run at each resize: once replaced, the old name is no longer found and the text stays
    // the same.
    lblLibrariesTitle->setText(lblLibrariesTitle->text().replace(QLatin1String("orvlibX.js"), QLatin1String("orv*.js")));
    if (isActMenu) {
        lblLibraries->clear();
        lblImages->clear();
    }
}

void frmCompileCompleted::btnAttach_Click() {
    // Tested first, so this flag wins if both are set.
    if (isActMenu) {
        // Closes the summary before the next window opens; the handler itself runs on.
        done(QDialog::Accepted);
        frmDynamicLinkCode code(MainWindowParent());
        code.isActMenu = true;
        code.MName = Constants::CompiledMenuName;
        code.Initialize();
        ModalForms::ShowModal(code);
        return;
    }
    if (isDynMenu) {
        done(QDialog::Accepted);
        frmDynamicLink link(MainWindowParent());
        ModalForms::ShowModal(link);
        return;
    }
    CompileSummary::btnAttach_Click();
}
