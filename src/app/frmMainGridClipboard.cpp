// The main window's commands that act on other windows' controls: the Text
// popup (Cut, Copy and Paste Text go to the property grid on screen), the
// image popup (the image manager's commands, and editing a gallery button in
// the separate button-image program Tessorel) and Add Separator.
#include "base/APIsConstants.h"
#include "editor/RecordGridBinding.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "toolkit/ModalForms.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmSeparator.h"
#include "grids/GridCellCommands.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/group/IGroupGrid.h"
#include "grids/item/IItemGrid.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "images/frmImageManager.h"
#include "platform/Registry.h"
#include "editor/StyleEditorState.h"
#include "toolkit/orvTabStrip.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>

using namespace APIsConstants;

namespace {

using TextCommand = void (IGridTextCommands::*)();

void send(IGridTextCommands* grid, TextCommand command) {
    if (grid) (grid->*command)();
}

// The header-and-footer window's grid while that window is on screen; else
// the main window's grid on view (menu tab) or the style editor's grid of the
// selected style's kind (style tab).
void sendToGridOnScreen(frmMain& window, TextCommand command) {
    if (frmHeaderFooter::Visible()) {
        send(dynamic_cast<IGridTextCommands*>(frmHeaderFooter::prctlItem()), command);
        return;
    }
    if (window.TabStrip1->SelectedTab() == 1) {
        if (!window.prctlItem->isHidden()) send(window.prctlItem, command);
        if (!window.prctlMenu->isHidden()) send(window.prctlMenu, command);
        if (!window.prctlSubmenu->isHidden()) send(window.prctlSubmenu, command);
        return;
    }
    if (StyleEditorFrame::SelectedType == 1)
        send(dynamic_cast<IGridTextCommands*>(RecordGridBinding::GroupGrid(RecordGrid::GroupStyle)), command);
    else
        send(dynamic_cast<IGridTextCommands*>(RecordGridBinding::ItemGrid(RecordGrid::ItemStyle)), command);
}

// ---------------------------------------------------------------- Tessorel

const QString TessorelKey = QStringLiteral("SOFTWARE\\Peltrix Software\\Tessorel");
const QString TessorelSpecialKey = QStringLiteral("SOFTWARE\\Peltrix Software\\TessorelSpecial");

// Starts the program on the project file, without a shell: the path is the
// program's one argument whatever characters it holds.  Only a program file
// that exists and may be run is started; a failure is not reported.
void startTessorel(const QString& program, const QString& folder, const QString& project) {
    const QFileInfo file(program);
    if (!file.isFile() || !file.isExecutable()) return;
    QProcess::startDetached(program, {project}, folder);
}

} // namespace

void frmMain::mnuTextCut_Click() { sendToGridOnScreen(*this, &IGridTextCommands::CutText); }
void frmMain::mnuTextCopy_Click() { sendToGridOnScreen(*this, &IGridTextCommands::CopyText); }
void frmMain::mnuTextPaste_Click() { sendToGridOnScreen(*this, &IGridTextCommands::PasteText); }

void frmMain::mnuDeleteImage_Click() { frmImageManager::Instance()->DeleteImage(); }

void frmMain::mnuRemoveUnlinkedImages_Click() { frmImageManager::Instance()->RemoveUnlinkedImages(); }

void frmMain::mnuAddImage_Click() { frmImageManager::Instance()->AddImage(); }

void frmMain::mnuAddSeparator_Click() {
    prctlItem->CheckSeparator();
    // Ticking an unticked box switches the separator on and writes the value;
    // an item that has one already keeps it, with the dialog open on it.
    PropertyDialogs::Instance<frmSeparator>(QStringLiteral("frmSeparator"))->chkSep->setChecked(true);
}

void frmMain::mnuEdiTSL_Click() {
    // The program is looked up only in the user's own key store.
    const Registry registry;
    const bool standard = registry.KeyExists(Registry::HKEY_LOCAL_MACHINE, TessorelKey);
    const QString base = (standard ? TessorelKey : TessorelSpecialKey) + u'\\';
    QString version;
    for (int major = 9; major >= 1 && version.isEmpty(); --major)
        for (int minor = 9; minor >= 0; --minor) {
            const QString candidate = QStringLiteral("%1.%2").arg(major).arg(minor);
            if (registry.KeyExists(Registry::HKEY_LOCAL_MACHINE, base + candidate)) {
                version = candidate;
                break;
            }
        }
    if (version.isEmpty()) {
        if (standard) {
            ShowMessageBox(QStringLiteral("It appears that an old version of Peltrix Tessorel is installed on your "
                                          "computer.\r\nPlease open your Peltrix Tessorel, click on Help -> Check for "
                                          "Updates and download the latest version.\r\n\r\nThank you."),
                           vbCritical, QStringLiteral("Old version of Peltrix Tessorel found"));
        } else {
            frmTSL notice(this);
            ModalForms::ShowModal(notice);
        }
        return;
    }
    const auto installDir = registry.GetValue(Registry::HKEY_LOCAL_MACHINE, base + version, QStringLiteral("InstallDir"));
    QString folder = FileHandling::ToLocalSeparators(installDir ? installDir->Text.trimmed() : QString());
    while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    const QString program = folder + QStringLiteral("/PeltrixTessorel.exe");

    if (!frmImageManager::IsLoaded()) return;
    QListWidget* gallery = frmImageManager::Instance()->SelectedGalleryList();
    if (!gallery || !gallery->isVisible() || !gallery->currentItem()) return;
    const QString image = gallery->currentItem()->data(frmImageManager::KeyRole).toString();
    QString project = image.left(image.size() - 4) + QStringLiteral(".tsx");
    if (FileHandling::FileExists(project)) {
        startTessorel(program, folder, project);
        return;
    }
    // A mouse-over picture belongs to its button's own project.
    const QString mouseOver = QStringLiteral("_MOUSEOVER.TSX");
    if (project.toUpper().endsWith(mouseOver)) {
        project = project.left(project.size() - mouseOver.size()) + QStringLiteral(".tsx");
        if (FileHandling::FileExists(project)) {
            startTessorel(program, folder, project);
            return;
        }
    }
    ShowMessageBox(QStringLiteral("A Peltrix Tessorel project (.tsx) for the selected button\r\nis not present at the "
                                  "TSL Buttons folder.\r\n\r\nThe selected button cannot be edited with Peltrix "
                                  "Tessorel."),
                   vbCritical, QStringLiteral("Peltrix Tessorel project (.tsx) not found"));
}
