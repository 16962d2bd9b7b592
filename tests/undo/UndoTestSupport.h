#pragma once
// The undo tests' fixture: a small project made by the tree editor's workers,
//
//   M0 {gr0}            main menu
//     I1                item, style "Custom Items"
//     I2                item with a submenu
//       S3 {gr1}
//         I4
//         I5
//     I6                item
//
// the four permanent styles and the custom item style "Custom Items", a
// style editor that records what the history asks of it, the Undo and Redo
// commands, and recorders that keep steps the way the editing commands do.
#include "TestSupport.h"

#include "base/Constants.h"
#include "editor/EditCommands.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "editor/IStyleEditor.h"
#include "editor/StyleEditorState.h"

#include <QAction>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace Kind = UndoFeature::Kind;

// Does to the style records what the style editor does, and notes every call.
class RecordingStyleEditor : public IStyleEditor {
public:
    QStringList Calls;
    int Type = 1;

    RecordColl& MyStylesColl() override { return StyleEditorStandIn().MyStylesColl(); }
    int SelectedType() const override { return Type; }
    void ClickListItem(const QString& name) override { Calls << "ClickListItem " + name; }
    void ClickNextAvailableListItem(const QString& letter) override { Calls << "ClickNextAvailableListItem " + letter; }
    void DeleteStyleDirect(const QString& name) override {
        Calls << "DeleteStyleDirect " + name;
        StyleEditorStandIn().DeleteStyleDirect(name);
    }
    void AddCustomGroupStyle(const QString& name) override {
        Calls << "AddCustomGroupStyle " + name;
        StyleEditorStandIn().AddCustomGroupStyle(name);
    }
    void AddCustomItemStyle(const QString& name) override {
        Calls << "AddCustomItemStyle " + name;
        StyleEditorStandIn().AddCustomItemStyle(name);
    }
    void ChangeLViewText(const QString& oldName, const QString& newName) override {
        Calls << "ChangeLViewText " + oldName + " > " + newName;
    }
    // The history changes the store and the lists itself and tells the editor.
    void StyleAdded(const QString& name, bool group) override {
        Calls << (group ? "AddCustomGroupStyle " : "AddCustomItemStyle ") + name;
    }
    void StyleDeleted(const QString& name) override { Calls << "DeleteStyleDirect " + name; }
    void StyleRenamed(const QString& oldName, const QString& newName) override {
        Calls << "ChangeLViewText " + oldName + " > " + newName;
    }
    // The calls that add or delete a style.
    QStringList StyleListChanges() const {
        QStringList out;
        for (const QString& c : Calls)
            if (c.startsWith("Delete") || c.startsWith("Add")) out << c;
        return out;
    }
};

class UndoTest : public ::testing::Test {
public:
    TestSupport::MessageBoxRecorder boxes;
    QAction undoCommand{QStringLiteral("Undo")};
    QAction redoCommand{QStringLiteral("Redo")};
    RecordingStyleEditor styleEditor;
    MenuTree& tree = TreeEditor::tvTreeView();
    int previewRebuilds = 0;
    int viewRefreshes = 0;

    void SetUp() override {
        reset();
        StyleEditorFrame::AddPermanentStyles();
        StyleEditorStandIn().AddCustomItemStyle("Custom Items");
        Style<ItemObj>("Custom Items")->FontColor1 = "#112233";
        UndoFeature::WindowParts& s = UndoFeature::Window();
        s.StyleEditorFrame = &styleEditor;
        s.CreateStylePreviewFile = [this] { ++previewRebuilds; };
        s.TabStrip1_TabClick = [this](int&, int&) { ++viewRefreshes; };
        UndoFeature::SetCommands(&undoCommand, &redoCommand);
        UndoFeature::ResetUndoRedo();

        TreeEditor::AddMainMenuNode();
        TreeEditor::AddItemNode("M0");
        TreeEditor::AddItemNode("I1");
        TreeEditor::AddSubmenuNode("I2");
        TreeEditor::AddItemNode("I4");
        TreeEditor::AddItemNode("I2");
        Item("I1")->SelectedStyle = "Custom Items";
        for (const char* key : {"I1", "I2", "I4", "I5", "I6"}) SetItemText(key, key);
    }
    void TearDown() override {
        UndoFeature::SetCommands(nullptr, nullptr);
        reset();
    }

    // ---- the project
    static std::shared_ptr<ItemObj> Item(const QString& key) {
        return std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(key));
    }
    static std::shared_ptr<GroupRecord> Group(const QString& key) {
        return std::dynamic_pointer_cast<GroupRecord>(Constants::ElementColl.Item(key));
    }
    template <class T>
    static std::shared_ptr<T> Style(const QString& name) {
        return std::dynamic_pointer_cast<T>(StyleEditorFrame::MyStylesColl().Item(name));
    }
    MenuTreeNode* Node(const QString& key) const { return tree.Item(key); }
    // An item's text in all three states, on the record and the node.
    void SetItemText(const QString& key, const QString& text) {
        auto item = Item(key);
        item->ItemName1 = item->ItemName2 = item->ItemName3 = text;
        Node(key)->SetText(text);
    }
    QStringList ChildKeys(const QString& key) const {
        QStringList out;
        for (const MenuTreeNode* n : Node(key)->ChildNodes()) out << n->Key();
        return out;
    }
    // The whole menu as text: every node's key, text and image in display
    // order with its children in brackets, then every record's key with its
    // texts, sorted.
    QString Snapshot() const {
        std::function<QString(const MenuTreeNode*)> node = [&](const MenuTreeNode* n) {
            QString s = n->Key() + ':' + n->Text() + ':' + n->Image();
            if (n->Children()) {
                QStringList children;
                for (const MenuTreeNode* c : n->ChildNodes()) children << node(c);
                s += '[' + children.join(',') + ']';
            }
            return s;
        };
        QStringList roots, records;
        for (const MenuTreeNode* r : tree.Roots()) roots << node(r);
        for (const RecordColl::Entry& e : Constants::ElementColl) {
            if (auto* item = dynamic_cast<ItemObj*>(e.Item.get()))
                records << e.Key + '=' + item->ItemName1 + '/' + item->ItemName2 + '/' + item->FontColor1;
            else if (auto* group = dynamic_cast<GroupRecord*>(e.Item.get()))
                records << e.Key + '=' + TreeEditor::GroupNodeText(*group) + '/' + group->BGColor;
        }
        records.sort();
        return roots.join(',') + " | " + records.join(',');
    }

    // ---- recorders, as the editing commands keep their steps
    // One element's value (kind 11).
    void RecordValueStep(const QString& key, const QString& caption, const std::function<void()>& change) {
        UndoFeature::OpenStep(Kind::ElementValue, caption);
        UndoFeature::SaveObjectForUndo(key);
        change();
        UndoFeature::SaveObjectForRedo(key);
        TreeEditor::SetIsDirty();
    }
    // Item > Add Item with selectedKey selected; returns the new item's key.
    QString AddItemStep(const QString& selectedKey) {
        TreeEditor::SelectNode(selectedKey);
        TreeEditor::AddItemNode(selectedKey);
        const QString key = Constants::CurrentNode;
        UndoFeature::OpenTreeStep(Kind::ItemAdded, "Undo Add Item", Node(key), selectedKey);
        return key;
    }
    // Submenu > Add Submenu on an item; returns the group's key.
    QString AddSubmenuStep(const QString& itemKey) {
        TreeEditor::AddSubmenuNode(itemKey);
        const QString key = Node(itemKey)->Child()->Key();
        UndoFeature::OpenTreeStep(Kind::GroupAdded, "Undo Add Submenu Group to Item", Node(key));
        return key;
    }
    // Delete Item (kind 5), Delete Submenu (kind 6) or Cut (kind 8).
    void DeleteStep(const QString& key, quint8 kind) {
        MenuTreeNode* node = Node(key);
        UndoFeature::OpenTreeStep(kind, "Undo Delete", node);
        if (kind == Kind::Cut) TreeEditor::CopyNodeBranch(node);
        TreeEditor::DeleteNodeBranch(node);
    }
    // Move Item Up (kind 3) or Down (kind 4): the node and its subtree keep their keys.
    void MoveStep(const QString& key, bool up) {
        MenuTreeNode* node = Node(key);
        UndoFeature::OpenTreeStep(up ? Kind::ItemMovedUp : Kind::ItemMovedDown,
                                  up ? "Undo Move Item Up" : "Undo Move Item Down", node);
        const QString anchor = (up ? node->Previous() : node->Next())->Key();
        TreeEditor::CopyBranchToMoveTree(node);
        tree.Remove(node);
        TreeEditor::RestoreBranchFromMoveTree(Node(anchor), nullptr,
                                              up ? TreeRelation::tvwPrevious : TreeRelation::tvwNext);
    }
    // Copy of copiedKey, then Edit > Paste on targetKey; returns the pasted top node's key.
    QString PasteStep(const QString& copiedKey, const QString& targetKey) {
        TreeEditor::CopyNodeBranch(Node(copiedKey));
        const QString key = copiedKey.left(1) + QString::number(TreeEditor::NextKeyNumber);
        TreeEditor::PasteNodeBranch(Node(targetKey));
        UndoFeature::OpenTreeStep(Kind::Pasted, "Undo Paste", Node(key), targetKey);
        return key;
    }

private:
    static void reset() {
        namespace E = TreeEditor;
        E::tvTreeView().Clear();
        E::tvCopyTree().Clear();
        E::tvMoveCopyTree().Clear();
        E::CopiedObjects.Clear();
        E::SetIsDirtyHandler = {};
        E::UpdateUndoRedoMenusHandler = {};
        E::SelectedTabHandler = {};
        E::NextKeyNumber = 0;
        E::GroupNameCounter = 0;
        E::AddFirstItemToSubmenu = true;
        Constants::ElementColl.Clear();
        Constants::CurrentNode.clear();
        Constants::IsDirty = false;
        StyleEditorFrame::SelectedGroupStyleName = "Main Group Style";
        StyleEditorFrame::SelectedItemStyleName = "Main Items Style";
        StyleEditorFrame::MyStylesColl().Clear();
        UndoFeature::WindowParts& s = UndoFeature::Window();
        s.StyleEditorFrame = nullptr;
        s.CreateStylePreviewFile = {};
        s.TabStrip1_TabClick = {};
        UndoFeature::ResetUndoRedo();
    }
};
