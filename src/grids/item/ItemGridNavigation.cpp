// Moving about the item grid (Tab, Enter, clicks), the in-place editor laid
// over the current value cell, the clipboard commands of that editor, the
// separator command and the style button's flashing.
#include "grids/item/orvItemGrid.h"

#include "app/frmResource.h"
#include "base/Constants.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmSeparator.h"
#include "grids/FlexGrid.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTimer>

namespace {
// Rows whose value comes from a list or a dialog: Tab selects their whole text.
bool selectsAllOnArrival(int kind) {
    switch (kind) {
    case 2: case 5: case 6: case 7: case 8: case 10: case 11: case 14: case 15: case 16: case 17: case 18:
        return true;
    default:
        return false;
    }
}
bool isHeading(int kind) { return kind == 12 || kind == 13; }
} // namespace

bool orvItemGrid::EditorOpen() const { return !txtFrame2_->isHidden(); }

bool orvItemGrid::editable(int gridRow, int col) const {
    if (!isPropertyRow(gridRow) || (col != 1 && col != 3 && col != 5)) return false;
    const PropertyRow& p = rows_[std::size_t(gridRow - 1)];
    return !isHeading(p.Kind) && (p.OnlyState == 0 || p.OnlyState == col) && grid_->RowHeight(gridRow) > 0;
}

// ---------------------------------------------------------------- entering and leaving cells

void orvItemGrid::Grid_EnterCell() {
    if (refreshing_) return;
    const int row = grid_->Row();
    const int col = grid_->Col();
    cellEntered_ = true;
    helpLabel1_.clear();
    helpLabel2_.clear();
    if (isPropertyRow(row)) {
        const PropertyRow& p = rows_[std::size_t(row - 1)];
        if (!isHeading(p.Kind)) helpLabel1_ = p.Name.trimmed();
        if (col >= 1 && col <= 5) helpLabel2_ = p.Help[std::size_t(col)];
    }
    if (editable(row, col)) {
        editRow_ = row;
        editCol_ = col;
        txtEntry_->setPlainText(rows_[std::size_t(row - 1)].DisplayText[std::size_t(col)].toString());
        txtEntry_->moveCursor(QTextCursor::End);
        grid_->EnsureVisible(row);
        placeEditor();
        txtFrame2_->show();
        txtFrame2_->raise();
        if (grid_->hasFocus()) txtEntry_->setFocus();
    }
    emit HelpPaneInfoChange();
}

void orvItemGrid::Grid_LeaveCell() {
    if (refreshing_) return;
    if (EditorOpen() && editRow_ >= 1) {
        const int row = editRow_ - 1;
        const int col = editCol_;
        PropertyRow& p = rows_[std::size_t(row)];
        const QVariant before = p.Value[std::size_t(col)];
        QString text = txtEntry_->toPlainText();
        ParsePropertyValue(row, col, text);
        FormatPropertyValue(row, col);
        {
            // The cell is written where it is, whatever cell is current.
            const int keepRow = grid_->Row();
            const int keepCol = grid_->Col();
            refreshing_ = true;
            grid_->SetCell(editRow_, editCol_);
            RedrawCell(row, col);
            grid_->SetCell(keepRow, keepCol);
            refreshing_ = false;
        }
        txtFrame2_->hide();
        editRow_ = editCol_ = -1;
        const QVariant& after = p.Value[std::size_t(col)];
        if (before != after || before.typeId() != after.typeId()) {
            emit Change(qint16(row));
            if (p.IsStyle && !p.Enabled && !(isStyleEditor_ && !UseEnabledFeature)) {
                p.Enabled = true;
                refreshing_ = true;
                const int keepRow = grid_->Row();
                const int keepCol = grid_->Col();
                grid_->SetRow(row + 1);
                ShowRowCustomisation(row);
                grid_->SetCell(keepRow, keepCol);
                refreshing_ = false;
                emit ChangeEnabled(qint16(row));
            }
        }
    }
    if (cellEntered_) {
        cellEntered_ = false;
        helpLabel1_.clear();
        helpLabel2_.clear();
        emit HelpPaneInfoChange();
    }
}

void orvItemGrid::LeaveCell() { Grid_LeaveCell(); }

void orvItemGrid::EnterCell() { Grid_EnterCell(); }

void orvItemGrid::placeEditor() {
    if (editRow_ < 1) return;
    const int x = grid_->x() + FlexGrid::ToPixels(grid_->ColPos(editCol_));
    const int top = grid_->RowPos(editRow_);
    const int y = grid_->y() + FlexGrid::ToPixels(top);
    const int w = FlexGrid::ToPixels(grid_->ColWidth(editCol_)) - 1;
    const int h = FlexGrid::ToPixels(grid_->RowHeight(editRow_)) - 1;
    txtFrame2_->setGeometry(x, y, qMax(1, w), qMax(1, h));
    txtFrame_->setGeometry(0, 0, qMax(1, w), qMax(1, h));
    txtEntry_->setGeometry(0, 0, qMax(1, w), qMax(1, h));
    // The typed text sits where the cell's own text was.
    txtEntry_->document()->setDocumentMargin(qMax(1, (h - txtEntry_->fontMetrics().height()) / 2));
}

void orvItemGrid::Grid_Scroll() {
    placeStyleBar();
    if (!EditorOpen()) return;
    // An edit scrolled out of view is committed.
    if (!grid_->RowIsVisible(editRow_)) {
        Grid_LeaveCell();
        return;
    }
    placeEditor();
}

// ---------------------------------------------------------------- keys and mouse

void orvItemGrid::Grid_KeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Shift) shiftDown_ = true;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter) {
        const bool keep = shiftDown_;
        if (key == Qt::Key_Backtab || (shift & Qt::ShiftModifier)) shiftDown_ = true;
        MoveToNextCell();
        shiftDown_ = keep;
    }
}

void orvItemGrid::Grid_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
    // A click on a block heading's caption folds or unfolds the block.
    const int row = grid_->MouseRow();
    if (button == Qt::LeftButton && grid_->MouseCol() == 0 && isPropertyRow(row) &&
        rows_[std::size_t(row - 1)].Kind == 13)
        ToggleRowGroup(row);
}

// ---------------------------------------------------------------- navigation

void orvItemGrid::GoFirst() { grid_->SetCell(1, 1); }

void orvItemGrid::MoveToNextCell() {
    const int row = NextCell(grid_->Row(), grid_->Col());
    if (isPropertyRow(row) && selectsAllOnArrival(rows_[std::size_t(row - 1)].Kind) && EditorOpen())
        txtEntry_->selectAll();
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

QString orvItemGrid::GetTxtEntry() const { return EditorOpen() ? txtEntry_->textCursor().selectedText() : QString(); }

void orvItemGrid::CopyText() {
    // Only an open cell's selection goes to the clipboard; else it keeps what it has.
    const QString selected = GetTxtEntry();
    if (selected.isEmpty()) return;
    QApplication::clipboard()->setText(selected);
}

void orvItemGrid::CutText() {
    if (txtEntry_->isReadOnly()) return;
    const QString selected = GetTxtEntry();
    if (selected.isEmpty()) return;
    QApplication::clipboard()->setText(selected);
    txtEntry_->textCursor().removeSelectedText();
}

void orvItemGrid::PasteText() {
    if (!EditorOpen() || txtEntry_->isReadOnly()) return;
    txtEntry_->textCursor().insertText(QApplication::clipboard()->text());
}

void orvItemGrid::CheckSeparator() {
    constexpr int separatorRow = 8;
    if (grid_->RowHeight(separatorRow) < 50) ToggleRowGroup(4);
    grid_->SetCell(separatorRow, 1);
    btnButton_Click();
}

void orvItemGrid::btnButton_Click() {
    const int row = grid_->Row();
    if (!isPropertyRow(row)) return;
    const PropertyRow& p = rows_[std::size_t(row - 1)];
    // The separator dialog edits the row's value and writes it back through
    // changeTxtEntry; the other dialogs come with their own editors.
    if (p.Kind != 18) return;
    Constants::PropertyValue = p.Value[1].toString();
    auto* dialog = PropertyDialogs::Instance<frmSeparator>(QStringLiteral("frmSeparator"));
    dialog->Initialize();
    dialog->show();
}

void orvItemGrid::changeTxtEntry(const QString& text) {
    const int row = grid_->Row();
    const int col = grid_->Col();
    if (EditorOpen()) txtEntry_->setPlainText(text);
    if (!isPropertyRow(row) || (col != 1 && col != 3 && col != 5)) return;
    // The value is stored at once, so that the records read what the dialog composed.
    QString value = text;
    ParsePropertyValue(row - 1, col, value);
    FormatPropertyValue(row - 1, col);
    const QScopedValueRollback<bool> guard(refreshing_, true);
    RedrawCell(row - 1, col);
}

void orvItemGrid::RemoveCutomization(bool silent) {
    const int row = grid_->Row();
    if (!isPropertyRow(row)) return;
    PropertyRow& p = rows_[std::size_t(row - 1)];
    if (!p.IsStyle || !p.Enabled) return;
    p.Enabled = false;
    {
        const QScopedValueRollback<bool> guard(refreshing_, true);
        ShowRowCustomisation(row - 1);
        grid_->SetCol(1);
    }
    if (!silent) emit ChangeEnabled(qint16(row - 1));
}

void orvItemGrid::EnableTimer3() {
    Timer3_->stop();
    flashCount_ = 0;
    HighlightStyleButton();
    Timer3_->start();
}

void orvItemGrid::HighlightStyleButton() {
    butStyle_->setPictureBackground(frmResource::picA());
    SetStyle(styleName_);
}

void orvItemGrid::Timer3_Timer() {
    ++flashCount_;
    if (flashCount_ >= 5) {
        Timer3_->stop();
        butStyle_->setPictureBackground(frmResource::picB());
    } else {
        butStyle_->setPictureBackground(flashCount_ % 2 ? frmResource::picB() : frmResource::picA());
    }
    SetStyle(styleName_);
}
