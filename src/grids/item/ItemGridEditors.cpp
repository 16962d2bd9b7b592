// The "..." button of the item grid: it first commits a text still waiting
// in the editor, then opens the editor of the row's kind: a property dialog
// beside the button (through the grid's dialog port; it writes back through
// changeTxtEntry), the colour picker or the image manager (modal, answered
// here), a drop-down list, or the link chooser.
#include "grids/item/orvItemGrid.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "colour/orvColorPicker.h"
#include "grids/CellEditorOverlay.h"
#include "grids/CellSwatch.h"
#include "grids/FlexGrid.h"
#include "grids/GridHost.h"
#include "grids/GridLinks.h"
#include "platform/CommonDialog.h"
#include "toolkit/orvButton.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>

void orvItemGrid::commitWaitingText() {
    const int gridRow = grid_->Row();
    if (!isPropertyRow(gridRow)) return;
    const int row = gridRow - 1;
    PropertyRow& p = rows_[std::size_t(row)];
    const int c = grid_->Col();
    savedCol_ = c;
    if (c >= 1 && c <= 5 && cellEntered_ && ed_->Text() != enteredText_) {
        const QVariant oldValue = p.Value[std::size_t(c)];
        const QVariant oldText = p.DisplayText[std::size_t(c)];
        QString text = ed_->Text();
        ParsePropertyValue(row, c, text);
        FormatPropertyValue(row, c);
        if (p.DisplayText[std::size_t(c)] != oldText) {
            p.Value[std::size_t(c)] = oldValue;
            FormatPropertyValue(row, c);
            LeaveCell();
            if (Constants::AutoRefresh == 0) GridHost::Current().CreatePreviewFile();
        } else {
            p.Value[std::size_t(c)] = oldValue;
            p.DisplayText[std::size_t(c)] = oldText;
        }
        if (grid_->Col() != savedCol_) grid_->SetCol(savedCol_);
    }
}

void orvItemGrid::AcceptDialogValue() {
    if (cellEntered_) commitWaitingText();
}

void orvItemGrid::CancelDialogValue() {
    if (cellEntered_) ed_->Restore(enteredText_);
}

void orvItemGrid::btnButton_Click() {
    const int gridRow = grid_->Row();
    if (!isPropertyRow(gridRow)) return;
    const int row = gridRow - 1;
    const PropertyRow& p = rows_[std::size_t(row)];
    // A text still waiting in the editor is committed first, and the
    // preview shows it.
    commitWaitingText();

    orvButton* button = ed_->btnButton;
    const QString text = ed_->Text();
    // A dialog's window is titled with the property it edits.
    const QString title = p.Name.trimmed();
    GridDialogPort& dialogs = DialogPort();
    switch (p.Kind) {
    case 2: dialogs.OpenFontSize(button, text, title); break;
    case 3:
    case 4: colourProtocol(row, p.Kind); break;
    case 5:
    case 6: listProtocol(p.Kind); break;
    case 7: ed_->DropAlignList(); break;
    case 8: dialogs.OpenItemDimension(button, text, title); break;
    case 9: linkProtocol(); break;
    case 10: dialogs.OpenTextDecoration(button, text, title); break;
    case 11: dialogs.OpenTargetFrame(button, text, title); break;
    case 14: dialogs.OpenBorder(button, text, title, true, hwnd()); break;
    case 15: imageProtocol(row); break;
    case 16: dialogs.OpenItemMargin(button, text, title); break;
    case 17: dialogs.OpenItemPadding(button, text, title); break;
    case 18: dialogs.OpenSeparator(button, text, title); break;
    default:
        // Texts and headings have no editor of their own: the press only commits.
        break;
    }
}

void orvItemGrid::changeTxtEntry(const QString& text) {
    ed_->SetText(text);
    // The text waits in the editor; the button now commits it and refreshes the preview.
    if (!ed_->btnButton->isHidden()) ed_->ShowRefreshFace();
}

void orvItemGrid::colourProtocol(int row, int kind) {
    if (kind == 4) ed_->SetText(ed_->Text().trimmed());
    orvColorPicker* picker = orvColorPicker::OfMainWindow();
    const QPoint mouse = QCursor::pos();
    picker->SetDialogLeft(mouse.x());
    picker->SetDialogTop(mouse.y());
    picker->Color = CellSwatch::PickerStart(ed_->Text(), kind == 3 ? 0 : -1);
    picker->ShowNone = kind == 4;
    if (kind == 4) picker->NoneCaption = QStringLiteral("None (shows the Group Background Color)");
    picker->Show();
    const qint32 colour = picker->Color;
    if (colour == -2) return;
    const QString text = kind == 4 && colour < 0 ? QStringLiteral("(None)") : APIsConstants::ColorToHtml(colour);
    ed_->SetText(text);
    ed_->PictBox2->hide();
    const int col = grid_->Col();
    {
        refreshing_ = true;
        if (kind == 3)
            DrawCellSwatch(colour);
        else
            DrawCellSwatch(text.size() == 7 ? QVariant(CellSwatch::ColourOf(text)) : QVariant(QStringLiteral("null")));
        refreshing_ = false;
    }
    Q_UNUSED(row);
    LeaveCell();
    grid_->SetCol(col);
    Grid_EnterCell();
}

void orvItemGrid::listProtocol(int kind) {
    const int px = Constants::TwipsPerPixelX > 0 ? Constants::TwipsPerPixelX : 15;
    const int py = Constants::TwipsPerPixelY > 0 ? Constants::TwipsPerPixelY : 15;
    const int left = grid_->ColPos(grid_->Col()) + px;
    const int top = grid_->y() * FlexGrid::TwipsPerPixel + grid_->RowPos(grid_->Row()) - 6 * py;
    int width = grid_->ColWidth(grid_->Col()) + px;
    if (kind == 6)
        width = ed_->ListTextWidth + 100 * px;
    else
        width = qMin(width, ed_->ListTextWidth + 40 * px);
    const int x = grid_->x() + FlexGrid::ToPixels(left);
    // The list opens over the cell, its closed box just above it.
    ed_->DropList(QRect(x, FlexGrid::ToPixels(top) + 6, FlexGrid::ToPixels(width), ed_->cmbList->sizeHint().height()),
                  ed_->Text());
}

void orvItemGrid::imageProtocol(int row) {
    static const std::pair<int, int> types[] = {{1, 0}, {19, 5}, {20, 3}, {21, 4}, {23, 2}, {24, 1}};
    int typeOfImage = 0;
    for (const auto& [r, type] : types)
        if (r == row) typeOfImage = type;
    const QString title = QStringLiteral("Select ") + rows_[std::size_t(row)].Name.trimmed();
    const QString chosen = DialogPort().PickImage(typeOfImage, title, ed_->Text());
    Grid_EnterCell();
    ed_->SetText(chosen);
    savedCol_ = grid_->Col();
    LeaveCell();
    grid_->SetCol(savedCol_);
}

void orvItemGrid::linkProtocol() {
    IGridHost& host = GridHost::Current();
    if (!GridLinks::RequestSiteRoot(host.Owner())) return;
    CommonDialog chooser;
    chooser.Owner = host.Owner();
    chooser.DialogTitle = QStringLiteral("Choose Link (relative to compiled menu folder)");
    chooser.CancelError = false;
    chooser.FileName.clear();
    chooser.InitDir = Constants::SiteRootFolder;
    chooser.Flags |= CommonDialog::cdlOFNHideReadOnly;
    chooser.ShowOpen();
    if (chooser.FileName.isEmpty()) return;
    Grid_EnterCell();
    ed_->SetText(GridLinks::LinkForFile(Constants::SiteRootFolder, Constants::MenuSubfolder, chooser.FileName));
}
