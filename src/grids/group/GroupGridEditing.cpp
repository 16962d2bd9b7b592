// Editing a group grid's value in place (the shared editor overlay over
// column 2): entering and leaving a cell, the lists' choices, and the part of
// the "..." button both grids share (committing a waiting text, the colour
// picker, the border dialog, the image manager).
#include "grids/group/GroupGridBase.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "colour/orvColorPicker.h"
#include "grids/CellEditorOverlay.h"
#include "grids/CellSwatch.h"
#include "grids/FlexGrid.h"
#include "grids/GridHost.h"
#include "grids/GridValueRules.h"
#include "grids/group/GroupGridColours.h"
#include "grids/orvImageList.h"
#include "toolkit/orvButton.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>

using namespace GroupGridColours;

// Gives the cell's top left corner in this widget's pixels, because the editor's parts and
// helpPic_ are placed over the grid, not inside it. The grid's own offset is therefore added.
QPoint GroupGridBase::cellOrigin(int row, int col) const {
    return {grid_->x() + FlexGrid::ToPixels(grid_->ColPos(col)), grid_->y() + FlexGrid::ToPixels(grid_->RowPos(row))};
}

// Opens the editor on the current row. cellEntered_ makes a second call do nothing until
// Grid_LeaveCell clears it, and refreshing_ holds off both handlers while the code itself moves
// the current cell.
void GroupGridBase::Grid_EnterCell() {
    if (refreshing_ || cellEntered_) return;
    if (grid_->RowHeight(grid_->Row()) == 0) {
        // A hidden row (row 0, a folded block): the next row that shows.
        refreshing_ = true;
        // Shift is put aside for this one step, so NextCell runs as if the key were up, and
        // restored afterwards.
        const bool keep = shiftDown_;
        shiftDown_ = false;
        NextCell(grid_->Row());
        shiftDown_ = keep;
        refreshing_ = false;
    }
    // Read again, since NextCell may have moved the row. An invalid row returns before any state
    // is set, so the cell does not count as entered.
    const int row = grid_->Row();
    if (!validRow(row)) return;
    refreshing_ = true;
    cellEntered_ = true;
    // DialogCell hands this number out while the cell is open, so the same row entered twice gives
    // two different numbers.
    ++cellOpenings_;
    const PropertyRow& p = rows_[std::size_t(row)];
    const Role role = RoleOf(p.Kind);
    const bool heading = isHeading(row);

    grid_->SetCol(1);
    if (!heading) {
        grid_->SetCellBackColor(row, 1, EnteredBack);
        grid_->SetCellForeColor(row, 1, 0xFFFFFF);
    }
    // The note of the header and footer rows, at the right end of the name cell.
    const QString name = p.Name.trimmed();
    const QString lead = name.left(6);
    if (lead == QLatin1String("Header") || lead == QLatin1String("Footer")) {
        // One label serves both kinds of row, so its tip is switched in either direction: it may
        // still hold the marker of the row shown before.
        QString tip = helpPic_->toolTip();
        if (lead == QLatin1String("Footer"))
            tip.replace(QStringLiteral("<Has Header>"), QStringLiteral("<Has Footer>"));
        else
            tip.replace(QStringLiteral("<Has Footer>"), QStringLiteral("<Has Header>"));
        helpPic_->setToolTip(tip);
        const QPoint nameCell = cellOrigin(row, 1);
        helpPic_->move(nameCell.x() + FlexGrid::ToPixels(grid_->ColWidth(1)) - helpPic_->width() + 2, nameCell.y());
        helpPic_->show();
        helpPic_->raise();
    } else {
        helpPic_->hide();
    }
    grid_->SetCol(2);
    refreshing_ = false;

    QString text = grid_->TextMatrix(row, 2);
    // A single blank is the marker for an empty-looking cell, so the editor starts with an empty
    // text instead.
    if (text == QLatin1String(" ")) text.clear();
    ed_->SetText(text);
    // Needed here as well as at the end, because an empty number cell returns early and leaving it
    // compares against this text.
    enteredText_ = text;
    // The editor already holds the text, so blanking the cell loses nothing; Grid_LeaveCell
    // formats and redraws the cell even when the value is unchanged.
    if (role == Role::Colour || role == Role::Border) grid_->SetTextMatrix(row, 2, QStringLiteral(" "));

    const QPoint cell = cellOrigin(row, 2);
    const int cellWidth = FlexGrid::ToPixels(grid_->ColWidth(2));
    const int cellHeight = FlexGrid::ToPixels(grid_->RowHeight(row));
    const int buttonWidth = ed_->btnButton->width();
    // Leaves room for the button on the left. A cell at y 40 that is 20 pixels high gives an
    // editor at 41, 18 high; a row of 1 pixel would give -1, so the height stops at 0.
    const QRect edit(cell.x() + 2 + buttonWidth, cell.y() + 1, cellWidth - 2, qMax(0, cellHeight - 2));
    ed_->PlaceEditor(edit);
    ed_->ResetButtonFace();
    ed_->PlaceButtons(QPoint(cell.x() + 2, cell.y() - 1));

    helpLabel1_ = heading ? QString() : name;
    helpLabel2_ = p.Help;
    emit HelpPaneInfoChange();

    // Locked first; the Text and Number cases below unlock it.
    ed_->SetReadOnly(true);
    const int editWidth = edit.width();
    switch (role) {
    case Role::Text:
    case Role::ReadOnlyText:
        // A text row uses no button, so the editor takes back the room kept for it.
        ed_->SetEditorLeft(cell.x() + 4);
        ed_->SetEditorWidth(cellWidth - 4);
        ed_->SetReadOnly(role == Role::ReadOnlyText);
        break;
    case Role::Number:
        // An empty number cell (or one showing the blank marker) opens no frame.
        if (ed_->Text().isEmpty()) return;
        ed_->SetEditorWidth(editWidth - ed_->btnNumber->width());
        ed_->SetSpin(p.Min, p.Max);
        ed_->btnNumber->show();
        ed_->btnNumber->raise();
        ed_->SetReadOnly(false);
        break;
    case Role::Colour:
        ed_->UseColourEditor(editWidth, FlexGrid::ToPixels(PictBoxSide()));
        break;
    case Role::List: {
        QStringList texts;
        for (const QVariant& t : p.ListTexts) texts << t.toString();
        ed_->FillList(texts);
        ed_->UseButton(editWidth);
        break;
    }
    case Role::AlignList: {
        QList<QPixmap> pictures;
        const orvImageList list = orvImageList::BorderStyles();
        for (int i : {8, 9}) pictures << list.ListImages(i);
        QStringList texts;
        for (const QVariant& t : p.ListTexts) texts << t.toString();
        ed_->FillAlignList(texts, pictures);
        ed_->UseButton(editWidth);
        break;
    }
    case Role::Border:
        ed_->UseBorderEditor(editWidth, FlexGrid::ToPixels(PictBoxSide()));
        break;
    case Role::Image:
    case Role::Dialog:
        ed_->UseButton(editWidth);
        break;
    case Role::Heading:
    case Role::Advanced:
        break;
    }
    // Taken again after the role's setup, so a text changed by the setup itself does not pass for
    // the user's typing.
    enteredText_ = ed_->Text();
    if (!heading) ed_->ShowFrame();
}

// Stores the editor's text and closes the cell. The row is read from the grid, so this must run
// before the current row moves away from the entered one.
void GroupGridBase::Grid_LeaveCell() {
    ed_->picGreen2->hide();
    if (refreshing_ || !cellEntered_) return;
    refreshing_ = true;
    // Cleared before the signals go out, so during Change and ChangeEnabled DialogCell already
    // answers 0 and a nested leave does nothing.
    cellEntered_ = false;
    helpPic_->hide();
    if (grid_->Col() < 2) grid_->SetCol(2);
    const int row = grid_->Row();
    if (validRow(row)) {
        PropertyRow& p = rows_[std::size_t(row)];
        const QVariant before = p.Value;
        if (!isHeading(row)) {
            // The text is read as typed, line breaks and all.  An editor left
            // as it was entered changes nothing (the menu grid's empty cells
            // excepted, which take their none value).
            const QString text = ed_->Text();
            const bool storesNone = shape_.EmptyCellStoresNone && text.isEmpty();
            if (text != enteredText_ || storesNone) ParsePropertyValue(row, text);
            FormatPropertyValue(row);
            RedrawCell(row);
        }
        const bool changed = !GridValueRules::SameValue(before, p.Value);
        if (changed) emit Change(qint16(row));
        // The first real change to a style row makes it customised. Change goes out before
        // ChangeEnabled, and Enabled is already true when the latter arrives.
        if (changed && p.IsStyle && !p.Enabled) {
            p.Enabled = true;
            emit ChangeEnabled(qint16(row));
            // Set again in case a handler of the signals cleared it.
            refreshing_ = true;
            ShowRowCustomisation(row);
        }
        const Role role = RoleOf(p.Kind);
        if (role == Role::Heading) {
            grid_->SetCellBackColor(row, 1, StyleHeadBack);
            grid_->SetCellForeColor(row, 1, 0xFFFFFF);
        } else if (p.IsStyle && p.Enabled && !isStyleEditor_) {
            // In the style editor a customised row keeps the ordinary style colours, as the next
            // branch shows.
            grid_->SetCellBackColor(row, 1, CustomisedBack);
            grid_->SetCellForeColor(row, 1, 0xFFFFFF);
        } else if (p.IsStyle) {
            grid_->SetCellBackColor(row, 1, FixedBack);
            grid_->SetCellForeColor(row, 1, 0);
        } else {
            grid_->SetCellBackColor(row, 1, PlainNameBack);
            grid_->SetCellForeColor(row, 1, 0);
        }
        // Leaving ends on column 1, which is why callers save the column and set it again.
        grid_->SetCol(1);
    }
    ed_->Close();
    helpLabel1_.clear();
    helpLabel2_.clear();
    emit HelpPaneInfoChange();
    refreshing_ = false;
    // Told last, when the editor is closed and refreshing_ is off, so the port finds the grid in
    // its settled state.
    DialogPort().OpenCellLeft(*this);
}

void GroupGridBase::LeaveCell() { Grid_LeaveCell(); }

// The choice is stored by leaving the cell, as a typed text would be; picking the entry already
// shown therefore stores nothing.
void GroupGridBase::cmbList_Click() {
    savedCol_ = grid_->Col();
    ed_->SetText(ed_->cmbList->currentText());
    Grid_LeaveCell();
    grid_->SetCol(savedCol_);
}

void GroupGridBase::lstAlign_Click() {
    savedCol_ = grid_->Col();
    ed_->SetText(ed_->lstAlign->currentText());
    Grid_LeaveCell();
    grid_->SetCol(savedCol_);
}

void GroupGridBase::txtFrame2_KeyUp(int key) {
    const int row = grid_->Row();
    if (!validRow(row) || (key != Qt::Key_Backspace && key != Qt::Key_Delete)) return;
    // On an image row either key replaces the whole text with the none caption. Only the editor
    // changes; the value follows on leaving.
    if (roleOfRow(row) == Role::Image) ed_->SetText(rows_[std::size_t(row)].NoneCaption.toString());
}

// ---------------------------------------------------------------- the "..." editors

void GroupGridBase::btnButton_Click() {
    const int row = grid_->Row();
    if (!validRow(row)) return;
    // A waiting text is stored first, and the preview shows it.
    commitWaitingText(row);
    // The text is read after the commit, which may have closed the cell and changed the editor.
    OpenRowEditor(row, ed_->Text());
}

void GroupGridBase::AcceptDialogValue() {
    if (cellEntered_ && validRow(grid_->Row())) commitWaitingText(grid_->Row());
}

// Puts back the text the cell was entered with, so leaving it afterwards finds nothing typed.
void GroupGridBase::CancelDialogValue() {
    if (cellEntered_) ed_->Restore(enteredText_);
}

// Tries the text on the row, compares the shown texts and puts the old ones back; the real storing
// is left to LeaveCell. Without putting them back, LeaveCell would take the new value for the old
// one and emit no Change.
void GroupGridBase::commitWaitingText(int row) {
    PropertyRow& p = rows_[std::size_t(row)];
    savedCol_ = grid_->Col();
    if (cellEntered_ && ed_->Text() != enteredText_) {
        const QVariant oldValue = p.Value;
        const QVariant oldText = p.DisplayText;
        ParsePropertyValue(row, ed_->Text());
        FormatPropertyValue(row);
        const bool differs = p.DisplayText != oldText;
        p.Value = oldValue;
        p.DisplayText = oldText;
        if (differs) {
            LeaveCell();
            // Must follow LeaveCell, so that the preview is built from the stored value.
            if (Constants::AutoRefresh == 0) GridHost::Current().CreatePreviewFile();
        }
    }
    if (grid_->Col() != savedCol_) grid_->SetCol(savedCol_);
}

void GroupGridBase::pickColour(const QString& noneCaption) {
    ed_->SetText(ed_->Text().trimmed());
    orvColorPicker* picker = orvColorPicker::OfMainWindow();
    const QPoint mouse = QCursor::pos();
    picker->SetDialogLeft(mouse.x());
    picker->SetDialogTop(mouse.y());
    // Only "#" and six hexadecimal digits name a colour to start from.
    static const QRegularExpression colourText(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    const QString text = ed_->Text();
    // "#FF0000" gives a starting colour, while "red" or an empty text gives -1.
    picker->Color = colourText.match(text).hasMatch() ? CellSwatch::PickerStart(text, -1) : -1;
    picker->NoneCaption = noneCaption;
    picker->ShowNone = true;
    picker->Show();
    const qint32 colour = picker->Color;
    // With -2 the row keeps its value; any other negative number stores "(None)" below.
    if (colour == -2) return;
    const QString chosen = colour >= 0 ? APIsConstants::ColorToHtml(colour) : QStringLiteral("(None)");
    ed_->SetText(chosen);
    ed_->PictBox2->hide();
    refreshing_ = true;
    // The length tells the two apart: "#" with six digits has 7 characters, "(None)" has 6 and
    // draws the swatch for no colour.
    DrawCellSwatch(chosen.size() == 7 ? QVariant(CellSwatch::ColourOf(chosen)) : QVariant(QStringLiteral("null")));
    refreshing_ = false;
    // Stored, and the cell is not entered again.
    LeaveCell();
}

// Stores nothing itself; a text left waiting in the editor is stored by AcceptDialogValue or on
// leaving the cell.
void GroupGridBase::openBorderDialog(const QString& text, const QString& title) {
    DialogPort().OpenBorder(ed_->btnButton, text, title, false, hwnd());
}

void GroupGridBase::pickImage(int row, int typeOfImage, bool reopen) {
    const QString chosen = DialogPort().PickImage(
        typeOfImage, QStringLiteral("Select ") + rows_[std::size_t(row)].Name.trimmed(), ed_->Text());
    // Reopens the cell if it was closed while the image was being picked and does nothing if it is
    // still open. LeaveCell needs an entered cell to store the choice.
    Grid_EnterCell();
    ed_->SetText(chosen);
    savedCol_ = 2;
    LeaveCell();
    grid_->SetCol(savedCol_);
    if (reopen) Grid_EnterCell();
}
