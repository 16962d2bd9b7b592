/*
 * Checks the item grid from outside: which rows each kind of host shows, how a stored value
 * reaches its cell, and how blocks fold. Property rows count from 0 while grid row 0 lies above
 * them, so property row 12 is grid row 13. A value goes in through SetProperty and appears in its
 * cell after a refresh, of all rows or of one. Row heights tell whether a row is shown, 0 meaning
 * hidden. The font source is shared between grids, so the test that sets it also clears it.
 */
#include "ItemGridTestSupport.h"

#include "toolkit/frmResource.h"
#include "base/OrvError.h"
#include "dialogs/frmHeaderFooter.h"
#include "grids/orvImageList.h"

#include <QLabel>

using namespace GridTest;

namespace {
// Compares the pixels, as pixmaps have no comparison by content of their own; two null pixmaps
// count as equal.
bool samePicture(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }
QList<int> heights(const orvItemGrid& g, int from, int to) {
    QList<int> out;
    for (int r = from; r <= to; ++r) out << g.Grid()->RowHeight(r);
    return out;
}
} // namespace

TEST(ItemGridHosts, EachHostGetsItsView) {
    auto main = MainGrid();
    const int standard = main->Grid()->RowHeightMin();
    // Both ends count, so rows 5 to 9 give five heights. The parentheses matter: QList<int>(5, 0)
    // is five zeros, while braces would make a list of the two numbers 5 and 0.
    EXPECT_EQ(heights(*main, 5, 9), QList<int>(5, 0));
    EXPECT_EQ(heights(*main, 1, 4), QList<int>(4, standard));
    // Pic1(0) is the sign of a folded block, in step with the zero heights of rows 5 to 9.
    EXPECT_TRUE(samePicture(main->Grid()->CellPicture(4, 0), frmResource::Pic1(0)));
    EXPECT_FALSE(main->AdvancedMode());
    EXPECT_FALSE(main->lblTitle()->isHidden());
    EXPECT_TRUE(main->btnHelp()->isHidden());

    auto style = StyleEditorGrid();
    EXPECT_EQ(heights(*style, 1, 10), QList<int>(10, 0));
    EXPECT_TRUE(style->AdvancedMode());
    EXPECT_FALSE(style->btnHelp()->isHidden());
    EXPECT_TRUE(style->lblTitle()->isHidden());
    EXPECT_EQ(style->Grid()->TextMatrix(12, 0), QStringLiteral("  Text Font"));
    EXPECT_EQ(style->Grid()->TextMatrix(25, 0), QStringLiteral("  \"Has Submenu\" Image"));

    auto* headFoot = dynamic_cast<orvItemGrid*>(frmHeaderFooter::prctlItem());
    // Stops the test on a failed cast, since the lines below use the pointer.
    ASSERT_NE(headFoot, nullptr);
    EXPECT_TRUE(headFoot->isStyleEditor() && headFoot->isHeaderFooter() && headFoot->UseEnabledFeature);
    EXPECT_EQ(headFoot->palette().color(QPalette::Window), QColor(0xFA, 0xEF, 0xE3));
    EXPECT_EQ(headFoot->picGreen2()->toolTip(), QStringLiteral("Remove customization (Click)"));
    EXPECT_EQ(headFoot->Name(), QStringLiteral("prctlItem"));
}

TEST(ItemGridHosts, DesignDataNeverHoldsAdvancedMode) {
    auto style = StyleEditorGrid();
    QVariantMap bag;
    style->WriteProperties(bag);
    // The grid is in advanced mode at this point, yet the bag has only the two host flags.
    EXPECT_EQ(bag, (QVariantMap{{QStringLiteral("isStyleEditor"), true}, {QStringLiteral("isHeaderFooter"), false}}));
    // A bag without a key reads as False.
    orvItemGrid fromEmpty(QStringLiteral("g"), nullptr, {});
    EXPECT_FALSE(fromEmpty.isStyleEditor() || fromEmpty.isHeaderFooter() || fromEmpty.AdvancedMode());
}

TEST(ItemGridContract, StoredValuesAreReadBackAtOnceAndShownAtTheNextRefresh) {
    auto g = MainGrid();
    g->SetProperty(0, 1, QStringLiteral("Home"));
    g->RefreshPropertyValues();
    g->SetProperty(0, 3, QStringLiteral("x"));
    EXPECT_EQ(g->GetProperty(0, 3), QVariant(QStringLiteral("x")));
    // Property row 0 is grid row 1, still empty because the value reaches the cell with the
    // refresh below.
    EXPECT_EQ(g->Grid()->TextMatrix(1, 3), QString());
    g->RefreshPropertyValues();
    EXPECT_EQ(g->Grid()->TextMatrix(1, 3), QStringLiteral("x"));

    // Out of range: error 9, nothing stored.
    for (auto [row, state] : {std::pair{26, 1}, std::pair{0, 6}, std::pair{-1, 1}, std::pair{0, 0}}) {
        // Each pair misses a limit by one: rows run from 0 to 25 and states from 1 to 5, so rows
        // 26 and -1 and states 6 and 0 are refused.
        try {
            g->SetProperty(qint16(row), quint8(state), QStringLiteral("bad"));
            ADD_FAILURE() << row << "," << state;
        } catch (const OrvError& e) {
            EXPECT_EQ(e.Number, 9);
        }
    }
    EXPECT_EQ(g->GetProperty(0, 1), QVariant(QStringLiteral("Home")));
    EXPECT_THROW(g->GetEnabled(26), OrvError);
    EXPECT_THROW(g->RefreshPropertyValuesNew(26), OrvError);

    // State 2 is kept but no column shows it.
    g->SetProperty(0, 2, QStringLiteral("between"));
    g->RefreshPropertyValues();
    EXPECT_EQ(g->GetProperty(0, 2), QVariant(QStringLiteral("between")));
    for (int c = 0; c < 6; ++c) EXPECT_NE(g->Grid()->TextMatrix(1, c), QStringLiteral("between"));

    EXPECT_EQ(g->GetHelpID(), 0);
    EXPECT_EQ(g->GetExampleFileName(), QString());
    g->Grid()->SetCell(0, 1);
    EXPECT_EQ(g->GetCurrentRow(), -1);
    EXPECT_EQ(g->GetPropertyName(), QString());
    // A folded row is never entered: unfold "Advanced..." first.
    g->ToggleRowGroup(4);
    // Grid row 5 is property row 4, which is edited in column 5 alone.
    g->Grid()->SetCell(5, 5);
    EXPECT_EQ(g->GetPropertyName(), QStringLiteral("    Link Target"));
    g->Grid()->SetCell(1, 1);
    EXPECT_EQ(g->GetHelpID(), 1320);
    EXPECT_EQ(g->GetExampleFileName(), QStringLiteral("LE_item_text.html"));
    EXPECT_EQ(g->GetHelpLabel1(), QStringLiteral("Text"));
}

TEST(ItemGridRows, StyleRowsShowByTheirCustomisation) {
    auto g = MainGrid();
    const int standard = g->Grid()->RowHeightMin();
    g->RefreshPropertyValues();
    // Property rows 10 to 25 are the style rows, sixteen in all. None is customised yet, so a
    // refresh leaves them hidden.
    EXPECT_EQ(heights(*g, 11, 26), QList<int>(16, 0));

    g->SetProperty(12, 1, QStringLiteral("12px"));
    g->SetEnabled(12, true);
    // Refreshes property row 12 alone, which is enough to show grid row 13.
    g->RefreshPropertyValuesNew(12);
    const FlexGrid& s = *g->Grid();
    EXPECT_EQ(s.RowHeight(13), standard);
    EXPECT_EQ(s.TextMatrix(13, 0).trimmed(), QStringLiteral("Text Size"));
    EXPECT_EQ(s.CellBackColor(13, 0), 0xB4A6A0);
    EXPECT_EQ(s.CellForeColor(13, 0), 0x310C08);
    EXPECT_TRUE(samePicture(s.CellPicture(13, 0), frmResource::picGreen()));
    for (int c : {1, 3, 5}) EXPECT_EQ(s.CellForeColor(13, c), 0x460000);
    EXPECT_EQ(heights(*g, 14, 26), QList<int>(13, 0));

    // The customise view shows every style row; the style's own values in grey.
    g->OpenCustomizeView();
    // The heights change at once, before a refresh; the colours are checked after one.
    EXPECT_EQ(heights(*g, 11, 26), QList<int>(16, standard));
    g->RefreshPropertyValues();
    // Row 12 is not customised and turns grey, while the customised row 13 keeps the text colour
    // it had before.
    EXPECT_EQ(s.CellForeColor(12, 1), 0xC0C0C0);
    EXPECT_EQ(s.CellBackColor(12, 0), 0xFFEBE5);
    EXPECT_EQ(s.CellForeColor(13, 1), 0x460000);

    // Losing the customisation hides the row again outside the customise view.
    auto plain = MainGrid();
    plain->SetEnabled(12, true);
    plain->RefreshPropertyValues();
    plain->SetEnabled(12, false);
    plain->RefreshPropertyValuesNew(12);
    EXPECT_EQ(plain->Grid()->RowHeight(13), 0);

    // A style editor's grid never shows a mark.
    auto style = StyleEditorGrid();
    style->SetEnabled(12, true);
    style->RefreshPropertyValues();
    EXPECT_TRUE(style->Grid()->CellPicture(13, 0).isNull());
    EXPECT_EQ(style->Grid()->CellForeColor(13, 1), FlexGrid::DefaultColor);
}

TEST(ItemGridRows, BlocksFoldAndUnfold) {
    auto g = MainGrid();
    // Kept to prove that folding back restores each height, including the style rows that were
    // hidden from the start.
    const QList<int> before = heights(*g, 1, 26);
    g->ToggleRowGroup(4);
    EXPECT_EQ(heights(*g, 5, 9), QList<int>(5, g->Grid()->RowHeightMin()));
    EXPECT_TRUE(samePicture(g->Grid()->CellPicture(4, 0), frmResource::Pic1(1)));
    g->ToggleRowGroup(4);
    EXPECT_EQ(heights(*g, 1, 26), before);
    EXPECT_TRUE(samePicture(g->Grid()->CellPicture(4, 0), frmResource::Pic1(0)));
    EXPECT_TRUE(g->RowGroup(1)->ChildGroups.at(4)->GroupHidden);

    // Folding the style block leaves "Has Submenu" Image and Cursor.
    auto style = StyleEditorGrid();
    style->ToggleRowGroup(10);
    EXPECT_EQ(heights(*style, 11, 24), QList<int>(14, 0));
    EXPECT_EQ(heights(*style, 25, 26), QList<int>(2, style->Grid()->RowHeightMin()));
}

TEST(ItemGridRows, FooterLabelsHideOnlyTheSubmenuImage) {
    orvItemGrid g(QStringLiteral("prctlItem"), nullptr,
                  {{QStringLiteral("isStyleEditor"), true}, {QStringLiteral("isHeaderFooter"), true}});
    g.UseEnabledFeature = true;
    Size(g);
    QStringList captions;
    for (int r = 11; r <= 26; ++r) captions << g.Grid()->TextMatrix(r, 0).trimmed();
    g.ChangeGridLabels(QStringLiteral("Footer"));
    for (int r = 11; r <= 26; ++r) {
        EXPECT_EQ(g.Grid()->TextMatrix(r, 0).trimmed(), captions[r - 11]);
        // Checks both directions at once: row 25 must be hidden and each of the others must not
        // be.
        EXPECT_EQ(g.Grid()->RowHeight(r) == 0, r == 25) << r;
    }
    // The captions above are compared without their indent, so one indent is checked here on its
    // own.
    EXPECT_EQ(g.Grid()->TextMatrix(11, 0), QStringLiteral("     Content Alignment"));
}

TEST(ItemGridRows, CaptionsByRowNumber) {
    auto g = MainGrid();
    const auto names = g->getPropertyArrayName();
    ASSERT_EQ(names.size(), 26);
    // Property row 3 is the heading of the foldable block and answers XXX instead of a caption.
    // The first half of a pair is the row number as text.
    EXPECT_EQ(names[3], (QPair<QString, QString>{QStringLiteral("3"), QStringLiteral("XXX")}));
    EXPECT_EQ(names[4], (QPair<QString, QString>{QStringLiteral("4"), QStringLiteral("    Link Target")}));
    EXPECT_EQ(names[24].second, QStringLiteral("\"Has Submenu\" Image"));
    for (int r = 0; r < 26; ++r) EXPECT_EQ(g->GetIsStyle(qint16(r)), r >= 10) << r;
}

TEST(ItemGridRows, TheFontListIsTheFixedNamesThenTheScreenFonts) {
    orvItemGrid::SetFontSource([] { return QStringList(); });
    orvItemGrid none(QStringLiteral("g"));
    // With no screen fonts only the twelve fixed names are left. The grid takes its list while it
    // is being built, so the source is set before the constructor runs.
    EXPECT_EQ(none.Row(11).ListValues.size(), 12);
    orvItemGrid::SetFontSource([] { return QStringList{QStringLiteral("Zeta Sans"), QStringLiteral("Alpha")}; });
    orvItemGrid two(QStringLiteral("g"));
    // Cleared before the checks, as a failed ASSERT leaves the test at once and later grids share
    // the source. This grid keeps the list it has built.
    orvItemGrid::SetFontSource({});
    ASSERT_EQ(two.Row(11).ListTexts.size(), 14);
    // The fixed names fill 0 to 11, so the screen fonts start at 12 and keep the order given,
    // unsorted.
    EXPECT_EQ(two.Row(11).ListTexts[12], QVariant(QStringLiteral("Zeta Sans")));
    EXPECT_EQ(two.Row(11).ListTexts[13], QVariant(QStringLiteral("Alpha")));
}

TEST(ItemGridRows, RefreshesNeitherCommitNorOpenAndTheImageRefreshKeepsTheEditedCell) {
    auto g = MainGrid();
    g->OpenCustomizeView();
    g->SetProperty(12, 3, 14);
    g->RefreshPropertyValues();
    int changes = 0;
    int helpChanges = 0;
    QObject::connect(g.get(), &orvItemGrid::Change, [&] { ++changes; });
    QObject::connect(g.get(), &orvItemGrid::HelpPaneInfoChange, [&] { ++helpChanges; });
    g->Grid()->SetCell(13, 3);
    ASSERT_TRUE(g->EditorOpen());
    // Entering the cell may itself report help information, so counting starts again here.
    helpChanges = 0;
    g->TxtEntry()->setPlainText(QStringLiteral("typed"));
    g->RefreshPropertyValues();
    // Refreshes a row other than the edited one; a Change here would mean that the unfinished text
    // had been stored.
    g->RefreshPropertyValuesNew(0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(helpChanges, 0);
    EXPECT_TRUE(g->EditorOpen());

    // The image refresh returns to the edited cell, puts its shown text into
    // the editor and keeps its value as text.
    auto images = MainGrid();
    images->OpenCustomizeView();
    images->SetProperty(12, 3, 14);
    images->RefreshPropertyValues();
    images->Grid()->SetCell(13, 3);
    images->TxtEntry()->setPlainText(QStringLiteral("typed"));
    images->RefreshImagePropertyValues();
    EXPECT_EQ(images->Grid()->Row(), 13);
    EXPECT_EQ(images->Grid()->Col(), 3);
    // The unsaved "typed" gives way to the shown value, and the number 14 put in above comes back
    // as text.
    EXPECT_EQ(images->TxtEntry()->toPlainText(), QStringLiteral("14"));
    EXPECT_EQ(images->GetProperty(12, 3), QVariant(QStringLiteral("14")));
}

TEST(ItemGridHosts, TheListPicturesAreNineOnTheListsBackground) {
    orvImageList list = orvImageList::BorderStyles();
    ASSERT_EQ(list.Count(), 9);
    // The lowest byte is red: 0x8F7466 gives red 0x66, green 0x74 and blue 0x8F, the corner pixel
    // expected below.
    list.SetBackColor(0x8F7466);
    for (int i = 1; i <= 9; ++i) {
        const QImage image = list.ListImages(i).toImage();
        ASSERT_FALSE(image.isNull()) << i;
        EXPECT_EQ(image.pixel(0, 0), qRgb(0x66, 0x74, 0x8F)) << i;
    }
    // Pictures count from 1, so 0 and 10 lie just outside the nine and give a null pixmap.
    EXPECT_TRUE(list.ListImages(0).isNull());
    EXPECT_TRUE(list.ListImages(10).isNull());
    // The alignment pictures differ from each other.
    EXPECT_NE(list.ListImages(5).toImage(), list.ListImages(7).toImage());
}
