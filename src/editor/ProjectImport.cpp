// File > Import Project: another project's menu merged below one new item.
#include "editor/ProjectImport.h"
#include "projectfile/ProjectFile.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/FileHandling.h"
#include "base/OrvError.h"
#include "base/RegularFile.h"
#include "model/MenuTree.h"
#include "editor/MenuEditor.h"
#include "editor/TreeViewAdapter.h"
#include "editor/UndoFeature.h"
#include "grids/RecordGrid.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "platform/CommonDialog.h"
#include "projectfile/ElementReading.h"
#include "projectfile/ProjectPaths.h"
#include "projectfile/WellFormedXml.h"
#include "projectfile/XmlValues.h"
#include "project/Project.h"
#include "styles/StyleCollection.h"
#include "toolkit/ProjectFileHost.h"

#include <QHash>
#include <limits>
#include <vector>

namespace ProjectFile {

namespace {

using namespace APIsConstants;

// The imported file's styles are not read: a record keeps its style only
// when it is one of the permanent styles of its kind.
QString checkedStyle(const QString& style, bool item) {
    const QString main = item ? QStringLiteral("Main Items Style") : QStringLiteral("Main Group Style");
    const QString sub = item ? QStringLiteral("Sub Items Style") : QStringLiteral("Sub Groups Style");
    return style == main ? main : sub;
}

// Marks customised every property that differs from the record's style.
void fixAgainstStyle(RecordObj& record, const QString& style) {
    RecordObj& s = *StyleEditorFrame::MyStylesColl().Item(style);
    if (auto* group = dynamic_cast<GroupRecord*>(&record)) {
        auto& styleGroup = dynamic_cast<GroupRecord&>(s);
        group->HeaderItem().FixEnabledProperties(styleGroup.HeaderItem());
        group->FooterItem().FixEnabledProperties(styleGroup.FooterItem());
    }
    record.FixEnabledProperties(s);
}

// One node of the imported branch, read and named but not yet in the tree.
struct ReadNode {
    qint32 Offset = 0;     // its element's place in "menuel": its key number above the first
    qsizetype Parent = -1; // its parent's place in the branch; -1: the new item
    bool Item = false;
    QString Text;
    RecordPtr Record;
    enum Opening : quint8 { MadeVisible, Expanded, Collapsed } Open = MadeVisible;
};

// The imported file, read whole before the open project is touched.
struct ReadBranch {
    std::vector<ReadNode> Nodes;
    qint32 Numbers = 0;          // the key numbers it takes: one an element, headers and footers too
    ImagesObj Images;            // the project's image list with the file's images
    qint32 GroupNameCounter = 0; // where the naming of its groups left the counter
};

[[noreturn]] void damaged(const QString& what) { RaiseError(ErrNo::InvalidArgument, what); }

// Reads the file's menu and images.  The records are read against a copy of
// the open project's settings and image list, so that nothing of the open
// project changes (the imported main menu's position is the file's own); a
// fault of the file raises, and the branch is then thrown away.
ReadBranch readBranchOf(const pugi::xml_node root, const QString& path) {
    Project staging;
    staging.Settings = CurrentProject().Settings;
    staging.Images = CurrentProject().Images;

    // Images: an exported file keeps them by name in its own assets folder.
    qint16 ex = 0;
    const bool exported = XmlValues::ReadInteger(root.child("ex"), "nm", ex) && ex == 1;
    const QString assets = ProjectPaths::AssetsFolderOf(path);
    for (pugi::xml_node el : root.child("imgel").children("el")) {
        const QString nm = XmlValues::Text(el, "nm");
        const QString image = exported ? ProjectPaths::FileInAssets(assets, nm) : nm;
        if (!image.isEmpty()) SkipOnError([&] { ProjectPaths::RegisterImage(staging.Images, image); });
    }

    std::vector<pugi::xml_node> els;
    for (pugi::xml_node el : root.child("menuel").children("el")) els.push_back(el);
    if (els.size() >= std::size_t(std::numeric_limits<qint32>::max())) damaged(QStringLiteral("The file is too large."));

    ReadBranch branch;
    branch.Numbers = qint32(els.size());
    branch.Nodes.reserve(els.size());
    // The group names in use, gathered once: each imported group adds its own.
    TreeEditor::GroupNames names(TreeEditor::tvTreeView(), Constants::ElementColl);
    qint32 counter = TreeEditor::GroupNameCounter;
    QHash<QString, qsizetype> placeOfKey;  // the file's key of each node read -> its place in the branch
    placeOfKey.reserve(qsizetype(els.size()));
    for (std::size_t i = 0; i < els.size(); ++i) {
        const pugi::xml_node el = els[i];
        const QString pr = RequiredAttribute(el, "pr");
        const QString ke = RequiredAttribute(el, "ke");
        const char* textCode = NodeElementTextCode(ke);
        const QChar kind = ke.at(0);

        ReadNode node;
        node.Offset = qint32(i);
        node.Item = kind == u'I';
        const bool top = pr == QLatin1String("0");
        if (!top) {
            const auto parent = placeOfKey.constFind(pr);
            if (parent == placeOfKey.cend())
                damaged(QStringLiteral("The element \"%1\" is not where the menu's tree allows it.").arg(ke));
            node.Parent = *parent;
        }
        node.Text = XmlValues::Text(el, textCode);
        if (node.Item) {
            auto item = ReadItemElement(el, staging);
            // The node shows the item's texts as the tree shows them while editing.
            if (el.attribute(textCode)) node.Text = TreeEditor::ItemNodeText(*item);
            item->SelectedStyle = checkedStyle(item->SelectedStyle, true);
            item->ResetEnabledProperties();
            node.Record = item;
        } else {
            std::shared_ptr<SubmenuObj> group;
            if (kind == u'M') {
                // The imported main menu becomes a submenu group with a name of its own.
                const std::shared_ptr<MenuObj> menu = ReadMenuElement(els, i, staging);
                group = std::make_shared<SubmenuObj>();
                group->SetDefaultValues();
                group->RefObj = RecordGrid::Submenu;
                group->CopyValuesFromMenuObject(*menu);
                group->SelectedStyle = menu->SelectedStyle;
                group->GroupName.clear();
            } else {
                group = ReadSubmenuElement(els, i, staging);
            }
            group->SelectedStyle = checkedStyle(group->SelectedStyle, false);
            group->ResetEnabledProperties();
            if (group->GroupName.isEmpty() || names.Contains(group->GroupName))
                group->GroupName = names.Take(counter);
            else
                names.Add(group->GroupName);
            node.Text += QStringLiteral(" {") + group->GroupName + u'}';
            node.Record = group;
            i += 2;  // its header and footer, read with it
        }
        if (XmlValues::Has(el, "ex"))
            node.Open = top || XmlValues::Text(el, "ex") == QLatin1String("1") ? ReadNode::Expanded : ReadNode::Collapsed;
        fixAgainstStyle(*node.Record, node.Record->GetMember(QStringLiteral("SelectedStyle")).toString());
        placeOfKey.insert(ke, qsizetype(branch.Nodes.size()));
        branch.Nodes.push_back(std::move(node));
    }
    branch.Images = std::move(staging.Images);
    branch.GroupNameCounter = counter;
    return branch;
}

// The branch is read while the file is checked (WellFormedXml).
ReadBranch readBranch(const QString& path) {
    QByteArray bytes;
    if (QString why; !ReadRegularFile(ToLocalSeparators(path), bytes, &why)) RaiseError(ErrNo::PathFileAccess, why);
    pugi::xml_document document;
    ReadBranch branch;
    WellFormedXml::ReadWhileChecking(
        bytes, document, [&] { branch = readBranchOf(document.document_element(), path); },
        ProjectFile::RaiseNotWellFormed);
    return branch;
}

// True when the branch's keys, numbered from the next key number after one
// more (the new item's), stay within the key numbers.
bool fitsKeyNumbers(const ReadBranch& branch) {
    return TreeEditor::NextKeyNumber < std::numeric_limits<qint32>::max() - 1 - branch.Numbers;
}

// The tree view hears of the imported branch once it is built: told of each
// node as it arrives, it would lay itself out again for each, and the import
// would grow with the square of the records.  Another observer hears of each
// node as usual.
class ViewAfterBranch {
public:
    explicit ViewAfterBranch(MenuTreeNode* top)
        : tree_(TreeEditor::tvTreeView()), view_(dynamic_cast<TreeViewAdapter*>(tree_.Observer())), top_(top) {
        if (view_) tree_.SetObserver(nullptr);
    }
    ~ViewAfterBranch() {
        if (!view_) return;
        tree_.SetObserver(view_);
        view_->ShowAddedChildren(top_);
    }
    ViewAfterBranch(const ViewAfterBranch&) = delete;
    ViewAfterBranch& operator=(const ViewAfterBranch&) = delete;

private:
    MenuTree& tree_;
    TreeViewAdapter* view_;
    MenuTreeNode* top_;
};

// Hangs the branch below the new item: fresh keys from the next key number,
// the file's images into the project's list.
void attachBranch(ReadBranch& branch, MenuTreeNode* item) {
    const qint32 first = TreeEditor::NextKeyNumber;
    const ViewAfterBranch view(item);
    std::vector<MenuTreeNode*> made;
    made.reserve(branch.Nodes.size());
    for (const ReadNode& read : branch.Nodes) {
        MenuTreeNode* parent = read.Parent < 0 ? item : made[std::size_t(read.Parent)];
        const QString key = (read.Item ? QStringLiteral("I") : QStringLiteral("S")) + QString::number(first + read.Offset);
        MenuTreeNode* node =
            TreeEditor::Detail::AddNodeWithRecord(parent, TreeRelation::tvwChild, key, read.Text,
                                                  read.Item ? QStringLiteral("item") : QStringLiteral("menu"), read.Record);
        made.push_back(node);
        if (read.Open == ReadNode::MadeVisible)
            node->EnsureVisible();
        else
            node->SetExpanded(read.Open == ReadNode::Expanded);
    }
    TreeEditor::NextKeyNumber = first + branch.Numbers;
    TreeEditor::GroupNameCounter = branch.GroupNameCounter;
    CurrentProject().Images = std::move(branch.Images);
}

} // namespace

void ImportFile() {
    try {
        SkipOnError([] { TreeEditor::CommitPropertyEdits(); });
        Host().LeaveStyleCells();
        Host().SelectMenuTreeTab();

        CommonDialog dialog;
        dialog.Flags = CommonDialog::cdlOFNHideReadOnly;
        dialog.DialogTitle = QStringLiteral("Import Project");
        dialog.CancelError = true;
        dialog.InitDir = Constants::ProjectFolder;
        dialog.FileName.clear();
        dialog.Filter = Constants::AppTitle() + QStringLiteral(" Files (*.orv)|*.orv");
        dialog.ShowOpen();
        const QString path = dialog.FileName;

        // A file that cannot be read at all (no permission, no file
        // descriptor left) is refused with Open's message.
        QString first, unread;
        if (!TryReading([&] { first = ReadFirstField(path); }, unread)) {
            ShowUnreadableProject(unread);
            return;
        }
        if (first != QLatin1String(ProjectDeclaration)) {
            if (first == QLatin1String("orv200") || first == QLatin1String("orv130") || first == QLatin1String("orv300"))
                ShowMessageBox(QStringLiteral("This file has been created with a previous version of Orvanta.\r\n"
                                              "To be able to import your menu you need to first open the specific file\r\n"
                                              "for it to be converted into the current version."),
                               vbOKOnly | vbCritical, QStringLiteral("Previous file version detected"));
            else
                ShowMessageBox(QStringLiteral("This file is not a valid Orvanta file."), vbOKOnly | vbCritical,
                               QStringLiteral("Invalid file"));
            return;
        }

        // The whole file is read before anything changes: a file that File >
        // Open would refuse is refused with its message, and a merge never
        // stops half-way.
        MenuTreeNode* mainMenu = TreeEditor::tvTreeView().First();
        if (!mainMenu) return;
        ReadBranch branch;
        QString why;
        const bool readWell = TryReading(
            [&] {
                {
                    Project opened;
                    ReadProject(path, opened);
                }
                branch = readBranch(path);
                if (!fitsKeyNumbers(branch))
                    RaiseError(ErrNo::Overflow, QStringLiteral("The project has too many keys."));
            },
            why);
        if (!readWell) {
            branch = ReadBranch();
            ShowUnreadableProject(why);
            return;
        }

        // The new item goes after the main menu's last item (first, when it has none).
        MenuTreeNode* last = mainMenu->Children() > 0 ? mainMenu->ChildNodes().last() : mainMenu;
        TreeEditor::Detail::SetWindowColours(TreeEditor::CurrentNode());
        Constants::CurrentNode = last->Key();
        TreeEditor::SelectNode(last);
        last->EnsureVisible();
        Host().FocusMenuTree();

        const std::shared_ptr<ItemObj> item = TreeEditor::AddItemNode(last->Key());
        const QString fileName = GetFileNameFromPath(path);
        item->SetMember(QStringLiteral("ItemName1"),
                        QStringLiteral("Imported - ") + fileName.left(std::max<qsizetype>(0, fileName.size() - 4)));
        item->SetMember(QStringLiteral("ItemName2"), item->ItemName1);
        item->SetMember(QStringLiteral("ItemName3"), item->ItemName1);
        MenuTreeNode* node = TreeEditor::CurrentNode();
        node->SetText(item->ItemName1);

        attachBranch(branch, node);
        Host().CreatePreviewFile();

        // One step: the new item with everything below it.
        UndoFeature::OpenTreeStep(UndoFeature::Kind::Pasted, QStringLiteral("Undo Import Project"), node, last->Key());
        // The grid was filled when the item was added, before its texts were set.
        SkipOnError([] { TreeEditor::SynchronizePropertyControlWithTree(); });
    } catch (const OrvError&) {
        // Cancel or a failing step ends the command; what was done stays.
    }
}

} // namespace ProjectFile
