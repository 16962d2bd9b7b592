// Moving about the item grid (Tab, Enter), the clipboard commands of the
// in-place editor, the separator command and the style button's flashing.
#include "grids/item/orvItemGrid.h"

#include "toolkit/frmResource.h"
#include "base/Constants.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/GridTimers.h"
#include "grids/StyleBar.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTimer>

namespace {
bool isHeading(int kind) { return kind == 12 || kind == 13; }
} // namespace

bool orvItemGrid::EditorOpen() const { return ed_->IsOpen(); }

// ---------------------------------------------------------------- keys and mouse

void orvItemGrid::Grid_KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_F1) ShowRowHelp();
    CellEditorOverlay::MoveKey(key, shift, shiftDown_, [this] { MoveToNextCell(); });
}

// ---------------------------------------------------------------- navigation

void orvItemGrid::GoFirst() { grid_->SetCell(1, 1); }

void orvItemGrid::MoveToNextCell() {
    NextCell(grid_->Row(), grid_->Col());
    // The cell reached by the keys is selected whole, as a click selects it:
    // what is typed next replaces it.
    if (EditorOpen()) ed_->txtEntry->selectAll();
}

int orvItemGrid::NextCell(int row, int col) {
    const int last = RowCount;
    auto hidden = [this](int r) { return grid_->RowHeight(r) == 0; };
    auto skip = [&](int r) { return hidden(r) || (isPropertyRow(r) && isHeading(rows_[std::size_t(r - 1)].Kind)); };
    const int only = isPropertyRow(row) ? rows_[std::size_t(row - 1)].OnlyState : 0;
    if (!shiftDown_) {
        if (only != 0) col = 5;
        if (col != 5) {
            if (hidden(row)) return NextCell(row, 5);
            grid_->SetCell(row, col == 1 ? 3 : 5);
            return row;
        }
        // The next shown property row, round the end once.
        int candidate = row;
        for (int step = 0; step < last; ++step) {
            candidate = candidate >= last ? 1 : candidate + 1;
            if (!skip(candidate)) break;
        }
        if (skip(candidate)) candidate = row;
        grid_->SetCell(candidate, 1);
        grid_->EnsureVisible(candidate);
        return candidate;
    }
    if (only != 0) col = 1;
    if (col != 1) {
        if (hidden(row)) return NextCell(row, 1);
        grid_->SetCell(row, col == 3 ? 1 : 3);
        return row;
    }
    int candidate = row;
    for (int step = 0; step < last; ++step) {
        candidate = candidate <= 1 ? last : candidate - 1;
        if (!skip(candidate)) break;
    }
    if (skip(candidate)) candidate = row;
    grid_->SetCell(candidate, 5);
    grid_->EnsureVisible(candidate);
    return candidate;
}

// ---------------------------------------------------------------- clipboard and small services

QString orvItemGrid::GetTxtEntry() const { return EditorOpen() ? ed_->txtEntry->textCursor().selectedText() : QString(); }

void orvItemGrid::CopyText() {
    // Only an open cell's selection goes to the clipboard; else it keeps what it has.
    const QString selected = GetTxtEntry();
    if (selected.isEmpty()) return;
    QApplication::clipboard()->setText(selected);
}

void orvItemGrid::CutText() {
    if (ed_->txtEntry->isReadOnly()) return;
    const QString selected = GetTxtEntry();
    if (selected.isEmpty()) return;
    QApplication::clipboard()->setText(selected);
    ed_->txtEntry->textCursor().removeSelectedText();
}

void orvItemGrid::PasteText() {
    if (!EditorOpen() || ed_->txtEntry->isReadOnly()) return;
    ed_->txtEntry->textCursor().insertText(QApplication::clipboard()->text());
}

void orvItemGrid::CheckSeparator() {
    constexpr int separatorRow = 8;
    if (grid_->RowHeight(separatorRow) < 50) ToggleRowGroup(4);
    grid_->SetCell(separatorRow, 1);
    btnButton_Click();
}

void orvItemGrid::EnableTimer3() { timers_->StartFlashing(); }

void orvItemGrid::HighlightStyleButton() { bar_->ShowFace(true); }
