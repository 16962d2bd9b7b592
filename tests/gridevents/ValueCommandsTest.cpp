// The row popup's value commands and the style popup's commands.
#include "GridEventsTestSupport.h"
#include "editor/StyleEditorState.h"
#include "editor/PickedValues.h"

#include "editor/IStyleEditor.h"
#include "editor/UndoCommands.h"

namespace U = UndoFeature;

// The main menu's grid numbers its rows differently from a group's, so a row picked there is
// recorded translated: 20 becomes 16 and 5 becomes 0. Row 19 of a group and row 6 of an item are
// recorded as they stand. The shift is not constant, since the paste test below expects the main
// menu's row 22 to become 19.
TEST_F(GridEventsTest, CopyValueRecordsTheRowInTheGroupNumbering) {
    const struct {
        const char* key;
        FakeGridEvents* grid;
        qint16 row;
        int picked;
        bool style;
    } cases[] = {
        {"M0", &menu, 20, 16, true},
        {"M0", &menu, 5, 0, false},
        {"S4", &submenu, 19, 19, true},
        {"I1", &item, 6, 6, false},
    };
    for (const auto& c : cases) {
        // The node is selected before the row is set, because the pick works on the current node
        // and the row its grid stands on.
        Select(QLatin1String(c.key));
        c.grid->At(c.row, QStringLiteral("row"));
        w->mnuApplyPopupPick_Click();
        EXPECT_TRUE(PickedValues::ValuePicked);
        EXPECT_EQ(PickedValues::PickedRow, c.picked) << c.key << c.row;
        EXPECT_EQ(PickedValues::PickedRowIsStyle, c.style) << c.key << c.row;
    }
    // Copying a style needs no row set on the grid: the recorded row depends on the kind of node
    // alone, 10 for a group and 9 for an item.
    Select(QStringLiteral("S4"));
    w->mnuCopyStyle_Click();
    EXPECT_EQ(PickedValues::PickedRow, 10);
    Select(QStringLiteral("I3"));
    w->mnuCopyStyle_Click();
    EXPECT_EQ(PickedValues::PickedRow, 9);
    EXPECT_EQ(TreeEditor::PickedKey, QStringLiteral("I3"));
}

TEST_F(GridEventsTest, ChangeStyleGoesToTheStyleItsCaptionNamesAndKeepsCustomisedRows) {
    // I1 starts on a third style, so the first change has to lead from a custom style to one of
    // the two built-in ones.
    U::StyleEditor().AddCustomItemStyle(QStringLiteral("Custom Items"));
    const auto i1 = El<ItemObj>(QStringLiteral("I1"));
    i1->SelectedStyle = QStringLiteral("Custom Items");
    i1->FontColor1 = QStringLiteral("#ABCDEF");
    // Row 14 is the text colour. Its flag marks the row as customised, which is what lets #ABCDEF
    // survive both style changes while BGColor1, left unflagged, follows the style.
    i1->SetEnabledValue(14, true);
    Select(QStringLiteral("I1"));
    // The handler takes the popup that the style button raises and does nothing with it, so no
    // menu has to be dismissed before the command is called.
    frmMain::SetPopupMenuHandler([](QMenu*) {});
    const QStringList expected = {QStringLiteral("Main Items Style"), QStringLiteral("Sub Items Style")};
    // Each pass starts from the style the one before assigned: Custom Items goes to Main Items
    // Style, and that goes to Sub Items Style. The button press must come first in each pass,
    // since it writes the caption that the command reads its target from.
    for (const QString& style : expected) {
        w->prctlItem->butStyle_MouseDown();  // writes the caption as the grid's style button does
        w->mnuChangeStyle_Click();
        EXPECT_EQ(El<ItemObj>(QStringLiteral("I1"))->SelectedStyle, style);
        EXPECT_EQ(Colour(QStringLiteral("I1")), QStringLiteral("#ABCDEF"));
        EXPECT_EQ(El<ItemObj>(QStringLiteral("I1"))->BGColor1, Style<ItemObj>(style)->BGColor1);
    }
    // The handler is static and would outlive this test, so it is cleared as soon as the presses
    // are done.
    frmMain::SetPopupMenuHandler({});
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Assign Style"));
    EXPECT_EQ(U::UndoKinds(1), 9);
    // One undo takes back the second pass only, which leaves the style the first pass assigned.
    U::PerformUndo();
    EXPECT_EQ(El<ItemObj>(QStringLiteral("I1"))->SelectedStyle, QStringLiteral("Main Items Style"));

    // A group goes between the two group styles.
    Select(QStringLiteral("M0"));
    frmMain::SetPopupMenuHandler([](QMenu*) {});
    w->prctlMenu->butStyle_OnMouseDown();
    frmMain::SetPopupMenuHandler({});
    w->mnuChangeStyle_Click();
    EXPECT_EQ(El<MenuObj>(QStringLiteral("M0"))->SelectedStyle, QStringLiteral("Sub Groups Style"));
}

TEST_F(GridEventsTest, PasteValueMarksADifferingValueAndLeavesAnEqualOnesFlag) {
    // I3 is the source. I2 is given the same red beforehand, so pasting onto it changes nothing,
    // while pasting onto I1 does.
    El<ItemObj>(QStringLiteral("I3"))->FontColor1 = QStringLiteral("#FF0000");
    El<ItemObj>(QStringLiteral("I2"))->FontColor1 = QStringLiteral("#FF0000");
    Select(QStringLiteral("I3"));
    item.At(14, QStringLiteral("Text Color"));
    w->mnuApplyPopupPick_Click();
    for (const char* key : {"I1", "I2"}) {
        Select(QLatin1String(key));
        w->mnuApplyPopupValue_Click();
        EXPECT_EQ(Colour(QLatin1String(key)), QStringLiteral("#FF0000"));
    }
    EXPECT_TRUE(El(QStringLiteral("I1"))->GetEnabledValue(14));
    // An equal value does not count as a customisation, so I2's row keeps following its style.
    EXPECT_FALSE(El(QStringLiteral("I2"))->GetEnabledValue(14));
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Apply Value"));
    EXPECT_EQ(U::UndoKinds(1), 9);
    EXPECT_EQ(w->prctlItem->GetProperty(14, 1).toString(), QStringLiteral("#FF0000"));
    // I1 was pasted first, so its step lies beneath I2's and takes the second undo to reach. That
    // undo must restore the flag along with the colour.
    U::PerformUndo();
    U::PerformUndo();
    EXPECT_NE(Colour(QStringLiteral("I1")), QStringLiteral("#FF0000"));
    EXPECT_FALSE(El(QStringLiteral("I1"))->GetEnabledValue(14));

    // Values picked from the main menu pasted onto a group carry the main menu's.
    El(QStringLiteral("M0"))->SetMember(QStringLiteral("BGColor"), QStringLiteral("#0A0B0C"));
    Select(QStringLiteral("M0"));
    // The background colour is row 22 for the main menu but 19 for a group. The translated number
    // is what lets the paste find the matching row on S4.
    menu.At(22, QStringLiteral("Background Color"));
    w->mnuApplyPopupPick_Click();
    EXPECT_EQ(PickedValues::PickedRow, 19);
    Select(QStringLiteral("S4"));
    submenu.At(19, QStringLiteral("Background Color"));
    w->mnuApplyPopupValue_Click();
    EXPECT_EQ(El(QStringLiteral("S4"))->GetMember(QStringLiteral("BGColor")).toString(), QStringLiteral("#0A0B0C"));
    EXPECT_TRUE(El(QStringLiteral("S4"))->GetEnabledValue(19));
}

TEST_F(GridEventsTest, PasteValueOnTheStyleTabReachesTheStyleAndItsUncustomisedUsersOnly) {
    El<ItemObj>(QStringLiteral("I3"))->FontColor1 = QStringLiteral("#FF0000");
    Select(QStringLiteral("I3"));
    item.At(14, QStringLiteral("Text Color"));
    w->mnuApplyPopupPick_Click();
    // I6 uses the same style as I5 and I7 but has its own text colour, so it must be passed over.
    El<ItemObj>(QStringLiteral("I6"))->FontColor1 = QStringLiteral("#00FF00");
    El(QStringLiteral("I6"))->SetEnabledValue(14, true);
    const QString i1Before = Colour(QStringLiteral("I1"));
    const QString sub = QStringLiteral("Sub Items Style");
    const QString styleBefore = Style<ItemObj>(sub)->FontColor1;
    w->TabStrip1->setSelectedTab(2);
    // With the style tab in front, the target is the style named here, and the hooks below say
    // which style grid has the focus and its row: 14 for items, -1 for groups. I3, still the
    // selected node, only supplied the value.
    StyleEditorFrame::SelectedItemStyleName = sub;
    GridEvents::StyleFocusOnItem = [] { return true; };
    GridEvents::StyleGridCurrentRow = [](bool group) { return group ? qint16(-1) : qint16(14); };
    w->mnuApplyPopupValue_Click();
    EXPECT_EQ(Style<ItemObj>(sub)->FontColor1, QStringLiteral("#FF0000"));
    EXPECT_EQ(Colour(QStringLiteral("I5")), QStringLiteral("#FF0000"));
    EXPECT_EQ(Colour(QStringLiteral("I7")), QStringLiteral("#FF0000"));
    EXPECT_EQ(Colour(QStringLiteral("I6")), QStringLiteral("#00FF00"));
    EXPECT_EQ(Colour(QStringLiteral("I1")), i1Before);  // another style
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Apply Value"));
    // The caption is the same as for a paste onto a node, but the kind is 10 instead of 9, which
    // tells the two steps apart.
    EXPECT_EQ(U::UndoKinds(1), 10);
    U::PerformUndo();
    EXPECT_EQ(Style<ItemObj>(sub)->FontColor1, styleBefore);
    EXPECT_EQ(Colour(QStringLiteral("I5")), styleBefore);
    // Remove customisation does nothing on the style tab.
    w->TabStrip1->setSelectedTab(2);
    w->mnuApplyPopupRemove_Click();
    // The paste was the only step and has been undone, so a count of zero shows that the command
    // recorded nothing.
    EXPECT_EQ(U::UndoCount(), 0);
}

TEST_F(GridEventsTest, PassingACustomisationGivesItToTheStyleAndItsUncustomisedItems) {
    const QString sub = QStringLiteral("Sub Items Style");
    // Values written straight to the elements record no undo step, which is why the count further
    // down can be exactly 1.
    El<ItemObj>(QStringLiteral("I6"))->FontColor1 = QStringLiteral("#00FF00");
    El(QStringLiteral("I6"))->SetEnabledValue(14, true);
    El<ItemObj>(QStringLiteral("I5"))->FontColor1 = QStringLiteral("#FF00FF");
    El(QStringLiteral("I5"))->SetEnabledValue(14, true);
    const QString styleBefore = Style<ItemObj>(sub)->FontColor1;
    const QString i1Before = Colour(QStringLiteral("I1"));
    const QString headerBefore = El<SubmenuObj>(QStringLiteral("S4"))->HeaderItem().FontColor1;
    Select(QStringLiteral("I5"));
    item.At(14, QStringLiteral("Text Color"));
    w->mnuApplyPopupApplyCustom_Click();
    EXPECT_EQ(Style<ItemObj>(sub)->FontColor1, QStringLiteral("#FF00FF"));
    EXPECT_EQ(Colour(QStringLiteral("I7")), QStringLiteral("#FF00FF"));
    EXPECT_EQ(Colour(QStringLiteral("I6")), QStringLiteral("#00FF00"));
    EXPECT_EQ(Colour(QStringLiteral("I1")), i1Before);
    // The group's header item carries a text colour too, but it is no user of the item style to be
    // updated.
    EXPECT_EQ(El<SubmenuObj>(QStringLiteral("S4"))->HeaderItem().FontColor1, headerBefore);
    EXPECT_EQ(Colour(QStringLiteral("I5")), QStringLiteral("#FF00FF"));
    // Once the style holds I5's colour, I5 no longer differs from it, so the flag goes although
    // the colour stays.
    EXPECT_FALSE(El(QStringLiteral("I5"))->GetEnabledValue(14));
    EXPECT_FALSE(w->prctlItem->GetEnabled(14));
    EXPECT_EQ(item.Flashes, 1);
    // The style, its users and I5's flag change in a single step, so one undo or redo has to move
    // all of them together.
    EXPECT_EQ(U::UndoCount(), 1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Apply Customization to Assigned Style"));
    EXPECT_EQ(U::UndoKinds(1), 10);
    U::PerformUndo();
    EXPECT_EQ(Style<ItemObj>(sub)->FontColor1, styleBefore);
    EXPECT_EQ(Colour(QStringLiteral("I7")), styleBefore);
    EXPECT_TRUE(El(QStringLiteral("I5"))->GetEnabledValue(14));
    U::PerformRedo();
    EXPECT_EQ(Style<ItemObj>(sub)->FontColor1, QStringLiteral("#FF00FF"));
    EXPECT_EQ(Colour(QStringLiteral("I7")), QStringLiteral("#FF00FF"));
    EXPECT_FALSE(El(QStringLiteral("I5"))->GetEnabledValue(14));
}

TEST_F(GridEventsTest, PassingAGroupsCustomisationReachesTheMainMenuOfThatStyle) {
    const QString mainGroup = El<MenuObj>(QStringLiteral("M0"))->SelectedStyle;
    const auto s4 = El<SubmenuObj>(QStringLiteral("S4"));
    // Sharing the main menu's style makes M0 an uncustomised user of it, so a value passed on from
    // S4 has to cross from a submenu to the main menu.
    s4->SelectedStyle = mainGroup;
    s4->SetMember(QStringLiteral("BGColor"), QStringLiteral("#ABCDEF"));
    s4->SetEnabledValue(19, true);
    Select(QStringLiteral("S4"));
    submenu.At(19, QStringLiteral("Background Color"));
    w->mnuApplyPopupApplyCustom_Click();
    EXPECT_EQ(Style(mainGroup)->GetMember(QStringLiteral("BGColor")).toString(), QStringLiteral("#ABCDEF"));
    EXPECT_EQ(El(QStringLiteral("M0"))->GetMember(QStringLiteral("BGColor")).toString(), QStringLiteral("#ABCDEF"));
    EXPECT_FALSE(El(QStringLiteral("S4"))->GetEnabledValue(19));
    U::PerformUndo();
    EXPECT_NE(El(QStringLiteral("M0"))->GetMember(QStringLiteral("BGColor")).toString(), QStringLiteral("#ABCDEF"));
}
