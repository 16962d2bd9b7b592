// The File commands of the main window (New, Open, the recent projects,
// Save, Save As, Exit), the sample-items switch of the Tools
// menu, and opening a project file into the window.
#include "base/APIsConstants.h"
#include "styles/gallery/GalleryWindow.h"
#include "editor/PickedValues.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "app/ProjectOpening.h"
#include "base/Settings.h"
#include "app/frmMain.h"
#include "colour/ColorModule.h"
#include "compiler/CompileSettings.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "model/ImagesObj.h"
#include "model/RecordColl.h"
#include "model/SubmenuObj.h"
#include "platform/CommonDialog.h"
#include "projectfile/ProjectFile.h"
#include "editor/IStyleEditor.h"
#include "editor/StyleEditorState.h"
#include "styles/StyleList.h"
#include "styles/frmGalleryWindow.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/orvTabStrip.h"
#include "toolkit/ProjectFileHost.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QRegion>
#include <QTreeWidget>

using namespace APIsConstants;

namespace {

QString untitledCaption() { return frmMain::CaptionBase() + QStringLiteral(" - Untitled"); }

QString projectFilter() { return Constants::AppTitle() + QStringLiteral(" Files (*.orv)|*.orv"); }

// The folder is expected without a separator at its end. An empty folder gives the bare file name,
// so no path starting at the root is made by accident.
QString joined(const QString& folder, const QString& fileName) {
    return folder.isEmpty() ? fileName : folder + u'/' + fileName;
}

// The folder of a chosen path: the path less the separator and the file title.
QString folderOf(const QString& path, const QString& title) {
    // For /home/a/b.orv with the title b.orv, 13 - 5 - 1 = 7 characters remain: /home/a. For a
    // bare b.orv the sum is -1, which qMax raises to 0, giving an empty folder. The title must be
    // the unchanged tail of the path.
    return path.left(qMax(0, path.size() - title.size() - 1));
}

void fileNotFound() {
    ShowMessageBox(QStringLiteral("The file you specified cannot be found."), vbOKOnly | vbExclamation,
                   QStringLiteral("File Not Found"));
}

// A folder of the program's data: the user's own copy first, then the program folder's.
QString dataFolder(const QString& name) {
    // The program folder's path is returned without checking that it exists.
    const QString user = Constants::UserDataFolder() + u'/' + name;
    if (QDir(user).exists()) return user;
    return Constants::ProgramFolder() + u'/' + name;
}

// Looks in both places, unlike dataFolder, so an empty gallery in the user's folder does not hide
// the themes of the program folder. A missing folder simply lists no files.
bool themesExist() {
    for (const QString& base : {Constants::UserDataFolder(), Constants::ProgramFolder()}) {
        const QDir gallery(base + QStringLiteral("/Theme Gallery"));
        if (!gallery.entryList({QStringLiteral("*.ozs"), QStringLiteral("*.orv")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

// Shows the wait cursor for the life of the object and restores it on every way out of the scope.
// It must be a named variable: an unnamed temporary would end at once.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// ---------------------------------------------------------------- the save-changes question
bool frmMain::SaveChangesQuestion() {
    // True means that the caller may go on and replace the project. Answering No also gives true,
    // and leaves IsDirty set.
    if (!Constants::IsDirty) return true;
    const int answer = ShowMessageBox(
        QStringLiteral("Do you want to save the changes you made to the menu you are currently editing?"),
        vbYesNoCancel | vbExclamation, QStringLiteral("Orvanta"));
    if (answer == vbCancel) return false;
    if (answer != vbYes) return true;
    mnuFileSave_Click();
    // Save returns no result, so the flag tells whether it worked. If the user chose Yes but then
    // cancelled the Save As dialog, the project is still dirty and the caller stops.
    return !Constants::IsDirty;
}

// ---------------------------------------------------------------- New
void frmMain::mnuFileNew_Click() {
    // Comes before the question, so that a property value still being edited counts as a change.
    CommitPropertyEdits();
    if (!SaveChangesQuestion()) return;

    // Stays set until the end of this method. There is no return in between, and a new one would
    // have to reset it.
    TreeEditor::BuildingNewMenu = true;
    ColorModule::ResetCustomColors();
    TabStrip1->setSelectedTab(1);

    Constants::ProjectFolder.clear();
    Constants::ProjectFileName.clear();
    Constants::SitemapBaseURL.clear();
    Constants::ServerSideContent = 0;
    Constants::ActinicIncludeMenu = 0;
    // Numbering starts again from 0, which the literal keys of the sample menu below depend on.
    TreeEditor::NextKeyNumber = 0;
    TreeEditor::GroupNameCounter = 0;
    Constants::ShowOffsetsNote = false;

    // Nothing copied or picked in the previous project may be pasted into the new one. These lines
    // reset the marks that say something is there.
    PickedValues::CopiedElementKind = 0;
    PickedValues::ValuePicked = false;
    PickedValues::ItemCopied = false;
    PickedValues::GroupCopied = false;

    ProjectFile::Host().ClearMainPicturesLoaded();
    Constants::ProjectCharset = Constants::DefaultCharset;
    ShowCurrentEncoding();
    Constants::ProjectRTL = Constants::DefaultRTL;
    // The host's project keeps its images.
    if (!Constants::FPMode) Constants::ProjectImages = ImagesObj();

    // Records are found by the same keys as the tree nodes. As the key numbers are used again,
    // both the collection and the tree have to be empty before the first node is added, or an old
    // S4 would meet the new one.
    Constants::ElementColl.Clear();
    ProjectFile::Host().ResetApplySpecialSelection();
    StyleNames::NewGroupStyleCount = 0;
    StyleNames::NewItemStyleCount = 0;

    TreeEditor::tvTreeView().Clear();
    Constants::CurrentNode.clear();
    UndoFeature::ResetUndoRedo();
    Constants::PreviewBGColor = Constants::DefaultPreviewBGColor;

    // Holds the previews back while the nodes and styles are put in. They are allowed again
    // further down, followed by one explicit CreatePreviewFile.
    PreviewsReady = false;
    TreeEditor::AddMainMenuNode();
    MenuTree& tree = TreeEditor::tvTreeView();
    if (Constants::UseSampleItems != 0) {
        for (int i = 0; i < 3; ++i) TreeEditor::AddItemNode(Constants::CurrentNode);
        TreeEditor::SelectNode(tree.Item(3));
        TreeEditor::AddSubmenuNode(Constants::CurrentNode);
        // The keys here and in the loop below are literal. They fit only because numbering was
        // reset and the nodes are added in exactly this order, so adding, dropping or moving a
        // node above means changing them. The record returned is used directly and has to exist.
        Constants::ElementColl.Item(QStringLiteral("S4"))->SetMember(QStringLiteral("SelectedStyle"),
                                                                    QStringLiteral("Sub Groups Style"));
        Constants::ElementColl.Item(QStringLiteral("S4"))->SetMember(QStringLiteral("AppearsHow"), QStringLiteral("2,0"));
        TreeEditor::AddItemNode(Constants::CurrentNode);
        TreeEditor::AddItemNode(Constants::CurrentNode);
        for (const char* key : {"I5", "I6", "I7"})
            Constants::ElementColl.Item(QLatin1String(key))
                ->SetMember(QStringLiteral("SelectedStyle"), QStringLiteral("Sub Items Style"));
        tree.Item(3)->SetExpanded(false);
        TreeEditor::SelectNode(tree.Item(3));
    } else {
        // Without the sample items the new menu still gets one item under its main node.
        TreeEditor::AddItemNode(tree.First()->Key());
    }
    TreeEditor::SelectNode(tree.First());

    // RefreshFlag is off while the permanent styles are added and goes back on afterwards.
    StyleEditorFrame::RefreshFlag = false;
    StyleEditorFrame::AddPermanentStyles();
    StyleEditorFrame::RefreshFlag = true;

    Constants::IsDirty = false;
    Constants::FileRevision = 0;
    CompileSettings::ResetProjectSettings();
    ThemeGallery::GalleryFromCommand = false;

    setWindowTitle(untitledCaption());
    InitBrowserOffsets();

    // StartupNewMenuDone is set further down, after this test, so the run that first sets it does
    // not bring up the gallery. The folders are read only when the two cheaper tests have passed.
    if (Constants::UseSampleItems != 0 && ThemeGallery::StartupNewMenuDone && themesExist()) {
        ThemeGallery::GalleryFromCommand = false;
        frmGallery::Load();
        frmGallery::Option1 = true;
        frmGallery::Option2 = false;
        frmGallery::Show();
    }

    Constants::AutoRefresh = Constants::DefaultAutoRefresh;
    ProjectFile::Host().SetRefreshAuto(Constants::AutoRefresh != 0);

    PreviewsReady = true;
    CreatePreviewFile();
    IStyleEditor& styles = UndoFeature::StyleEditor();
    // The order matters: the group style is clicked last, so it is the later of the two choices in
    // the list.
    styles.ClickListItem(QStringLiteral("Main Items Style"));
    styles.ClickListItem(QStringLiteral("Main Group Style"));

    ThemeGallery::StartupNewMenuDone = true;
    SizeScrollBars();
    StyleEditorFrame::RefreshFlag = true;
    TreeEditor::BuildingNewMenu = false;
    // Cleared a second time because the steps since the first clearing, such as the clicks in the
    // style list, go through editor code. A new project should not ask to be saved before the user
    // has changed it.
    Constants::IsDirty = false;
}

// ---------------------------------------------------------------- Open and the recent projects
void frmMain::mnuFileOpen_Click() {
    CommitPropertyEdits();
    if (!SaveChangesQuestion()) return;

    QString initDir = Constants::ProjectFolder;
    // The first Open starts in the examples. The setting is written before the dialog shows, so a
    // cancelled dialog also uses up the first time.
    if (Settings::GetFirstOpen()) {
        initDir = dataFolder(QStringLiteral("Examples"));
        Settings::Save(QStringLiteral("FirstOpen"), QStringLiteral("0"));
    }
    TabStrip1->setSelectedTab(1);
    CommonDialog dialog;
    dialog.Owner = this;
    dialog.Flags = CommonDialog::cdlOFNHideReadOnly;
    dialog.DialogTitle = QStringLiteral("Open Menu");
    dialog.InitDir = initDir;
    dialog.Filter = projectFilter();
    dialog.ShowOpen();
    // An empty name means the dialog was cancelled. The current project stays open.
    if (dialog.FileName.isEmpty()) return;

    const QString title = dialog.FileTitle;
    const QString folder = folderOf(dialog.FileName, title);
    if (!FileHandling::FileExists(joined(folder, title))) {
        fileNotFound();
        return;
    }
    // Only a project that was accepted enters the recent list. The preview is built in either
    // case, as a refused file leaves the earlier project open.
    if (OpenProject(folder, title)) UpdateMRUList(folder, title);
    CreatePreviewFileAfterPaint();
}

void frmMain::mnuFileMRU_Click(int index) {
    // The entries are numbered 1 to 4, so index 0 is refused as well.
    if (index < 1 || index > 4) return;
    CommitPropertyEdits();
    // Both names are copied before the save question. Answering Yes can lead to Save As, which
    // calls UpdateMRUList, and the entry at this index could then be another project.
    const QString folder = MRUFolder[index];
    const QString fileName = MRUFileName[index];
    // Checked before the save question, unlike in Open, so a missing recent file does not first
    // make the user decide about unsaved changes.
    if (fileName.isEmpty() || !FileHandling::FileExists(joined(folder, fileName))) {
        fileNotFound();
        return;
    }
    if (!SaveChangesQuestion()) return;
    TabStrip1->setSelectedTab(1);
    // A recent project keeps its place in the list.
    OpenProject(folder, fileName);
    tvTreeView->setFocus();
    CreatePreviewFileAfterPaint();
}

// Loads the file into the window and returns whether it was accepted. It does not ask about
// unsaved changes: mnuFileOpen_Click and mnuFileMRU_Click do that first. The new names are in
// place while OpenFile runs, and the previous ones are kept to be put back after a refusal.
bool frmMain::OpenProject(const QString& folder, const QString& fileName, bool projectWasOpen) {
    PreviousProjectFolder = Constants::ProjectFolder;
    PreviousProjectFileName = Constants::ProjectFileName;
    Constants::ProjectFolder = folder;
    Constants::ProjectFileName = fileName;
    // The style preview the open asks for is built once, after the project
    // has shown, and only when its tab is shown (it is not in front).
    UndoFeature::HeldStylePreview stylePreview;
    OpenFile(folder, fileName, projectWasOpen);
    if (FileAccepted) {
        setWindowTitle(ProjectOpening::MainCaption(fileName));
        // The project shows before the previews are built for it, in one
        // paint: each paint of a window that holds a browser view copies the
        // whole window out to the X server.
        if (isVisible()) {
            // Collects the rectangles of the visible parts in window coordinates. Each part counts
            // from its own corner at 0,0, hence mapTo. repaint draws at once, where update would
            // wait for the event loop and so for the previews.
            QRegion shown;
            for (QWidget* part : {static_cast<QWidget*>(tvTreeView), static_cast<QWidget*>(prctlMenu),
                                  static_cast<QWidget*>(prctlSubmenu), static_cast<QWidget*>(prctlItem)})
                if (part->isVisible()) shown += QRect(part->mapTo(this, QPoint(0, 0)), part->size());
            repaint(shown);
        }
    } else {
        // The open project stays, and so do the names it was saved under.
        Constants::ProjectFolder = PreviousProjectFolder;
        Constants::ProjectFileName = PreviousProjectFileName;
    }
    // Reached after a refusal as well as after a success, so the style preview is not left held
    // for the project that stays.
    stylePreview.Release([this] { CreateStylePreviewFileWhenShown(); });
    return FileAccepted;
}

// ---------------------------------------------------------------- Save and Save As
void frmMain::mnuFileSave_Click() {
    // This mode has one fixed file, so no dialog appears and the project names are not touched.
    if (Constants::FPMode) {
        // The host's menu is kept in the user's data folder: the program folder is not ours to write.
        const BusyPointer busy;
        Constants::IsExportCopy = false;
        SkipOnError([] { TreeEditor::CommitPropertyEdits(); });
        ProjectFile::SaveFile(Constants::UserDataFolder() + QStringLiteral("/menu.orv"));
        return;
    }
    // True when the folder lists no files, which covers both a missing folder and an empty one. A
    // project file deleted from a folder that holds other files does not count, and is written
    // again in place.
    const bool folderGone =
        QDir(FileHandling::ToLocalSeparators(Constants::ProjectFolder)).entryList(QDir::Files).isEmpty();
    // A shipped example or theme is the user's to change, but only as a copy of their own.
    if (Constants::ProjectFileName.isEmpty() || Constants::ProjectFolder.isEmpty() || folderGone ||
        FileHandling::IsInProgramFolder(Constants::ProjectFolder)) {
        mnuFileSaveAs_Click();
        return;
    }
    const BusyPointer busy;
    Constants::IsExportCopy = false;
    // Runs before SaveFile, so that a value still being edited is part of what is written.
    SkipOnError([] { TreeEditor::CommitPropertyEdits(); });
    ProjectFile::SaveFile(joined(Constants::ProjectFolder, Constants::ProjectFileName));
}

// Asks for a target and returns true when it may be written. It writes no file itself. folder and
// title may already be filled when it returns false, so callers use them only after true.
bool frmMain::ChooseProjectFileToWrite(const QString& dialogTitle, const QString& presetPath, QString& folder,
                                       QString& title) {
    CommonDialog dialog;
    dialog.Owner = this;
    dialog.Flags = CommonDialog::cdlOFNHideReadOnly;
    dialog.DialogTitle = dialogTitle;
    dialog.InitDir = Constants::ProjectFolder;
    dialog.FileName = presetPath;
    // A project of the program folder is saved as the user's own copy: the
    // chooser starts in the documents folder with the same file name.
    if (FileHandling::IsInProgramFolder(Constants::ProjectFolder)) {
        dialog.InitDir = GetDocumentsFolder();
        if (!presetPath.isEmpty())
            dialog.FileName = joined(dialog.InitDir, FileHandling::GetFileNameFromPath(presetPath));
    }
    dialog.Filter = projectFilter();
    dialog.ShowSave();
    if (dialog.FileName.isEmpty()) return false;

    title = dialog.FileTitle;
    folder = folderOf(dialog.FileName, title);
    // The comparison ignores case: menu becomes menu.orv, menu.ORV stays, and menu.txt becomes
    // menu.txt.orv. This has to follow folderOf, which needs the title as the dialog gave it, and
    // precede the checks below, which must see the final name.
    if (title.right(4).toUpper() != QLatin1String(".ORV")) title += QStringLiteral(".orv");
    // The folder preset above is only where the dialog starts. The user can still browse back into
    // the program folder, and that choice is refused here.
    if (FileHandling::IsInProgramFolder(joined(folder, title))) {
        ShowMessageBox(FileHandling::ProgramFolderRefusal(joined(folder, title)), vbOKOnly | vbExclamation,
                       QStringLiteral("File or Folder access Error"));
        return false;
    }
    if (FileHandling::FileExists(joined(folder, title))) {
        const int answer = ShowMessageBox(QStringLiteral("The file you specified already exists. Overwrite?"),
                                                 vbYesNo | vbQuestion, QStringLiteral("File already exists"));
        if (answer != vbYes) return false;
    }
    return true;
}

void frmMain::mnuFileSaveAs_Click() {
    QString folder, title;
    if (!ChooseProjectFileToWrite(QStringLiteral("Save Menu As"),
                                  Constants::ProjectFileName.isEmpty()
                                      ? QString()
                                      : joined(Constants::ProjectFolder, Constants::ProjectFileName),
                                  folder, title))
        return;
    const QString path = joined(folder, title);
    // Set only after the dialogs are closed, so the wait cursor does not show while the user is
    // choosing.
    const BusyPointer busy;
    Constants::IsExportCopy = false;
    SkipOnError([] { TreeEditor::CommitPropertyEdits(); });
    // A project that could not be written keeps the names it had.
    if (!ProjectFile::SaveFile(path)) return;
    // The names, the recent list and the caption change together, and only once the file has been
    // written. From here on, Save goes to the new file.
    Constants::ProjectFolder = folder;
    Constants::ProjectFileName = title;
    UpdateMRUList(folder, title);
    setWindowTitle(ProjectOpening::MainCaption(title));
}

// ---------------------------------------------------------------- Exit, sample items
void frmMain::mnuFileExit_Click() { close(); }

// Works out the new state from the check mark as it was before the click. The connection in
// ConnectEditor first takes back Qt's own flip for this reason. The choice is stored for later
// sessions and takes effect at the next New; the open project does not change.
void frmMain::mnuUseSampleItems_Click() {
    const bool on = !mnuUseSampleItems->isChecked();
    mnuUseSampleItems->setChecked(on);
    Settings::Save(QStringLiteral("Use Sample Items"), on ? QStringLiteral("1") : QStringLiteral("0"));
    Constants::UseSampleItems = on ? 1 : 0;
}
