// The main window's Add-ins menu: set-up, page linking and about box of the
// server-side and Actinic add-ins, and the maker's page of add-ins.
#include "app/frmMain.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/HelpService.h"
#include "compiler/AddInComponents.h"
#include "compiler/DynamicMenus.h"
#include "compiler/frmDynamicLink.h"
#include "compiler/frmDynamicLinkCode.h"
#include "compiler/frmDynamicMenus.h"
#include "editor/EditCommands.h"
#include "toolkit/ModalForms.h"

#include <QPluginLoader>

namespace {
// The link rows are offered only once the compiled menu file carries the
// add-in's own banner.
constexpr int ServerSideBanner = 0;
constexpr int ActinicBanner = 1;

void showSetup(frmMain* owner, bool actinic) {
    owner->CommitPropertyEdits();
    frmDynamicMenus setup(owner);
    setup.isActMenu = actinic;
    setup.Initialize();
    ModalForms::ShowModal(setup);
}

// Only the program's own add-in folder is ever loaded from, and the object
// is taken only with the interface of its kind.
template <class Interface>
void showAbout(const char* place, const QString& name) {
    QPluginLoader loader(Constants::ProgramFolder() + QLatin1String(place));
    auto* root = qobject_cast<Interface*>(loader.instance());
    const auto component = root ? root->CreateComponent() : nullptr;
    if (!component) {
        DynamicMenus::ReportMissingAddIn(name);
        return;
    }
    component->About();
}
} // namespace

void frmMain::mnuAddInsDynamicMenus_Click() {
    mnuAddInsDynCompile->setEnabled(true);
    mnuAddInsDynLink->setEnabled(FileHandling::IsAddInMenuFile(ServerSideBanner));
}

void frmMain::mnuAddInsActinicMenus_Click() {
    mnuAddInsActCompile->setEnabled(true);
    mnuAddInsActLink->setEnabled(FileHandling::IsAddInMenuFile(ActinicBanner));
}

void frmMain::mnuAddInsDynSetup_Click() { showSetup(this, false); }

void frmMain::mnuAddInsActinicSetup_Click() { showSetup(this, true); }

void frmMain::mnuAddInsDynCompile_Click() {
    CommitPropertyEdits();
    DynamicMenus::CompileServerSideMenu(Constants::ServerSideContent);
}

void frmMain::mnuAddInsActCompile_Click() {
    CommitPropertyEdits();
    DynamicMenus::CompileActinicMenu();
}

void frmMain::mnuAddInsDynLink_Click() {
    CommitPropertyEdits();
    frmDynamicLink link(this);
    ModalForms::ShowModal(link);
}

void frmMain::mnuAddInsActLink_Click() {
    CommitPropertyEdits();
    frmDynamicLinkCode code(this);
    code.isActMenu = true;
    code.MName = Constants::CompiledMenuName;
    code.Initialize();
    ModalForms::ShowModal(code);
}

void frmMain::mnuAddInsAbout_Click() {
    showAbout<ServerSideMenusComponent>(AddIns::ServerSideMenusPath, QStringLiteral("Server-Side Menus"));
}

void frmMain::mnuAddInsActAbout_Click() {
    showAbout<ActinicMenusComponent>(AddIns::ActinicMenusPath, QStringLiteral("Actinic Menus"));
}

void frmMain::mnuAddInsView_Click() {
    CommitPropertyEdits();
    HelpService::OpenMakerPage(QStringLiteral("/addins"));
}

void frmMain::ResetAddInCaptions() {
    ChangeCaption(mnuAddInsDynCompile, QStringLiteral("Compile Server-Side Menu..."));
    ChangeCaption(mnuAddInsDynSetup, QStringLiteral("Setup Server-Side Menu..."));
    ChangeCaption(mnuAddInsActCompile, QStringLiteral("Compile Actinic Menu..."));
    ChangeCaption(mnuAddInsActinicSetup, QStringLiteral("Setup Actinic Menu..."));
}
