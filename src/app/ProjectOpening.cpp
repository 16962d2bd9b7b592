#include "app/ProjectOpening.h"
#include "editor/PickedValues.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "app/frmMain.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "model/GroupRecord.h"
#include "project/Project.h"
#include "projectfile/OlderProject.h"
#include "projectfile/ProjectFile.h"
#include "editor/IStyleEditor.h"
#include "editor/StyleEditorState.h"
#include "styles/StyleList.h"
#include "toolkit/ProjectFileHost.h"

#include <functional>
#include <memory>
#include <utility>

namespace ProjectOpening {

bool OpenIntoMainWindow(const QString& folder, const QString& fileName) {
    if (MainForm) return MainForm->OpenProject(folder, fileName);
    Constants::ProjectFolder = folder;
    Constants::ProjectFileName = fileName;
    return false;
}

QString MainCaption(const QString& fileName) { return frmMain::CaptionBase() + QStringLiteral(" - ") + fileName; }

bool IsOlderProjectFile(const QString& path) {
    // Read as the project reader reads it, so that both agree on the file.
    try {
        return OlderProject::IsOlderTag(ProjectFile::ReadFirstField(path));
    } catch (const OrvError&) {
        return false;
    }
}

} // namespace ProjectOpening

namespace ProjectFile {

using namespace APIsConstants;

namespace {

// The project read becomes the open one: its parts take the place of the
// open project's, its tree goes into the tree the window shows.
void makeOpen(Project& read) {
    Project& open = CurrentProject();
    open.SwapReadParts(read);
    Constants::CurrentNode.clear();
    open.Tree.Adopt(read.Tree);
}

// What the windows show of a project just opened, and what the editor
// forgets of the one before.
void showOpened(const QString& path, const ProjectReading& reading) {
    Constants::IsDirty = false;
    TreeEditor::PickedItem.reset();
    TreeEditor::PickedGroup.reset();
    TreeEditor::PickedMenu.reset();
    TreeEditor::PickedKey.clear();
    PickedValues::CopiedElementKind = 0;
    PickedValues::ItemCopied = false;
    PickedValues::GroupCopied = false;
    Host().ClearMainPicturesLoaded();
    Host().ResetApplySpecialSelection();
    UndoFeature::ResetUndoRedo();
    if (Constants::ServerSideAddInPresent) Host().ResetAddInCaptions();

    if (!reading.Older) {
        QString checked = path;
        CheckIfImagesExistsV4(checked);
    }
    if (reading.StylesReplaced > 0)
        ShowMessageBox(QStringLiteral("%1 element(s) of this project named a style the project does not have. "
                                      "They now use the standard style of their kind.")
                           .arg(reading.StylesReplaced),
                       vbOKOnly | vbInformation, QStringLiteral("Unknown Styles"));

    {
        // The clicks select the styles; the style preview is built once, for
        // the last of them, instead of once a click.
        UndoFeature::HeldStylePreview preview;
        IStyleEditor& styles = UndoFeature::StyleEditor();
        StyleEditorFrame::RefreshFlag = true;
        styles.ClickListItem(QStringLiteral("Main Items Style"));
        styles.ClickListItem(QStringLiteral("Main Group Style"));
        styles.ClickListItem(QStringLiteral("Main Group Style"));
        preview.Release();
    }
    TreeEditor::SelectNode(TreeEditor::tvTreeView().First());
    SkipOnError([] { TreeEditor::SynchronizePropertyControlWithTree(); });
    Host().SizeScrollBars();
    Host().ShowCurrentEncoding();
    Host().SetRefreshAuto(Constants::AutoRefresh != 0);
}

} // namespace

bool OpenFile(const QString& folder, const QString& fileName, bool projectWasOpen) {
    const QString path = folder.isEmpty() ? fileName : AddBackslash(folder) + fileName;
    const QString first = ReadFirstField(path);
    const bool older = OlderProject::IsOlderTag(first);
    if (!older && first != QLatin1String(ProjectDeclaration)) {
        ShowMessageBox(QStringLiteral("This file is not a valid Orvanta file."),
                       vbOKOnly | vbExclamation, QStringLiteral("Cannot Open File"));
        return false;
    }
    if (older && !Constants::ExampleOpening && !Constants::FPMode && !OlderProject::ConfirmConversion(fileName)) {
        Host().CreatePreviewFile();
        Host().CreateStylePreviewFile();
        return false;
    }

    Host().SetBusyPointer(true);
    auto read = std::make_unique<Project>();
    read->Settings.ProjectFolder = folder;
    read->Settings.ProjectFileName = fileName;
    ProjectReading reading;
    QString why;
    bool readWell = false;
    try {
        readWell = TryReading(
            [&] {
                reading = ReadProject(path, *read);
                // The backup is made before the file is replaced by its conversion.
                if (older) WriteBackup(path, OlderProject::BackupPath(path));
            },
            why);
    } catch (...) {
        Host().SetBusyPointer(false);
        throw;
    }
    if (!readWell) {
        // What was read of a file the memory could not hold is given back
        // before the message asks for any.
        read.reset();
        Host().SetBusyPointer(false);
        ShowUnreadableProject(why, older, projectWasOpen);
        return false;
    }

    makeOpen(*read);
    showOpened(path, reading);
    Host().SetBusyPointer(false);
    // The converted project replaces the old file (kept in its backup); a
    // failed save is reported and leaves the project marked as changed.
    if (older) {
        SkipOnError([] { TreeEditor::CommitPropertyEdits(); });
        if (!SaveFile(path)) Constants::IsDirty = true;
    }
    return true;
}

} // namespace ProjectFile
