// The item grid's style controls (customise view, edit style, the style
// menu, removing a row's customisation), the hint picture, the copy arrow
// and the link test.
#include "grids/item/orvItemGrid.h"
#include "editor/PickedValues.h"

#include "base/Constants.h"
#include "editor/UndoFeature.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/GridHost.h"
#include "grids/GridLinks.h"
#include "grids/StyleBar.h"
#include "editor/IStyleEditor.h"
#include "toolkit/orvButton.h"

#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>

// Answers the buttons around the grid and the style menu. The two customise buttons both flip
// advanced mode, lay the grid out again and differ in whether the style bar goes to the front. The
// handlers that change a row leave the current cell first, set refreshing_ while they write, and
// then enter the cell again so that its editor matches the new state.
void orvItemGrid::btnCustom_Click() {
    LeaveCell();
    setAdvancedMode(!advancedMode_);
    UserControl_Resize();
    bar_->BringToFront(true);
}

void orvItemGrid::btnCustomHide_Click() {
    LeaveCell();
    setAdvancedMode(!advancedMode_);
    UserControl_Resize();
    bar_->BringToFront(false);
}

void orvItemGrid::btnEditStyle_Click() { GridHost::EditAssignedStyle(); }

void orvItemGrid::butStyle_MouseDown() {
    IGridHost& host = GridHost::Current();
    const QString style = host.CurrentElementStyle();
    // The menu offers the opposite style; any name other than "Main Items Style" leads to the
    // offer of the main one.
    const QString caption = style == QLatin1String("Main Items Style") ? QStringLiteral("Change to \"Sub Items Style\"")
                                                                        : QStringLiteral("Change to \"Main Items Style\"");
    const bool paste = PickedValues::CopiedElementKind == 1 && PickedValues::ValuePicked && PickedValues::PickedRow == 9;
    host.ShowStylePopup(caption, paste);
}

// Clears the row's customised flag and its marking but keeps the stored values. With silent set,
// ChangeEnabled is not emitted.
void orvItemGrid::RemoveCutomization(bool silent) {
    const int gridRow = grid_->Row();
    LeaveCell();
    if (!isPropertyRow(gridRow)) return;
    const int row = gridRow - 1;
    refreshing_ = true;
    rows_[std::size_t(row)].Enabled = false;
    grid_->SetCellPicture(gridRow, grid_->Col(), QPixmap());
    ShowRowCustomisation(row);
    if (!silent) emit ChangeEnabled(qint16(row));
    refreshing_ = false;
    LeaveCell();
    // Reset so that Grid_EnterCell starts from a cell that counts as not entered.
    cellEntered_ = false;
    Grid_EnterCell();
    ed_->picGreen2->hide();
}

void orvItemGrid::btnHelp_Click() {
    StyleBar::ShowHint(this, QStringLiteral("All grey values are values\r\nof the Assigned Style"), QCursor::pos());
}

void orvItemGrid::btnReplicate_Click() {
    const int c = grid_->Col();
    Grid_LeaveCell();
    const int gridRow = grid_->Row();
    if (!isPropertyRow(gridRow)) return;
    const int row = gridRow - 1;
    PropertyRow& p = rows_[std::size_t(row)];
    refreshing_ = true;
    // From column 1 the value goes to 3 and then, by the lines below, from 3 to 5. From column 3
    // it goes to 5 alone.
    if (c == 1) {
        p.Value[3] = p.Value[1];
        p.DisplayText[3] = p.DisplayText[1];
        grid_->SetCol(3);
        RedrawCell(row, 3);
    }
    p.Value[5] = p.Value[3];
    p.DisplayText[5] = p.DisplayText[3];
    grid_->SetCol(5);
    RedrawCell(row, 5);
    grid_->SetCol(c);
    // One signal covers both copies, and it carries the row index, one less than the grid row.
    emit Change(qint16(grid_->Row() - 1));
    refreshing_ = false;
    Grid_EnterCell();
}

void orvItemGrid::btnURL_Click() {
    QWidget* owner = GridHost::Current().Owner();
    if (!GridLinks::TestLink(ed_->Text(), owner)) DialogPort().ShowPageNotFound(owner);
}
