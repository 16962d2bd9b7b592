// Every property dialog behind a "..." button of the main window's grids (both
// group grids, the item grid with its Customize section), of the style
// editor's grids and of the header and footer editor's grid, driven by real
// clicks and keys: the dialog takes the keys as it opens, so Shift+Tab stays
// in it and leaves the grid's cell where it was; a click on its control
// writes into the cell that opened it and no other; once that cell is left
// the dialog goes, and no other cell and no other element has changed.  On a
// desktop with a window manager, which decides where the keys go as a window
// shows.
#include "DialogKeysFixture.h"

namespace {

const Case kCases[] = {
    {Where::Menu, "Positioning", "frmMenuPosition"},
    {Where::Menu, "Type", "frmMenuType"},
    {Where::Menu, "Has Header", "frmHeaderFooter"},
    {Where::Menu, "Has Footer", "frmHeaderFooter"},
    {Where::Menu, "Appears - How", "frmAppearsHow"},
    {Where::Menu, "Border", "frmBorder"},
    {Where::Submenu, "Type", "frmMenuType"},
    {Where::Submenu, "Has Header", "frmHeaderFooter"},
    {Where::Submenu, "Has Footer", "frmHeaderFooter"},
    {Where::Submenu, "Appears - Where", "frmAppearsWhere"},
    {Where::Submenu, "Appears - How", "frmAppearsHow"},
    {Where::Submenu, "Appears - Aligned with", "frmAlignsWith"},
    {Where::Submenu, "Border", "frmBorder"},
    {Where::Item, "Link Target", "frmTargetFrame"},
    {Where::Item, "Has Separator", "frmSeparator"},
    {Where::Item, "Text Size", "frmFontSize"},
    {Where::Item, "Text Decoration", "frmTextDecoration"},
    {Where::Item, "Content Padding", "frmItemPadding"},
    {Where::Item, "Text Margin", "frmItemMargin"},
    {Where::Item, "Border", "frmBorder"},
    {Where::Item, "Background Area Size", "frmItemDimension"},
    {Where::StyleGroup, "Type", "frmMenuType"},
    {Where::StyleGroup, "Has Header", "frmHeaderFooter"},
    {Where::StyleGroup, "Appears - Where", "frmAppearsWhere"},
    {Where::StyleGroup, "Appears - How", "frmAppearsHow"},
    {Where::StyleGroup, "Appears - Aligned with", "frmAlignsWith"},
    {Where::StyleGroup, "Border", "frmBorder"},
    {Where::StyleItem, "Text Size", "frmFontSize"},
    {Where::StyleItem, "Text Decoration", "frmTextDecoration"},
    {Where::StyleItem, "Content Padding", "frmItemPadding"},
    {Where::StyleItem, "Text Margin", "frmItemMargin"},
    {Where::StyleItem, "Border", "frmBorder"},
    {Where::StyleItem, "Background Area Size", "frmItemDimension"},
    {Where::HeaderItem, "Text Size", "frmFontSize"},
    {Where::HeaderItem, "Text Decoration", "frmTextDecoration"},
    {Where::HeaderItem, "Content Padding", "frmItemPadding"},
    {Where::HeaderItem, "Text Margin", "frmItemMargin"},
    {Where::HeaderItem, "Border", "frmBorder"},
    {Where::HeaderItem, "Background Area Size", "frmItemDimension"},
};

} // namespace

// Opens each dialog as a user does, presses Shift+Tab into whatever has the
// focus, clicks one of the dialog's controls, then clicks another cell of
// the grid: the value went into the cell that opened the dialog, which kept
// its place; the dialog is gone; every other cell is as it was; at most the
// dialog's own step was recorded.
TEST_F(DialogKeysTest, ADialogTakesTheKeysAndWritesOnlyIntoItsCell) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(whereName(c.where)) + ", " + c.row);
        Opened o;
        open(c, o);
        if (!o.dialog) return;
        const QStringList& before = o.before;
        const int steps = o.steps;
        const Target& t = o.t;
        const int row = o.row;
        const QString entered = t.editor->Text();

        // The keys go to the dialog's control that has the focus, or to the
        // dialog itself when none of its controls takes the focus.
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused ? focused->window() == o.dialog : QApplication::activeWindow() == o.dialog)
            << "the keys go to " << (focused ? focused->objectName().toStdString() : "nothing");
        QTest::keyClick(focused ? focused : o.dialog, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(t.sheet->Row(), row) << "Shift+Tab moved the grid";
        EXPECT_TRUE(shownDialog(c.dialog));
        const QString control = clickAControl(o.dialog);
        if (control.isEmpty()) {
            ADD_FAILURE() << "no control of the dialog to click";
            continue;
        }
        EXPECT_EQ(t.sheet->Row(), row);
        EXPECT_NE(t.editor->Text(), entered) << "a click on " << control.toStdString() << " wrote nothing into the cell";

        // A click on another cell of the grid leaves the dialog's cell.  The
        // header and footer editor, a window of its own, goes as the click
        // activates the main window.
        if (QLatin1String(c.dialog) == QLatin1String(frmHeaderFooter::FormName)) activate(t.window);
        clickCell(t.sheet, o.other, t.valueCol);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(shownDialog(c.dialog)) << "the dialog stays open once its cell is left";
        const QStringList after = cellTexts(t.sheet);
        for (int r = 0; r < before.size(); ++r) {
            if (r == row) continue;
            EXPECT_EQ(after[r], before[r]) << "row " << r << " changed";
        }
        EXPECT_NE(after[row], before[row]) << "the dialog's value did not reach its row";
        EXPECT_LE(U::UndoCount(), steps + 1);
        if (U::UndoCount() > steps) {
            EXPECT_TRUE(UndoCaption().contains(QLatin1Char('<') + QLatin1String(c.row) + QLatin1Char('>')))
                << UndoCaption().toStdString();
        }
        // Undone, so that the next case starts from the sample menu's value.
        while (U::UndoCount() > steps) {
            activate(w.get());
            U::PerformUndo();
        }
    }
}

// The keys of a dialog just opened: Enter stores what it shows (nothing
// changed, no step) and Esc gives up, and neither reaches the grid.
TEST_F(DialogKeysTest, EnterAndEscGoToTheDialogNotToTheGrid) {
    for (const Case& c : kCases) {
        if (QLatin1String(c.dialog) == QLatin1String(frmHeaderFooter::FormName)) continue;  // Enter belongs to its grid
        SCOPED_TRACE(std::string(whereName(c.where)) + ", " + c.row);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            Opened o;
            open(c, o);
            if (!o.dialog) return;
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : o.dialog, key);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(shownDialog(c.dialog)) << int(key);
            EXPECT_EQ(o.t.sheet->Row(), o.row) << int(key);
            clickCell(o.t.sheet, o.other, o.t.valueCol);
            EXPECT_EQ(cellTexts(o.t.sheet), o.before) << int(key);
            EXPECT_EQ(U::UndoCount(), o.steps) << int(key);
        }
    }
}
