// Filling the main-menu grid from its stored values, which rows show (style
// rows by their customisation, the customise view, folded blocks, plug-in
// mode), moving between rows from the keyboard and removing a customisation.
#include "grids/group/orvMenuGrid.h"

#include "app/frmResource.h"
#include "base/Constants.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/StyleBar.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {
// Moves the contents of rows_ into the grid's cells and controls which rows can be seen. A row is
// hidden by giving it height 0, and NextCell relies on that to step over it. Much of the work
// selects cells in code, so refreshing_ is raised around those steps and lowered or restored
// afterwards. A refresh formats and draws the values first and then applies the style rows'
// visibility, which depends on each row's Enabled flag and on advancedMode_.
constexpr qint32 CustomisedBack = 0x00005A;
constexpr qint32 FixedBack = 0xE3EFFA;
constexpr qint32 StyleValueText = 0xC0C0C0;
} // namespace

// Row 0 is left out because it holds no property. Redrawing stays off during the loop, and the
// style bar is hidden until the row heights are settled and it can be placed again.
void orvMenuGrid::RefreshPropertyValues() {
    refreshing_ = true;
    grid_->SetRedraw(false);
    bar_->hide();
    for (int r = 1; r < RowCount; ++r) {
        grid_->SetRow(r);
        ShowRowCustomisation(r);
        // ShowRowCustomisation returns early for rows that are not style rows and then selects no
        // column, so the value column is chosen here for every row.
        grid_->SetCol(2);
        FormatPropertyValue(r);
        RedrawCell(r);
    }
    grid_->SetRedraw(true);
    grid_->SetTopRow(0);
    // No property row is current after a fill.
    grid_->SetRow(0);
    // Lowered before the visibility step, which raises the flag for itself and puts back the state
    // it found.
    refreshing_ = false;
    ApplyStyleRowVisibility();
    placeStyleBar();
}

// The one-row form of RefreshPropertyValues. It ends with the name cell of that row selected,
// whereas the full refresh ends on row 0.
void orvMenuGrid::RefreshPropertyValuesNew(qint16 row) {
    rowAt(row);
    refreshing_ = true;
    grid_->SetRow(row);
    ShowRowCustomisation(row);
    grid_->SetCol(2);
    FormatPropertyValue(row);
    RedrawCell(row);
    refreshing_ = false;
    ApplyStyleRowVisibility();
    refreshing_ = true;
    grid_->SetCell(row, 1);
    refreshing_ = false;
}

void orvMenuGrid::RefreshImagePropertyValues() {
    refreshing_ = true;
    grid_->SetCol(2);
    savedRow_ = grid_->Row();
    MenuPropertyRow& p = rowAt(savedRow_);
    // Formatting and filling the editor run with the current value, and the value is then put
    // back, so only the display text changes. It returns as a string whatever type it had before.
    const QString kept = p.Value.toString();
    FormatPropertyValue(savedRow_);
    RedrawCell(savedRow_);
    ed_->SetText(p.DisplayText.toString());
    p.Value = kept;
    refreshing_ = false;
}

// Enabled means that the style row is customised: its name cell gets the customised colours and
// the green picture, and its value is drawn in black instead of grey. For a style row, column 2 is
// left selected. The style editor shows no such marks.
void orvMenuGrid::ShowRowCustomisation(int row) {
    const MenuPropertyRow& p = rowAt(row);
    if (isStyleEditor_ || !p.IsStyle) return;
    grid_->SetCell(row, 1);
    grid_->SetCellBackColor(row, 1, p.Enabled ? CustomisedBack : FixedBack);
    grid_->SetCellForeColor(row, 1, p.Enabled ? 0xFFFFFF : 0);
    grid_->SetCellPicture(row, 1, p.Enabled ? frmResource::picGreen() : QPixmap());
    grid_->SetCol(2);
    grid_->SetCellForeColor(row, 2, p.Enabled ? 0 : StyleValueText);
}

// With showAll, every style row gets the standard height; otherwise only the customised ones do.
// For example, with showAll false, row 22 drops to height 0 while its Enabled is false and returns
// with its green picture once it is true. Heights are compared first, so rows already right are
// not set again.
void orvMenuGrid::ShowStyleRows(bool showAll) {
    // The caller may already be in a refresh, so its flag is restored at the end and not simply
    // cleared.
    const bool keep = refreshing_;
    refreshing_ = true;
    const int standard = grid_->RowHeightMin();
    for (int r = 1; r < RowCount; ++r) {
        const MenuPropertyRow& p = rows_[std::size_t(r)];
        if (!p.IsStyle) continue;
        if (showAll) {
            if (grid_->RowHeight(r) != standard) grid_->SetRowHeight(r, standard);
            continue;
        }
        if (p.Enabled) {
            if (grid_->RowHeight(r) != standard) {
                grid_->SetRowHeight(r, standard);
                grid_->SetCellPicture(r, 1, frmResource::picGreen());
            }
        } else {
            if (grid_->RowHeight(r) != 0) grid_->SetRowHeight(r, 0);
            if (!isStyleEditor_) grid_->SetCellPicture(r, 1, QPixmap());
        }
    }
    // Comes after the loop so that the plug-in mode keeps the style heading hidden whatever the
    // loop decided.
    if (Constants::FPMode) grid_->SetRowHeight(16, 0);
    refreshing_ = keep;
}

// The style editor's row heights are left alone here; ReadProperties has already arranged them.
void orvMenuGrid::ApplyStyleRowVisibility() {
    if (!isStyleEditor_) ShowStyleRows(advancedMode_);
    placeStyleBar();
}

// Pictures are cleared along with the heights, in both columns that can hold one. The resize
// follows once the heights are final.
void orvMenuGrid::HideStyleRows() {
    refreshing_ = true;
    for (int r = 0; r < RowCount; ++r) {
        if (!rows_[std::size_t(r)].IsStyle) continue;
        grid_->SetCellPicture(r, 0, QPixmap());
        grid_->SetCellPicture(r, 1, QPixmap());
        grid_->SetRowHeight(r, 0);
    }
    refreshing_ = false;
    UserControl_Resize();
}

void orvMenuGrid::HideNonStyleRows() {
    refreshing_ = true;
    for (int r = 0; r < RowCount; ++r)
        if (!rows_[std::size_t(r)].IsStyle) grid_->SetRowHeight(r, 0);
    refreshing_ = false;
    UserControl_Resize();
}

// Folds or unfolds the block whose header row is groupId; an unknown number does nothing. Only the
// first child block is taken into account.
void orvMenuGrid::ToggleRowGroup(int groupId) {
    const auto found = rowGroups_.find(groupId);
    if (found == rowGroups_.end()) return;
    GroupObj& g = *found->second;
    refreshing_ = true;
    grid_->SetRow(groupId);
    const bool opening = g.GroupHidden;
    const GroupObj* child = g.ChildGroups.empty() ? nullptr : g.ChildGroups.begin()->second.get();
    for (int r = g.RowStart; r <= g.RowEnd; ++r) {
        // A child block that was folded stays folded when its parent opens. Closing the parent
        // sets all its rows to 0 but leaves the child's GroupHidden as it was, so the next opening
        // restores the same picture.
        const bool keepClosed = opening && child && child->GroupHidden && r >= child->RowStart && r <= child->RowEnd;
        grid_->SetRowHeight(r, opening && !keepClosed ? grid_->RowHeightMin() : 0);
    }
    // The header's icon; the style block's header carries the bar instead.
    if (groupId != 16 && groupId != 0) grid_->SetCellPicture(groupId, 1, frmResource::Pic1(opening ? 1 : 0));
    if (child) {
        // Drawing the child's icon moves the selection, so the row is remembered and selected
        // again, in column 0.
        savedRow_ = grid_->Row();
        grid_->SetCell(child->GroupId, 1);
        grid_->SetCellPicture(child->GroupId, 1,
                              opening ? frmResource::Pic1(child->GroupHidden ? 0 : 1) : QPixmap());
        grid_->SetCell(savedRow_, 0);
    }
    g.GroupHidden = !g.GroupHidden;
    UserControl_Resize();
    refreshing_ = false;
}

// Walks from the given row to the next one that is visible and is neither a heading nor the
// "Advanced ..." row, then selects its value cell. The direction comes from shiftDown_. The step
// limit ends the loop after 55 moves even if no row qualifies.
int orvMenuGrid::NextCell(int row) {
    const int last = RowCount - 1;
    auto skip = [this](int r) {
        return grid_->RowHeight(r) <= 0 || rows_[std::size_t(r)].Kind == 5 || rows_[std::size_t(r)].Kind == 4;
    };
    int r = row;
    // Row 1 never hides, so the walk always ends.
    for (int step = 0; step <= 2 * RowCount; ++step) {
        if (!shiftDown_) {
            // Wraps within 1 to 26, never landing on row 0: forward from 26 gives 1, and backward
            // from 1 gives 26.
            r = r + 1 > last ? 1 : r + 1;
        } else {
            r = r - 1 < 1 ? last : r - 1;
        }
        if (!skip(r)) break;
    }
    grid_->SetCell(r, 2);
    return r;
}

void orvMenuGrid::MoveToNextCell() {
    const int row = NextCell(grid_->Row());
    const int kind = rows_[std::size_t(row)].Kind;
    // List and dialog rows get their whole text selected; text, number and colour rows do not.
    if (EditorOpen() && (kind == 3 || (kind >= 6 && kind <= 12))) ed_->txtEntry->selectAll();
}

void orvMenuGrid::Grid_KeyDown(int key, Qt::KeyboardModifiers shift) {
    CellEditorOverlay::MoveKey(key, shift, shiftDown_, [this] { MoveToNextCell(); });
}

// Clears the row's Enabled flag but keeps its stored value. Nothing happens on row 0 or outside
// the table. With silent set, ChangeEnabled is not emitted.
void orvMenuGrid::RemoveCutomization(bool silent) {
    LeaveCell();
    const int row = grid_->Row();
    if (row < 1 || row >= RowCount) return;
    refreshing_ = true;
    rows_[std::size_t(row)].Enabled = false;
    grid_->SetCellPicture(row, grid_->Col(), QPixmap());
    ShowRowCustomisation(row);
    refreshing_ = false;
    if (!silent) emit ChangeEnabled(qint16(row));
    LeaveCell();
    // The cell counts as not entered before Grid_EnterCell runs, so the same cell is entered
    // afresh with the row's new state.
    cellEntered_ = false;
    Grid_EnterCell();
    ed_->picGreen2->hide();
}
