// Filling a group grid from its stored values, which rows show (style rows
// by their customisation, the customise view, folded blocks, the style
// editor's style rows), moving between rows from the keyboard and removing a
// customisation.
#include "grids/group/GroupGridBase.h"

#include "toolkit/frmResource.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/StyleBar.h"
#include "grids/group/GroupGridColours.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace GroupGridColours;

// Refills rows 1 and up with repainting off. The grid's current cell is moved along because
// RedrawCell writes to that cell. Visibility, the style bar and the hover sample come last, since
// they depend on the values and row heights.
void GroupGridBase::RefreshPropertyValues() {
    refreshing_ = true;
    grid_->SetRedraw(false);
    bar_->hide();
    for (int r = 1; r < shape_.RowCount; ++r) {
        grid_->SetRow(r);
        ShowRowCustomisation(r);
        // Needed after ShowRowCustomisation, which returns early for non-style rows and then
        // leaves the column as it was.
        grid_->SetCol(2);
        FormatPropertyValue(r);
        RedrawCell(r);
    }
    grid_->SetRedraw(true);
    grid_->SetTopRow(0);
    // No property row is current after a fill.
    grid_->SetRow(0);
    refreshing_ = false;
    ApplyStyleRowVisibility();
    placeStyleBar();
    refreshHoverSample();
}

// The single-row form of the refill. Visibility is worked out again because the row's Enabled flag
// decides whether it shows outside the advanced view. It ends with column 1 of the row current.
void GroupGridBase::RefreshPropertyValuesNew(qint16 row) {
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
    refreshHoverSample();
}

void GroupGridBase::RefreshImagePropertyValues() {
    refreshing_ = true;
    grid_->SetCol(2);
    savedRow_ = grid_->Row();
    PropertyRow& p = rowAt(savedRow_);
    // Formatting can change the stored value, as formatList does for one outside its list, so the
    // text is kept and put back. The value is a string afterwards, whatever type it had before.
    const QString kept = p.Value.toString();
    FormatPropertyValue(savedRow_);
    RedrawCell(savedRow_);
    ed_->SetText(p.DisplayText.toString());
    p.Value = kept;
    refreshing_ = false;
}

// Paints a style row's name cell and value text according to Enabled: white on the customised
// colour with the green mark, or black on the fixed colour without it. For a style row it leaves
// column 2 of that row current; other rows, and the style editor, are left untouched.
void GroupGridBase::ShowRowCustomisation(int row) {
    const PropertyRow& p = rowAt(row);
    if (isStyleEditor_ || !p.IsStyle) return;
    grid_->SetCell(row, 1);
    grid_->SetCellBackColor(row, 1, p.Enabled ? CustomisedBack : FixedBack);
    grid_->SetCellForeColor(row, 1, p.Enabled ? 0xFFFFFF : 0);
    grid_->SetCellPicture(row, 1, p.Enabled ? frmResource::picGreen() : QPixmap());
    grid_->SetCol(2);
    grid_->SetCellForeColor(row, 2, p.Enabled ? 0 : StyleValueText);
}

// With showAll each style row gets the standard height; without it only the customised ones keep
// it and the rest drop to 0. Heights are set only where they differ. The caller's refreshing_ is
// put back at the end instead of being cleared, so a surrounding refill stays marked as running.
void GroupGridBase::ShowStyleRows(bool showAll) {
    const bool keep = refreshing_;
    refreshing_ = true;
    const int standard = grid_->RowHeightMin();
    for (int r = 1; r < shape_.RowCount; ++r) {
        const PropertyRow& p = rows_[std::size_t(r)];
        if (!p.IsStyle) continue;
        if (showAll) {
            if (grid_->RowHeight(r) != standard) grid_->SetRowHeight(r, standard);
            continue;
        }
        if (p.Enabled) {
            if (grid_->RowHeight(r) != standard) {
                grid_->SetRowHeight(r, standard);
                // Hiding a row below removes its mark, so the mark is drawn again when a
                // customised row comes back.
                grid_->SetCellPicture(r, 1, frmResource::picGreen());
            }
        } else {
            if (grid_->RowHeight(r) != 0) grid_->SetRowHeight(r, 0);
            if (!isStyleEditor_) grid_->SetCellPicture(r, 1, QPixmap());
        }
    }
    // Comes after the loop because the loop can give rows their height back.
    HideForcedRows();
    refreshing_ = keep;
}

// The style editor keeps its own row heights, but the bar is placed in both cases.
void GroupGridBase::ApplyStyleRowVisibility() {
    if (!isStyleEditor_) ShowStyleRows(advancedMode_);
    placeStyleBar();
}

// Hides style rows whether customised or not, row 0 included, and clears the pictures in both name
// columns. The resize runs once, after all heights are set.
void GroupGridBase::HideStyleRows() {
    refreshing_ = true;
    for (int r = 0; r < shape_.RowCount; ++r) {
        if (!rows_[std::size_t(r)].IsStyle) continue;
        grid_->SetCellPicture(r, 0, QPixmap());
        grid_->SetCellPicture(r, 1, QPixmap());
        grid_->SetRowHeight(r, 0);
    }
    refreshing_ = false;
    UserControl_Resize();
}

void GroupGridBase::HideNonStyleRows() {
    refreshing_ = true;
    for (int r = 0; r < shape_.RowCount; ++r)
        if (!rows_[std::size_t(r)].IsStyle) grid_->SetRowHeight(r, 0);
    refreshing_ = false;
    UserControl_Resize();
}

// Every heading (and row 0) opens a block of the rows below it; an
// "Advanced ..." row opens a nested block of the indented rows after it.
void GroupGridBase::BuildRowGroups() {
    rowGroups_.clear();
    const int last = shape_.RowCount - 1;
    std::shared_ptr<GroupObj> open;
    for (int r = 0; r <= last; ++r) {
        if (r != 0 && roleOfRow(r) != Role::Heading) continue;
        // A new opener ends the block before it. With openers at 0, 5 and 9 and last row 11, the
        // blocks are 1 to 4, 6 to 8 and 10 to 11. Two headings in a row leave an empty block whose
        // end lies before its start, and loops over it do nothing.
        if (open) open->RowEnd = r - 1;
        open = std::make_shared<GroupObj>();
        open->GroupId = r;
        open->RowStart = r + 1;
        open->ParentGroupId = -1;
        rowGroups_[r] = open;
    }
    if (open) open->RowEnd = last;
    for (int a = 1; a <= last; ++a) {
        if (roleOfRow(a) != Role::Advanced) continue;
        std::shared_ptr<GroupObj> parent;
        // Only top-level blocks have -1 as parent, so nested ones added earlier in this loop are
        // passed over.
        for (const auto& [id, g] : rowGroups_)
            if (id < a && g->ParentGroupId == -1) parent = g;
        auto nested = std::make_shared<GroupObj>();
        nested->GroupId = a;
        nested->RowStart = a + 1;
        nested->ParentGroupId = parent ? parent->GroupId : -1;
        // Starts at the opener itself. An "Advanced ..." row at 7 with indented names at 8, 9 and
        // 10 ends at 10; without indented rows the end stays 7, before the start at 8.
        int end = a;
        while (end + 1 <= last && rows_[std::size_t(end + 1)].Name.startsWith(u' ')) ++end;
        nested->RowEnd = end;
        if (parent) parent->ChildGroups[a] = nested;
        rowGroups_[a] = nested;
    }
}

// Returns null for a row that opens no block. The object belongs to rowGroups_, so the pointer
// must not be kept across BuildRowGroups, which clears the map.
const GroupGridBase::GroupObj* GroupGridBase::RowGroup(int groupId) const {
    const auto it = rowGroups_.find(groupId);
    return it == rowGroups_.end() ? nullptr : it->second.get();
}

// Flips one block between folded and open by setting row heights. A nested block keeps its own
// GroupHidden, so reopening the outer block does not unfold it: for rows 6 to 12 with a folded
// child opened by row 7 and covering 8 to 10, only 6, 7, 11 and 12 get their height back.
void GroupGridBase::ToggleRowGroup(int groupId) {
    // A row that opens no block changes nothing and leaves the grid usable.
    const auto found = rowGroups_.find(groupId);
    if (found == rowGroups_.end()) return;
    GroupObj& g = *found->second;
    const bool keepBusy = refreshing_;
    refreshing_ = true;
    grid_->SetRow(groupId);
    const bool opening = g.GroupHidden;
    const GroupObj* child = g.ChildGroups.empty() ? nullptr : g.ChildGroups.begin()->second.get();
    for (int r = g.RowStart; r <= g.RowEnd; ++r) {
        const bool keepClosed = opening && child && child->GroupHidden && r >= child->RowStart && r <= child->RowEnd;
        grid_->SetRowHeight(r, opening && !keepClosed ? grid_->RowHeightMin() : 0);
    }
    // The opener's icon; headings carry none (the style heading carries the bar).
    if (roleOfRow(groupId) == Role::Advanced)
        grid_->SetCellPicture(groupId, 1, frmResource::Pic1(opening ? 1 : 0));
    // The nested opener's icon is removed when the outer block closes and set again to its own
    // state when it opens. savedRow_ is the outer opener, made current above, and the grid returns
    // there.
    if (child) {
        savedRow_ = grid_->Row();
        grid_->SetCell(child->GroupId, 1);
        grid_->SetCellPicture(child->GroupId, 1,
                              opening ? frmResource::Pic1(child->GroupHidden ? 0 : 1) : QPixmap());
        grid_->SetCell(savedRow_, 0);
    }
    g.GroupHidden = !g.GroupHidden;
    UserControl_Resize();
    // Callers such as Grid_DblClick have the flag up already, so their value is restored.
    refreshing_ = keepBusy;
}

// Finds the next row that is neither folded nor a heading, going up while shiftDown_ is set. It
// wraps within 1 and the last row: in a grid of 10 rows, going down from 9 leads to 1 and going up
// from 1 leads to 9.
int GroupGridBase::NextCell(int row) {
    const int last = shape_.RowCount - 1;
    auto skip = [this](int r) { return grid_->RowHeight(r) <= 0 || isHeading(r); };
    int r = row;
    // One round at most: a grid with no row to go to stays where it is.
    for (int step = 0; step < shape_.RowCount; ++step) {
        if (!shiftDown_) {
            r = r + 1 > last ? 1 : r + 1;
        } else {
            r = r - 1 < 1 ? last : r - 1;
        }
        if (!skip(r)) break;
    }
    grid_->SetCell(r, 2);
    return r;
}

void GroupGridBase::MoveToNextCell() {
    NextCell(grid_->Row());
    // The cell reached by the keys is selected whole, as a click selects it:
    // what is typed next replaces it.
    if (EditorOpen()) ed_->txtEntry->selectAll();
}

// F1 shows the help and is still passed on to MoveKey. The direction of a move travels through
// shiftDown_, which NextCell reads.
void GroupGridBase::Grid_KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_F1) ShowRowHelp();
    CellEditorOverlay::MoveKey(key, shift, shiftDown_, [this] { MoveToNextCell(); });
}

// Works on the current row, unlike picGreen2_MouseDown, which takes the one under the pointer.
// With silent set the row changes without ChangeEnabled being emitted.
void GroupGridBase::RemoveCutomization(bool silent) {
    LeaveCell();
    const int row = grid_->Row();
    if (!validRow(row)) return;
    refreshing_ = true;
    rows_[std::size_t(row)].Enabled = false;
    // Has to come before ShowRowCustomisation, which moves the grid to column 2 and so changes
    // what Col returns.
    grid_->SetCellPicture(row, grid_->Col(), QPixmap());
    ShowRowCustomisation(row);
    refreshing_ = false;
    if (!silent) emit ChangeEnabled(qint16(row));
    LeaveCell();
    // Lowered by hand so that Grid_EnterCell starts from a cell not yet entered and sees the row's
    // new state.
    cellEntered_ = false;
    Grid_EnterCell();
    ed_->picGreen2->hide();
}
