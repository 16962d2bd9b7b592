// The tree editor's core: its trees and state, the window's parts, the
// current node and how it is shown, the grids that follow it, the group
// names, and the style previews' sample menu.
#include "editor/TreeEditor.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "editor/UndoFeature.h"
#include "grids/MainGrids.h"
#include "grids/group/MainMenuGridSlot.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "project/Project.h"
#include "styles/StyleCollection.h"

#include <QGuiApplication>
#include <QPalette>
#include <limits>

RecordColl Constants::StylePreviewColl;

namespace TreeEditor {

// ---------------------------------------------------------------- trees
MenuTree& tvTreeView() { return CurrentProject().Tree; }

MenuTree& StyleTvTreeView() {
    static MenuTree tree;
    return tree;
}

MenuTree& tvCopyTree() {
    static MenuTree tree;
    return tree;
}

MenuTree& tvMoveCopyTree() {
    static MenuTree tree;
    return tree;
}

void CreateDefaultMenu() {
    RecordColl& records = Constants::StylePreviewColl;
    MenuTree& tree = StyleTvTreeView();
    records.Clear();
    tree.Clear();
    auto menu = std::make_shared<MenuObj>();
    menu->SetDefaultValues();
    // Placed at the preview page's top-left corner, 8 = relative to the window.
    menu->NewMenuPosition(QStringLiteral("0,8,0,0,0"));
    tree.Add(nullptr, TreeRelation::tvwLast, QStringLiteral("M0"), menu->HeaderText(), QString());
    records.Add(menu, QStringLiteral("M0"));
    for (int i = 1; i <= 3; ++i) {
        const QString key = QStringLiteral("I%1").arg(i);
        const QString text = QStringLiteral("Item%1").arg(i);
        auto item = std::make_shared<ItemObj>();
        item->SetDefaultValues();
        item->ItemName1 = item->ItemName2 = item->ItemName3 = text;
        // The second item shows an item style's submenu indicator; it opens no group.
        if (i == 2) item->HasSubmenu = 1;
        tree.Add(QStringLiteral("M0"), TreeRelation::tvwChild, key, text, QString());
        records.Add(item, key);
    }
}

// ---------------------------------------------------------------- state
IMenuGridControl* prctlMenu = nullptr;
ISubmenuGridControl* prctlSubmenu = nullptr;
IItemGridControl* prctlItem = nullptr;
EditCommands* Commands = nullptr;
std::function<void()> SetIsDirtyHandler;
std::function<void()> UpdateUndoRedoMenusHandler;
std::function<int()> SelectedTabHandler;

bool BuildingNewMenu = false;
bool AddFirstItemToSubmenu = true;
QString LastClickedKey;
RecordColl CopiedObjects;
RecordPtr PickedItem;
RecordPtr PickedGroup;
RecordPtr PickedMenu;
QString PickedKey;

void SetGrids(IMenuGridControl* menu, ISubmenuGridControl* submenu, IItemGridControl* item) {
    prctlMenu = menu;
    prctlSubmenu = submenu;
    prctlItem = item;
    GroupGrids::SetPrctlMenu(menu);
}

// ---------------------------------------------------------------- handlers
void SetIsDirty() {
    if (SetIsDirtyHandler)
        SetIsDirtyHandler();
    else
        Constants::IsDirty = true;
}

void UpdateUndoRedoMenus() {
    if (UpdateUndoRedoMenusHandler) UpdateUndoRedoMenusHandler();
    else UndoFeature::UpdateUndoRedoMenus();
}

void CommitPropertyEdits() {
    if (prctlMenu) prctlMenu->LeaveCell();
    if (prctlSubmenu) prctlSubmenu->LeaveCell();
    if (prctlItem) prctlItem->LeaveCell();
}

// ---------------------------------------------------------------- helpers
QString GroupNodeText(const GroupRecord& group) {
    return group.HeaderText() + QStringLiteral(" {") + group.GroupName + u'}';
}

QString ItemNodeText(const ItemObj& item) {
    if (item.ItemName1 == item.ItemName2 && item.ItemName2 == item.ItemName3) return item.ItemName1;
    return item.ItemName1 + QStringLiteral(" - ") + item.ItemName2 + QStringLiteral(" - ") + item.ItemName3;
}

namespace Detail {

QString NewKey(QChar letter) {
    if (NextKeyNumber == std::numeric_limits<qint32>::max()) RaiseError(ErrNo::Overflow);
    return letter + QString::number(NextKeyNumber++);
}

MenuTreeNode* AddNodeWithRecord(MenuTreeNode* relative, int relationship, const QString& key, const QString& text,
                                const QString& image, const RecordPtr& record) {
    Constants::ElementColl.Add(record, key);
    try {
        return tvTreeView().Add(relative, relationship, key, text, image);
    } catch (...) {
        Constants::ElementColl.Remove(key);
        throw;
    }
}

void SetWindowColours(MenuTreeNode* node) {
    if (!node) return;
    const QPalette palette = QGuiApplication::palette();
    node->SetBackColor(palette.color(QPalette::Base));
    node->SetForeColor(palette.color(QPalette::Text));
}

void HideGrids() {
    if (prctlItem) prctlItem->SetVisible(false);
    if (prctlMenu) prctlMenu->SetVisible(false);
    if (prctlSubmenu) prctlSubmenu->SetVisible(false);
}

void ShowGridOf(const QString& key) {
    IGridControl* grid = nullptr;
    if (key.startsWith(u'M')) grid = prctlMenu;
    else if (key.startsWith(u'S')) grid = prctlSubmenu;
    else if (key.startsWith(u'I')) grid = prctlItem;
    if (grid) grid->SetVisible(true);
}

void TakeStyleValues(RecordObj& record, QString& style, const QString& fallback) {
    const RecordColl& styles = StyleEditorFrame::MyStylesColl();
    if (!styles.Contains(style)) style = fallback;
    styles.Item(style)->CopyStyleValuesToObject(record);
}

} // namespace Detail

using namespace Detail;

// ---------------------------------------------------------------- current node
MenuTreeNode* CurrentNode() { return tvTreeView().Find(Constants::CurrentNode); }

void SelectNode(const QString& key) { SelectNode(tvTreeView().Find(key)); }

void SelectNode(MenuTreeNode* node) {
    SkipOnError([&] { CommitPropertyEdits(); });
    if (!node || node->Key().isEmpty()) return;
    SkipOnError([&] { HideGrids(); });
    SetWindowColours(CurrentNode());
    Constants::CurrentNode = node->Key();
    SkipOnError([&] { tvTreeView().SetSelectedItem(node); });
    const QPalette palette = QGuiApplication::palette();
    node->SetBackColor(palette.color(QPalette::Highlight));
    node->SetForeColor(palette.color(QPalette::HighlightedText));

    const QString key = node->Key();
    auto fill = [&] { SkipOnError([&] { Constants::ElementColl.Item(key)->PutValuesToPropertyControl(); }); };
    QString kind;
    switch (key.at(0).unicode()) {
    case u'I':
        if (!BuildingNewMenu) fill();
        kind = QStringLiteral("item");
        break;
    case u'M':
        fill();  // the main menu's grid is filled while a new menu is built too
        kind = QStringLiteral("menu");
        break;
    case u'S':
        if (!BuildingNewMenu) fill();
        kind = QStringLiteral("submenu");
        break;
    default:
        return;
    }
    SkipOnError([&] { ShowGridOf(key); });
    SkipOnError([&] { UpdateEditCommands(kind); });
}

void SynchronizePropertyControlWithTree() {
    HideGrids();
    MenuTreeNode* selected = tvTreeView().SelectedItem();
    if (!selected) RaiseError(ErrNo::ObjectRequired);
    Constants::CurrentNode = selected->Key();
    Constants::ElementColl.Item(selected->Key())->PutValuesToPropertyControl();
    ShowGridOf(selected->Key());
}

// ---------------------------------------------------------------- group names
QString GetUniqueGroupName() { return GetUniqueGroupName(tvTreeView(), Constants::ElementColl, GroupNameCounter); }

QString GetUniqueGroupName(const MenuTree& tree, const RecordColl& records, qint32& counter) {
    for (;;) {
        const QString name = QStringLiteral("gr") + QString::number(counter);
        if (!IsGroupNameUsed(tree, records, name)) return name;
        ++counter;
    }
}

bool IsGroupNameUsed(const QString& name) { return IsGroupNameUsed(tvTreeView(), Constants::ElementColl, name); }

bool IsGroupNameUsed(const MenuTree& tree, const RecordColl& records, const QString& name) {
    for (MenuTreeNode* node : tree.Nodes()) {
        if (node->Key().startsWith(u'I')) continue;
        const RecordPtr record = records.Item(node->Key());
        if (const auto* group = dynamic_cast<const GroupRecord*>(record.get()); group && group->GroupName == name)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- command states
namespace {
std::function<void(const QString&)>& editCommandsUpdater() {
    static std::function<void(const QString&)> updater;
    return updater;
}
} // namespace

void SetEditCommandsUpdater(std::function<void(const QString& kind)> updater) {
    editCommandsUpdater() = std::move(updater);
}

void UpdateEditCommands(const QString& kind) {
    if (editCommandsUpdater()) editCommandsUpdater()(kind);
}

void RefreshEditCommands() {
    const QString key = Constants::CurrentNode;
    if (key.startsWith(u'M')) UpdateEditCommands(QStringLiteral("menu"));
    else if (key.startsWith(u'S')) UpdateEditCommands(QStringLiteral("submenu"));
    else if (key.startsWith(u'I')) UpdateEditCommands(QStringLiteral("item"));
}

} // namespace TreeEditor
