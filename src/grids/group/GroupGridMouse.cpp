// The group grids' mouse: folding blocks, second clicks that open a row's
// editor, the floating colour sample, the customised mark, the row menu, and
// the editor following its row when the grid scrolls.
#include "grids/group/GroupGridBase.h"

#include "toolkit/frmResource.h"
#include "grids/CellEditorOverlay.h"
#include "grids/CellSwatch.h"
#include "grids/FlexGrid.h"
#include "grids/GridHost.h"
#include "grids/GridTimers.h"
#include "toolkit/orvButton.h"

#include <QPlainTextEdit>
#include <QLabel>
#include <QScrollBar>

// Folds or unfolds an "Advanced ..." block when its name column is double-clicked; other rows and
// columns are ignored. The open cell is left before the fold changes row heights, and refreshing_
// is lowered again before Grid_EnterCell, so the cell is entered with the flag down.
void GroupGridBase::Grid_DblClick() {
    const int row = grid_->MouseRow();
    if (!validRow(row) || grid_->MouseCol() != 1 || roleOfRow(row) != Role::Advanced) return;
    LeaveCell();
    refreshing_ = true;
    grid_->SetCell(row, 1);
    ToggleRowGroup(row);
    refreshing_ = false;
    Grid_EnterCell();
}

// The press is sorted by button and column. Left on columns 0 and 1 folds a heading's block or
// enters its value cell, left on column 2 starts the second-click wait, and right selects the row
// and shows its menu. The row comes from the grid, so the y argument is not needed.
void GroupGridBase::Grid_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int) {
    const int mouseRow = grid_->MouseRow();
    const int mouseCol = grid_->MouseCol();
    if (mouseRow < 0 || mouseRow >= shape_.RowCount) return;
    if (button == Qt::LeftButton && mouseCol < 2) {
        // The heading test and the fold work on the grid's current row; mouseRow has only served
        // the range check above.
        const int current = grid_->Row();
        if (current < 0 || current >= shape_.RowCount || !isHeading(current)) return;
        LeaveCell();
        refreshing_ = true;
        grid_->SetCol(mouseCol);
        if (!grid_->CellPicture(grid_->Row(), 1).isNull()) {
            // Column 0 folds at once. In column 1 the fold zone ends 120 twips short of the icon's
            // width: an icon 240 twips wide gives a zone of 120 twips from the column's left edge.
            // A press further right goes to the value cell instead.
            if (grid_->Col() == 0 || x <= grid_->ColPos(1) + FlexGrid::ToTwips(frmResource::Pic1(1).width()) - 120) {
                ed_->txtFrame2->hide();
                ToggleRowGroup(grid_->Row());
            } else {
                grid_->SetCol(2);
                // Lowered here because Grid_EnterCell must run with the flag down; the line after
                // the block lowers it for the other paths.
                refreshing_ = false;
                Grid_EnterCell();
            }
        }
        refreshing_ = false;
        return;
    }
    if (button == Qt::LeftButton && mouseCol == 2) {
        // A text cell a click opens is selected whole: what is typed replaces it.
        if (mouseRow == grid_->Row() && EditorOpen() && roleOfRow(mouseRow) == Role::Text)
            ed_->txtEntry->selectAll();
        // txtFrame2_MouseDown and txtFrame2_MouseUp ask the timers about this window to tell a
        // second click from a first.
        timers_->OpenSecondClickWindow();
        return;
    }
    if (button == Qt::RightButton) {
        const PropertyRow& p = rows_[std::size_t(mouseRow)];
        if (isHeading(mouseRow) || p.MenuWide) return;
        // The old cell is left while its row is still current; only then is the row moved, with
        // refreshing_ up. A press on the current row skips the move but still enters the cell
        // below.
        if (mouseRow != grid_->Row()) {
            Grid_LeaveCell();
            refreshing_ = true;
            grid_->SetRow(mouseRow);
            refreshing_ = false;
        }
        Grid_EnterCell();
        // The style editor's grid has nothing to customise.
        GridHost::Current().ShowRowPopup(p.IsStyle && !isStyleEditor_);
    }
}

// Shows the colour sample only while the pointer is within the first 240 twips of a Colour or
// Border value cell, and hides it otherwise. The customised mark is hidden on each move over a
// valid row and then offered again for style rows, except in the style editor.
void GroupGridBase::Grid_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int) {
    const int r = grid_->MouseRow();
    const int c = grid_->MouseCol();
    if (!validRow(r)) return;
    const PropertyRow& p = rows_[std::size_t(r)];
    const Role role = RoleOf(p.Kind);
    bool sample = false;
    if ((role == Role::Colour || role == Role::Border) && c == 2 && x > grid_->ColPos(2) &&
        x < grid_->ColPos(2) + 240) {
        // If the row is the one being edited, its cell is left before the sample is shown. This is
        // skipped for "none", which has no sample, and while a border or separator dialog is up.
        if (r == grid_->Row() && cellEntered_ && p.Value.toString() != QLatin1String("none") && !DialogPort().BorderOrSeparatorShown()) {
            LeaveCell();
            grid_->SetCol(2);
        }
        sample = showHoverSample(r);
        // Kept after the pointer moves off, so refreshHoverSample can redraw the same row when
        // values are refilled.
        if (sample) sampleRow_ = r;
    }
    if (!sample) ed_->PictBox2->hide();
    ed_->picGreen2->hide();
    if (p.IsStyle && !isStyleEditor_)
        ed_->HoverName(grid_, r, x, p.Enabled,
                       QStringLiteral("Customized value for this particular group (overrides the \"Assigned Style\" value)"));
}

// Paints the sample for a row and places it beside the value cell. It returns false, with nothing
// drawn, for other roles and for an empty or "none" value; hiding an older sample is then the
// caller's job.
bool GroupGridBase::showHoverSample(int r) {
    const PropertyRow& p = rows_[std::size_t(r)];
    const Role role = RoleOf(p.Kind);
    const QString value = p.Value.toString();
    if ((role != Role::Colour && role != Role::Border) || value == QLatin1String("none") || value.isEmpty()) return false;
    // A colour row at its none value holds no colour to convert, so the "null" swatch is asked for
    // instead.
    if (role == Role::Colour && p.Value == p.NoneValue)
        DrawHoverSwatch(QStringLiteral("null"));
    else
        DrawHoverSwatch(CellSwatch::ColourOf(value));
    ed_->ShowSample(QPoint(grid_->x() + FlexGrid::ToPixels(grid_->ColPos(2) + 30),
                           grid_->y() + FlexGrid::ToPixels(grid_->RowPos(r)) - 2),
                    FlexGrid::ToPixels(grid_->RowHeightMin() + 20));
    return true;
}

// The overlay gets a callback that reports whether the sample can still be drawn. validRow has to
// be tested first because the row number indexes rows_ later, and a folded row, whose height is 0,
// counts as having no sample.
void GroupGridBase::refreshHoverSample() {
    ed_->RefreshSample(
        [this] { return validRow(sampleRow_) && grid_->RowHeight(sampleRow_) > 0 && showHoverSample(sampleRow_); });
}

// Keeps the open editor on its row. While the row lies between the top row and the lowest shown
// one, the editor parts move vertically and keep their x; once it is outside, the cell is left and
// the overlay hidden. The style bar is placed even when no cell is entered.
void GroupGridBase::Grid_Scroll() {
    placeStyleBar();
    if (!cellEntered_) return;
    const int row = grid_->Row();
    if (!validRow(row)) return;
    const int lowest = grid_->LowestShownRow(60);
    const Role role = roleOfRow(row);
    if (row >= grid_->TopRow() && row < lowest && grid_->RowIsVisible(row)) {
        const QPoint cell = cellOrigin(row, 2);
        ed_->txtFrame2->move(ed_->txtFrame2->x(), cell.y() + 1);
        if (!isHeading(row)) ed_->txtFrame2->show();
        // Both buttons are moved whatever the role; the role tests below decide which one is
        // shown.
        for (QWidget* w : {static_cast<QWidget*>(ed_->btnNumber), static_cast<QWidget*>(ed_->btnButton)})
            w->move(w->x(), cell.y() - 1);
        helpPic_->move(helpPic_->x(), cell.y());
        if (role == Role::Number) ed_->btnNumber->show();
        if (role == Role::Image || role == Role::List || role == Role::AlignList || role == Role::Dialog)
            ed_->btnButton->show();
        return;
    }
    LeaveCell();
    ed_->HideAll();
}

// A plain click on the mark removes the row's customisation, and Shift alone passes it on to the
// style. Ctrl, Alt or a combination such as Ctrl+Shift fails both tests and does nothing.
void GroupGridBase::picGreen2_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers shift) {
    const int r = grid_->MouseRow();
    if (!validRow(r)) return;
    if (!(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        LeaveCell();
        refreshing_ = true;
        grid_->SetCell(r, 1);
        // Must be cleared before ShowRowCustomisation, which picks the colours and the mark from
        // it.
        rows_[std::size_t(r)].Enabled = false;
        grid_->SetCellPicture(r, 1, QPixmap());
        ShowRowCustomisation(r);
        emit ChangeEnabled(qint16(r));
        refreshing_ = false;
        LeaveCell();
        ed_->picGreen2->hide();
        return;
    }
    if (shift == Qt::ShiftModifier) {
        LeaveCell();
        refreshing_ = true;
        grid_->SetRow(r);
        refreshing_ = false;
        grid_->SetCol(2);
        Grid_EnterCell();
        // PassCustomisationToStyle takes no row; the clicked row has been made current and entered
        // before it is called.
        IGridHost& host = GridHost::Current();
        host.PassCustomisationToStyle();
        host.SetIsDirty();
    }
}

// The press makes the row under the pointer current, and PictBox2_MouseUp then opens the dialog
// for the current row. The two depend on that order.
void GroupGridBase::PictBox2_MouseDown() {
    const int r = grid_->MouseRow();
    if (validRow(r)) grid_->SetCell(r, 2);
}

void GroupGridBase::PictBox2_MouseUp() {
    const int row = grid_->Row();
    if (!validRow(row)) return;
    const Role role = roleOfRow(row);
    if (role == Role::Colour || role == Role::Border) btnButton_Click();
}

// A right click on the editor is handed to the grid's handler, where x is read only for the left
// button, so 0 will do. An Image row reacts to the second press itself; the other roles wait for
// the release.
void GroupGridBase::txtFrame2_MouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        Grid_MouseDown(Qt::RightButton, {}, 0, 0);
        return;
    }
    const int row = grid_->Row();
    if (timers_->ClickPending && validRow(row) && roleOfRow(row) == Role::Image) btnButton_Click();
}

// Runs only when the second-click window yields a click. Lists go through the timer's delayed
// start, while Border and Dialog rows open straight away.
void GroupGridBase::txtFrame2_MouseUp() {
    if (!timers_->TakeSecondClick()) return;
    const int row = grid_->Row();
    if (!validRow(row)) return;
    const Role role = roleOfRow(row);
    if (role == Role::List || role == Role::AlignList)
        timers_->StartDelayed();
    else if (role == Role::Border || role == Role::Dialog)
        btnButton_Click();
}

void GroupGridBase::txtFrame2_DblClick() {
    const int row = grid_->Row();
    if (!validRow(row)) return;
    switch (roleOfRow(row)) {
    case Role::Text:
    case Role::Number:
    case Role::Colour:
    case Role::Heading:
    case Role::Advanced:
        break;
    // Any role not named above opens its button's editor, so a new Role value lands here unless it
    // is added to the list.
    default:
        btnButton_Click();
    }
}
