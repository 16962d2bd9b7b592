// Filling the item grid from its stored values and deciding which rows show:
// style rows by their customised flag, the style-editor view, the collapsible
// blocks and the header-and-footer captions.  A row is hidden by height 0.
#include "grids/item/orvItemGrid.h"

#include "toolkit/frmResource.h"
#include "base/OrvError.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/item/ItemGridColours.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>

using namespace ItemGridColours;

namespace {
// Repaints rows by moving the grid's current cell, because RedrawCell writes wherever that cell
// is. Each pass sets refreshing_ while the cell moves, and the rollback guard restores the flag's
// earlier value when its block ends, even on an early exit. For one row the customised look comes
// first, then each state column is formatted and drawn. Row heights are settled after the values,
// and layout follows once the guard is gone.
constexpr int StyleGroup = 10;
} // namespace

// Takes a grid row, one more than the index into rows_. The column is set inside the loop because
// ShowRowCustomisation may have moved it to 0. The current cell ends in column 5, so a caller that
// needs the old position must restore it.
void orvItemGrid::repaintRow(int gridRow) {
    grid_->SetRow(gridRow);
    ShowRowCustomisation(gridRow - 1);
    for (int s : {1, 3, 5}) {
        grid_->SetCol(s);
        // Formatting fills DisplayText, which RedrawCell then copies into the cell; swapped, the
        // cell would show the previous text.
        FormatPropertyValue(gridRow - 1, s);
        RedrawCell(gridRow - 1, s);
    }
}

void orvItemGrid::RefreshPropertyValues() {
    {
        const QScopedValueRollback<bool> guard(refreshing_, true);
        // Drawing is held back while 26 rows are rewritten one cell at a time.
        grid_->SetRedraw(false);
        for (int r = 1; r <= RowCount; ++r) repaintRow(r);
        grid_->SetRedraw(true);
        grid_->SetTopRow(1);
    }
    ApplyStyleRowVisibility();
    placeStyleBar();
    refreshHoverSample();
}

void orvItemGrid::RefreshPropertyValuesNew(qint16 row) {
    // Called for its range check alone, so that a bad index raises the error before the current
    // cell moves.
    rowAt(row);
    {
        const QScopedValueRollback<bool> guard(refreshing_, true);
        repaintRow(row + 1);
    }
    ApplyStyleRowVisibility();
    refreshHoverSample();
}

void orvItemGrid::RefreshImagePropertyValues() {
    // repaintRow moves the current cell, so the position is kept here and set again after the
    // loop.
    savedRow_ = grid_->Row();
    savedCol_ = grid_->Col();
    const QScopedValueRollback<bool> guard(refreshing_, true);
    for (int r = 1; r <= RowCount; ++r) repaintRow(r);
    grid_->SetCell(savedRow_, savedCol_);
    if (isPropertyRow(savedRow_) && savedCol_ >= 1 && savedCol_ <= 5) {
        PropertyRow& p = rows_[std::size_t(savedRow_ - 1)];
        const QString v = p.Value[std::size_t(savedCol_)].toString();
        FormatPropertyValue(savedRow_ - 1, savedCol_);
        RedrawCell(savedRow_ - 1, savedCol_);
        ed_->txtEntry->setPlainText(p.DisplayText[std::size_t(savedCol_)].toString());
        // Puts back the value read before the editor's text was set, so a reaction to that text
        // cannot change it. It returns as a string: a number 7 is stored as "7".
        p.Value[std::size_t(savedCol_)] = v;
    }
}

void orvItemGrid::ShowRowCustomisation(int row) {
    // A style editor does not mark rows as customised unless UseEnabledFeature is on.
    if (isStyleEditor_ && !UseEnabledFeature) return;
    const PropertyRow& p = rowAt(row);
    if (!p.IsStyle) return;
    const int r = row + 1;
    grid_->SetCol(0);
    grid_->SetCellPicture(r, 0, p.Enabled ? frmResource::picGreen() : QPixmap());
    grid_->SetCellBackColor(r, 0, p.Enabled ? CustomisedBack : PlainBack);
    grid_->SetCellForeColor(r, 0, p.Enabled ? CustomisedText : 0);
    const qint32 text = p.Enabled ? OwnValueText : StyleValueText;
    // A row with a single usable column gets the new text colour there alone; the other rows get
    // it in all three state columns.
    if (p.OnlyState != 0)
        grid_->SetCellForeColor(r, p.OnlyState, text);
    else
        for (int c : {1, 3, 5}) grid_->SetCellForeColor(r, c, text);
}

// With showAll the style rows get the standard height whatever their flag; otherwise height and
// green mark follow Enabled. Heights that are already right are left alone.
void orvItemGrid::ShowStyleRows(bool showAll) {
    const QScopedValueRollback<bool> guard(refreshing_, true);
    const int standard = grid_->RowHeightMin();
    for (int r = 1; r <= RowCount; ++r) {
        const PropertyRow& p = rows_[std::size_t(r - 1)];
        if (!p.IsStyle) continue;
        if (showAll) {
            if (grid_->RowHeight(r) != standard) grid_->SetRowHeight(r, standard);
            continue;
        }
        grid_->SetCell(r, 0);
        if (p.Enabled && grid_->RowHeight(r) != standard) {
            grid_->SetRowHeight(r, standard);
            grid_->SetCellPicture(r, 0, frmResource::picGreen());
        } else if (!p.Enabled && grid_->RowHeight(r) != 0) {
            grid_->SetRowHeight(r, 0);
            grid_->SetCellPicture(r, 0, QPixmap());
        }
    }
}

void orvItemGrid::ApplyStyleRowVisibility() {
    // In advanced mode, and in a style editor without the enabled feature, the heights are left as
    // they are, since hiding by flag would take away rows that have to stay editable.
    if (!advancedMode_ && !(isStyleEditor_ && !UseEnabledFeature)) ShowStyleRows(false);
    placeStyleBar();
}

void orvItemGrid::HideNonStyleRows() {
    {
        const QScopedValueRollback<bool> guard(refreshing_, true);
        // Grid rows 1 to 10 are the content rows together with the "Item Style" heading.
        for (int r = 1; r <= 10; ++r) {
            grid_->SetRowHeight(r, 0);
            grid_->SetCellPicture(r, 0, QPixmap());
            grid_->SetCellPicture(r, 1, QPixmap());
        }
    }
    UserControl_Resize();
}

void orvItemGrid::ToggleRowGroup(int groupId) {
    const auto found = rowGroups_.find(groupId);
    if (found == rowGroups_.end()) return;
    GroupObj& g = *found->second;
    {
        const QScopedValueRollback<bool> guard(refreshing_, true);
        grid_->SetRow(groupId);
        savedRow_ = grid_->Row();
        savedCol_ = grid_->Col();
        // Just the first child is looked at, which is enough while no group has more than one.
        const GroupObj* child = g.ChildGroups.empty() ? nullptr : g.ChildGroups.begin()->second.get();
        for (int r = g.RowStart; r <= g.RowEnd; ++r) {
            grid_->SetCell(r, 0);
            // When group 1 reopens while group 4 is closed, rows 1 to 4 get their height back and
            // rows 5 to 9 stay at 0.
            const bool keepCollapsed = g.GroupHidden && child && child->GroupHidden && r >= child->RowStart &&
                                       r <= child->RowEnd;
            if (!g.GroupHidden || keepCollapsed) {
                grid_->SetCellPicture(r, 0, QPixmap());
                grid_->SetRowHeight(r, 0);
            } else {
                const bool mark = g.GroupId == StyleGroup && rows_[std::size_t(r - 1)].Enabled;
                grid_->SetCellPicture(r, 0, mark ? frmResource::picGreen() : QPixmap());
                grid_->SetRowHeight(r, grid_->RowHeightMin());
            }
        }
        grid_->SetCell(savedRow_, 0);
        // GroupHidden still holds the old state here, so a group about to open gets picture 1, the
        // one Initialize gives the open "Advanced..." row.
        if (g.GroupId != StyleGroup) grid_->SetCellPicture(savedRow_, 0, frmResource::Pic1(g.GroupHidden ? 1 : 0));
        grid_->SetCol(savedCol_);
        // The group is one object, in RowGroups and in its parent's children.
        g.GroupHidden = !g.GroupHidden;
    }
    UserControl_Resize();
}

void orvItemGrid::ChangeGridLabels(const QString& kind) {
    for (int r = 1; r <= RowCount; ++r) {
        const PropertyRow& p = rows_[std::size_t(r - 1)];
        if (!p.IsStyle) continue;
        // A copy, because replace edits the string in place and the row's own name is needed again
        // below.
        QString name = p.Name;
        const QString caption = QStringLiteral("     ") + name.replace(QStringLiteral("Item"), kind);
        grid_->SetTextMatrix(r, 0, caption);
        // Must come before ArrangeGridColumns, which limits the first column to the width measured
        // here.
        measureCaption(caption);
        if (p.Name.indexOf(QStringLiteral("Submenu")) > 0) grid_->SetRowHeight(r, 0);
    }
    ArrangeGridColumns();
}
