// The main menu record in its grid, its copies and customised flags.
#include "GroupTestSupport.h"

namespace {

// Follows MenuObj in two directions: values and flags moving between the record and a 26-row
// property grid, and copies between menus and groups. FakeGroupGrid stores what it receives and
// logs the calls, so order and omissions are compared as plain lists. A row number means the same
// property when it is shown, read back, copied or asked for its flag; GetEnabledValueFromMenu uses
// a numbering of its own. The customised flags belong to rows 17 to 26.
class MenuBinding : public GroupTest {};

TEST_F(MenuBinding, FullShowSendsValuesThenFlagsThenTheStyle) {
    FakeGroupGrid grid(QStringLiteral("prctlMenu"), 26);
    const auto m = newMenu(RecordGrid::Menu);
    m->SelectedStyle = "Main Group Style";
    m->EnabledSubGroupWidth = true;
    m->PutValuesToPropertyControl(grid);

    QStringList expected;
    // All values go first, except for rows 7 and 16, which send none; then the flags of rows 17 to
    // 26, then the style, and a single refresh closes the sequence.
    for (int row = 1; row <= 26; ++row)
        if (row != 7 && row != 16) expected << QStringLiteral("SetProperty %1").arg(row);
    for (int row = 17; row <= 26; ++row) expected << QStringLiteral("SetEnabled %1").arg(row);
    expected << "SetStyle" << "Refresh";
    EXPECT_EQ(grid.Log, expected);
    EXPECT_EQ(grid.Values[3].toString(), "0,0,10,10,0");
    EXPECT_EQ(grid.Values[13].toString(),
              "[In order to modify the <Popup> property please use the <Positioning> property]");
    EXPECT_EQ(grid.Values[4].typeId(), QMetaType::UChar);
    for (int row : {12, 21, 25}) EXPECT_EQ(grid.Values[row].typeId(), QMetaType::Float) << row;
    EXPECT_EQ(grid.Values[26].typeId(), QMetaType::Short);
    EXPECT_TRUE(grid.Flags[26]);
    EXPECT_EQ(grid.Style, "Main Group Style");

    // With Collapsable on, row 3 shows "null" instead of the five numbers of the position.
    m->Collapsable = 1;
    grid.Log.clear();
    // Showing one row still ends in a refresh of that row. Rows 7 and 16 cause nothing else, and
    // of these four only row 19 has a flag to send.
    for (qint16 row : {3, 7, 16, 19}) m->PutValuesToPropertyControlNew(grid, row);
    EXPECT_EQ(grid.Values[3].toString(), "null");
    EXPECT_EQ(grid.Log, QStringList({"SetProperty 3", "RefreshNew 3", "RefreshNew 7", "RefreshNew 16",
                                     "SetProperty 19", "SetEnabled 19", "RefreshNew 19"}));
    EXPECT_EQ(ErrorOf([&] { m->PutValuesToPropertyControlNew(grid, 27); }), ErrNo::SubscriptOutOfRange);
}

TEST_F(MenuBinding, ReadBackOfPositionNoteAndBlankBorder) {
    FakeGroupGrid grid(QStringLiteral("prctlMenu"), 26);
    const auto m = newMenu(RecordGrid::Menu);
    m->NewMenuPosition(QStringLiteral("1,2,30,40,1"));
    // "null" switches Collapsable on but leaves the stored position as it was, so 1,2,30,40,1
    // still reads back.
    grid.Values[3] = QStringLiteral("null");
    m->GetValueFromPropertyControl(grid, 3);
    EXPECT_EQ(m->Collapsable, 1);
    EXPECT_EQ(m->NewMenuPosition(), "1,2,30,40,1");
    // Numbers switch Collapsable off and replace the position; MenuPosition gives the middle three
    // of the five, here 1, 5 and 6.
    grid.Values[3] = QStringLiteral("0,1,5,6,0");
    m->GetValueFromPropertyControl(grid, 3);
    EXPECT_EQ(m->Collapsable, 0);
    EXPECT_EQ(m->MenuPosition(), "1,5,6");

    grid.Values[13] = QStringLiteral("anything");
    grid.Values[24] = QStringLiteral(" ");
    grid.Flags[24] = true;
    grid.Values[12] = QStringLiteral("2000");
    grid.Values[4] = 1;
    grid.Values[26] = 120.5;
    for (qint16 row : {13, 24, 12, 4, 26}) m->GetValueFromPropertyControl(grid, row);
    EXPECT_EQ(m->MenuBorder(), "#C0C0C0, outset, 2");
    EXPECT_TRUE(m->EnabledSubMenuBorder);
    EXPECT_EQ(m->ZIndex, 2000.0f);
    EXPECT_EQ(m->HeaderItem().isHeadFoot, 1);
    EXPECT_EQ(m->GroupWidth, 120);

    // Every row goes to the grid first, which refuses one outside its rows.
    grid.Log.clear();
    m->GetValueFromPropertyControl(grid, 16);
    EXPECT_EQ(grid.Log, QStringList({"GetProperty 16"}));
    EXPECT_EQ(ErrorOf([&] { m->GetValueFromPropertyControl(grid, 27); }), ErrNo::SubscriptOutOfRange);
    // A blank is accepted in the border row above, but the opacity in row 21 needs a number and
    // refuses it.
    grid.Values[21] = QStringLiteral(" ");
    EXPECT_EQ(ErrorOf([&] { m->GetValueFromPropertyControl(grid, 21); }), ErrNo::TypeMismatch);
}

TEST_F(MenuBinding, ImageRowsFillTheMainMenuGridGiven) {
    const auto m = newMenu(RecordGrid::Submenu);
    FakeGroupGrid main(QStringLiteral("prctlMenu"), 26);
    m->FooterImage(QStringLiteral("f.gif"));
    // The record's RefObj names another grid, but the grid passed in is the one that gets the
    // three image rows and one refresh.
    m->PutImageValuesToPropertyControl(main);
    EXPECT_EQ(main.Log, QStringList({"SetProperty 2", "SetProperty 10", "SetProperty 23", "RefreshImages"}));
    EXPECT_EQ(main.Values[10].toString(), "f.gif");
}

TEST_F(MenuBinding, FlagsByBothNumberings) {
    const auto m = newMenu();
    EXPECT_TRUE(m->GetEnabledValue(5));
    EXPECT_FALSE(m->GetEnabledValue(18));
    EXPECT_TRUE(m->GetEnabledValueFromMenu(14));
    EXPECT_FALSE(m->GetEnabledValueFromMenu(21));
    // The same flag is number 21 for GetEnabledValueFromMenu and number 24 for GetEnabledValue.
    m->EnabledSubMenuBorder = true;
    EXPECT_TRUE(m->GetEnabledValueFromMenu(21));
    EXPECT_TRUE(m->GetEnabledValue(24));

    m->FooterItem().EnabledFontColor = true;
    m->HeaderItem().EnabledFontColor = true;
    m->SetEnabledValue(19, true);
    EXPECT_TRUE(m->FooterItem().EnabledFontColor);
    // Clearing row 19 also clears the footer item's font colour flag, while setting the row leaves
    // it alone; the header item is not touched.
    m->SetEnabledValue(19, false);
    EXPECT_FALSE(m->FooterItem().EnabledFontColor);
    EXPECT_TRUE(m->HeaderItem().EnabledFontColor);

    for (qint16 i = 17; i <= 26; ++i) m->SetEnabledValue(i, true);
    EXPECT_TRUE(m->EnabledProperties());
    m->ResetEnabledProperties();
    EXPECT_FALSE(m->EnabledProperties());
    EXPECT_TRUE(m->HeaderItem().EnabledFontColor);
}

TEST_F(MenuBinding, FlagsDerivedFromAGroupStyleAndComparisons) {
    const auto style = newGroup();
    const auto m = newMenu();
    m->AppearsHow(QStringLiteral("2,0"));   // the group style's default
    m->HeaderItem().EnabledBorder = true;   // the items do not count here
    m->FixEnabledProperties(*style);
    EXPECT_FALSE(m->EnabledProperties());

    style->FooterShow = 1;
    style->Opacity = 90;
    style->MenuTypeNew(QStringLiteral("Horizontal"));
    // A flag is set where the menu differs from the style: 17 for the menu type, 19 for the
    // footer, 21 for the opacity.
    m->FixEnabledProperties(*style);
    QList<int> set;
    for (qint16 i = 17; i <= 26; ++i)
        if (m->GetEnabledValue(i)) set << i;
    EXPECT_EQ(set, QList<int>({17, 19, 21}));
    EXPECT_EQ(ErrorOf([&] { m->FixEnabledProperties(*newMenu()); }), ErrNo::TypeMismatch);

    const auto other = newMenu();
    other->HeaderShow = 0;
    other->Opacity = 50;
    // True means that the two menus differ in that row: the opacity 50 of other shows in row 21,
    // while row 22 was left alone in both.
    EXPECT_FALSE(m->CompareOldValuesMenu(18, *other));
    EXPECT_TRUE(m->CompareOldValuesMenu(21, *other));
    EXPECT_FALSE(m->CompareOldValuesMenu(22, *other));
    EXPECT_FALSE(m->CompareOldValuesMenu(5, *other));
    EXPECT_EQ(ErrorOf([&] { m->CompareOldValues(21, *other); }), ErrNo::NotSupported);
}

TEST_F(MenuBinding, RowCopiesLeaveMenuWideRowsAndMergeItemLooks) {
    const auto m = newMenu();
    m->SelectedStyle = "Main Group Style";
    m->ZIndex = 5;
    m->JavascriptOnClose = "bye()";
    m->FooterShow = 1;
    m->FooterItem().FontSize3 = "9px";
    const auto target = newMenu();
    // Rows 3, 4, 12 and 13 belong to the menu as a whole and are left out of row copies, so ZIndex
    // stays at 1000 though m holds 5.
    for (qint16 row : {4, 12, 3, 13}) m->CopyValueTo(*target, row);
    EXPECT_EQ(target->ZIndex, 1000.0f);
    for (qint16 row : {16, 15, 19}) m->CopyValueTo(*target, row);
    EXPECT_EQ(target->SelectedStyle, "Main Group Style");
    EXPECT_EQ(target->JavascriptOnClose, "bye()");
    EXPECT_EQ(target->FooterShow, 1);
    EXPECT_EQ(target->FooterItem().FontSize3, "9px");
    // The test never sets this flag: the copy of row 19 turns it on along with the font size it
    // brings.
    EXPECT_TRUE(target->FooterItem().EnabledFontSize);

    // Into a group the same rows reach the group's members of those names.
    const auto g = newGroup();
    m->CopyValueTo(*g, 15);
    EXPECT_EQ(g->JavascriptOnClose, "bye()");
}

TEST_F(MenuBinding, StylePartsTravelBothWaysWithGroups) {
    const auto m = newMenu();
    m->SubmenuWhen = 1;
    m->AlignsWith(QStringLiteral("2,6"));
    m->AppearsWhere(QStringLiteral("1,3"));
    m->Opacity = 60;
    m->MenuBorder(QStringLiteral("none"));
    m->HeaderItem().ItemCursor = 1;
    const auto g = newGroup();
    m->CopyStyleValuesToObject(*g);
    EXPECT_EQ(g->SubmenuWhen, 1);
    EXPECT_EQ(g->AlignsWithOffset(), 6);
    EXPECT_EQ(g->AppearsWhereSide(), 1);
    EXPECT_EQ(g->Opacity, 60);
    EXPECT_EQ(g->BorderStyle, "none");
    EXPECT_EQ(g->HeaderItem().ItemCursor, 1);
    EXPECT_FALSE(g->EnabledProperties());

    const auto back = newMenu();
    g->AppearsWhere(QStringLiteral("0,8"));
    back->CopyStyleValuesFromObject(*g);
    // The way back carries less: g holds SubmenuWhen 1 and an alignment offset of 6, yet back
    // reads 0 and "0,0". AppearsWhere, the opacity and the header item do arrive.
    EXPECT_EQ(back->SubmenuWhen, 0);
    EXPECT_EQ(back->AlignsWith(), "0,0");
    EXPECT_EQ(back->AppearsWhere(), "0,8");
    EXPECT_EQ(back->Opacity, 60.0f);
    EXPECT_EQ(back->HeaderItem().ItemCursor, 1);
}

TEST_F(MenuBinding, WholeCopyNeedsAMainMenuForTheMenuWidePart) {
    const auto src = newMenu(RecordGrid::Menu);
    src->HeaderText(QStringLiteral("Top"));
    src->GroupName = "M0";
    src->SelectedStyle = "Main Group Style";
    src->ZIndex = 7;
    src->Movable(1);
    src->NewMenuPosition(QStringLiteral("0,3,1,2,1"));
    // This second call only switches Collapsable on, so corner 3 and the trailing 1 of the first
    // position remain and must reach the copy together with it.
    src->NewMenuPosition(QStringLiteral("null"));
    src->HeaderItem().URL = "top.html";
    src->EnabledSubBGImage = true;

    const auto copy = newMenu();
    // With false the menu-wide part stays out: ZIndex keeps 1000 and RefObj keeps None. The same
    // call with true brings both.
    copy->CopyValuesFromObject(*src, false);
    EXPECT_EQ(copy->HeaderText(), "Top");
    EXPECT_EQ(copy->GroupName, "M0");
    EXPECT_TRUE(copy->EnabledSubBGImage);
    EXPECT_EQ(copy->RefObj, RecordGrid::None);
    EXPECT_EQ(copy->ZIndex, 1000.0f);
    copy->CopyValuesFromObject(*src, true);
    EXPECT_EQ(copy->RefObj, RecordGrid::Menu);
    EXPECT_EQ(copy->ZIndex, 7.0f);
    EXPECT_EQ(copy->Collapsable, 1);
    EXPECT_EQ(copy->CornerForPositioning, 3);
    EXPECT_EQ(copy->MenuElementRel, 1);
    EXPECT_EQ(copy->HeaderItem().URL, "top.html");
    EXPECT_EQ(copy->HeaderItem().isHeadFoot, 1);

    // From a group the content, style and flags arrive, then ZIndex fails.
    const auto g = newGroup(RecordGrid::Submenu);
    g->HeaderText(QStringLiteral("Group"));
    g->BGColor = "#010203";
    g->EnabledSubOpacity = true;
    g->SelectedStyle = "Sub Groups Style";
    const auto target = newMenu(RecordGrid::Menu);
    // The copy is not undone when it fails, so target is left with the group's content and even
    // its RefObj, Submenu in place of Menu.
    EXPECT_EQ(ErrorOf([&] { target->CopyValuesFromObject(*g, true); }), ErrNo::NotSupported);
    EXPECT_EQ(target->HeaderText(), "Group");
    EXPECT_EQ(target->BGColor, "#010203");
    EXPECT_TRUE(target->EnabledSubOpacity);
    EXPECT_EQ(target->RefObj, RecordGrid::Submenu);
    EXPECT_EQ(target->SelectedStyle, "Sub Groups Style");
}

} // namespace
