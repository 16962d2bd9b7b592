/*
 * Runs the tree editor against fake grids that keep written cells in hash tables, so a test can
 * read what the editor wrote or plant a value for it to read. The editor's state lives in globals
 * that outlast a test, so reset() puts them back both before and after each one. SetUp then
 * registers the grids, styles and commands, and BuildSample comes after that, since its workers
 * use them. The globals point at members of the fixture, which is why they are cleared in
 * TearDown, before those members are destroyed.
 */
#pragma once
// The tree editor tests' fixture: in-memory grids that count what the editor
// does to them, the editing commands with real toolbar buttons, the four
// permanent styles, and a small menu made through the workers:
//
//   M0 {gr0}
//     I1
//     I2
//       S3 {gr1}
//         I4
//         I5
#include "TestSupport.h"
#include "editor/PickedValues.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "editor/EditCommands.h"
#include "editor/MenuEditor.h"
#include "editor/RecordGridBinding.h"
#include "editor/MainGrids.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "editor/StyleEditorState.h"
#include "toolkit/orvButton.h"

#include <QAction>
#include <QHash>
#include <QPair>
#include <gtest/gtest.h>
#include <memory>

// What every fake grid counts: shown or hidden, cell edits ended, fills
// (full repaints) and image-row repaints, the style shown.
template <class Base>
class CountingGrid : public Base {
public:
    explicit CountingGrid(const char* name) : name_(QLatin1String(name)) {}
    bool Shown = false;
    int Leaves = 0;
    int Fills = 0;
    int ImageFills = 0;
    QString Style;

    void SetEnabled(qint16 row, bool flag) override { flags_[row] = flag; }
    // A row that was never set reads as disabled, the default of a missing entry.
    bool GetEnabled(qint16 row) override { return flags_.value(row); }
    void SetStyle(const QString& styleName) override { Style = styleName; }
    void RefreshPropertyValues() override { ++Fills; }
    // Left uncounted, so Fills stands for full repaints alone.
    void RefreshPropertyValuesNew(qint16) override {}
    void RefreshImagePropertyValues() override { ++ImageFills; }
    QString Name() const override { return name_; }
    void LeaveCell() override { ++Leaves; }
    void SetVisible(bool visible) override { Shown = visible; }
    bool Visible() const override { return Shown; }

private:
    QString name_;
    QHash<qint16, bool> flags_;
};

class FakeItemGrid : public CountingGrid<IItemGridControl> {
public:
    FakeItemGrid() : CountingGrid("prctlItem") {}
    // Keyed by row and state. The setter takes the state as quint8 and the getter as qint16, but
    // both become int here and reach the same cell.
    QHash<QPair<qint16, int>, QVariant> Values;
    void SetProperty(qint16 row, quint8 state, const QVariant& value) override { Values[{row, state}] = value; }
    // A cell that was never written gives an invalid QVariant.
    QVariant GetProperty(qint16 row, qint16 state) override { return Values.value({row, state}); }
    void OpenCustomizeView() override {}
};

template <class Base>
class FakeGroupGrid : public CountingGrid<Base> {
public:
    // The base depends on the template parameter, so its name needs <Base> spelled out here,
    // unlike in FakeItemGrid.
    explicit FakeGroupGrid(const char* name) : CountingGrid<Base>(name) {}
    // One value per row, with no state in the key.
    QHash<qint16, QVariant> Values;
    void SetProperty(qint16 row, const QVariant& value) override { Values[row] = value; }
    QVariant GetProperty(qint16 row) override { return Values.value(row); }
};

class FakeMenuGrid : public FakeGroupGrid<IMenuGridControl> {
public:
    FakeMenuGrid() : FakeGroupGrid("prctlMenu") {}
    void OpenCustomizeView() override {}
};

class EditorTest : public ::testing::Test {
protected:
    TestSupport::MessageBoxRecorder boxes;
    FakeMenuGrid menuGrid;
    FakeGroupGrid<ISubmenuGridControl> submenuGrid{"prctlSubmenu"};
    FakeItemGrid itemGrid;
    FakeGroupGrid<ISubmenuGridControl> groupStyleGrid{"prctlGroupStyle"};
    FakeItemGrid itemStyleGrid;
    EditCommands commands;
    // Slots 3 to 11 are filled by SetUp; the others stay null, so Button() must not be called for
    // them.
    std::array<std::unique_ptr<orvButton>, 17> buttons;
    // A reference to the editor's own shared tree, not a copy, so changes made by the workers are
    // seen at once.
    MenuTree& tree = TreeEditor::tvTreeView();

    void SetUp() override {
        reset();
        RecordGridBinding::SetStyleGrids(&groupStyleGrid, &itemStyleGrid);
        StyleEditorFrame::AddPermanentStyles();
        TreeEditor::SetGrids(&menuGrid, &submenuGrid, &itemGrid);
        for (int i = 3; i <= 11; ++i) {
            buttons[size_t(i)] = std::make_unique<orvButton>(i);
            // The bar gets a plain pointer; ownership stays with the array above.
            commands.ButtonBar[size_t(i)] = buttons[size_t(i)].get();
        }
        TreeEditor::Commands = &commands;
    }
    void TearDown() override { reset(); }

    // The sample menu above, made by the workers; I5 is current.
    void BuildSample() {
        // The order of these calls fixes the key numbers that the tests write out.
        TreeEditor::AddMainMenuNode();
        TreeEditor::AddItemNode(QStringLiteral("M0"));
        TreeEditor::AddItemNode(QStringLiteral("I1"));
        // Makes S3 and also its first item I4, so the call after it yields I5.
        TreeEditor::AddSubmenuNode(QStringLiteral("I2"));
        TreeEditor::AddItemNode(QStringLiteral("S3"));
    }

    MenuTreeNode* Node(const QString& key) const { return tree.Item(key); }
    // Gives null when the record is of another kind than T.
    template <class T>
    static std::shared_ptr<T> Record(const QString& key) {
        return std::dynamic_pointer_cast<T>(Constants::ElementColl.Item(key));
    }
    // Keys of a node's children in display order.
    QStringList ChildKeys(const QString& key) const {
        QStringList out;
        for (const MenuTreeNode* n : Node(key)->ChildNodes()) out << n->Key();
        return out;
    }
    // Every node key of the tree and every record key, in the order they were made.
    QStringList TreeKeys() const {
        // Differs from the display order once nodes are inserted between others: ChildKeys shows
        // the latter.
        QStringList out;
        for (const MenuTreeNode* n : tree.Nodes()) out << n->Key();
        return out;
    }
    static QStringList RecordKeys() { return Constants::ElementColl.Keys(); }
    orvButton& Button(int i) { return *buttons[size_t(i)]; }

private:
    static void reset() {
        namespace E = TreeEditor;
        E::tvTreeView().Clear();
        E::tvCopyTree().Clear();
        E::tvMoveCopyTree().Clear();
        E::CopiedObjects.Clear();
        E::SetGrids(nullptr, nullptr, nullptr);
        E::Commands = nullptr;
        E::SetIsDirtyHandler = {};
        E::UpdateUndoRedoMenusHandler = {};
        E::SelectedTabHandler = {};
        // Key numbers and group names restart together, so the sample gets M0 to I5 and gr0 and
        // gr1 in every test.
        E::NextKeyNumber = 0;
        E::BuildingNewMenu = false;
        E::AddFirstItemToSubmenu = true;
        E::LastClickedKey.clear();
        E::GroupNameCounter = 0;
        Constants::ElementColl.Clear();
        StyleEditorFrame::MyStylesColl().Clear();
        RecordGridBinding::SetStyleGrids(nullptr, nullptr);
        StyleEditorFrame::SelectedType = 1;
        Constants::CurrentNode.clear();
        Constants::IsDirty = false;
        PickedValues::CopiedElementKind = 0;
        PickedValues::ItemCopied = false;
        PickedValues::GroupCopied = false;
    }
};
