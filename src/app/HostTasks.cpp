// The host plug-in's three tasks on the main window: the start on a web
// (FPInitialize), Generate Menu (FPGenerate, with the copy into the web and
// the bottom shared border) and Update Menu (FPUpdate).
#include "app/frmMain.h"
#include "styles/gallery/GalleryWindow.h"
#include "base/APIsConstants.h"
#include "editor/RecordGridBinding.h"
#include "base/Constants.h"
#include "project/Project.h"
#include "base/FileHandling.h"
#include "base/HelpService.h"
#include "base/OrvError.h"
#include "compiler/CreateMenuRoutines.h"
#include "compiler/frmCorrupted.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "model/ItemObj.h"
#include "model/GroupRecord.h"
#include "model/SubmenuObj.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectSettings.h"
#include "publish/NavigationImport.h"
#include "publish/PluginHost.h"
#include "publish/ThemeStyles.h"
#include "publish/frmWait.h"
#include "publish/frontpage/BorderSnippet.h"
#include "publish/frontpage/HostSession.h"
#include "editor/IStyleEditor.h"
#include "editor/StyleEditorState.h"
#include "styles/frmGalleryWindow.h"

#include <QDir>
#include <QRegularExpression>
#include <vector>

namespace {
using namespace APIsConstants;
using namespace HostWeb;

const QString HostTitle = QStringLiteral("Microsoft FrontPage");
const QString MenuFile = QStringLiteral("menu.js");
const QString ProjectCopy = QStringLiteral("menu.orv");
// FPGenerate writes the same name into the menu's library and image URLs, so a change here has to
// be made there too.
const QString LibraryFolder = QStringLiteral("orvdata");

// The generated files wait in the user's data folder: the program folder is not ours to write.
QString staging() { return Constants::UserDataFolder(); }

// Runs before generation, so that leftovers of an earlier run are not copied into the web, and
// again once the copy is over. Files that do not exist are no error here.
void removeStaging() {
    QFile::remove(staging() + u'/' + MenuFile);
    QFile::remove(staging() + u'/' + ProjectCopy);
    QDir(staging() + u'/' + LibraryFolder).removeRecursively();
}

// The command line less its first "App=FP" that stands as an argument of its
// own (any letter case), trimmed; then the four-character prefix goes.
QString hostWebFromCommandLine(const QString& line) {
    // The lookarounds demand white space or an end of the line on both sides, so the text inside a
    // longer word such as MyApp=FPx stays. For App=FP abc="My Web" the rest is abc="My Web", and
    // the result is My Web.
    static const QRegularExpression plugin(QStringLiteral("(?:^|(?<=\\s))App=FP(?=\\s|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString rest = line;
    const QRegularExpressionMatch m = plugin.match(rest);
    if (m.hasMatch()) rest.remove(m.capturedStart(), m.capturedLength());
    rest = rest.trimmed();
    // Too short to hold the prefix. The empty result is what FPInitialize takes as no web.
    if (rest.size() < 4) return QString();
    QString web = rest.mid(4).trimmed();
    // Only one enclosing pair of quotes goes. The size test keeps a lone quote from counting as
    // both the opening and the closing one.
    if (web.size() >= 2 && web.startsWith(u'"') && web.endsWith(u'"')) web = web.mid(1, web.size() - 2);
    return web;
}

void showNoWeb() {
    ShowMessageBox(QStringLiteral("No Web has been found. Please specify a correct Web folder."), vbOKOnly | vbExclamation,
                   QStringLiteral("Orvanta"));
}

// Switches the bottom shared border on for the pages below the node that have
// no own setting, to any depth.
void setBottomBordersBelow(const NavigationNodePtr& node) {
    // A stack of pending nodes replaces recursion, so a deep navigation does not use up the call
    // stack. Children are pushed from last to first, so the first child is handled first.
    std::vector<NavigationNodePtr> pending{node};
    while (!pending.empty()) {
        const NavigationNodePtr n = pending.back();
        pending.pop_back();
        for (int i = n->ChildCount() - 1; i >= 0; --i) pending.push_back(n->Child(i));
        // The start node only supplies its children; its own page is left as it is.
        if (n == node) continue;
        // A node may have no page file, and a page whose setting is not empty keeps it.
        if (const FilePtr file = n->PageFile(); file && file->SharedBorder(BottomBorder).isEmpty())
            file->SetSharedBorder(BottomBorder, true);
    }
}

// The pages of the navigation: the top pages, or those below the home page
// when it stands alone (the home page keeps its own setting).
void setBottomBorders(const NavigationNodePtr& root) {
    // Needs at least one child, which insertMenuIntoHostWeb checks before it calls. With several
    // top pages the walk starts at the root and covers them all; with one, it starts at that page
    // and so leaves it out.
    const NavigationNodePtr top = root->ChildCount() > 1 ? root : root->Child(0);
    setBottomBordersBelow(top);
}

// Copies the generated files into the web and the menu's block into the
// bottom shared border; true when all of it reached the web.
bool insertMenuIntoHostWeb(frmMain& w) {
    HostSession host;
    try {
        host.Start(w.HostWebURL);
        host.OpenWeb(w.HostWebURL);
        Web& web = *host.web;
        // Must be asked before menu.js is copied, or the file would be found every time. The
        // answer decides below whether the pages' borders are switched on.
        w.MenuFileExisted = web.LocateFile(MenuFile) != nullptr;
        const FolderPtr root = web.RootFolder();
        root->AddLocalFile(staging() + u'/' + MenuFile, true);
        root->AddLocalFile(staging() + u'/' + ProjectCopy, true);
        root->AddFolder(LibraryFolder);
        web.Refresh(false);
        // The folder is looked up again after the refresh. If it still isn't there, the error
        // raised goes to the handler below and the function returns false.
        const FolderPtr library = root->FolderNamed(LibraryFolder);
        if (!library) RaiseError(ErrNo::PathNotFound, LibraryFolder);
        const QString local = staging() + u'/' + LibraryFolder;
        // Takes only the files directly in the staged folder, in name order, and overlooks
        // subfolders.
        for (const QString& name : QDir(local).entryList(QDir::Files, QDir::Name))
            library->AddLocalFile(local + u'/' + name, true);

        const NavigationNodePtr navigation = web.NavigationRoot();
        // The files are already in the web at this point; only the border work is left out, and
        // the caller gets false.
        if (navigation->ChildCount() == 0) {
            ShowMessageBox(QStringLiteral("No Navigation Tree has been found."), vbOKOnly | vbExclamation,
                           QStringLiteral("Navigation Tree not found"));
            return false;
        }
        // Done only when the web had no menu.js yet, so generating again does not switch borders
        // back on for pages where they were since cleared. The block itself is put in on every
        // run.
        if (!w.MenuFileExisted) setBottomBorders(navigation);
        PlugInFP::PutBlockIntoBorder(web, PlugInFP::BuildBorderSnippet(MenuFile));

        // Every open page shows the new border.
        web.Refresh(false);
        if (const WebWindowPtr window = web.ActiveWebWindow()) {
            for (int i = 0; i < window->PageWindowCount(); ++i) {
                const PageWindowPtr page = window->PageWindowAt(i);
                // The mode is read before the change so that each page returns to the view it had.
                const int mode = page->ViewMode();
                page->SetViewMode(1);
                page->SetViewMode(mode);
            }
        }
        return true;
    } catch (const OrvError& e) {
        ReportHostError(e.Number, e.Description, QStringLiteral("No Web Found"), QStringLiteral("Error: "));
    } catch (const std::exception& e) {
        ReportHostError(0, QString::fromLocal8Bit(e.what()), QStringLiteral("No Web Found"), QStringLiteral("Error: "));
    }
    return false;
}

// The open project as FPUpdate found it, put back when its import fails.
class ProjectSnapshot {
public:
    // Only the tree is gathered here; the rest is taken by the field initialisers below. The
    // object must therefore be made before anything changes the project. An empty tree leaves the
    // node list empty.
    explicit ProjectSnapshot(frmMain& w) : w_(w) {
        if (MenuTreeNode* first = TreeEditor::tvTreeView().First())
            for (MenuTreeNode* n : first->Branch())
                nodes_.push_back({n->Key(), n->Parent() ? n->Parent()->Key() : QString(), n->Text(), n->Image(), n->Expanded()});
    }
    // Puts records, styles and settings back before the tree that refers to them, and selects a
    // node only when the tree is complete.
    void Restore() {
        Constants::ElementColl = elements_;
        StyleEditorFrame::RestoreStyles(styles_);
        ProjectSettings::Restore(settings_);
        MenuTree& tree = TreeEditor::tvTreeView();
        tree.Clear();
        for (const Node& n : nodes_) {
            // A child is attached through its parent's key, so the parent has to come earlier in
            // the saved list.
            MenuTreeNode* node = n.parent.isEmpty() ? tree.Add(nullptr, TreeRelation::tvwLast, n.key, n.text, n.image)
                                                    : tree.Add(n.parent, TreeRelation::tvwChild, n.key, n.text, n.image);
            node->SetExpanded(n.expanded);
        }
        // The counters return after the nodes are added, so that new keys and group names go on
        // from the saved values.
        TreeEditor::NextKeyNumber = nextKey_;
        TreeEditor::GroupNameCounter = groupCounter_;
        Constants::ProjectFileName = projectFile_;
        // Emptied first, so that a saved key missing from the tree leaves no selection instead of
        // a stale one.
        Constants::CurrentNode.clear();
        if (tree.Find(current_)) TreeEditor::SelectNode(current_);
        // Set after the steps above, so the flag ends with its saved value whatever they did to
        // it.
        Constants::IsDirty = dirty_;
        w_.setWindowTitle(caption_);
    }

private:
    struct Node {
        QString key, parent, text, image;
        bool expanded;
    };
    // Has to stay ahead of caption_, because fields are initialised in the order of declaration
    // and caption_ reads the window through it.
    frmMain& w_;
    std::vector<Node> nodes_;
    RecordColl elements_ = Constants::ElementColl;
    StyleEditorFrame::SavedStyles styles_;
    ProjectSettings::Saved settings_ = ProjectSettings::Current();
    qint32 nextKey_ = TreeEditor::NextKeyNumber;
    qint32 groupCounter_ = TreeEditor::GroupNameCounter;
    QString projectFile_ = Constants::ProjectFileName;
    QString current_ = Constants::CurrentNode;
    bool dirty_ = Constants::IsDirty;
    QString caption_ = w_.windowTitle();
};

// File New without sample items, as the plug-in's project starts.
void newHostProject(frmMain& w) {
    // The user's choice is set aside for this one call and then put back. FPMode, in contrast,
    // stays on afterwards.
    const int useSampleItems = Constants::UseSampleItems;
    Constants::FPMode = true;
    Constants::UseSampleItems = 0;
    w.mnuFileNew_Click();
    Constants::UseSampleItems = useSampleItems;
}

// FPUpdate reads these from the old main menu and writes them to the new one by index, so both
// loops must go through the same list.
const char* const KeptMenuValues[] = {"HeaderText", "FooterText", "NewMenuPosition", "HorizontalDistanceFromCorner",
                                      "VerticalDistanceFromCorner", "ZIndex", "Movable", "Drifty", "StickySubmenus",
                                      "Collapsable"};
// The wording matters: a name containing "Items" is kept in an ItemObj, the others in a
// SubmenuObj. The position also pairs each saved copy with its style when the values go back.
const char* const PermanentStyles[] = {"Main Group Style", "Sub Groups Style", "Main Items Style", "Sub Items Style"};
} // namespace

// Starts an empty project and fills it from the web named on the command line. The caller's string
// is emptied once it is used, and FPImportFailed tells whether a web was missing or its import
// failed.
void frmMain::FPInitialize(QString& commandLine) {
    newHostProject(*this);
    HostWebURL = hostWebFromCommandLine(commandLine);
    setWindowTitle(CaptionBase() + QStringLiteral(" - ") + HostWebURL);
    ExistingMenuLoaded = false;
    FPImportFailed = false;
    // Held off only while the import runs; both branches below reach the line that switches it on
    // again.
    TreeEditor::AddFirstItemToSubmenu = false;
    if (HostWebURL.isEmpty()) {
        showNoWeb();
        FPImportFailed = true;
    } else {
        const NavigationImport imported = ImportHostNavigation(HostWebURL);
        ExistingMenuLoaded = imported.StoredMenuLoaded;
        FPImportFailed = imported.Failed;
    }
    TreeEditor::AddFirstItemToSubmenu = true;
    commandLine.clear();
    ThemeGallery::GalleryFromCommand = false;
    frmWait::Unload();
    // No stored menu was loaded, which includes the case of no web at all, so the gallery opens
    // for a first choice of style. Its options are set between loading and showing.
    if (!ExistingMenuLoaded) {
        frmGallery::Load();
        frmGallery::Option1 = true;
        frmGallery::Option2 = false;
        frmGallery::Show();
    }
}

// Builds the menu and a project copy in the staging folder, copies them into the web and clears
// the folder. The result is true only if insertMenuIntoHostWeb completed.
bool frmMain::FPGenerate() {
    CommitPropertyEdits();
    MinimizeHostWindow(HostTitle);
    Constants::CompiledMenuFile = MenuFile;
    Constants::CompiledMenuFolder = staging();
    Constants::LibraryPathURL = QStringLiteral("/orvdata");
    Constants::ImagesPathURL = QStringLiteral("/orvdata");
    removeStaging();
    // Creates the staging folder along with the library folder when neither exists.
    QDir().mkpath(staging() + u'/' + LibraryFolder);

    QStringList failures;
    QString root = Constants::CompiledMenuFolder;
    // Problems are collected in the failures list, and an empty text is handled as a damaged
    // project. The name passed is MenuFile without its last three characters, so menu.js gives
    // menu.
    const QString text = CreateMenuRoutines::GenerateMenuCode(CurrentProject(), CreateMenuRoutines::ModeCompile, root, Constants::LibraryPathURL,
                                                              Constants::ImagesPathURL, MenuFile.chopped(3), true, false,
                                                              &failures);
    if (text.isEmpty()) ShowDamagedNotice();
    QString error;
    // Written only when generation reported nothing. A failed write joins the same list, so it
    // also stops the copy into the web.
    if (failures.isEmpty() && !text.isEmpty() &&
        !FileHandling::ReplaceFile(staging() + u'/' + MenuFile, text.toUtf8() + "\r\n", &error, FileHandling::Beside::Open))
        failures << error;
    // Cleared before the project copy is saved, so the staging folder is not the project's compile
    // folder at that moment.
    Constants::CompiledMenuFolder.clear();
    Constants::IsExportCopy = false;
    SkipOnError([] { TreeEditor::CommitPropertyEdits(); });
    const bool saved = ProjectFile::SaveFile(staging() + u'/' + ProjectCopy);

    bool generated = false;
    // Any failure is shown and ends the attempt. With an empty text or an unsaved project copy,
    // the web is left untouched and no further message appears here.
    if (!failures.isEmpty())
        ShowMessageBox(QStringLiteral("Error: ") + failures.join(QStringLiteral("\r\n")), vbOKOnly, QString());
    else if (!text.isEmpty() && saved)
        generated = insertMenuIntoHostWeb(*this);
    // The copy into the web reads these files, so they can go only now.
    removeStaging();
    frmWait::Unload();
    MinimizeHostWindow(HostTitle);
    if (generated)
        ShowMessageBox(QStringLiteral("Menu generated successfully!\r\n\r\n"
                                      "The menu appears now in all web pages using the Bottom Shared Border.\r\n"
                                      "Click the 'HELP' button for more info on how to add your menu in your pages "
                                      "using FrontPage."),
                       vbOKOnly | vbMsgBoxHelpButton, QStringLiteral("Orvanta"), HelpService::ProgramHelpFile(),
                       QStringLiteral("2870"));
    activateWindow();
    setFocus();
    return generated;
}

// Rebuilds the project from the web's present navigation, then carries over the main menu's kept
// values, its header and footer tooltips, its scripts and the four permanent styles. A failed
// import brings the old project back.
void frmMain::FPUpdate() {
    CommitPropertyEdits();
    // Taken after pending edits are committed, so a restored project includes them.
    ProjectSnapshot before(*this);
    // The snapshot does not hold these three, so they are kept apart and put back on both ways
    // out.
    const quint8 ignoreThirdState = Constants::IgnoreThirdState;
    const quint8 comboFix = Constants::ComboFix;
    const QString advancedScript = Constants::AdvancedScript;

    // The first tree node stands for the main menu; the tree must have one.
    const RecordPtr menu = Constants::ElementColl.Item(TreeEditor::tvTreeView().First()->Key());
    // Each value as the record holds it, so that it goes back unchanged.
    QVariantList kept;
    for (const char* name : KeptMenuValues) kept << menu->GetMember(QLatin1String(name));
    // The reference cast throws if this record is not a GroupRecord.
    auto& mainMenu = dynamic_cast<GroupRecord&>(*menu);
    const QString headerTooltip = mainMenu.HeaderItem().ItemTooltip;
    const QString footerTooltip = mainMenu.FooterItem().ItemTooltip;
    const QVariant onOpen = menu->GetMember(QStringLiteral("JavascriptOnOpen"));
    const QVariant onClose = menu->GetMember(QStringLiteral("JavascriptOnClose"));
    const QVariant menuType = menu->GetMember(QStringLiteral("MenuTypeNew"));

    // The permanent styles, kept in records of their own.
    std::vector<RecordPtr> styles;
    for (const char* name : PermanentStyles) {
        const RecordPtr copy = QByteArray(name).contains("Items") ? RecordPtr(std::make_shared<ItemObj>())
                                                                   : RecordPtr(std::make_shared<SubmenuObj>());
        copy->CopyStyleValuesFromObject(*StyleEditorFrame::MyStylesColl().Item(QLatin1String(name)));
        styles.push_back(copy);
    }

    const QString caption = windowTitle();
    // The snapshot already holds the true flag, so a failed import still gives it back.
    Constants::IsDirty = false;
    newHostProject(*this);
    setWindowTitle(caption);

    TreeEditor::AddFirstItemToSubmenu = false;
    FPImportFailed = ImportHostNavigation(HostWebURL, false).Failed;
    TreeEditor::AddFirstItemToSubmenu = true;
    if (FPImportFailed) {
        before.Restore();
        Constants::IgnoreThirdState = ignoreThirdState;
        Constants::ComboFix = comboFix;
        Constants::AdvancedScript = advancedScript;
        CreatePreviewFile();
        frmWait::Unload();
        return;
    }

    RecordColl& styleColl = StyleEditorFrame::MyStylesColl();
    // The values are copied into the style records of the new project; the records themselves are
    // not replaced.
    for (std::size_t i = 0; i < styles.size(); ++i)
        styles[i]->CopyStyleValuesToObject(*styleColl.Item(QLatin1String(PermanentStyles[i])));
    styleColl.Item(QStringLiteral("Main Group Style"))->SetMember(QStringLiteral("MenuTypeNew"), menuType);
    // Theme styles go on before the kept values are written, so the user's values win where both
    // set the same member.
    PlugInFP::ApplyThemeStylesToNode(TreeEditor::tvTreeView().First());

    // The new project has its own main menu record, so it is looked up again instead of reusing
    // the old pointer.
    const RecordPtr rebuilt = Constants::ElementColl.Item(TreeEditor::tvTreeView().First()->Key());
    for (int i = 0; i < kept.size(); ++i) rebuilt->SetMember(QLatin1String(KeptMenuValues[i]), kept[i]);
    auto& newMenu = dynamic_cast<GroupRecord&>(*rebuilt);
    newMenu.HeaderItem().ItemTooltip = headerTooltip;
    newMenu.FooterItem().ItemTooltip = footerTooltip;
    rebuilt->SetMember(QStringLiteral("JavascriptOnOpen"), onOpen);
    rebuilt->SetMember(QStringLiteral("JavascriptOnClose"), onClose);
    rebuilt->SetMember(QStringLiteral("MenuTypeNew"), menuType);

    Constants::IgnoreThirdState = ignoreThirdState;
    Constants::ComboFix = comboFix;
    Constants::AdvancedScript = advancedScript;
    // The grid, and after it the preview, are refreshed only now, when the record and the three
    // options have their final values.
    RecordGridBinding::Put(*rebuilt);
    CreatePreviewFile();
    IStyleEditor& styleEditor = UndoFeature::StyleEditor();
    // The order leaves Main Group Style as the last item clicked.
    for (const char* name : {"Main Items Style", "Main Items Style", "Main Group Style", "Main Group Style"})
        styleEditor.ClickListItem(QLatin1String(name));
    frmWait::Unload();
}
