// The group record in its grid, its copies, style pushes and customised
// flags, towards other groups and towards the main menu.
#include "GroupTestSupport.h"

namespace {

// Builds group records, sends their values to a fake grid, to other groups and to main menus, and
// checks what moved. The style-bound rows are the ordinals 11 to 23, each with a customised flag
// that a style push respects. makeStyle gives a source that differs from a new group on all of
// them, so after a copy the list from differingRows names exactly the rows left behind. Rows 12
// and 13 also stand for the looks of the header and footer items. The main menu has ordinals of
// its own and lacks some group rows, so copies into it take separate methods.
class GroupBinding : public GroupTest {
protected:
    // A group style whose every style-bound value differs from the defaults,
    // its header and footer items included.
    static std::shared_ptr<SubmenuObj> makeStyle(RecordGrid grid = RecordGrid::None) {
        auto s = newGroup(grid);
        s->MenuTypeNew(QStringLiteral("Horizontal (with Uniform Items)"));
        s->HeaderShow = 0;
        s->FooterShow = 1;
        s->SubmenuWhen = 1;
        // These texts are pairs whose second number is an offset: "1,5" places at offset 5, and
        // "2,7" below is later read back as AlignsWithOffset 7.
        s->AppearsWhere(QStringLiteral("1,5"));
        s->AppearsHow(QStringLiteral("3,1"));
        s->AlignsWith(QStringLiteral("2,7"));
        s->Opacity = 80;
        s->BGColor = "#112233";
        s->BGImage = "tile.gif";
        s->MenuBorder(QStringLiteral("#FF0000, dashed, 4"));
        s->DistanceBetweenItems = 3;
        s->GroupWidth = 150;
        s->HeaderItem().FontSize1 = "20px";
        s->FooterItem().BGColor3 = "#445566";
        return s;
    }
    // The style-bound rows (ordinals) on which two groups differ.
    static QList<int> differingRows(SubmenuObj& a, SubmenuObj& b) {
        QList<int> out;
        // CompareOldValues answers true for a difference, so an empty list means equal styles.
        // Header texts do not count: a group may keep its own text and still match on row 12.
        for (qint16 i = 11; i <= 23; ++i)
            if (a.CompareOldValues(i, b)) out << i;
        return out;
    }
};

TEST_F(GroupBinding, FullShowSendsRowsWithTheirFlagsTypedThenTheStyleAndOneRepaint) {
    FakeGroupGrid grid;
    const auto g = newGroup(RecordGrid::Submenu);
    g->SelectedStyle = "Sub Groups Style";
    g->HeaderItem().ItemTooltip = "head tip";
    g->EnabledSubAlignsWith = true;
    g->PutValuesToPropertyControl(grid);

    QStringList expected;
    // Rows 3 and 10 are left out on purpose: 3 is a heading, and the style of row 10 goes out
    // through SetStyle after the other values. The full log is 8 plain rows, 13 pairs of value and
    // flag, then two closing calls, 36 entries in all.
    for (int row : {1, 2, 4, 5, 6, 7, 8, 9}) expected << QStringLiteral("SetProperty %1").arg(row);
    for (int row = 11; row <= 23; ++row)
        expected << QStringLiteral("SetProperty %1").arg(row) << QStringLiteral("SetEnabled %1").arg(row);
    expected << "SetStyle" << "Refresh";
    EXPECT_EQ(grid.Log, expected);

    EXPECT_EQ(grid.Values[4].toString(), "head tip");
    EXPECT_EQ(grid.Values[11].toString(), "Vertical");
    // The stored type is checked as well as the value: a plain int in one of these cells would
    // fail here even if its number were right.
    for (int row : {12, 13, 14, 18}) EXPECT_EQ(grid.Values[row].typeId(), QMetaType::UChar) << row;
    EXPECT_EQ(grid.Values[22].typeId(), QMetaType::Float);
    EXPECT_EQ(grid.Values[23].typeId(), QMetaType::Short);
    EXPECT_EQ(grid.Values[21].toString(), "#C0C0C0, outset, 2");
    EXPECT_TRUE(grid.Flags[17]);
    EXPECT_FALSE(grid.Flags[16]);
    EXPECT_EQ(grid.Style, "Sub Groups Style");

    grid.Log.clear();
    // A single-row show of row 10 only repaints, while row 12 sends its value and flag first. The
    // image show sends rows 2, 6 and 20 without flags, although 20 is a style-bound row.
    g->PutValuesToPropertyControlNew(grid, 10);
    g->PutValuesToPropertyControlNew(grid, 12);
    g->PutImageValuesToPropertyControl(grid);
    EXPECT_EQ(grid.Log, QStringList({"RefreshNew 10", "SetProperty 12", "SetEnabled 12", "RefreshNew 12",
                                     "SetProperty 2", "SetProperty 6", "SetProperty 20", "RefreshImages"}));
}

TEST_F(GroupBinding, ReadBackHonoursBlankCellsAndTakesTheFlagOfStyleRows) {
    FakeGroupGrid grid;
    const auto g = newGroup(RecordGrid::Submenu);
    for (int row : {18, 22, 23}) {
        // A blank in a numeric cell is not an error and not zero: opacity, distance and width all
        // read it as 255.
        grid.Values[row] = QStringLiteral(" ");
        g->GetValueFromPropertyControl(grid, static_cast<qint16>(row));
    }
    EXPECT_EQ(g->Opacity, 255);
    EXPECT_EQ(g->DistanceBetweenItems, 255.0f);
    EXPECT_EQ(g->GroupWidth, 255);

    // For the menu type and the border a blank cell brings no new text, so the record still reads
    // "Vertical", yet the flag beside the cell is taken. Value and flag are thus read
    // independently when the cell is blank.
    grid.Values[11] = QStringLiteral(" ");
    grid.Flags[11] = true;
    g->GetValueFromPropertyControl(grid, 11);
    EXPECT_EQ(g->MenuTypeNew(), "Vertical");
    EXPECT_TRUE(g->EnabledSubMenuTypeNew);
    grid.Values[21] = QString();
    grid.Flags[21] = true;
    g->GetValueFromPropertyControl(grid, 21);
    EXPECT_EQ(g->MenuBorder(), "#C0C0C0, outset, 2");
    EXPECT_TRUE(g->EnabledSubMenuBorder);

    grid.Values[4] = QStringLiteral("tip");
    grid.Values[12] = 0;
    // The cell holds an int here, not the UChar that the show puts there, and the read accepts
    // both. In the next row the offset 3.5 becomes the whole number 4.
    grid.Values[15] = QStringLiteral("1,3.5");
    grid.Flags[12] = true;
    for (qint16 row : {4, 12, 15}) g->GetValueFromPropertyControl(grid, row);
    EXPECT_EQ(g->HeaderItem().ItemTooltip, "tip");
    EXPECT_EQ(g->HeaderShow, 0);
    EXPECT_TRUE(g->EnabledSubHeaderShow);
    EXPECT_EQ(g->AppearsWhereOffset(), 4);

    // Heading rows and rows past the grid change nothing and ask nothing.
    grid.Log.clear();
    for (qint16 row : {3, 10, 24}) g->GetValueFromPropertyControl(grid, row);
    EXPECT_TRUE(grid.Log.isEmpty());

    // A value a row cannot take stops the read before the flag.
    grid.Values[16] = QStringLiteral("7");
    grid.Flags[16] = true;
    EXPECT_EQ(ErrorOf([&] { g->GetValueFromPropertyControl(grid, 16); }), ErrNo::InvalidArgument);
    EXPECT_FALSE(g->EnabledSubAppearsHow);
    // Text that is no number gives TypeMismatch, while the "7" above, a text that the row does not
    // accept, gives InvalidArgument. Callers can tell the two apart.
    grid.Values[13] = QStringLiteral("yes");
    EXPECT_EQ(ErrorOf([&] { g->GetValueFromPropertyControl(grid, 13); }), ErrNo::TypeMismatch);
}

TEST_F(GroupBinding, FlagsOfTheHeaderAndFooterRowsStandForTheItems) {
    const auto g = newGroup();
    // Rows outside 11 to 23 have no flag of their own: they report enabled, and setting one is
    // ignored, so EnabledProperties stays false.
    EXPECT_TRUE(g->GetEnabledValue(5));
    EXPECT_TRUE(g->GetEnabledValue(24));
    g->SetEnabledValue(5, true);
    EXPECT_FALSE(g->EnabledProperties());

    g->HeaderItem().EnabledFontSize = true;
    g->FooterItem().EnabledBGColor = true;
    // Setting the row's flag leaves the item's flags as they were, but clearing it clears the
    // header item's flags too. The footer item belongs to row 13 and is untouched.
    g->SetEnabledValue(12, true);
    EXPECT_TRUE(g->HeaderItem().EnabledFontSize);
    EXPECT_TRUE(g->EnabledProperties());
    g->SetEnabledValue(12, false);
    EXPECT_FALSE(g->EnabledSubHeaderShow);
    EXPECT_FALSE(g->HeaderItem().EnabledProperties());
    EXPECT_TRUE(g->FooterItem().EnabledBGColor);

    for (qint16 i = 11; i <= 23; ++i) g->SetEnabledValue(i, true);
    // The reset clears the group's 13 flags and not the footer item's own, and neither row 13 nor
    // EnabledProperties reports that remaining item flag.
    g->ResetEnabledProperties();
    for (qint16 i = 11; i <= 23; ++i) EXPECT_FALSE(g->GetEnabledValue(i)) << i;
    EXPECT_FALSE(g->EnabledProperties());
    EXPECT_TRUE(g->FooterItem().EnabledBGColor);
}

TEST_F(GroupBinding, StylePushSkipsCustomisedPropertiesAndReachesTheItems) {
    const auto style = makeStyle();
    const auto g = newGroup();
    // This flag shields row 19 from the push: the target keeps "#FFFFFF" against the style's
    // "#112233", and 19 is the only ordinal left in the list. The push sets no flags for what it
    // does copy, such as the border.
    g->EnabledSubBGColor = true;
    g->HeaderText(QStringLiteral("Mine"));
    style->CopyStyleValuesToNonEnabled(*g);
    EXPECT_EQ(differingRows(*style, *g), QList<int>({19}));
    EXPECT_EQ(g->BGColor, "#FFFFFF");
    EXPECT_EQ(g->HeaderText(), "Mine");
    EXPECT_EQ(g->HeaderItem().FontSize1, "20px");
    EXPECT_EQ(g->BorderStyle, "dashed");
    EXPECT_EQ(g->AlignsWithOffset(), 7);
    EXPECT_TRUE(g->EnabledSubBGColor);
    EXPECT_FALSE(g->EnabledSubMenuBorder);

    // One ordinal copies only its member; the header row brings the item's style part.
    const auto one = newGroup();
    style->CopyStyleValueTo(*one, 12);
    EXPECT_EQ(differingRows(*style, *one).contains(12), false);
    EXPECT_EQ(one->HeaderShow, 0);
    EXPECT_EQ(one->HeaderItem().FontSize1, "20px");
    EXPECT_EQ(one->FooterItem().BGColor3, "#0055E5");
    // All 13 rows differed before the copy and one was brought over, which leaves 12. Ordinals 10
    // and 24 lie outside the range, so the count must not move afterwards.
    EXPECT_EQ(differingRows(*style, *one).size(), 12);
    style->CopyStyleValueTo(*one, 10);
    style->CopyStyleValueTo(*one, 24);
    EXPECT_EQ(differingRows(*style, *one).size(), 12);

    // Into a main menu the push is not for groups only.
    const auto m = newMenu();
    EXPECT_EQ(ErrorOf([&] { style->CopyStyleValuesToNonEnabled(*m); }), ErrNo::TypeMismatch);
}

TEST_F(GroupBinding, RowCopiesMergeTheItemsLooksTheTargetHadNotCustomised) {
    const auto src = newGroup();
    const auto dst = newGroup();
    src->HeaderShow = 0;
    src->HeaderItem().FontSize1 = "20px";
    src->HeaderItem().BGColor2 = "#111111";
    src->HeaderItem().ItemTooltip = "not a look";
    // The BGColor flag guards BGColor2 as well, so the source's "#111111" is not taken. The font
    // size is free: it is copied and then flagged as customised, while the font family, equal on
    // both sides, gets no flag.
    dst->HeaderItem().EnabledBGColor = true;
    src->CopyValueTo(*dst, 12);
    EXPECT_EQ(dst->HeaderShow, 0);
    EXPECT_EQ(dst->HeaderItem().FontSize1, "20px");
    EXPECT_TRUE(dst->HeaderItem().EnabledFontSize);
    EXPECT_EQ(dst->HeaderItem().BGColor2, "#0055E5");
    EXPECT_FALSE(dst->HeaderItem().EnabledFontFamily);
    EXPECT_TRUE(dst->HeaderItem().ItemTooltip.isEmpty());
    EXPECT_FALSE(dst->EnabledSubHeaderShow);

    src->HeaderItem().ItemTooltip = "tip";
    src->AlignsWith(QStringLiteral("1,9"));
    // The tooltip that row 12 left behind travels with row 4, and row 17 carries the alignment.
    // Rows 3 and 25 have nothing to copy and are passed over without an error.
    for (qint16 row : {4, 17, 3, 25}) src->CopyValueTo(*dst, row);
    EXPECT_EQ(dst->HeaderItem().ItemTooltip, "tip");
    EXPECT_EQ(dst->AlignsWithOffset(), 9);
}

TEST_F(GroupBinding, StyleRowLooksTheStyleUpBeforeChangingTheTarget) {
    const auto style = makeStyle();
    // Row 10 holds only a style's name, so a copy of it has to find the record in this collection
    // before it can push the values.
    StyleEditorFrame::MyStylesColl().Add(style, QStringLiteral("Blue"));
    const auto src = newGroup();
    const auto dst = newGroup();
    const auto m = newMenu();
    dst->SelectedStyle = "Sub Groups Style";
    m->SelectedStyle = "Main Group Style";

    src->SelectedStyle = "Unknown";
    EXPECT_EQ(ErrorOf([&] { src->CopyValueTo(*dst, 10); }), ErrNo::InvalidArgument);
    EXPECT_EQ(ErrorOf([&] { src->CopyMenuValueTo(*m, 10); }), ErrNo::InvalidArgument);
    EXPECT_EQ(dst->SelectedStyle, "Sub Groups Style");
    EXPECT_EQ(m->SelectedStyle, "Main Group Style");
    // Comparing with a fresh group shows that the failed copy moved no style value either, not
    // just that the name stayed.
    EXPECT_EQ(differingRows(*dst, *newGroup()), QList<int>());

    src->SelectedStyle = "Blue";
    dst->EnabledSubOpacity = true;
    src->CopyValueTo(*dst, 10);
    EXPECT_EQ(dst->SelectedStyle, "Blue");
    // The name is copied and the style pushed in one step, still sparing the flagged opacity on
    // row 18.
    EXPECT_EQ(differingRows(*style, *dst), QList<int>({18}));
    EXPECT_EQ(dst->HeaderText(), " Submenu ");

    m->EnabledSubBGColor = true;
    src->CopyMenuValueTo(*m, 10);
    EXPECT_EQ(m->SelectedStyle, "Blue");
    EXPECT_EQ(m->BGColor, "#FFFFFF");
    EXPECT_EQ(m->GroupWidth, 150);
    EXPECT_EQ(m->AppearsHow(), "3,1");
    EXPECT_EQ(m->AlignsWith(), "0,0");
}

TEST_F(GroupBinding, FlagsDerivedFromAStyleCompareTextsExactly) {
    const auto style = newGroup();
    // The same colour as the default "#FFFFFF" in other letters: the comparison heeds case, so row
    // 19 counts as customised.
    style->BGColor = "#ffffff";
    const auto g = newGroup();
    g->FixEnabledProperties(*style);
    QList<int> set;
    for (qint16 i = 11; i <= 23; ++i)
        if (g->GetEnabledValue(i)) set << i;
    EXPECT_EQ(set, QList<int>({19}));

    // An item's own customisation marks its row; a set flag is never cleared.
    const auto g2 = newGroup();
    g2->FooterItem().EnabledBorder = true;
    // The width equals the style's, so only this earlier flag can account for the true value
    // expected after the call.
    g2->EnabledSubGroupWidth = true;
    g2->FixEnabledProperties(*newGroup());
    EXPECT_TRUE(g2->EnabledSubFooterShow);
    EXPECT_TRUE(g2->EnabledSubGroupWidth);
    EXPECT_FALSE(g2->EnabledSubHeaderShow);
    const auto g3 = newGroup();
    g3->HeaderShow = 0;
    g3->FixEnabledProperties(*newGroup());
    EXPECT_TRUE(g3->EnabledSubHeaderShow);
    EXPECT_FALSE(g3->EnabledSubFooterShow);
    EXPECT_EQ(ErrorOf([&] { g3->FixEnabledProperties(*newMenu()); }), ErrNo::TypeMismatch);
}

TEST_F(GroupBinding, WholeRecordCopiesKeepReferencesUnlessAsked) {
    const auto src = makeStyle(RecordGrid::GroupStyle);
    src->HeaderText(QStringLiteral("Theirs"));
    src->HeaderItem().ItemTooltip = "their tip";
    src->HeaderItem().URL = "their.html";
    src->GroupName = "S9";
    src->SelectedStyle = "Blue";
    src->Anchor = "1,1,1,1";
    src->EnabledSubSubmenuWhen = true;
    const auto g = newGroup(RecordGrid::Submenu);
    g->SelectedStyle = "Sub Groups Style";

    // With false, texts, tips, the group name, style values and flags come over, but the target
    // keeps its grid, selected style, URL and anchor. With true, the grid, style and URL are
    // replaced too.
    g->CopyValuesFromObject(*src, false);
    EXPECT_EQ(g->HeaderText(), "Theirs");
    EXPECT_EQ(g->HeaderItem().ItemTooltip, "their tip");
    EXPECT_EQ(g->GroupName, "S9");
    EXPECT_EQ(differingRows(*src, *g), QList<int>());
    EXPECT_TRUE(g->EnabledSubSubmenuWhen);
    EXPECT_EQ(g->RefObj, RecordGrid::Submenu);
    EXPECT_EQ(g->SelectedStyle, "Sub Groups Style");
    EXPECT_EQ(g->HeaderItem().URL, "n");
    EXPECT_EQ(g->Anchor, "0,0,0,0");

    g->CopyValuesFromObject(*src, true);
    EXPECT_EQ(g->RefObj, RecordGrid::GroupStyle);
    EXPECT_EQ(g->SelectedStyle, "Blue");
    EXPECT_EQ(g->HeaderItem().URL, "their.html");
    EXPECT_EQ(ErrorOf([&] { g->CopyValuesFromObject(*newMenu(), false); }), ErrNo::TypeMismatch);
}

TEST_F(GroupBinding, CopiesIntoTheMainMenuTranslateRowsAndSkipWhatItLacks) {
    const auto style = makeStyle();
    const auto m = newMenu();
    // The main menu has no counterpart for these three group rows, so the calls leave its values
    // as they were and raise no error.
    for (qint16 row : {14, 15, 17}) style->CopyMenuValueTo(*m, row);
    EXPECT_EQ(m->SubmenuWhen, 0);
    EXPECT_EQ(m->AppearsWhere(), "0,-4");
    EXPECT_EQ(m->AlignsWith(), "0,0");
    style->CopyMenuValueTo(*m, 16);
    EXPECT_EQ(m->AppearsHow(), "3,1");
    EXPECT_EQ(m->SubmenuHow, 3);

    // A group style's menu bar reaches the main menu unchanged.
    const auto bar = newGroup(RecordGrid::GroupStyle);
    bar->MenuTypeNew(QStringLiteral("MenuBar"));
    // CopyStyleValueToMenu counts in the main menu's ordinals, where 17 is the menu type.
    // CopyMenuValueTo takes group rows, where 17 is the alignment, so the two numbers must not be
    // interchanged.
    bar->CopyStyleValueToMenu(*m, 17);
    EXPECT_EQ(m->MenuTypeNew(), "MenuBar");
    EXPECT_EQ(m->MenuType, 2);

    // The push walks the main menu's ordinals and skips its set flags.
    const auto m2 = newMenu();
    m2->EnabledSubGroupWidth = true;
    m2->EnabledSubFooterShow = true;
    style->CopyStyleValuesToNonEnabledMenu(*m2);
    EXPECT_EQ(m2->GroupWidth, 0);
    EXPECT_EQ(m2->FooterShow, 0);
    EXPECT_EQ(m2->FooterItem().BGColor3, "#0055E5");
    EXPECT_EQ(m2->HeaderShow, 0);
    EXPECT_EQ(m2->HeaderItem().FontSize1, "20px");
    EXPECT_EQ(m2->Opacity, 80.0f);
    EXPECT_EQ(m2->BorderWidth, 4);
    EXPECT_EQ(m2->DistanceBetweenItems, 3.0f);
    for (qint16 i = 11; i <= 23; ++i)
        EXPECT_EQ(style->CompareOldValuesMenu(i, *m2), i == 13 || i == 23) << i;
    EXPECT_FALSE(style->CompareOldValuesMenu(15, *newMenu()));
    EXPECT_TRUE(style->CompareOldValues(15, *newGroup()));
}

TEST_F(GroupBinding, StylePartFromTheMainMenuLeavesThePlacementAlone) {
    const auto m = newMenu();
    m->Opacity = 99.5f;
    m->BGColor = "#ABCDEF";
    m->MenuTypeNew(QStringLiteral("Horizontal"));
    m->AppearsWhere(QStringLiteral("1,1"));
    m->HeaderItem().FontFamily2 = "Georgia";
    m->EnabledSubBGColor = true;
    m->HeaderText(QStringLiteral("From menu"));
    const auto g = newGroup();
    g->SubmenuWhen = 1;
    g->AppearsWhere(QStringLiteral("2,2"));
    g->AlignsWith(QStringLiteral("3,3"));
    g->EnabledSubAlignsWith = true;
    g->CopyValuesFromMenuObject(*m);
    // The main menu holds opacity as a fraction and the group as a whole number, so 99.5 arrives
    // as 100.
    EXPECT_EQ(g->Opacity, 100);
    EXPECT_EQ(g->BGColor, "#ABCDEF");
    EXPECT_EQ(g->MenuType, 1);
    EXPECT_EQ(g->HeaderItem().FontFamily2, "Georgia");
    EXPECT_EQ(g->HeaderText(), "From menu");
    EXPECT_EQ(g->SubmenuWhen, 1);
    EXPECT_EQ(g->AppearsWhere(), "2,2");
    EXPECT_EQ(g->AlignsWith(), "3,3");
    // The menu's background flag comes along with its colour, and the group's own alignment flag
    // survives because that row is not part of this copy.
    EXPECT_TRUE(g->EnabledSubBGColor);
    EXPECT_TRUE(g->EnabledSubAlignsWith);
    EXPECT_EQ(ErrorOf([&] { g->CopyStyleValuesFromMenuObject(*newGroup()); }), ErrNo::TypeMismatch);
}

} // namespace
