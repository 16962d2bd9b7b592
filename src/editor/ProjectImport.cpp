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
#include "editor/UndoFeature.h"
#include "grids/RecordGrid.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "platform/CommonDialog.h"
#include "projectfile/ElementReading.h"
#include "projectfile/ProjectPaths.h"
#include "projectfile/XmlValues.h"
#include "project/Project.h"
#include "styles/StyleCollection.h"
#include "toolkit/ProjectFileHost.h"

#include <QFile>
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

// A group's name that no group of the open project uses.
void giveUniqueName(GroupRecord& group) {
    if (group.GroupName.isEmpty() || TreeEditor::IsGroupNameUsed(group.GroupName))
        group.GroupName = TreeEditor::GetUniqueGroupName();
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

        const QString first = ReadFirstField(path);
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

        // The new item goes after the main menu's last item (first, when it has none).
        MenuTreeNode* mainMenu = TreeEditor::tvTreeView().First();
        if (!mainMenu) return;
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

        MergeProjectFile(path);

        // One step: the new item with everything below it.
        UndoFeature::OpenTreeStep(UndoFeature::Kind::Pasted, QStringLiteral("Undo Import Project"), node, last->Key());
    } catch (const OrvError&) {
        // Cancel or a failing step ends the command; what was done stays.
    }
}

void MergeProjectFile(const QString& path) {
    try {
        QByteArray bytes;
        if (!FileHandling::ReadRegularFile(ToLocalSeparators(path), bytes)) return;
        XmlValues::DropCharactersXmlCannotHold(bytes);
        pugi::xml_document document;
        if (!document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8))
            return;
        const pugi::xml_node root = document.document_element();

        // Images: an exported file keeps them by name in its own assets folder.
        qint16 ex = 0;
        const bool exported = XmlValues::ReadInteger(root.child("ex"), "nm", ex) && ex == 1;
        const QString assets = ProjectPaths::AssetsFolderOf(path);
        for (pugi::xml_node el : root.child("imgel").children("el")) {
            const QString nm = XmlValues::Text(el, "nm");
            const QString image = exported ? ProjectPaths::FileInAssets(assets, nm) : nm;
            if (!image.isEmpty()) SkipOnError([&] { ProjectPaths::RegisterImage(Constants::ProjectImages, image); });
        }

        const QString attachKey = Constants::CurrentNode;
        QHash<QString, QString> keyMap;
        std::vector<pugi::xml_node> els;
        for (pugi::xml_node el : root.child("menuel").children("el")) els.push_back(el);
        qint32& next = TreeEditor::NextKeyNumber;
        for (std::size_t i = 0; i < els.size(); ++i, ++next) {
            const pugi::xml_node el = els[i];
            const QString pr = RequiredAttribute(el, "pr");
            const QString ke = RequiredAttribute(el, "ke");
            if (ke == QLatin1String("HE") || ke == QLatin1String("FO")) continue;
            const QChar kind = ke.isEmpty() ? QChar() : ke.at(0);
            const char* textCode = NodeTextCode(ke);
            if (!textCode) return;
            if (next == std::numeric_limits<qint32>::max()) return;

            // The record first: a fault leaves no node without its record.
            const bool top = pr == QLatin1String("0");
            const QString parentKey = top ? attachKey : keyMap.value(pr);
            if (parentKey.isEmpty()) return;
            const QString newKey = (kind == u'I' ? QStringLiteral("I") : QStringLiteral("S")) + QString::number(next);
            QString text = XmlValues::Text(el, textCode);
            RecordPtr record;
            if (kind == u'I') {
                auto item = ReadItemElement(el, CurrentProject());
                // The node shows the item's texts as the tree shows them while editing.
                if (el.attribute(textCode)) text = TreeEditor::ItemNodeText(*item);
                item->SelectedStyle = checkedStyle(item->SelectedStyle, true);
                item->ResetEnabledProperties();
                record = item;
            } else {
                std::shared_ptr<SubmenuObj> group;
                if (kind == u'M') {
                    // The imported main menu becomes a submenu group.
                    const std::shared_ptr<MenuObj> menu = ReadMenuElement(els, i, CurrentProject());
                    group = std::make_shared<SubmenuObj>();
                    group->SetDefaultValues();
                    group->RefObj = RecordGrid::Submenu;
                    group->CopyValuesFromMenuObject(*menu);
                    group->SelectedStyle = menu->SelectedStyle;
                    group->GroupName.clear();
                } else {
                    group = ReadSubmenuElement(els, i, CurrentProject());
                }
                group->SelectedStyle = checkedStyle(group->SelectedStyle, false);
                group->ResetEnabledProperties();
                giveUniqueName(*group);
                text += QStringLiteral(" {") + group->GroupName + u'}';
                record = group;
            }
            MenuTreeNode* node = TreeEditor::Detail::AddNodeWithRecord(
                TreeEditor::tvTreeView().Item(parentKey), TreeRelation::tvwChild, newKey, text,
                kind == u'I' ? QStringLiteral("item") : QStringLiteral("menu"), record);
            keyMap.insert(ke, newKey);
            if (!XmlValues::Has(el, "ex"))
                node->EnsureVisible();
            else
                node->SetExpanded(top || XmlValues::Text(el, "ex") == QLatin1String("1"));
            fixAgainstStyle(*record, record->GetMember(QStringLiteral("SelectedStyle")).toString());
        }
        Host().CreatePreviewFile();
    } catch (const OrvError&) {
        // The first fault ends the merge; what was merged stays.
    }
}

} // namespace ProjectFile
