// Which grid a property dialog writes to, and the dialogs on the main
// window: bound by the active window, closed when the main window becomes
// active again, and the decoration row's round trip up to the cell's text.
#include "../editor/EditorTestSupport.h"
#include "../mainwin/MainWindowFixture.h"

#include "base/StandInCalls.h"
#include "dialogs/PropertyDialogBinding.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmFontSize.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmItemDimension.h"
#include "dialogs/frmItemSpacing.h"
#include "dialogs/frmTextDecoration.h"
#include "editor/MenuEditor.h"
#include "grids/GridCellCommands.h"
#include "editor/MainGrids.h"
#include "grids/FlexGrid.h"
#include "grids/item/IItemGrid.h"
#include "grids/item/orvItemGrid.h"
#include "styles/StyleCollection.h"
#include "toolkit/WindowHelpers.h"

#include <QPlainTextEdit>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

using PropertyDialogBinding::Grid;

TEST(DialogBindingRules, KindAFollowsTheActiveWindowAndTheView) {
    struct Case {
        const char* window;
        int tab;
        Grid grid;
    } cases[] = {
        {"frmMain", 1, Grid::MainItem},
        {"frmMain", 2, Grid::StyleItem},
        {"frmHeaderFooter", 1, Grid::HeaderFooterItem},
        {"", 1, Grid::HeaderFooterItem},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PropertyDialogBinding::ByActiveWindow(QLatin1String(c.window), c.tab), c.grid) << c.window << c.tab;
}

namespace {
// The style editor's item grid: takes a dialog's values and keeps them.
class StyleItemGrid final : public FakeItemGrid, public IPropertyDialogTarget {
public:
    QStringList Texts;
    void changeTxtEntry(const QString& text) override { Texts << text; }
};
} // namespace

class DialogWindowTest : public MainWindowTest {
protected:
    StyleItemGrid styleGrid;
    QToolButton* button = nullptr;
    QString activeWindow = QStringLiteral("frmMain");

    void SetUp() override {
        MainWindowTest::SetUp();
        RecordGridBinding::SetItemGrid(RecordGrid::ItemStyle, &styleGrid);
        PropertyDialogBinding::SetActiveWindowNameSource([this] { return activeWindow; });
        StandInCalls::Clear();
        button = new QToolButton(w->prctlItem->Grid()->viewport());
        button->setText(QStringLiteral("..."));
    }
    void TearDown() override {
        PropertyDialogs::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PropertyDialogBinding::SetActiveWindowNameSource({});
        RecordGridBinding::SetItemGrid(RecordGrid::ItemStyle, nullptr);
        StandInCalls::Clear();
        MainWindowTest::TearDown();
    }
    // The text of a property row's value cell (the grid's row 0 is its heading).
    QString Cell(int row, int column) const { return w->prctlItem->Grid()->TextMatrix(row + 1, column); }
    void MakeCurrent(int row, int column) const { w->prctlItem->Grid()->SetCell(row + 1, column); }
    static orvItemGrid* HeaderFooterGrid() { return dynamic_cast<orvItemGrid*>(frmHeaderFooter::prctlItem()); }
    // Every grid's received texts, besides the main window's item grid.
    QStringList OtherGridTexts() const {
        QStringList out = styleGrid.Texts;
        if (HeaderFooterGrid()->Grid()->TextMatrix(14, 1) == QLatin1String("bold")) out << QStringLiteral("header-footer bold");
        if (!w->prctlMenu->TxtEntry()->toPlainText().isEmpty()) out << w->prctlMenu->TxtEntry()->toPlainText();
        if (!w->prctlSubmenu->TxtEntry()->toPlainText().isEmpty()) out << w->prctlSubmenu->TxtEntry()->toPlainText();
        return out;
    }
};

TEST_F(DialogWindowTest, BoldGoesToTheGridOfTheWindowThatOpenedTheDialog) {
    MakeCurrent(13, 1);
    HeaderFooterGrid()->Grid()->SetCell(14, 1);

    // The menu view: the main window's item grid.
    auto* d = PropertyDialogs::OpenNear<frmTextDecoration>(button, QStringLiteral("none"));
    QTest::mouseClick(d->chkBIU[0], Qt::LeftButton);
    // The text waits in the cell's editor until the cell is left.
    EXPECT_EQ(w->prctlItem->TxtEntry()->toPlainText(), QStringLiteral("bold"));
    EXPECT_TRUE(OtherGridTexts().isEmpty()) << OtherGridTexts().join(u'|').toStdString();
    d->Unload();

    // The style view: the style editor's item grid.
    w->prctlItem->changeTxtEntry(QStringLiteral("none"));
    w->TabStrip1->setSelectedTab(2);
    d = PropertyDialogs::OpenNear<frmTextDecoration>(button, QStringLiteral("none"));
    QTest::mouseClick(d->chkBIU[0], Qt::LeftButton);
    EXPECT_EQ(styleGrid.Texts, QStringList{QStringLiteral("bold")});
    d->Unload();

    // The header and footer editor: its item grid.
    styleGrid.Texts.clear();
    activeWindow = QStringLiteral("frmHeaderFooter");
    d = PropertyDialogs::OpenNear<frmTextDecoration>(button, QStringLiteral("none"));
    QTest::mouseClick(d->chkBIU[0], Qt::LeftButton);
    EXPECT_EQ(HeaderFooterGrid()->TxtEntry()->toPlainText(), QStringLiteral("bold"));
    EXPECT_TRUE(styleGrid.Texts.isEmpty());
    EXPECT_EQ(Cell(13, 1), QStringLiteral("none"));
}

TEST_F(DialogWindowTest, FixedAndCallerBindingsFindTheMainWindowsGrids) {
    using namespace PropertyDialogBinding;
    EXPECT_EQ(BindFixed(Grid::MainItem), static_cast<IPropertyDialogTarget*>(w->prctlItem));
    EXPECT_EQ(BindFixed(Grid::MainMenu), static_cast<IPropertyDialogTarget*>(w->prctlMenu));
    const auto candidates = {Grid::MainItem, Grid::MainMenu, Grid::MainSubmenu, Grid::HeaderFooterItem,
                             Grid::StyleGroup, Grid::StyleItem};
    EXPECT_EQ(BindByCaller(w->prctlSubmenu, candidates), static_cast<IPropertyDialogTarget*>(w->prctlSubmenu));
    EXPECT_EQ(BindByCaller(&styleGrid, candidates), static_cast<IPropertyDialogTarget*>(&styleGrid));
    // A caller that is not among the candidates binds nothing.
    EXPECT_EQ(BindByCaller(&styleGrid, {Grid::MainMenu, Grid::MainSubmenu, Grid::StyleGroup}), nullptr);
    EXPECT_EQ(BindByCaller(nullptr, candidates), nullptr);
}

TEST_F(DialogWindowTest, TheMainWindowBecomingActiveClosesAllFiveAndTheCellKeepsItsText) {
    MakeCurrent(12, 1);
    // Each dialog opened and active, so that the main window's activation is
    // the user coming back to it.
    auto* size = PropertyDialogs::OpenNear<frmFontSize>(button, QStringLiteral("12px"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(size));
    size->txtCSSSize->setText(QStringLiteral("14"));
    EXPECT_EQ(w->prctlItem->TxtEntry()->toPlainText(), QStringLiteral("14px"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(PropertyDialogs::OpenNear<frmItemDimension>(button, QStringLiteral("Auto,Auto"))));
    ASSERT_TRUE(QTest::qWaitForWindowActive(PropertyDialogs::OpenNear<frmTextDecoration>(button, QStringLiteral("none"))));
    PropertyDialogs::Instance<frmItemMargin>(QLatin1String(frmItemMargin::FormName));
    PropertyDialogs::Instance<frmItemPadding>(QLatin1String(frmItemPadding::FormName));

    w->Form_Activate();
    for (const char* name : {"frmFontSize", "frmItemDimension", "frmTextDecoration", "frmItemMargin", "frmItemPadding"})
        EXPECT_EQ(PropertyDialogs::Find(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(w->prctlItem->TxtEntry()->toPlainText(), QStringLiteral("14px"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next opening starts from a new window, quiet until it is activated.
    size = PropertyDialogs::OpenNear<frmFontSize>(button, QStringLiteral("150%"));
    EXPECT_TRUE(size->IsLoading);
    EXPECT_TRUE(size->optPercent->isChecked());
}

TEST_F(DialogWindowTest, DecorationRoundTripEndsAtTheCellText) {
    Show();
    ASSERT_EQ(TreeEditor::prctlItem->Name(), QStringLiteral("prctlItem"));
    w->prctlItem->setAdvancedMode(true);   // the style rows show
    MakeCurrent(13, 1);
    FlexGrid* grid = w->prctlItem->Grid();
    const int tpp = std::max<int>(1, Constants::TwipsPerPixelX);
    const QRect cell(grid->CellLeft() / tpp, grid->CellTop() / tpp, grid->CellWidth() / tpp, grid->CellHeight() / tpp);
    button->setGeometry(cell.right() - 16, cell.top(), 16, cell.height());
    button->show();

    auto* d = PropertyDialogs::OpenNear<frmTextDecoration>(button, QStringLiteral("none"));
    const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_EQ(d->pos(), APIsConstants::FormPositionNearWindow(button->screen()->availableGeometry(), buttonRect,
                                                              d->frameGeometry().size()));
    QTest::mouseClick(d->chkBIU[0], Qt::LeftButton);
    EXPECT_EQ(w->prctlItem->TxtEntry()->toPlainText(), QStringLiteral("bold"));

    // Back into the main window: the dialog goes, the cell keeps its text.
    w->activateWindow();
    TestSupport::WaitUntil([] { return !PropertyDialogs::Find(QStringLiteral("frmTextDecoration")); }, QStringLiteral("the dialog gone"));
    EXPECT_FALSE(PropertyDialogs::Find(QStringLiteral("frmTextDecoration")));
    grid->SetRow(3);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(Cell(13, 1), QStringLiteral("bold"));
    // The cell the item's record reads when the grid reports the change.
    EXPECT_EQ(TreeEditor::prctlItem->GetProperty(13, 1).toString(), QStringLiteral("1,0,0"));
}
