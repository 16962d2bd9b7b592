// The main window's commands that bring content into the open project or
// write it elsewhere: File > Export and Import Project, the FrontPage
// navigation import and the Theme commands (Apply Theme to Menu, Import
// Theme to Style Editor, Export New Theme).
#include "base/APIsConstants.h"
#include "editor/ProjectImport.h"
#include "styles/gallery/GalleryWindow.h"
#include "base/Constants.h"
#include "base/HelpService.h"
#include "toolkit/ModalForms.h"
#include "app/frmMain.h"
#include "editor/MenuEditor.h"
#include "model/GroupRecord.h"
#include "platform/CommonDialog.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectSettings.h"
#include "publish/NavigationImport.h"
#include "styles/frmGalleryWindow.h"
#include "styles/frmSaveStyle.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/WindowHelpers.h"

#include <QApplication>

using namespace APIsConstants;

namespace {

QString exportSuccessText() {
    return QStringLiteral("Your menu project has been successfully exported.\r\n\r\n"
                          "The linked images (if any) of the exported project have been added\r\n"
                          "to an \"assets\" folder located next to the exported .orv file.\r\n\r\n"
                          "This action does not affect the image locations of the currently loaded .orv file.");
}

} // namespace

void frmMain::mnuFileExport_Click() {
    QString folder, title;
    if (!ChooseProjectFileToWrite(QStringLiteral("Export File"), QString(), folder, title)) return;
    const QString path = folder + u'/' + title;

    // The export is a copy: the open project keeps its folder, name, caption,
    // recent list and changed state.  Success is reported only for a good write;
    // a failed one has told the user why.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SkipOnError([] { TreeEditor::CommitPropertyEdits(); });
    const bool written = ProjectFile::ExportFile(path);
    QApplication::restoreOverrideCursor();
    if (!written) return;
    ShowMessageBox(exportSuccessText(), vbOKOnly | vbMsgBoxHelpButton, QStringLiteral("Successful Project Export"),
                   HelpService::ProgramHelpFile(), QStringLiteral("1510"));
}

void frmMain::mnuToolsImport_Click() {
    CommitPropertyEdits();
    if (!SaveChangesQuestion()) return;
    const QString web =
        BrowseForFolder(this, QStringLiteral("Select a FrontPage Web folder:"), Constants::ProjectFolder, QString());
    if (web.isEmpty()) return;
    // The import builds its groups with their items itself.
    TreeEditor::AddFirstItemToSubmenu = false;
    FPImportFailed = ImportHostNavigation(web).Failed;
    TreeEditor::AddFirstItemToSubmenu = true;
    if (FPImportFailed) return;
    Constants::IsDirty = true;
    Constants::FileRevision = 0;
    ProjectSettings::ResetCompileSettings();
    setWindowTitle(CaptionBase() + QStringLiteral(" - Untitled"));
    CreatePreviewFile();
}

namespace {
// Both theme commands open the same gallery: applying a chosen theme to the
// whole menu, or importing it into the style editor (which then comes to front).
void showThemeGallery(bool applyToMenu, const QString& captionSuffix) {
    ThemeGallery::GalleryFromCommand = true;
    frmGallery::Load();
    frmGallery::Option1 = applyToMenu;
    frmGallery::Option2 = !applyToMenu;
    frmGallery::Caption += captionSuffix;
    frmGallery::Show();
}
} // namespace

void frmMain::mnuStyleOpenStyleLibrary_Click() {
    CommitPropertyEdits();
    StyleEditorFrame->LeaveCells();
    showThemeGallery(true, QStringLiteral(" - Apply Theme to Menu"));
}

void frmMain::mnuThemeImport_Click() {
    CommitPropertyEdits();
    showThemeGallery(false, QStringLiteral(" - Import Theme to Style Editor"));
}

void frmMain::mnuFileImport_Click() { ProjectFile::ImportFile(); }

void frmMain::mnuStyleSaveStyle_Click() {
    // The dialog names the theme on OK; without a name nothing is written.
    Constants::ThemeExportName.clear();
    {
        frmSaveStyle dialog(this);
        ModalForms::ShowModal(dialog);
    }
    if (!Constants::ThemeExportName.isEmpty()) ProjectFile::WriteThemeFile();
}
