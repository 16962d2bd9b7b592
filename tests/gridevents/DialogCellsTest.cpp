// The cells that the property dialogs write, in the main window's own grids
// driven by real clicks and keys: a cell left with the value it had records
// nothing, and the text size dialog opened by its "..." button stores its
// value on Enter as one step and gives it up on Esc.
#include "../commands/CommandsFixture.h"
#include "Waits.h"

#include "editor/UndoCommands.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmFontSize.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/StyleBar.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"
#include "publish/orvBrowser.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>

namespace {

namespace U = UndoFeature;

// Clicks a cell of a grid's sheet (grid row and column), scrolled into view first.
void clickCell(FlexGrid* sheet, int row, int col) {
    sheet->EnsureVisible(row);
    ASSERT_GE(sheet->RowPos(row), 0) << row;
    const QPoint at(FlexGrid::ToPixels(sheet->ColPos(col) + 60),
                    FlexGrid::ToPixels(sheet->RowPos(row) + sheet->RowHeight(row) / 2));
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, at);
}

// The property grids' customise view shows the style rows.
template <class Grid>
void showStyleRows(Grid* g) {
    if (!g->AdvancedMode()) QTest::mouseClick(g->Bar()->btnCustom, Qt::LeftButton);
    ASSERT_TRUE(g->AdvancedMode());
}

} // namespace

class DialogCellsTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        Start(true);
        U::ResetUndoRedo();
        keepRefresh = Constants::AutoRefresh;
        Constants::AutoRefresh = 0;
    }
    void TearDown() override {
        Constants::AutoRefresh = keepRefresh;
        PropertyDialogs::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CommandsTest::TearDown();
    }
    quint8 keepRefresh = 1;
};

// Entering and leaving a cell that a dialog writes, without typing, and a
// dialog writing back the text the cell already shows: no Change, no step.
TEST_F(DialogCellsTest, ACellLeftWithItsOwnValueRecordsNothing) {
    struct Case {
        const char* node;
        int grid;  // 0 item, 1 main menu, 2 submenu
        int row;   // the grid's property row
        const char* what;
    };
    const Case cases[] = {
        {"I1", 0, 12, "item text size (number and unit)"},
        {"I1", 0, 13, "item text decoration (appearance)"},
        {"I1", 0, 17, "item border"},
        {"I1", 0, 14, "item text colour"},
        {"I1", 0, 22, "item background area size (number)"},
        {"M0", 1, 18, "main menu has header"},
        {"M0", 1, 19, "main menu has footer"},
        {"M0", 1, 20, "main menu appears how"},
        {"M0", 1, 3, "main menu positioning"},
        {"M0", 1, 24, "main menu border"},
        {"M0", 1, 22, "main menu background colour"},
        {"M0", 1, 21, "main menu opacity (number)"},
        {"M0", 1, 1, "main menu empty header text"},
        {"S4", 2, 12, "submenu has header"},
        {"S4", 2, 13, "submenu has footer"},
        {"S4", 2, 16, "submenu appears how"},
        {"S4", 2, 15, "submenu appears where"},
        {"S4", 2, 21, "submenu border"},
        {"S4", 2, 19, "submenu background colour"},
        {"S4", 2, 23, "submenu width (number)"},
    };
    orvItemGrid* item = w->prctlItem;
    orvMenuGrid* menu = w->prctlMenu;
    orvSubmenuGrid* submenu = w->prctlSubmenu;
    QSignalSpy itemChanges(item, &orvItemGrid::Change);
    QSignalSpy menuChanges(menu, SIGNAL(Change(qint16)));
    QSignalSpy submenuChanges(submenu, SIGNAL(Change(qint16)));
    for (const Case& c : cases) {
        Select(QLatin1String(c.node));
        if (c.grid == 0) showStyleRows(item);
        if (c.grid == 1) showStyleRows(menu);
        if (c.grid == 2) showStyleRows(submenu);
        FlexGrid* sheet = c.grid == 0 ? item->Grid() : c.grid == 1 ? menu->Grid() : submenu->Grid();
        IPropertyDialogTarget* target = c.grid == 0 ? static_cast<IPropertyDialogTarget*>(item)
                                        : c.grid == 1 ? static_cast<IPropertyDialogTarget*>(menu)
                                                      : static_cast<IPropertyDialogTarget*>(submenu);
        QPlainTextEdit* entry = c.grid == 0 ? item->TxtEntry() : c.grid == 1 ? menu->TxtEntry() : submenu->TxtEntry();
        const auto leave = [&] {
            if (c.grid == 0) item->LeaveCell();
            if (c.grid == 1) menu->LeaveCell();
            if (c.grid == 2) submenu->LeaveCell();
        };
        const int gridRow = c.grid == 0 ? c.row + 1 : c.row;
        const int col = c.grid == 0 ? 1 : 2;
        for (bool writeBack : {false, true}) {
            const int steps = U::UndoCount();
            clickCell(sheet, gridRow, col);
            if (writeBack) target->changeTxtEntry(entry->toPlainText());
            leave();
            EXPECT_EQ(U::UndoCount(), steps) << c.what << (writeBack ? ", written back" : "");
        }
        EXPECT_EQ(itemChanges.count() + menuChanges.count() + submenuChanges.count(), 0) << c.what;
    }
    EXPECT_FALSE(Constants::IsDirty);
}

// The text size dialog opened by a real click on the row's "..." button:
// 18 and Enter store "18px" as one step and rebuild the preview; Esc gives
// the value up and changes nothing.
TEST_F(DialogCellsTest, TheTextSizeDialogStoresOnEnterAndGivesUpOnEsc) {
    Select(QStringLiteral("I1"));
    orvItemGrid* g = w->prctlItem;
    showStyleRows(g);
    auto element = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I1")));
    const QString before = element->FontSize1;
    ASSERT_NE(before, QStringLiteral("18px"));
    const QString previewFile = Constants::PreviewFolder + QStringLiteral("/preview/preview.js");

    // Opens the dialog from the Normal cell of Text Size and types 18 into its size box.
    const auto openAndType = [&]() -> frmFontSize* {
        // The user's click goes to the main window, which becomes active.
        w->activateWindow();
        EXPECT_TRUE(TestSupport::WaitActive(w.get()));
        clickCell(g->Grid(), 13, 1);
        orvButton* dots = g->Editor()->btnButton;
        EXPECT_TRUE(dots->isVisible());
        QTest::mouseClick(dots, Qt::LeftButton);
        auto* d = dynamic_cast<frmFontSize*>(PropertyDialogs::Find(QLatin1String(frmFontSize::FormName)));
        if (!d) return nullptr;
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Text Size"));
        d->activateWindow();
        EXPECT_TRUE(TestSupport::WaitActive(d));
        d->txtCSSSize->selectAll();
        QTest::keyClicks(d->txtCSSSize, QStringLiteral("18"));
        // The value waits in the cell's editor; the element has not changed yet.
        EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("18px"));
        EXPECT_EQ(element->FontSize1, before);
        return d;
    };

    frmFontSize* d = openAndType();
    ASSERT_TRUE(d);
    QTest::keyClick(d->txtCSSSize, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PropertyDialogs::Find(QLatin1String(frmFontSize::FormName)), nullptr);
    EXPECT_EQ(g->TxtEntry()->toPlainText(), before);
    EXPECT_FALSE(g->Editor()->ShowsRefreshFace());
    g->LeaveCell();
    EXPECT_EQ(element->FontSize1, before);
    EXPECT_EQ(U::UndoCount(), 0);
    EXPECT_FALSE(Constants::IsDirty);

    QFile::remove(previewFile);
    d = openAndType();
    ASSERT_TRUE(d);
    QTest::keyClick(d->txtCSSSize, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PropertyDialogs::Find(QLatin1String(frmFontSize::FormName)), nullptr);
    EXPECT_EQ(element->FontSize1, QStringLiteral("18px"));
    EXPECT_EQ(U::UndoCount(), 1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Item <Text Size> Value"));
    EXPECT_TRUE(Constants::IsDirty);
    // The preview is built again with the new size.
    EXPECT_TRUE(ReadAll(previewFile).contains("18px"));
    // The cell stays open on the stored value; leaving it records nothing more.
    EXPECT_TRUE(g->EditorOpen());
    EXPECT_EQ(g->TxtEntry()->toPlainText(), QStringLiteral("18px"));
    g->LeaveCell();
    EXPECT_EQ(U::UndoCount(), 1);
}

// Closed by the title bar's close button, as the window system closes it, the
// dialog keeps the value it wrote back: the cell and the element agree at once.
TEST_F(DialogCellsTest, TheTextSizeDialogClosedByTheWindowSystemKeepsItsValue) {
    Select(QStringLiteral("I1"));
    orvItemGrid* g = w->prctlItem;
    showStyleRows(g);
    auto element = std::dynamic_pointer_cast<ItemObj>(Constants::ElementColl.Item(QStringLiteral("I1")));
    ASSERT_NE(element->FontSize1, QStringLiteral("18px"));
    w->activateWindow();
    ASSERT_TRUE(TestSupport::WaitActive(w.get()));
    clickCell(g->Grid(), 13, 1);
    QTest::mouseClick(g->Editor()->btnButton, Qt::LeftButton);
    auto* d = dynamic_cast<frmFontSize*>(PropertyDialogs::Find(QLatin1String(frmFontSize::FormName)));
    ASSERT_TRUE(d);
    d->activateWindow();
    ASSERT_TRUE(TestSupport::WaitActive(d));
    d->txtCSSSize->selectAll();
    QTest::keyClicks(d->txtCSSSize, QStringLiteral("18"));
    ASSERT_NE(element->FontSize1, QStringLiteral("18px"));

    // What the window system sends when its close button is pressed.
    QCloseEvent close;
    QCoreApplication::sendEvent(d->windowHandle(), &close);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PropertyDialogs::Find(QLatin1String(frmFontSize::FormName)), nullptr);
    EXPECT_EQ(element->FontSize1, QStringLiteral("18px"));
    EXPECT_EQ(U::UndoCount(), 1);
    EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Item <Text Size> Value"));
    g->LeaveCell();
    EXPECT_EQ(U::UndoCount(), 1);
}

// The footer editor switches the footer off at once, as one step; leaving
// the Has Footer cell afterwards records no second one, in either group grid.
TEST_F(DialogCellsTest, NoFooterFromTheFooterEditorIsOneStepInEitherGroupGrid) {
    struct Case {
        const char* node;
        bool mainMenu;
        int row;
    };
    for (const Case& c : {Case{"M0", true, 19}, Case{"S4", false, 13}}) {
        const QString key = QLatin1String(c.node);
        auto group = std::dynamic_pointer_cast<GroupRecord>(Constants::ElementColl.Item(key));
        group->FooterShow = 1;
        Select(key);
        GroupGridBase* grid = c.mainMenu ? static_cast<GroupGridBase*>(w->prctlMenu) : w->prctlSubmenu;
        showStyleRows(grid);
        w->activateWindow();
        ASSERT_TRUE(TestSupport::WaitActive(w.get()));
        const int steps = U::UndoCount();
        clickCell(grid->Grid(), c.row, 2);
        ASSERT_TRUE(grid->EditorOpen()) << c.node;
        EXPECT_EQ(grid->TxtEntry()->toPlainText(), QStringLiteral("Yes, Show Footer"));
        QTest::mouseClick(grid->Editor()->btnButton, Qt::LeftButton);
        ASSERT_TRUE(frmHeaderFooter::Visible()) << c.node;
        QTest::mouseClick(frmHeaderFooter::Instance()->Option1, Qt::LeftButton);
        QTest::keyClick(frmHeaderFooter::Instance(), Qt::Key_Escape);
        grid->LeaveCell();
        EXPECT_EQ(U::UndoCount(), steps + 1) << c.node;
        EXPECT_EQ(UndoCaption(), QStringLiteral("Undo Group <Has Footer> Value"));
        group = std::dynamic_pointer_cast<GroupRecord>(Constants::ElementColl.Item(key));
        EXPECT_EQ(group->FooterShow, 0) << c.node;
        U::PerformUndo();
        group = std::dynamic_pointer_cast<GroupRecord>(Constants::ElementColl.Item(key));
        EXPECT_EQ(group->FooterShow, 1) << c.node;
    }
}
