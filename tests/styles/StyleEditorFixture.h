#pragma once
// The main window after its start with a small project of its own, and a
// group-style grid the test drives (current row, help title, values):
//
//   M0                  main menu, "Main Group Style"
//     I1 .. I3          items, "Main Items Style"
//       (a group per AddGroup call, "Sub Groups Style")
#include "TestSupport.h"
#include "editor/PickedValues.h"

#include "app/Module1.h"
#include "app/frmMain.h"
#include "base/Constants.h"
#include "base/Settings.h"
#include "editor/MenuEditor.h"
#include "editor/UndoCommands.h"
#include "grids/group/IGroupGrid.h"
#include "grids/item/orvItemGrid.h"
#include "grids/FlexGrid.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "styles/GroupStyleGrid.h"
#include "editor/StyleEditorState.h"
#include "editor/StyleEditorExtras.h"
#include "styles/StyleList.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/ModalForms.h"

#include <QAction>
#include <QDialog>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <memory>

// A group grid with rows 0 to 23 whose current row and help the test sets.
class FakeGroupGrid : public QWidget, public IGroupGrid {
    Q_OBJECT
public:
    explicit FakeGroupGrid(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("prctlGroupStyle")); }
    // Rows index this array through at(), so a row outside 0 to 23 throws; a negative row becomes
    // a huge size_t and throws too.
    std::array<QVariant, 24> Values;
    std::array<bool, 24> Flags{};
    qint16 CurrentRow = 19;
    QString Name19 = QStringLiteral("Background Color");
    QString HelpTitle = QStringLiteral("Background Color");
    int Leaves = 0;

    void SetProperty(qint16 row, const QVariant& value) override { Values.at(size_t(row)) = value; }
    QVariant GetProperty(qint16 row) override { return Values.at(size_t(row)); }
    void SetEnabled(qint16 row, bool flag) override { Flags.at(size_t(row)) = flag; }
    bool GetEnabled(qint16 row) override { return Flags.at(size_t(row)); }
    // The refresh calls do nothing, so Values changes only through SetProperty or the test itself.
    void SetStyle(const QString&) override {}
    void RefreshPropertyValues() override {}
    void RefreshPropertyValuesNew(qint16) override {}
    void RefreshImagePropertyValues() override {}
    QString Name() const override { return objectName(); }
    bool isStyleEditor() const override { return true; }

    void LeaveCell() { ++Leaves; }
    // A row missing from names(), such as 20, gives an empty string.
    QString GetPropertyName() const { return names().value(CurrentRow); }
    QString GetHelpLabel1() const { return HelpTitle; }
    QString GetHelpLabel2() const { return QStringLiteral("help of ") + GetPropertyName(); }
    // With the starting row 19 this gives 3019, so a test can tell from the id which row was asked
    // about.
    qint32 GetHelpID() const { return 3000 + CurrentRow; }
    QString GetExampleFileName() const { return QString(); }
    qint16 GetCurrentRow() const { return CurrentRow; }
    bool GetIsStyle(qint16 row) const { return row >= 11 && row <= 23; }
    bool GetEnabled(qint16 row) const { return Flags.at(size_t(row)); }
    // The object's address serves as the handle, which avoids creating a native window.
    quintptr hwnd() const { return reinterpret_cast<quintptr>(this); }

    static QMap<int, QString> names() {
        return {{11, "Type"},           {12, "Has Header"},    {13, "Has Footer"}, {14, "Appears - When"},
                {15, "Appears - Where"}, {16, "Appears - How"}, {17, "Appears - Aligned with"},
                {18, "Opacity*"},       {19, "Background Color"}, {21, "Border"}};
    }

signals:
    void Change(qint16 row);
    void HelpPaneInfoChange();
};

class StyleEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Constants::IsDirty = false;
        Constants::FPMode = false;
        Constants::CurrentNode.clear();
        Module1::SetCommandArguments({});
        Settings::Save(QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
        Settings::Save(QStringLiteral("Use Sample Items"), QStringLiteral("0"));
        ModalForms::SetHandler([](QDialog&) { return int(QDialog::Rejected); });
        // Tests that want the real grid must set realGroupGrid before SetUp runs, for instance in
        // a derived fixture's constructor; group then stays null.
        if (!realGroupGrid) SetGroupStyleGridFactory([this](QWidget* parent) {
            // The Qt parent owns the fake, so group must not be used once the parent is destroyed.
            group = new FakeGroupGrid(parent);
            GroupStyleGrid made;
            made.Widget = group;
            made.Grid = group;
            made.Access = std::make_unique<GridAccess<FakeGroupGrid>>(group);
            return made;
        });
        w = std::make_unique<frmMain>();
        w->Load();
        w->Form_Activate();
        e = w->StyleEditorFrame;
        // Hooked up only after the window has loaded and activated, so previews made during the
        // start are not counted.
        UndoFeature::Window().CreateStylePreviewFile = [this] { ++previews; };
        PickedValues::CopiedElementKind = 0;
        PickedValues::ItemCopied = PickedValues::GroupCopied = PickedValues::ValuePicked = false;
        PickedValues::PickedRowIsStyle = false;
        StyleEditorFrame::RefreshFlag = true;
    }
    void TearDown() override {
        // The window goes first, while the factory and dialog handler it may still call are in
        // place.
        w.reset();
        SetGroupStyleGridFactory({});
        ModalForms::SetHandler({});
        Constants::IsDirty = false;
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
        // Gives null when the stored style is of the other kind, so T must match: SubmenuObj for
        // group styles, ItemObj for item styles.
        return std::dynamic_pointer_cast<T>(StyleEditorFrame::MyStylesColl().Item(name));
    }
    // A new item under nodeKey's group (or after the item nodeKey); its key.
    static QString AddItem(const QString& nodeKey) {
        TreeEditor::AddItemNode(nodeKey);
        // The new key is read from CurrentNode, so it must be fetched before anything else changes
        // the current node.
        return Constants::CurrentNode;
    }
    // A new group opening from itemKey; its key.
    static QString AddGroup(const QString& itemKey) {
        TreeEditor::AddSubmenuNode(itemKey);
        return TreeEditor::tvTreeView().Find(itemKey)->Child()->Key();
    }
    QString UndoCaption() const { return w->mnuEditUndo->text(); }

    // Members are built before SetUp runs, so this is in place when the settings are saved, and it
    // is destroyed after the window.
    TestSupport::IsolatedUserState user;
    TestSupport::MessageBoxRecorder boxes;
    std::unique_ptr<frmMain> w;
    orvStyleEditor* e = nullptr;
    FakeGroupGrid* group = nullptr;
    // The program's own group-style grid in place of the fake.
    bool realGroupGrid = false;
    int previews = 0;
};
