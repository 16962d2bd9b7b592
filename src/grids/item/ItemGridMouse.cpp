// The mouse around the item grid's editor: folding row blocks, the second
// click that opens a row's editor, the floating colour sample, the
// customised mark beside a caption, the row and text menus, tool tips of
// long texts, and scrolling with the editor open.
#include "grids/item/orvItemGrid.h"

#include "toolkit/frmResource.h"
#include "base/Constants.h"
#include "grids/CellEditorOverlay.h"
#include "grids/CellSwatch.h"
#include "grids/FlexGrid.h"
#include "grids/GridHost.h"
#include "grids/GridTimers.h"
#include "grids/StyleBar.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

namespace {
// Heading rows get no row menu, and their editor frame and buttons are not brought back while
// scrolling.
bool isHeading(int kind) { return kind == 12 || kind == 13; }
} // namespace

// Only a double click on the caption of a kind 13 row folds or unfolds its block.
void orvItemGrid::Grid_DblClick() {
    const int row = grid_->MouseRow();
    if (!isPropertyRow(row) || grid_->MouseCol() != 0 || rows_[std::size_t(row - 1)].Kind != 13) {
        // A cell edited in another column (Link's Normal cell, an arrow
        // column): its editor, open beside the click, goes on taking the keys.
        if (EditorOpen()) ed_->TakeFocus();
        return;
    }
    // The open edit is committed before the rows fold. The move to the heading is made under
    // refreshing_, so the cell is entered just once, by the explicit call at the end.
    LeaveCell();
    refreshing_ = true;
    grid_->SetCell(row, 1);
    ToggleRowGroup(row);
    refreshing_ = false;
    Grid_EnterCell();
}

// A left press on a heading's caption commits the open edit and makes that caption current, but
// folds only when it hits the expander. x is in twips: at 15 twips a pixel, a picture 20 pixels
// wide gives a limit of 300 - 120 = 180 twips, or 12 pixels from the column's left edge. Captions
// of other rows ignore the press.
void orvItemGrid::Grid_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int) {
    const int mouseRow = grid_->MouseRow();
    const int mouseCol = grid_->MouseCol();
    if (button == Qt::LeftButton && mouseRow > 0 && mouseCol == 0) {
        if (!isPropertyRow(mouseRow)) return;
        const int kind = rows_[std::size_t(mouseRow - 1)].Kind;
        if (kind != 13 && kind != 12) return;
        LeaveCell();
        refreshing_ = true;
        grid_->SetCell(mouseRow, 0);
        // Only the expander picture folds.
        if (!grid_->CellPicture(mouseRow, 0).isNull() &&
            x <= grid_->ColPos(0) + FlexGrid::ToTwips(frmResource::Pic1(1).width()) - 120) {
            ed_->txtFrame2->hide();
            ToggleRowGroup(mouseRow);
        }
        refreshing_ = false;
        return;
    }
    if (button == Qt::LeftButton) {
        // A text cell a click opens is selected whole: what is typed replaces it.
        if (mouseRow == grid_->Row() && isPropertyRow(mouseRow) && rows_[std::size_t(mouseRow - 1)].Kind == 0 &&
            EditorOpen())
            ed_->txtEntry->selectAll();
        // Starts the time in which a further press counts as the second click. The editor now lies
        // over the cell, so that press arrives in txtEntry_MouseDown and txtEntry_MouseUp, which
        // ask the timers for it.
        timers_->OpenSecondClickWindow();
        return;
    }
    if (button == Qt::RightButton) rowMenu(mouseRow, mouseCol);
}

void orvItemGrid::rowMenu(int mouseRow, int mouseCol) {
    if (!isPropertyRow(mouseRow) || isHeading(rows_[std::size_t(mouseRow - 1)].Kind)) return;
    if (mouseRow != grid_->Row()) {
        Grid_LeaveCell();
        refreshing_ = true;
        // A right click on the caption selects column 1. refreshing_ keeps the move from entering
        // the cell, which the call below does; if the cell is already open, that call changes
        // nothing.
        grid_->SetCell(mouseRow, qMax(1, mouseCol));
        refreshing_ = false;
    }
    Grid_EnterCell();
    if (isHeaderFooter_) return;
    const bool custom = objectName() != QLatin1String("prctlItemStyle") && rows_[std::size_t(mouseRow - 1)].IsStyle;
    GridHost::Current().ShowRowPopup(custom);
}

// Works in twips. The sample strip is the first 210 twips of a value column, 14 pixels at 15 twips
// each.
void orvItemGrid::Grid_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int) {
    const int r = grid_->MouseRow();
    const int c = grid_->MouseCol();
    if (r <= 0 || !isPropertyRow(r)) return;
    const PropertyRow& p = rows_[std::size_t(r - 1)];

    // The enlarged sample over a colour or border cell's sample strip.
    bool sample = false;
    if ((p.Kind == 3 || p.Kind == 4 || p.Kind == 14) && (c == 1 || c == 3 || c == 5) && x > grid_->ColPos(c) &&
        x < grid_->ColPos(c) + 210) {
        const QString value = p.Value[std::size_t(c)].toString();
        // Leaving commits the text, so showHoverSample, which reads the stored value again, shows
        // the new colour. The cell stays open while a border or separator dialog is up.
        if (r == grid_->Row() && c == grid_->Col() && cellEntered_ && value != QLatin1String("none") &&
            !DialogPort().BorderOrSeparatorShown()) {
            // A typed colour is stored and its sample redrawn first.
            LeaveCell();
            // LeaveCell ended on the caption column, so the column has to be put back.
            grid_->SetCol(c);
        }
        sample = showHoverSample(r, c);
    }
    if (!sample) ed_->PictBox2->hide();
    // Hidden on each move over a property row; HoverName below gets its turn only over the caption
    // of a style row.
    ed_->picGreen2->hide();

    // The tool tip is set anew only when the mouse reaches another cell. The text's width is
    // turned into twips to compare it with the column's.
    if ((c == 1 || c == 3 || c == 5) && (r != hoverRow_ || c != hoverCol_)) {
        grid_->SetToolTipText(QString());
        const QString shown = p.DisplayText[std::size_t(c)].toString().trimmed();
        if (FlexGrid::ToTwips(fontMetrics().horizontalAdvance(shown)) > grid_->ColWidth(1))
            grid_->SetToolTipText(shown);
    }
    if (c == 0 && p.IsStyle && customisationOffered())
        ed_->HoverName(grid_, r, x, p.Enabled,
                       QStringLiteral("Customized value for this particular item (overrides the \"Assigned Style\" value)"));
    hoverRow_ = r;
    hoverCol_ = c;
}

// Returns false when the cell has no sample, and the caller then hides the box. A colour cell
// holding its row's NoneValue is drawn as colour 0 for kind 3 and as "null" for kind 4; other
// values go through ColourOf.
bool orvItemGrid::showHoverSample(int r, int c) {
    const PropertyRow& p = rows_[std::size_t(r - 1)];
    if ((p.Kind != 3 && p.Kind != 4 && p.Kind != 14) || (c != 1 && c != 3 && c != 5)) return false;
    const QString now = p.Value[std::size_t(c)].toString();
    if (now == QLatin1String("none")) return false;
    if (p.Kind != 14 && p.Value[std::size_t(c)] == p.NoneValue)
        DrawHoverSwatch(p.Kind == 3 ? QVariant(0) : QVariant(QStringLiteral("null")));
    else
        DrawHoverSwatch(CellSwatch::ColourOf(now));
    ed_->ShowSample(QPoint(grid_->x() + FlexGrid::ToPixels(grid_->ColPos(c) + 30),
                           grid_->y() + FlexGrid::ToPixels(grid_->RowPos(r)) - 2),
                    FlexGrid::ToPixels(grid_->RowHeightMin() + 20));
    return true;
}

void orvItemGrid::refreshHoverSample() {
    ed_->RefreshSample([this] {
        // The remembered row is checked again because it may have been folded since the mouse was
        // there: its height is then 0 and no sample is drawn.
        return isPropertyRow(hoverRow_) && grid_->RowHeight(hoverRow_) > 0 && showHoverSample(hoverRow_, hoverCol_);
    });
}

// Keeps the open editor on its row while the grid scrolls. Only the vertical position follows;
// each widget keeps its x. The row must lie from the top row up to, but not including, the lowest
// shown row, else the edit is committed and the overlay hidden.
void orvItemGrid::Grid_Scroll() {
    placeStyleBar();
    if (!cellEntered_ || !isPropertyRow(grid_->Row())) return;
    const int row = grid_->Row();
    const int lowest = grid_->LowestShownRow(60);
    const PropertyRow& p = rows_[std::size_t(row - 1)];
    if (row >= grid_->TopRow() && row < lowest && grid_->RowIsVisible(row)) {
        const QPoint cell = cellOrigin(row, grid_->Col());
        ed_->txtFrame2->move(ed_->txtFrame2->x(), cell.y() + 1);
        if (!isHeading(p.Kind)) ed_->txtFrame2->show();
        const int buttonTop = cell.y() - 1;
        // Hidden buttons are moved too, so they are in place when the row's kind shows them below.
        for (QWidget* w : {static_cast<QWidget*>(ed_->btnReplicate), static_cast<QWidget*>(ed_->btnNumber),
                           static_cast<QWidget*>(ed_->btnButton), static_cast<QWidget*>(ed_->btnURL)})
            w->move(w->x(), buttonTop);
        if (isHeading(p.Kind)) return;
        ed_->btnReplicate->setVisible(p.OnlyState == 0);
        switch (p.Kind) {
        case 1: ed_->btnNumber->show(); break;
        case 2: case 5: case 6: case 7: case 8: case 10: case 11: case 15: case 16: case 17: case 18:
            ed_->btnButton->show();
            break;
        case 9:
            ed_->btnButton->show();
            ed_->btnURL->show();
            break;
        default: break;
        }
        return;
    }
    // Out of view: the edit is committed.
    LeaveCell();
    ed_->HideAll();
}

// A plain click on the customised mark makes the row follow its style again; Shift alone hands the
// customisation to the style. Other modifier combinations do nothing.
void orvItemGrid::picGreen2_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers shift) {
    const int r = grid_->MouseRow();
    if (!isPropertyRow(r)) return;
    if (!(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        // Must come before Enabled is cleared: leaving a changed style row can set Enabled itself.
        LeaveCell();
        refreshing_ = true;
        grid_->SetCell(r, grid_->MouseCol());
        rows_[std::size_t(r - 1)].Enabled = false;
        grid_->SetCellPicture(r, grid_->Col(), QPixmap());
        ShowRowCustomisation(r - 1);
        emit ChangeEnabled(qint16(r - 1));
        refreshing_ = false;
        // If this move opens the cell, the LeaveCell after it closes it again, and the caption
        // takes its uncustomised colours.
        grid_->SetCell(r, grid_->MouseCol());
        LeaveCell();
        ed_->picGreen2->hide();
        return;
    }
    if (shift == Qt::ShiftModifier && !isHeaderFooter_) {
        LeaveCell();
        refreshing_ = true;
        grid_->SetRow(r);
        refreshing_ = false;
        grid_->SetCol(grid_->MouseCol());
        // The cell has to be current and entered before the host is asked to pass its
        // customisation on.
        Grid_EnterCell();
        IGridHost& host = GridHost::Current();
        host.PassCustomisationToStyle();
        host.SetIsDirty();
    }
}

// The enlarged sample lies over the cell, so a press on it selects the cell beneath, and the
// release opens that row's editor.
void orvItemGrid::PictBox2_MouseDown() {
    const int r = grid_->MouseRow();
    const int c = grid_->MouseCol();
    if (r > 0 && c > 0) grid_->SetCell(r, c);
}

void orvItemGrid::PictBox2_MouseUp() {
    if (!isPropertyRow(grid_->Row())) return;
    const int kind = rows_[std::size_t(grid_->Row() - 1)].Kind;
    if (kind == 3 || kind == 4 || kind == 14) btnButton_Click();
}

// Kind 15 opens on the second press itself and is absent from the release handler, so one click
// cannot open it twice. The text menu appears only where the text can be edited.
void orvItemGrid::txtEntry_MouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton && timers_->ClickPending && isPropertyRow(grid_->Row()) &&
        rows_[std::size_t(grid_->Row() - 1)].Kind == 15)
        btnButton_Click();
    if (button == Qt::RightButton && !ed_->ReadOnly()) {
        const bool selection = ed_->txtEntry->textCursor().hasSelection();
        GridHost::Current().ShowTextPopup(selection, !QApplication::clipboard()->text().isEmpty());
    }
}

void orvItemGrid::txtEntry_MouseUp() {
    // The pending click is taken first, so it is used up whatever kind the row has.
    if (!timers_->TakeSecondClick() || !isPropertyRow(grid_->Row())) return;
    switch (rows_[std::size_t(grid_->Row() - 1)].Kind) {
    case 2: case 8: case 10: case 11: case 14: case 16: case 17: case 18:
        btnButton_Click();
        break;
    case 5: case 6: case 7:
        // The list drops once the mouse button is up.
        timers_->StartDelayed();
        break;
    default: break;
    }
}

void orvItemGrid::txtFrame2_MouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        // On the frame the right button brings the row menu for the current cell, not the text
        // menu.
        rowMenu(grid_->Row(), grid_->Col());
        return;
    }
    txtEntry_MouseDown(button);
}

void orvItemGrid::txtFrame2_MouseUp() { txtEntry_MouseUp(); }

// For kinds 16 and 17 the focus goes to the button before their dialog opens.
void orvItemGrid::txtFrame2_DblClick() {
    if (!isPropertyRow(grid_->Row())) return;
    switch (rows_[std::size_t(grid_->Row() - 1)].Kind) {
    case 2: case 5: case 6: case 7: case 8: case 10: case 11: case 14: case 15: case 18:
        btnButton_Click();
        break;
    case 16:
        ed_->btnButton->setFocus();
        btnButton_Click();
        break;
    case 17:
        ed_->btnButton->setFocus();
        // The padding dialog is not opened a second time.
        if (!DialogPort().RaisePaddingShown()) btnButton_Click();
        break;
    default: break;
    }
}

void orvItemGrid::txtFrame2_KeyUp(int key) {
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && isPropertyRow(grid_->Row())) {
        const PropertyRow& p = rows_[std::size_t(grid_->Row() - 1)];
        // Delete or Backspace puts the row's "none" caption in the editor as a whole. It only
        // waits there: the stored value changes when the cell is left.
        if (p.Kind == 15) ed_->SetText(p.NoneCaption.toString());
    }
}
