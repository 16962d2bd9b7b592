#pragma once
// The main window with its sample menu (File New with sample items):
//
//   M0 {gr0}
//     I1, I2, I3
//     I2 has S4 {gr1}: I5, I6, I7   (S4 "Sub Groups Style", I5..I7 "Sub Items Style")
//
// The records are bound to the window's own grids; the window hears the
// grids through fake event sources whose current row, row names and kinds the
// test sets (the customisation flags are those of the bound grids).
#include "../commands/CommandsFixture.h"
#include "styles/frmApplySpecial.h"
#include "editor/PickedValues.h"

#include "editor/GridEvents.h"
#include "editor/TreeViewAdapter.h"
#include "editor/MainGrids.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"

#include <QSet>
#include <functional>

class FakeGridEvents : public GridEventSource {
public:
    // The grid whose flags the source shows and clears.
    std::function<IGroupGrid*()> GroupGrid;
    std::function<IItemGrid*()> ItemGrid;
    qint16 Row = -1;
    QString Name;
    QSet<qint16> StyleRows;
    QSet<qint16> MenuWideRows;
    int Flashes = 0;
    qint32 HelpContext = 0;
    // The grid's row names (empty: the submenu grid's).
    std::function<QList<QPair<QString, QString>>()> RowNames;

    void At(qint16 row, const QString& name) {
        Row = row;
        Name = name;
    }
    QString GetPropertyName() const override { return Name; }
    QString GetHelpLabel1() const override { return Name.trimmed(); }
    QString GetHelpLabel2() const override { return QStringLiteral("help of ") + Name.trimmed(); }
    qint32 GetHelpID() const override { return Row + 1000; }
    QString GetExampleFileName() const override { return QString(); }
    qint16 GetCurrentRow() const override { return Row; }
    bool GetIsStyle(qint16 row) const override { return StyleRows.contains(row); }
    bool GetCanApply(qint16 row) const override { return !MenuWideRows.contains(row); }
    bool GetEnabled(qint16 row) override { return ItemGrid ? ItemGrid()->GetEnabled(row) : GroupGrid()->GetEnabled(row); }
    void RemoveCutomization(bool silent) override {
        if (ItemGrid)
            ItemGrid()->SetEnabled(Row, false);
        else
            GroupGrid()->SetEnabled(Row, false);
        if (!silent) emit ChangeEnabled(Row);
    }
    void EnableTimer3() override { ++Flashes; }
    QList<QPair<QString, QString>> getPropertyArrayName() const override {
        return RowNames ? RowNames() : GridEvents::GroupRowNames();
    }
    void SetHelpContext(qint32 id) override { HelpContext = id; }
};

class GridEventsTest : public CommandsTest {
protected:
    FakeGridEvents item, menu, submenu;

    void SetUp() override {
        CommandsTest::SetUp();
        Start(true);
        item.ItemGrid = [] { return static_cast<IItemGrid*>(TreeEditor::prctlItem); };
        item.RowNames = [this] { return w->prctlItem->getPropertyArrayName(); };
        menu.GroupGrid = [] { return static_cast<IGroupGrid*>(TreeEditor::prctlMenu); };
        submenu.GroupGrid = [] { return static_cast<IGroupGrid*>(TreeEditor::prctlSubmenu); };
        for (qint16 r = 9; r <= 25; ++r) item.StyleRows << r;
        for (qint16 r = 10; r <= 23; ++r) submenu.StyleRows << r;
        for (qint16 r = 16; r <= 26; ++r) menu.StyleRows << r;
        w->SetGridEvents(&item, &menu, &submenu);
        UndoFeature::ResetUndoRedo();
        Constants::IsDirty = false;
    }
    void TearDown() override {
        GridEvents::StyleGridCurrentRow = {};
        GridEvents::StyleFocusOnItem = {};
        PickedValues::ValuePicked = false;
        PickedValues::PickedRow = 0;
        PickedValues::CopiedGroupSource = 0;
        PickedValues::CopiedItemSource = 0;
        PickedValues::CopiedElementKind = 0;
        PickedValues::ItemCopied = PickedValues::GroupCopied = false;
        frmApplySpecial::ApplyItemRows.clear();
        frmApplySpecial::ApplyGroupRows.clear();
        frmApplySpecial::ApplyItemKeys.clear();
        frmApplySpecial::ApplyGroupKeys.clear();
        frmApplySpecial::ApplyStyleKeys.clear();
        if (w) w->SetGridEvents(nullptr, nullptr, nullptr);
        CommandsTest::TearDown();
    }

    template <class T = RecordObj>
    static std::shared_ptr<T> El(const QString& key) {
        return std::dynamic_pointer_cast<T>(Constants::ElementColl.Item(key));
    }
    template <class T = RecordObj>
    static std::shared_ptr<T> Style(const QString& name) {
        return std::dynamic_pointer_cast<T>(StyleEditorFrame::MyStylesColl().Item(name));
    }
    static QString Colour(const QString& key) { return El<ItemObj>(key)->FontColor1; }
    // Keys of the newest undo level's tree, in order.
    static QStringList UndoNodes() {
        QStringList keys;
        for (const MenuTreeNode* n : UndoFeature::UndoTV(1).Nodes()) keys << n->Key();
        return keys;
    }
    QString NodeText(const QString& key) const { return Node(key)->Text(); }
};
