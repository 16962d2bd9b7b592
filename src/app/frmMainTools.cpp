// The Tools menu's commands that open the windows of other parts (Refresh
// Menu Preview, Project Properties, the host plug-in's Generate and Update,
// page linking, the three site maps), and the placing of the commands of
// this group in the main window's menus and popups.
#include "base/APIsConstants.h"
#include "base/CommandBoundary.h"
#include "base/Constants.h"
#include "toolkit/ModalForms.h"
#include "app/frmMain.h"
#include "compiler/frmProperties.h"
#include "publish/frmExportTree.h"
#include "publish/frmGenSitemap.h"
#include "publish/linking/frmInsertIntoWebPage0.h"
#include "publish/frmWait.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

// Adds this group's commands to the existing menus, builds the style, text and image popups, and
// connects their actions to handlers, many of which open a modal window. The File, Style and Tools
// menus and the actions used as insertion points must exist beforehand, and RegisterActions must
// come afterwards because it reads the pointers and names set here. The handlers that work on the
// project's values commit open grid cells before showing their window.
void frmMain::CreateImportToolsAndPopupCommands() {
    // RegisterActions uses the object name as the key of an action, so the names given here must
    // match what callers ask for.
    auto named = [](QAction* a, const char* name) {
        a->setObjectName(QLatin1String(name));
        return a;
    };
    // Places the new action ahead of an existing one. The menu is its parent and deletes it.
    auto insert = [&](QMenu* menu, QAction* before, const char* name, const QString& caption) {
        QAction* a = named(new QAction(caption, menu), name);
        menu->insertAction(before, a);
        return a;
    };
    // These menus hang in no menu bar; they are children of the window and are shown on request
    // through ShowPopupMenu.
    auto popup = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(QLatin1String(name));
        return m;
    };

    mnuFileImport = insert(mnuFile, mnuFileBar0, "mnuFileImport", QStringLiteral("&Import Project..."));
    // This action and the next are both inserted ahead of mnuStyleSaveStyle, so they appear in the
    // order of the calls: Apply Theme, Import Theme, then the save command.
    mnuStyleOpenStyleLibrary =
        insert(mnuStyle, mnuStyleSaveStyle, "mnuStyleOpenStyleLibrary", QStringLiteral("&Apply Theme to Menu..."));
    mnuThemeImport =
        insert(mnuStyle, mnuStyleSaveStyle, "mnuThemeImport", QStringLiteral("&Import Theme to Style Editor..."));
    mnuToolsPreview = insert(mnuTools, mnuToolsCompileMenu, "mnuToolsPreview", QStringLiteral("&Refresh Menu Preview"));
    // The three site maps share one submenu.
    mnuCreateSitemaps = new QMenu(QStringLiteral("Create &Sitemaps"), mnuTools);
    mnuCreateSitemaps->setObjectName(QStringLiteral("mnuCreateSitemaps"));
    // The existing Google action marks the spot for the submenu, so it may be removed only after
    // the insertion. Removed first, it would no longer be found in the menu and the submenu would
    // land at the end.
    mnuTools->insertMenu(mnuCreateGoogle, mnuCreateSitemaps);
    mnuTools->removeAction(mnuCreateGoogle);
    mnuToolsCreateSiteMap =
        named(mnuCreateSitemaps->addAction(QStringLiteral("Create Generic Sitemap...")), "mnuToolsCreateSiteMap");
    // removeAction only took the action out of the menu without deleting it, so the same object
    // moves here, between the generic and the ROR entries.
    mnuCreateSitemaps->addAction(mnuCreateGoogle);
    mnuCreateGoogle->setText(QStringLiteral("Create Google Sitemap..."));
    mnuCreateROR = named(mnuCreateSitemaps->addAction(QStringLiteral("Create ROR Sitemap...")), "mnuCreateROR");
    mnuToolsUpdateNavStructure->setText(QStringLiteral("&Update Menu with latest Navigation Structure"));

    mnuStylePopup = popup("mnuStylePopup");
    mnuPasteStyle = named(mnuStylePopup->addAction(QStringLiteral("Paste <Assigned Style> Value")), "mnuPasteStyle");
    mnuTextPopup = popup("mnuTextPopup");
    mnuTextCut = named(mnuTextPopup->addAction(QStringLiteral("Cut Text")), "mnuTextCut");
    mnuTextCopy = named(mnuTextPopup->addAction(QStringLiteral("Copy Text")), "mnuTextCopy");
    mnuTextPaste = named(mnuTextPopup->addAction(QStringLiteral("Paste Text")), "mnuTextPaste");
    mnuImagePopup = popup("mnuImagePopup");
    mnuAddImage = named(mnuImagePopup->addAction(QStringLiteral("Add new Image")), "mnuAddImage");
    mnuDeleteImage = named(mnuImagePopup->addAction(QStringLiteral("Remove Image")), "mnuDeleteImage");
    mnuRemoveUnlinkedImages =
        named(mnuImagePopup->addAction(QStringLiteral("Remove not linked Images")), "mnuRemoveUnlinkedImages");
    mnuEdiTSL = named(mnuImagePopup->addAction(QStringLiteral("Edit with Peltrix Tessorel")), "mnuEdiTSL");

    // The table copies the pointers as they are now, so it must stay below the code that creates
    // the actions. It also connects some made elsewhere, such as mnuFileExport and
    // mnuAddSeparator. A new command needs a row here to react to a click.
    const std::pair<QAction*, void (frmMain::*)()> handlers[] = {
        {mnuFileExport, &frmMain::mnuFileExport_Click},
        {mnuFileImport, &frmMain::mnuFileImport_Click},
        {mnuToolsImport, &frmMain::mnuToolsImport_Click},
        {mnuStyleOpenStyleLibrary, &frmMain::mnuStyleOpenStyleLibrary_Click},
        {mnuThemeImport, &frmMain::mnuThemeImport_Click},
        {mnuStyleSaveStyle, &frmMain::mnuStyleSaveStyle_Click},
        {mnuPasteStyle, &frmMain::mnuPasteStyle_Click},
        {mnuToolsPreview, &frmMain::mnuToolsPreview_Click},
        {mnuToolsUpdateNavStructure, &frmMain::mnuToolsUpdateNavStructure_Click},
        {mnuToolsCreateSiteMap, &frmMain::mnuToolsCreateSiteMap_Click},
        {mnuCreateGoogle, &frmMain::mnuCreateGoogle_Click},
        {mnuCreateROR, &frmMain::mnuCreateROR_Click},
        {mnuTextCut, &frmMain::mnuTextCut_Click},
        {mnuTextCopy, &frmMain::mnuTextCopy_Click},
        {mnuTextPaste, &frmMain::mnuTextPaste_Click},
        {mnuAddImage, &frmMain::mnuAddImage_Click},
        {mnuDeleteImage, &frmMain::mnuDeleteImage_Click},
        {mnuRemoveUnlinkedImages, &frmMain::mnuRemoveUnlinkedImages_Click},
        {mnuEdiTSL, &frmMain::mnuEdiTSL_Click},
        {mnuAddSeparator, &frmMain::mnuAddSeparator_Click},
    };
    for (const auto& [action, handler] : handlers) connect(action, &QAction::triggered, this, Command::Guard(this, handler));
}

// Passing through button 12 gives the menu command the same handling of docked, separate and
// hidden previews as the toolbar.
void frmMain::mnuToolsPreview_Click() { ButtonBar_Click(12); }

void frmMain::mnuToolsCompileProperties_Click() {
    // Open cells are committed outside plug-in mode only.
    if (!Constants::FPMode) CommitPropertyEdits();
    frmProperties* properties = frmProperties::Load();
    // Cleared before the dialog is shown, so that it opens with no action requested.
    properties->actionToDo.clear();
    ModalForms::ShowModal(*properties);
}

namespace {
// Task and caption are set before the window is shown, since ShowModal returns only when it has
// closed. The window lives on the stack and is gone when this function returns.
void runHostTask(frmMain* owner, const char* task, const char* caption) {
    frmWait wait(owner);
    wait.loadProcedure = QLatin1String(task);
    wait.Label1->setText(QLatin1String(caption));
    ModalForms::ShowModal(wait);
}

// Both site map commands come here and differ only in ror. The cells are committed first so that a
// value still being typed reaches the project, and isROR is set before Initialize so that the
// dialog is prepared for the right kind.
void showGenSitemap(frmMain* owner, bool ror) {
    owner->CommitPropertyEdits();
    frmGenSitemap dialog(owner);
    dialog.isROR = ror;
    dialog.Initialize();
    ModalForms::ShowModal(dialog);
}
} // namespace

void frmMain::mnuToolsGenerateMenu_Click() {
    // The host's shared borders carry the menu: their support goes on and stays on.
    Constants::FrontPageSupport = 1;
    // The support flag is set above, before this call, so it already holds while the task runs.
    runHostTask(this, "GenerateMenu", "Generating Menu ...");
}

void frmMain::mnuToolsUpdateNavStructure_Click() { runHostTask(this, "UpdateMenu", "Updating Menu ..."); }

void frmMain::mnuToolsInsertMenuIntoWebpage_Click() {
    // Committed before the linking window is built, so that it starts from the current values.
    CommitPropertyEdits();
    frmInsertIntoWebPage0 linking(this);
    ModalForms::ShowModal(linking);
}

void frmMain::mnuToolsCreateSiteMap_Click() {
    CommitPropertyEdits();
    // The dialog is opened only when there is at least one style sheet to offer. The early return
    // keeps the message below for the case of an empty list.
    if (!frmExportTree::StyleSheets().isEmpty()) {
        frmExportTree dialog(this);
        ModalForms::ShowModal(dialog);
        return;
    }
    APIsConstants::ShowMessageBox(
        QStringLiteral("There is no style to view or there is no folder 'sitemap styles' in your Installation "
                       "Directory.\r\nPlease check your installation."),
        APIsConstants::vbExclamation, QStringLiteral("File or Folder Not Found"));
}

void frmMain::mnuCreateGoogle_Click() { showGenSitemap(this, false); }

void frmMain::mnuCreateROR_Click() { showGenSitemap(this, true); }
