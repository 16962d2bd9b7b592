// Editing a main-menu value in place (the shared editor overlay over column
// 2), the "..." editors of its kinds, and the mouse, scrolling and timers
// around the editor.
#include "grids/group/orvMenuGrid.h"

#include "app/frmResource.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "colour/orvColorPicker.h"
#include "dialogs/PropertyDialogs.h"
#include "dialogs/frmAppearsHow.h"
#include "dialogs/frmBorder.h"
#include "dialogs/frmHeaderFooter.h"
#include "dialogs/frmMenuPosition.h"
#include "dialogs/frmMenuType.h"
#include "grids/CellEditorOverlay.h"
#include "grids/CellSwatch.h"
#include "grids/FlexGrid.h"
#include "grids/GridHost.h"
#include "grids/GridTimers.h"
#include "grids/StyleBar.h"
#include "images/frmImageManager.h"
#include "toolkit/ModalForms.h"
#include "toolkit/orvButton.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {
constexpr qint32 EnteredBack = 0x550000;
constexpr qint32 CustomisedBack = 0x00005A;
constexpr qint32 FixedBack = 0xE3EFFA;
constexpr qint32 PlainNameBack = 0xD0D0D0;
constexpr qint32 StyleHeadBack = 0x808080;
constexpr int Px = FlexGrid::TwipsPerPixel;

bool isHeading(int kind) { return kind == 4 || kind == 5; }
bool hasButton(int kind) { return kind == 3 || (kind >= 7 && kind <= 12); }

bool propertyDialogOpen() {
    for (const char* name : {"frmBorder", "frmSeparator"})
        if (QWidget* w = PropertyDialogs::Find(QLatin1String(name)); w && w->isVisible()) return true;
    return false;
}
} // namespace

QPoint orvMenuGrid::cellOrigin(int row, int col) const {
    return {grid_->x() + FlexGrid::ToPixels(grid_->ColPos(col)), grid_->y() + FlexGrid::ToPixels(grid_->RowPos(row))};
}

void orvMenuGrid::Grid_EnterCell() {
    if (refreshing_ || cellEntered_) return;
    if (grid_->RowHeight(grid_->Row()) == 0) {
        // A hidden row (row 0, a folded block): the next row that shows.
        refreshing_ = true;
        const bool keep = shiftDown_;
        shiftDown_ = false;
        NextCell(grid_->Row());
        shiftDown_ = keep;
        refreshing_ = false;
    }
    const int row = grid_->Row();
    if (row < 1 || row >= RowCount) return;
    refreshing_ = true;
    cellEntered_ = true;
    const MenuPropertyRow& p = rows_[std::size_t(row)];
    const bool heading = isHeading(p.Kind);

    grid_->SetCol(1);
    if (!heading) {
        grid_->SetCellBackColor(row, 1, EnteredBack);
        grid_->SetCellForeColor(row, 1, 0xFFFFFF);
    }
    // The note of the header and footer rows, at the right end of the name cell.
    const QString name = p.Name.trimmed();
    const QString lead = name.left(6);
    if (lead == QLatin1String("Header") || lead == QLatin1String("Footer")) {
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
    if (text == QLatin1String(" ")) text.clear();
    ed_->SetText(text);
    if (p.Kind == 2 || p.Kind == 6) grid_->SetTextMatrix(row, 2, QStringLiteral(" "));

    const QPoint cell = cellOrigin(row, 2);
    const int cellWidth = FlexGrid::ToPixels(grid_->ColWidth(2));
    const int cellHeight = FlexGrid::ToPixels(grid_->RowHeight(row));
    const int buttonWidth = ed_->btnButton->width();
    const QRect edit(cell.x() + 2 + buttonWidth, cell.y() + 1, cellWidth - 2, qMax(0, cellHeight - 2));
    ed_->PlaceEditor(edit);
    ed_->ResetButtonFace();
    ed_->PlaceButtons(QPoint(cell.x() + 2, cell.y() - 1));

    helpLabel1_ = heading ? QString() : name;
    helpLabel2_ = p.Help;
    emit HelpPaneInfoChange();

    ed_->SetReadOnly(true);
    const int editWidth = edit.width();
    switch (p.Kind) {
    case 0:
    case 13:
        ed_->SetEditorLeft(cell.x() + 4);
        ed_->SetEditorWidth(cellWidth - 4);
        ed_->SetReadOnly(p.Kind == 13);
        break;
    case 1:
        // An empty number cell opens no frame.
        if (ed_->Text().isEmpty()) return;
        ed_->SetEditorWidth(editWidth - ed_->btnNumber->width());
        ed_->SetSpin(p.Min, p.Max);
        ed_->btnNumber->show();
        ed_->btnNumber->raise();
        ed_->SetReadOnly(false);
        break;
    case 2:
        ed_->UseColourEditor(editWidth, FlexGrid::ToPixels(PictBoxSide()));
        break;
    case 3: {
        QStringList texts;
        for (const QVariant& t : p.ListTexts) texts << t.toString();
        ed_->FillList(texts);
        ed_->UseButton(editWidth);
        break;
    }
    case 6:
        ed_->UseBorderEditor(editWidth, FlexGrid::ToPixels(PictBoxSide()));
        break;
    case 7: case 8: case 9: case 10: case 11: case 12:
        ed_->UseButton(editWidth);
        break;
    default:
        break;
    }
    enteredText_ = ed_->Text();
    if (!heading) ed_->ShowFrame();
}

void orvMenuGrid::Grid_LeaveCell() {
    if (refreshing_ || !cellEntered_) return;
    refreshing_ = true;
    cellEntered_ = false;
    helpPic_->hide();
    if (grid_->Col() < 2) grid_->SetCol(2);
    const int row = grid_->Row();
    if (row >= 1 && row < RowCount) {
        MenuPropertyRow& p = rows_[std::size_t(row)];
        const QVariant before = p.Value;
        if (!isHeading(p.Kind)) {
            // The text is read as typed, line breaks and all.  An untouched
            // editor changes nothing, except that an empty cell takes the none value.
            const QString text = ed_->Text();
            if (text != enteredText_ || text.isEmpty()) ParsePropertyValue(row, text);
            FormatPropertyValue(row);
            RedrawCell(row);
        }
        const bool changed = before != p.Value || before.typeId() != p.Value.typeId();
        if (changed) emit Change(qint16(row));
        if (changed && p.IsStyle && !p.Enabled) {
            p.Enabled = true;
            emit ChangeEnabled(qint16(row));
            refreshing_ = true;
            ShowRowCustomisation(row);
        }
        if (p.Kind == 4) {
            grid_->SetCellBackColor(row, 1, StyleHeadBack);
            grid_->SetCellForeColor(row, 1, 0xFFFFFF);
        } else if (p.IsStyle && p.Enabled) {
            grid_->SetCellBackColor(row, 1, CustomisedBack);
            grid_->SetCellForeColor(row, 1, 0xFFFFFF);
        } else if (p.IsStyle) {
            grid_->SetCellBackColor(row, 1, FixedBack);
            grid_->SetCellForeColor(row, 1, 0);
        } else {
            grid_->SetCellBackColor(row, 1, PlainNameBack);
            grid_->SetCellForeColor(row, 1, 0);
        }
        grid_->SetCol(1);
    }
    ed_->Close();
    helpLabel1_.clear();
    helpLabel2_.clear();
    emit HelpPaneInfoChange();
    refreshing_ = false;
}

void orvMenuGrid::LeaveCell() { Grid_LeaveCell(); }

void orvMenuGrid::cmbList_Click() {
    savedCol_ = grid_->Col();
    ed_->SetText(ed_->cmbList->currentText());
    Grid_LeaveCell();
    grid_->SetCol(savedCol_);
}

void orvMenuGrid::txtFrame2_KeyUp(int key) {
    const int row = grid_->Row();
    if (row < 1 || row >= RowCount || (key != Qt::Key_Backspace && key != Qt::Key_Delete)) return;
    if (rows_[std::size_t(row)].Kind == 7) ed_->SetText(rows_[std::size_t(row)].NoneCaption.toString());
}

// ---------------------------------------------------------------- the "..." editors

void orvMenuGrid::btnButton_Click() {
    const int row = grid_->Row();
    if (row < 1 || row >= RowCount) return;
    MenuPropertyRow& p = rows_[std::size_t(row)];
    savedCol_ = grid_->Col();
    if (cellEntered_ && ed_->Text() != enteredText_) {
        // A waiting text is stored first, and the preview shows it.
        const QVariant oldValue = p.Value;
        const QVariant oldText = p.DisplayText;
        ParsePropertyValue(row, ed_->Text());
        FormatPropertyValue(row);
        const bool differs = p.DisplayText != oldText;
        p.Value = oldValue;
        p.DisplayText = oldText;
        if (differs) {
            LeaveCell();
            if (Constants::AutoRefresh == 0) GridHost::Current().CreatePreviewFile();
        }
    }
    if (grid_->Col() != savedCol_) grid_->SetCol(savedCol_);

    const QString text = ed_->Text();
    switch (p.Kind) {
    case 2: {
        ed_->SetText(text.trimmed());
        orvColorPicker* picker = orvColorPicker::OfMainWindow();
        const QPoint mouse = QCursor::pos();
        picker->SetDialogLeft(mouse.x());
        picker->SetDialogTop(mouse.y());
        picker->Color = CellSwatch::PickerStart(ed_->Text(), -1);
        picker->NoneCaption = QStringLiteral("None");
        picker->ShowNone = true;
        picker->Show();
        const qint32 colour = picker->Color;
        if (colour == -2) return;
        const QString chosen = colour >= 0 ? APIsConstants::ColorToHtml(colour) : QStringLiteral("(None)");
        ed_->SetText(chosen);
        ed_->PictBox2->hide();
        refreshing_ = true;
        DrawCellSwatch(chosen.size() == 7 ? QVariant(CellSwatch::ColourOf(chosen)) : QVariant(QStringLiteral("null")));
        refreshing_ = false;
        // Stored, and the cell is not entered again.
        LeaveCell();
        break;
    }
    case 3: {
        const int left = grid_->ColPos(2) + Px;
        const int top = grid_->y() * Px + grid_->RowPos(row) - 6 * Px;
        const int width = qMin(grid_->ColWidth(2) + Px, ed_->ListTextWidth + 40 * Px);
        ed_->DropList(QRect(grid_->x() + FlexGrid::ToPixels(left), FlexGrid::ToPixels(top) + 6,
                            FlexGrid::ToPixels(width), ed_->cmbList->sizeHint().height()),
                      ed_->Text());
        break;
    }
    case 6: {
        Constants::PropertyValue = text.trimmed();
        auto* dialog = PropertyDialogs::Instance<frmBorder>(QLatin1String(frmBorder::FormName));
        APIsConstants::PositionFormNearWindow(ed_->btnButton, dialog);
        dialog->Initialize(false, hwnd());
        dialog->show();
        break;
    }
    case 7: {
        Constants::PropertyValue = text.trimmed();
        frmImageManager* manager = frmImageManager::Instance();
        manager->TypeOfImage = row == 23 ? 6 : 0;
        manager->setWindowTitle(QStringLiteral("Select ") + p.Name.trimmed());
        manager->InitializeForm();
        ModalForms::ShowModal(*manager);
        Grid_EnterCell();
        ed_->SetText(Constants::PropertyValue);
        savedCol_ = 2;
        LeaveCell();
        grid_->SetCol(savedCol_);
        break;
    }
    case 8: {
        // The window reads the cell text as it loads; Initialize then reads
        // the caller's kind from the same place.
        Constants::PropertyValue = text;
        auto* dialog = PropertyDialogs::Instance<frmMenuType>(QLatin1String(frmMenuType::FormName));
        APIsConstants::PositionFormNearWindow(ed_->btnButton, dialog);
        Constants::PropertyValue = QStringLiteral("Menu");
        dialog->Initialize(this);
        dialog->show();
        break;
    }
    case 9:
    case 10:
        frmHeaderFooter::Open(ed_->btnButton, text, this, p.Kind == 9);
        break;
    case 11: {
        Constants::PropertyValue = text;
        auto* dialog = PropertyDialogs::Instance<frmAppearsHow>(QLatin1String(frmAppearsHow::FormName));
        APIsConstants::PositionFormNearWindow(ed_->btnButton, dialog);
        dialog->Initialize(this);
        dialog->show();
        break;
    }
    case 12: {
        Constants::PropertyValue = text;
        auto* dialog = PropertyDialogs::Instance<frmMenuPosition>(QLatin1String(frmMenuPosition::FormName));
        APIsConstants::PositionFormNearWindow(ed_->btnButton, dialog);
        dialog->Initialize();
        dialog->show();
        break;
    }
    default:
        // Texts, numbers, headings and the notice: the press only commits.
        break;
    }
}

// ---------------------------------------------------------------- mouse, scrolling

void orvMenuGrid::Grid_DblClick() {
    const int row = grid_->MouseRow();
    if (row < 1 || row >= RowCount || grid_->MouseCol() != 1 || rows_[std::size_t(row)].Kind != 5) return;
    LeaveCell();
    refreshing_ = true;
    grid_->SetCell(row, 1);
    ToggleRowGroup(row);
    refreshing_ = false;
}

void orvMenuGrid::Grid_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int) {
    const int mouseRow = grid_->MouseRow();
    const int mouseCol = grid_->MouseCol();
    if (mouseRow < 0 || mouseRow >= RowCount) return;
    if (button == Qt::LeftButton && mouseCol < 2) {
        if (!isHeading(rows_[std::size_t(grid_->Row())].Kind)) return;
        LeaveCell();
        refreshing_ = true;
        grid_->SetCol(mouseCol);
        if (!grid_->CellPicture(grid_->Row(), 1).isNull()) {
            if (grid_->Col() == 0 || x <= grid_->ColPos(1) + FlexGrid::ToTwips(frmResource::Pic1(1).width()) - 120) {
                ed_->txtFrame2->hide();
                ToggleRowGroup(grid_->Row());
            } else {
                grid_->SetCol(2);
                refreshing_ = false;
                Grid_EnterCell();
            }
        }
        refreshing_ = false;
        return;
    }
    if (button == Qt::LeftButton && mouseCol == 2) {
        timers_->OpenSecondClickWindow();
        return;
    }
    if (button == Qt::RightButton) {
        const MenuPropertyRow& p = rows_[std::size_t(mouseRow)];
        if (isHeading(p.Kind) || p.MenuWide) return;
        if (mouseRow != grid_->Row()) {
            Grid_LeaveCell();
            refreshing_ = true;
            grid_->SetRow(mouseRow);
            refreshing_ = false;
        }
        Grid_EnterCell();
        GridHost::Current().ShowRowPopup(p.IsStyle);
    }
}

void orvMenuGrid::Grid_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int x, int) {
    const int r = grid_->MouseRow();
    const int c = grid_->MouseCol();
    if (r < 1 || r >= RowCount) return;
    const MenuPropertyRow& p = rows_[std::size_t(r)];
    const int minHeight = grid_->RowHeightMin();
    bool sample = false;
    if ((p.Kind == 2 || p.Kind == 6) && c == 2 && x > grid_->ColPos(2) && x < grid_->ColPos(2) + 240) {
        if (r == grid_->Row() && cellEntered_ && p.Value.toString() != QLatin1String("none") && !propertyDialogOpen()) {
            LeaveCell();
            grid_->SetCol(2);
        }
        const QString value = p.Value.toString();
        if (p.Kind == 2 && p.Value == p.NoneValue)
            DrawHoverSwatch(QStringLiteral("null"));
        else if (value != QLatin1String("none"))
            DrawHoverSwatch(CellSwatch::ColourOf(value));
        if (value != QLatin1String("none") && !value.isEmpty()) {
            const int side = FlexGrid::ToPixels(minHeight + 20);
            ed_->PictBox2->setGeometry(grid_->x() + FlexGrid::ToPixels(grid_->ColPos(2) + 30),
                                   grid_->y() + FlexGrid::ToPixels(grid_->RowPos(r)) - 2, side, side);
            ed_->PictBox2->show();
            ed_->PictBox2->raise();
            sample = true;
        }
    }
    if (!sample) ed_->PictBox2->hide();
    ed_->picGreen2->hide();
    if (p.IsStyle && !isStyleEditor_)
        ed_->HoverName(grid_, r, x, p.Enabled,
                       QStringLiteral("Customized value for this particular group (overrides the \"Assigned Style\" value)"));
}

void orvMenuGrid::Grid_Scroll() {
    placeStyleBar();
    if (!cellEntered_) return;
    const int row = grid_->Row();
    if (row < 1 || row >= RowCount) return;
    const int lowest = grid_->LowestShownRow(60);
    const MenuPropertyRow& p = rows_[std::size_t(row)];
    if (row >= grid_->TopRow() && row < lowest && grid_->RowIsVisible(row)) {
        const QPoint cell = cellOrigin(row, 2);
        ed_->txtFrame2->move(ed_->txtFrame2->x(), cell.y() + 1);
        if (!isHeading(p.Kind)) ed_->txtFrame2->show();
        for (QWidget* w : {static_cast<QWidget*>(ed_->btnNumber), static_cast<QWidget*>(ed_->btnButton)})
            w->move(w->x(), cell.y() - 1);
        helpPic_->move(helpPic_->x(), cell.y());
        if (p.Kind == 1) ed_->btnNumber->show();
        if (hasButton(p.Kind)) ed_->btnButton->show();
        return;
    }
    LeaveCell();
    ed_->HideAll();
}

void orvMenuGrid::picGreen2_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers shift) {
    const int r = grid_->MouseRow();
    if (r < 1 || r >= RowCount) return;
    if (!(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        LeaveCell();
        refreshing_ = true;
        grid_->SetCell(r, 1);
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
        IGridHost& host = GridHost::Current();
        host.PassCustomisationToStyle();
        host.SetIsDirty();
    }
}

void orvMenuGrid::PictBox2_MouseDown() {
    const int r = grid_->MouseRow();
    if (r >= 1 && r < RowCount) grid_->SetCell(r, 2);
}

void orvMenuGrid::PictBox2_MouseUp() {
    const int row = grid_->Row();
    if (row < 1 || row >= RowCount) return;
    if (rows_[std::size_t(row)].Kind == 2 || rows_[std::size_t(row)].Kind == 6) btnButton_Click();
}

void orvMenuGrid::txtFrame2_MouseDown(Qt::MouseButton button) {
    if (button == Qt::RightButton) {
        Grid_MouseDown(Qt::RightButton, {}, 0, 0);
        return;
    }
    const int row = grid_->Row();
    if (timers_->ClickPending && row >= 1 && row < RowCount && rows_[std::size_t(row)].Kind == 7) btnButton_Click();
}

void orvMenuGrid::txtFrame2_MouseUp() {
    if (!timers_->TakeSecondClick()) return;
    const int row = grid_->Row();
    if (row < 1 || row >= RowCount) return;
    const int kind = rows_[std::size_t(row)].Kind;
    if (kind == 3)
        timers_->StartDelayed();
    else if (kind == 6 || (kind >= 8 && kind <= 12))
        btnButton_Click();
}
