/*
 * Tests picking one element's property values and pasting them into others, directly or through
 * the "Paste Values" window. Pick() selects a node and remembers its values in TreeEditor's
 * globals; ChooseInPasteValues() prepares the answers before PasteValuesToMany() opens the window.
 * The tests then check the target records, the flags that mark a row as the element's own, and the
 * undo step. Undo history and picked values outlive a test, so both are reset around it.
 */
#include "CommandsTestSupport.h"
#include "editor/PickedValues.h"

#include "editor/UndoCommands.h"
#include "styles/frmApplySpecial.h"
#include "toolkit/orvTabStrip.h"

#include <QAction>
#include <QCheckBox>
#include <QTreeWidgetItemIterator>

// Sample menu (CommandsTest): M0 {I1, I2 {S3 {I4, I5}}}.
class PasteValuesTest : public CommandsTest {
protected:
    // The history is cleared after the sample menu is built, so later counts cover only the test's
    // own steps. I4 gets a font colour that I1 and I2 do not have, which makes a paste from it
    // visible.
    void SetUp() override {
        CommandsTest::SetUp();
        UndoFeature::ResetUndoRedo();
        Record<ItemObj>(QStringLiteral("I4"))->FontColor1 = QStringLiteral("#FF0000");
    }
    void TearDown() override {
        TreeEditor::PickedItem.reset();
        TreeEditor::PickedGroup.reset();
        TreeEditor::PickedMenu.reset();
        TreeEditor::PickedKey.clear();
        PickedValues::CopiedGroupSource = 0;
        UndoFeature::ResetUndoRedo();
        CommandsTest::TearDown();
    }
    // Edit > Pick all Property Values on that node.
    void Pick(const QString& key) {
        TreeEditor::SelectNode(key);
        w->PickAllPropertyValues();
    }
    // The "Paste Values" window confirms these rows and keys.
    void ChooseInPasteValues(QList<qint16> rows, QStringList keys, QString* task = nullptr) {
        // The lists are captured by value because the lambda runs after this helper has returned.
        // task is a pointer into the test, which must keep that string alive until the window has
        // been shown. The handler stays in place for later windows.
        onModal = [=](QDialog& form) {
            auto* dialog = qobject_cast<frmApplySpecial*>(&form);
            ASSERT_NE(dialog, nullptr);
            // Three digits: item properties or not, style or not, and LastSelect. "100" is a paste
            // of item properties into tree elements, "110" one into a style.
            if (task) *task = QStringLiteral("%1%2%3").arg(dialog->isItem).arg(dialog->isStyle).arg(dialog->LastSelect);
            // The boxes of the rows and the nodes of the keys are checked, nothing else.
            for (auto it = dialog->chkProps.cbegin(); it != dialog->chkProps.cend(); ++it)
                it.value()->setChecked(rows.contains(qint16(it.key())));
            // Visits the whole tree, nested nodes included, so a node checked by default is
            // unchecked unless its key is asked for.
            for (QTreeWidgetItemIterator it(dialog->tvTreeView); *it; ++it)
                dialog->SetChecked(*it, keys.contains(frmApplySpecial::KeyOf(*it)));
            dialog->cmdOK_Click();
        };
    }
    static QString FontColor(const QString& key) { return Record<ItemObj>(key)->FontColor1; }
};

TEST_F(PasteValuesTest, PasteAssignedStyleOnAGroupAfterPickingTheMainMenuGivesItTheMainMenusStyle) {
    Pick(QStringLiteral("M0"));
    TreeEditor::SelectNode(QStringLiteral("S3"));
    const QString before = Record<SubmenuObj>(QStringLiteral("S3"))->SelectedStyle;
    // If both styles were equal from the start, the paste would change nothing and the test would
    // prove nothing.
    ASSERT_NE(before, Record<MenuObj>(QStringLiteral("M0"))->SelectedStyle);
    w->mnuPasteStyle_Click();
    EXPECT_EQ(Record<SubmenuObj>(QStringLiteral("S3"))->SelectedStyle, Record<MenuObj>(QStringLiteral("M0"))->SelectedStyle);
    // Undo steps count from 1, so UndoKinds(1) below is this one paste.
    EXPECT_EQ(UndoFeature::UndoCount(), 1);
    EXPECT_EQ(UndoFeature::mnuUndo()->text(), QStringLiteral("Undo Paste Value"));
    EXPECT_EQ(UndoFeature::UndoKinds(1), 9);
    EXPECT_TRUE(Constants::IsDirty);
    UndoFeature::PerformUndo();
    EXPECT_EQ(Record<SubmenuObj>(QStringLiteral("S3"))->SelectedStyle, before);
}

TEST_F(PasteValuesTest, PastedRowsReachTheCheckedElementsOfThePickedKindOnly) {
    Pick(QStringLiteral("I4"));
    TreeEditor::SelectNode(QStringLiteral("I1"));
    QString task;
    // S3 is checked too, but it is a group and the picked I4 is an item. Its style must stay the
    // same while I1 and I2 take the colour of row 14.
    ChooseInPasteValues({14}, {QStringLiteral("I1"), QStringLiteral("I2"), QStringLiteral("S3")}, &task);
    const QString groupBefore = Record<SubmenuObj>(QStringLiteral("S3"))->SelectedStyle;
    w->PasteValuesToMany();
    EXPECT_EQ(task, QStringLiteral("100"));  // item properties, tree elements, not the picked node
    EXPECT_EQ(FontColor(QStringLiteral("I1")), QStringLiteral("#FF0000"));
    EXPECT_EQ(FontColor(QStringLiteral("I2")), QStringLiteral("#FF0000"));
    // A differing value pasted without the style becomes the element's own.
    EXPECT_TRUE(Record<ItemObj>(QStringLiteral("I1"))->GetEnabledValue(14));
    EXPECT_EQ(Record<SubmenuObj>(QStringLiteral("S3"))->SelectedStyle, groupBefore);
    // Two changed items still make one step, so a single undo has to restore both, along with the
    // flag of row 14.
    EXPECT_EQ(UndoFeature::UndoCount(), 1);
    EXPECT_EQ(UndoFeature::mnuUndo()->text(), QStringLiteral("Undo Apply"));
    UndoFeature::PerformUndo();
    EXPECT_NE(FontColor(QStringLiteral("I1")), QStringLiteral("#FF0000"));
    EXPECT_NE(FontColor(QStringLiteral("I2")), QStringLiteral("#FF0000"));
    EXPECT_FALSE(Record<ItemObj>(QStringLiteral("I1"))->GetEnabledValue(14));
}

// The first window has no handler and closes as Cancel; the second is confirmed with an element
// but no row. Neither may leave an undo step, since that would undo nothing, and the two recorded
// windows show that both really opened.
TEST_F(PasteValuesTest, CancelOrAnEmptyChoiceRecordsNothing) {
    Pick(QStringLiteral("I4"));
    TreeEditor::SelectNode(QStringLiteral("I1"));
    w->PasteValuesToMany();  // the window is closed with Cancel
    ChooseInPasteValues({}, {QStringLiteral("I1")});
    w->PasteValuesToMany();
    EXPECT_EQ(UndoFeature::UndoCount(), 0);
    EXPECT_NE(FontColor(QStringLiteral("I1")), QStringLiteral("#FF0000"));
    EXPECT_EQ(modalForms.size(), 2);
}

TEST_F(PasteValuesTest, OnTheStyleTabTheStyleAndItsElementsFollowExceptWhereTheyCustomisedTheRow) {
    const QString style = QStringLiteral("Sub Items Style");
    // Both items use the style, but I2 has its own colour and its flag for row 14 set. The style's
    // new colour therefore reaches I1 and must skip I2.
    for (const char* key : {"I1", "I2"}) Record<ItemObj>(QLatin1String(key))->SelectedStyle = style;
    Record<ItemObj>(QStringLiteral("I2"))->FontColor1 = QStringLiteral("#00FF00");
    Record<ItemObj>(QStringLiteral("I2"))->SetEnabledValue(14, true);
    const QString i1Before = FontColor(QStringLiteral("I1"));
    Pick(QStringLiteral("I4"));
    w->TabStrip1->setSelectedTab(2);
    StyleEditorFrame::SelectedType = 0;
    QString task;
    // On the style tab the keys in the window's tree are style names, not node keys.
    ChooseInPasteValues({14}, {style}, &task);
    w->PasteValuesToMany();
    EXPECT_EQ(task, QStringLiteral("110"));
    const auto styleRecord = std::dynamic_pointer_cast<ItemObj>(StyleEditorFrame::MyStylesColl().Item(style));
    EXPECT_EQ(styleRecord->FontColor1, QStringLiteral("#FF0000"));
    EXPECT_EQ(FontColor(QStringLiteral("I1")), QStringLiteral("#FF0000"));
    EXPECT_EQ(FontColor(QStringLiteral("I2")), QStringLiteral("#00FF00"));
    EXPECT_EQ(UndoFeature::mnuUndo()->text(), QStringLiteral("Undo Apply Values"));
    EXPECT_EQ(UndoFeature::UndoKinds(1), 10);
    UndoFeature::PerformUndo();
    // The style is looked up again instead of using styleRecord, so the check also holds if the
    // undo put another record in its place.
    EXPECT_NE(std::dynamic_pointer_cast<ItemObj>(StyleEditorFrame::MyStylesColl().Item(style))->FontColor1,
              QStringLiteral("#FF0000"));
    EXPECT_EQ(FontColor(QStringLiteral("I1")), i1Before);
}

// The two grids number the same property differently: the background colour is row 19 for a group
// and row 22 for the main menu. The paste is chosen as row 19 and has to set flag 22.
TEST_F(PasteValuesTest, AGroupsRowPastedIntoTheMainMenuMarksTheMainMenusOwnRow) {
    Record<SubmenuObj>(QStringLiteral("S3"))->SetMember(QStringLiteral("BGColor"), QStringLiteral("#123456"));
    Pick(QStringLiteral("S3"));
    TreeEditor::SelectNode(QStringLiteral("M0"));
    const auto menu = Record<MenuObj>(QStringLiteral("M0"));
    // Switched off first, so that the flag can only come from the paste.
    menu->SetEnabledValue(22, false);
    ChooseInPasteValues({19}, {QStringLiteral("M0")});  // the group grid's background colour
    w->PasteValuesToMany();
    EXPECT_EQ(menu->GetMember(QStringLiteral("BGColor")).toString(), QStringLiteral("#123456"));
    EXPECT_TRUE(menu->GetEnabledValue(22));  // the main menu grid's background colour row
    // Asks for the same flag by the group's row number, so 19 here has to lead to the main menu's
    // 22.
    EXPECT_TRUE(menu->GetEnabledValueFromMenu(19));
}
