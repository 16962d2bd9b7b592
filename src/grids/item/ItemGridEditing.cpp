// Editing a value in place: entering a value cell lays the editor and the
// row's buttons over it; leaving it parses the text into the stored value,
// redraws the cell and tells the host what changed (Change, then
// ChangeEnabled when a style row thereby became the item's own, then
// HelpPaneInfoChange).  A cell left untouched stores nothing.
#include "grids/item/orvItemGrid.h"

#include "base/Constants.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/GridValueRules.h"
#include "grids/item/ItemGridColours.h"
#include "grids/orvImageList.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/orvButton.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {
using namespace ItemGridColours;
// A plain row's caption once its cell is left.
constexpr qint32 PlainCaptionBack = 0xD4D4D4;

// Rows of these two kinds are headings: entering one leaves the caption and column header
// uncoloured and the editor frame hidden, and leaving one parses and stores nothing.
bool isHeading(int kind) { return kind == 12 || kind == 13; }

// These stand in for the first seven entries of a font row's own list, which Grid_EnterCell reads
// from index 7 on. The number of names here and that 7 must stay equal, or fonts are dropped or
// listed twice.
const char* const FixedFonts[] = {"(Default Font)",
                                  "Arial, Helvetica, sans-serif",
                                  "Courier New, Courier, mono",
                                  "Geneva, Arial, Helvetica, sans-serif",
                                  "Georgia, Times New Roman, Times, serif",
                                  "Times New Roman, Times, serif",
                                  "Verdana, Arial, Helvetica, sans-serif"};

// A start at or past the end of the list gives an empty result, so a font row with seven texts or
// fewer adds nothing to the fixed names.
QStringList texts(const QVariantList& list, qsizetype from = 0) {
    QStringList out;
    for (qsizetype i = from; i < list.size(); ++i) out << list[i].toString();
    return out;
}
} // namespace

// The grid measures its columns and rows in twips. The result is in pixels and includes the grid's
// own position, so it suits widgets that share the grid's parent, not children of the grid.
QPoint orvItemGrid::cellOrigin(int row, int col) const {
    return {grid_->x() + FlexGrid::ToPixels(grid_->ColPos(col)), grid_->y() + FlexGrid::ToPixels(grid_->RowPos(row))};
}

// Opens the editor on the current cell. cellEntered_ pairs each opening with one Grid_LeaveCell: a
// second call before that returns at once. refreshing_ is up while the code moves the current cell
// itself, so that enter and leave calls set off by those moves do nothing.
void orvItemGrid::Grid_EnterCell() {
    if (refreshing_ || grid_->Row() == 0 || cellEntered_) return;
    if (!isPropertyRow(grid_->Row())) return;
    if (grid_->RowHeight(grid_->Row()) == 0) {
        // A folded row: the next row that shows takes its place.
        refreshing_ = true;
        // NextCell moves the grid's current cell besides returning a row, which is why the row is
        // read afresh below. The move goes backwards while shiftDown_ is set.
        NextCell(grid_->Row(), grid_->Col());
        refreshing_ = false;
    }
    refreshing_ = true;
    cellEntered_ = true;
    ++cellOpenings_;
    const int row = grid_->Row();
    const PropertyRow& p = rows_[std::size_t(row - 1)];
    const bool heading = isHeading(p.Kind);

    // The state column: an arrow column edits the state on its left.
    int col = p.OnlyState != 0 ? p.OnlyState : grid_->Col();
    // Values live in columns 1, 3 and 5. The caption (0) and the first arrow column (2) lead to 1,
    // the second arrow column (4) to 3. Grid_LeaveCell maps columns the same way, so both work on
    // the same value.
    if (col < 1 || col == 2) col = 1;
    if (col == 4) col = 3;
    if (!heading) {
        grid_->SetCellBackColor(row, 0, EnteredBack);
        grid_->SetCellForeColor(row, 0, EnteredText);
    }
    grid_->SetCol(col);
    if (!heading) {
        grid_->SetCellBackColor(0, col, EnteredBack);
        grid_->SetCellForeColor(0, col, EnteredText);
        // The copy arrow right of Normal, else right of Mouse Over.
        const int arrow = col == 1 ? 2 : 4;
        const QPoint at = cellOrigin(row, arrow);
        ed_->btnReplicate->move(at.x() + 2, at.y() - 1);
        ed_->btnReplicate->setToolTip(
            arrow == 2 ? QStringLiteral("Copies the \"Normal\" state property value into the other two states")
                       : QStringLiteral("Copies the \"Mouse Over\" state property value into \"Mouse Click\" state"));
        // A row with a single state has no other states to copy into.
        ed_->btnReplicate->setVisible(p.OnlyState == 0);
        if (p.OnlyState == 0) ed_->btnReplicate->raise();
    }

    QString text = grid_->TextMatrix(row, col);
    // A lone blank in the cell stands for a value, yet the editor opens empty. The flag lets
    // Grid_LeaveCell tell an untouched empty editor, which is parsed as " " again, from a text the
    // user deleted.
    enteredBlank_ = text == QLatin1String(" ");
    if (enteredBlank_) text.clear();
    ed_->SetText(text);
    // Colour and border cells are emptied under their editor. This must follow the reading of the
    // text above; leaving formats and redraws the cell.
    if (p.Kind == 3 || p.Kind == 4 || p.Kind == 14) grid_->SetTextMatrix(row, col, QString());

    // The editor over the cell, the buttons at its left end.
    const QPoint cell = cellOrigin(row, col);
    const int cellWidth = FlexGrid::ToPixels(grid_->ColWidth(col));
    const int cellHeight = FlexGrid::ToPixels(grid_->RowHeight(row));
    const int buttonWidth = ed_->btnButton->width();
    QRect edit(cell.x() + 2 + buttonWidth, cell.y() + 1, cellWidth - 2, qMax(0, cellHeight - 2));
    ed_->PlaceEditor(edit);
    ed_->ResetButtonFace();
    ed_->PlaceButtons(QPoint(cell.x() + 2, cell.y() - 1));

    helpLabel1_ = heading ? QString() : p.Name.trimmed();
    helpLabel2_ = p.Help[std::size_t(col)];
    emit HelpPaneInfoChange();

    // Locked by default; kinds 0, 1 and 9 unlock the editor in their cases below.
    ed_->SetReadOnly(true);
    int editWidth = edit.width();
    switch (p.Kind) {
    case 0:
        ed_->SetEditorLeft(cell.x() + 4);
        ed_->SetEditorWidth(cellWidth - 4);
        ed_->SetReadOnly(false);
        break;
    case 1: {
        editWidth -= ed_->btnNumber->width();
        ed_->SetEditorWidth(editWidth);
        ed_->SetSpin(0, 0);
        ed_->btnNumber->show();
        ed_->btnNumber->raise();
        ed_->SetReadOnly(false);
        break;
    }
    case 3:
    case 4:
        ed_->UseColourEditor(editWidth, FlexGrid::ToPixels(PictBoxSide()));
        break;
    case 5:
    case 6:
    case 7: {
        if (p.Kind == 5) {
            ed_->FillList(texts(p.ListTexts));
        } else if (p.Kind == 6) {
            QStringList fixed;
            for (const char* f : FixedFonts) fixed << QLatin1String(f);
            ed_->FillFontList(fixed, texts(p.ListTexts, 7));
        } else {
            QList<QPixmap> pictures;
            // The pictures are the main window's: a grid on its own shows none.
            if (MainHost()) {
                const orvImageList list = orvImageList::BorderStyles();
                for (int i : {5, 6, 7}) pictures << list.ListImages(i);
            }
            ed_->FillAlignList({QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")}, pictures);
        }
        ed_->UseButton(editWidth);
        break;
    }
    case 9:
        ed_->SetEditorLeft(edit.x() + buttonWidth);
        // Room for two buttons. With a cell 102 pixels wide and buttons of 20, the editor starts
        // 42 pixels into the cell and is 100 - 40 = 60 wide, which ends exactly at the cell's
        // right edge.
        ed_->SetEditorWidth(editWidth - 2 * buttonWidth);
        for (orvButton* b : {ed_->btnButton, ed_->btnURL}) {
            b->show();
            b->raise();
        }
        ed_->SetReadOnly(false);
        break;
    case 14:
        ed_->UseBorderEditor(editWidth, FlexGrid::ToPixels(PictBoxSide()));
        break;
    case 2: case 8: case 10: case 11: case 15: case 16: case 17: case 18:
        ed_->UseButton(editWidth);
        break;
    default:
        break;
    }
    // Read back from the editor once the cases are done, so that a change they made to the text is
    // not taken for the user's edit.
    enteredText_ = ed_->Text();
    if (!heading) ed_->ShowFrame();
    refreshing_ = false;
}

// Closes the entered cell and commits its text. The customised mark is hidden before the guards,
// so it goes even when no cell is open.
void orvItemGrid::Grid_LeaveCell() {
    ed_->picGreen2->hide();
    if (refreshing_ || grid_->Row() == 0 || !cellEntered_) return;
    refreshing_ = true;
    cellEntered_ = false;
    if (grid_->Col() < 1) grid_->SetCol(1);
    const int gridRow = grid_->Row();
    if (isPropertyRow(gridRow)) {
        // The grid counts its header as row 0, while rows_ and the signals count property rows
        // from 0: grid row 5 is rows_[4] and is reported as 4.
        const int row = gridRow - 1;
        int col = grid_->Col();
        PropertyRow& p = rows_[std::size_t(row)];
        if (p.OnlyState != 0) col = p.OnlyState;
        if (col == 2) col = 1;
        if (col == 4) col = 3;
        if (col != grid_->Col()) grid_->SetCol(col);
        QString text = ed_->Text();
        // Line breaks are removed from both texts before they are compared, so a stray break
        // neither counts as an edit nor reaches the parser.
        text.remove(u'\n');
        text.remove(u'\r');
        QString entered = enteredText_;
        entered.remove(u'\n');
        entered.remove(u'\r');
        const bool heading = isHeading(p.Kind);
        // A copy, because parsing overwrites the stored value that it is compared with below.
        const QVariant before = p.Value[std::size_t(col)];
        if (!heading) {
            // An untouched editor is read as the cell showed it: a blank cell
            // as its blank, which keeps what the blank stands for.
            if (text != entered) {
                ParsePropertyValue(row, col, text);
            } else if (enteredBlank_) {
                QString blank = QStringLiteral(" ");
                ParsePropertyValue(row, col, blank);
            }
            FormatPropertyValue(row, col);
            RedrawCell(row, col);
        }
        const QVariant& after = p.Value[std::size_t(col)];
        // Stored values are compared, not texts: another spelling of the same value emits no
        // Change.
        const bool changed = !GridValueRules::SameValue(before, after);
        if (changed) emit Change(qint16(row));
        if (changed && p.IsStyle && !p.Enabled && customisationOffered()) {
            p.Enabled = true;
            emit ChangeEnabled(qint16(row));
            // Raised again because a slot of the signals above may have run a grid method that
            // lowers the flag.
            refreshing_ = true;
            ShowRowCustomisation(row);
            grid_->SetCol(col);
        }
        // The caption back in its own colours.
        if (p.Kind == 12) {
            grid_->SetCellBackColor(gridRow, 0, StyleCaptionBack);
            grid_->SetCellForeColor(gridRow, 0, 0xFFFFFF);
        } else if (p.IsStyle && p.Enabled && customisationOffered()) {
            grid_->SetCellBackColor(gridRow, 0, CustomisedBack);
            grid_->SetCellForeColor(gridRow, 0, CustomisedLeftText);
        } else if (p.IsStyle) {
            grid_->SetCellForeColor(gridRow, 0, 0);
            grid_->SetCellBackColor(gridRow, 0, FlexGrid::DefaultColor);
        } else {
            grid_->SetCellBackColor(gridRow, 0, PlainCaptionBack);
            grid_->SetCellForeColor(gridRow, 0, 0);
        }
        grid_->SetCellBackColor(0, col, HeaderBack);
        grid_->SetCellForeColor(0, col, HeaderText);
        // The current cell is parked on the caption while refreshing_ still blocks entering.
        // Setting the old column afterwards is then a real move that can open the cell again,
        // which the list handlers below rely on.
        grid_->SetCol(0);
    }
    ed_->Close();
    helpLabel1_.clear();
    helpLabel2_.clear();
    emit HelpPaneInfoChange();
    refreshing_ = false;
    // Called last, with the cell closed and refreshing_ lowered, so that cells can be entered
    // again from here.
    DialogPort().OpenCellLeft(*this);
}

void orvItemGrid::LeaveCell() { Grid_LeaveCell(); }

void orvItemGrid::EnterCell() { Grid_EnterCell(); }

void orvItemGrid::cmbList_Click() {
    const QString chosen = ed_->cmbList->currentText();
    if (chosen.isEmpty()) return;
    // The column is saved first because Grid_LeaveCell ends on column 0.
    savedCol_ = grid_->Col();
    ed_->SetText(chosen);
    Grid_LeaveCell();
    // Entering the same cell again opens the editor on the new value.
    grid_->SetCol(savedCol_);
}

void orvItemGrid::lstAlign_Click() {
    savedCol_ = grid_->Col();
    ed_->SetText(ed_->lstAlign->currentText());
    Grid_LeaveCell();
    grid_->SetCol(savedCol_);
}
