// The main-menu grid's creation, design data, contract members, layout and
// painting, and its style-bar buttons.
#include "grids/group/orvMenuGrid.h"

#include "app/frmMain.h"
#include "app/frmResource.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "dialogs/frmMenuPosition.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/GridHost.h"
#include "grids/GridTimers.h"
#include "grids/PropertyGridPane.h"
#include "grids/StyleBar.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

namespace {
constexpr int Px = FlexGrid::TwipsPerPixel;
constexpr qint32 FixedBack = 0xE3EFFA;
constexpr qint32 PlainNameBack = 0xD0D0D0;
constexpr qint32 ShadedBack = 0xEEEEEE;
constexpr qint32 StyleHeadBack = 0x808080;
constexpr int MinRowHeight = 240;
const QString FiveSpaces = QStringLiteral("     ");
} // namespace

orvMenuGrid::orvMenuGrid(const QString& name, QWidget* parent, const QVariantMap& designData) : QWidget(parent) {
    setObjectName(name);
    // Never smaller than 500 twips either way.
    setMinimumSize((500 + Px - 1) / Px, (500 + Px - 1) / Px);
    lblTitle_ = new QLabel(QStringLiteral("Group Properties"), this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle_->font();
    bold.setBold(true);
    lblTitle_->setFont(bold);

    grid_ = new FlexGrid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->SetTabCells(true);
    grid_->setMouseTracking(true);
    grid_->SetBackColorFixed(FixedBack);

    ed_ = new CellEditorOverlay(this);
    helpPic_ = new QLabel(QStringLiteral("!"), this);
    helpPic_->setObjectName(QStringLiteral("helpPic"));
    helpPic_->setAlignment(Qt::AlignCenter);
    helpPic_->setAutoFillBackground(true);
    helpPic_->setToolTip(QStringLiteral("Note: Property has no effect if the <Has Header> property is set to \"No\""));
    helpPic_->installEventFilter(this);
    helpPic_->hide();

    // The main-menu grid rests on picA and flashes picB.
    bar_ = new StyleBar(this, frmResource::picA(), frmResource::picB());
    timers_ = new GridTimers(this);
    timers_->DelayedAction = [this] { btnButton_Click(); };
    bar_->DriveFlashing(timers_);

    connect(grid_, &FlexGrid::EnterCell, this, &orvMenuGrid::Grid_EnterCell);
    connect(grid_, &FlexGrid::LeaveCell, this, &orvMenuGrid::Grid_LeaveCell);
    connect(grid_, &FlexGrid::Scroll, this, &orvMenuGrid::Grid_Scroll);
    connect(grid_, &FlexGrid::KeyDown, this, &orvMenuGrid::Grid_KeyDown);
    connect(grid_, &FlexGrid::KeyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Shift) shiftDown_ = false;
    });
    connect(grid_, &FlexGrid::MouseDown, this, &orvMenuGrid::Grid_MouseDown);
    connect(grid_, &FlexGrid::MouseMove, this, &orvMenuGrid::Grid_MouseMove);
    connect(grid_, &FlexGrid::DblClick, this, &orvMenuGrid::Grid_DblClick);
    connect(ed_->btnButton, &orvButton::Click, this, [this] { btnButton_Click(); });
    connect(ed_, &CellEditorOverlay::EnterPressed, this,
            [this](Qt::KeyboardModifiers shift) { Grid_KeyDown(Qt::Key_Return, shift); });
    connect(ed_, &CellEditorOverlay::ListClicked, this, &orvMenuGrid::cmbList_Click);
    connect(ed_, &CellEditorOverlay::EntryMouseDown, this, [this](Qt::MouseButton b) {
        if (b == Qt::RightButton && !ed_->ReadOnly())
            GridHost::Current().ShowTextPopup(ed_->txtEntry->textCursor().hasSelection(),
                                              !QApplication::clipboard()->text().isEmpty());
    });
    connect(ed_, &CellEditorOverlay::EntryMouseUp, this, &orvMenuGrid::txtFrame2_MouseUp);
    connect(ed_, &CellEditorOverlay::FrameMouseDown, this, &orvMenuGrid::txtFrame2_MouseDown);
    connect(ed_, &CellEditorOverlay::FrameMouseUp, this, &orvMenuGrid::txtFrame2_MouseUp);
    connect(ed_, &CellEditorOverlay::FrameDblClick, this, [this] { btnButton_Click(); });
    connect(ed_, &CellEditorOverlay::FrameKeyUp, this, &orvMenuGrid::txtFrame2_KeyUp);
    connect(bar_->btnCustom, &orvButton::Click, this, [this] { btnCustom_Click(); });
    connect(bar_->btnCustomHide, &orvButton::Click, this, [this] { btnCustomHide_Click(); });
    connect(bar_->btnEditStyle, &orvButton::Click, this, [this] { btnEditStyle_Click(); });
    connect(bar_->butStyle, &orvButton::OnMouseDown, this, [this] { butStyle_OnMouseDown(); });
    connect(bar_, &StyleBar::HelpClicked, this, &orvMenuGrid::btnHelp_Click);
    connect(ed_, &CellEditorOverlay::MarkPressed, this, &orvMenuGrid::picGreen2_MouseDown);
    connect(ed_, &CellEditorOverlay::SamplePressed, this, &orvMenuGrid::PictBox2_MouseDown);
    connect(ed_, &CellEditorOverlay::SampleReleased, this, &orvMenuGrid::PictBox2_MouseUp);

    Initialize();
    ReadProperties(designData);
    GridHost::RegisterGrid(hwnd(), this);
}

orvMenuGrid::~orvMenuGrid() {
    GridHost::ForgetGrid(hwnd());
}

QPlainTextEdit* orvMenuGrid::TxtEntry() const { return ed_->txtEntry; }
QLabel* orvMenuGrid::PictBox2() const { return ed_->PictBox2; }
QLabel* orvMenuGrid::picGreen2() const { return ed_->picGreen2; }

bool orvMenuGrid::EditorOpen() const { return ed_->IsOpen(); }

// ---------------------------------------------------------------- creation

void orvMenuGrid::Initialize() {
    FillPropertyArray();
    BuildRowGroups();
    refreshing_ = false;
    grid_->SetCols(3);
    grid_->SetRows(RowCount);
    grid_->SetFixedRows(0);
    grid_->SetFixedCols(2);
    grid_->SetRowHeightMin(MinRowHeight);
    for (int r = 0; r < RowCount; ++r) grid_->SetRowHeight(r, MinRowHeight);
    grid_->SetRowHeight(0, 0);
    grid_->SetColWidth(0, 0);
    nameColumnWidth_ = 0;
    SetStyle(QString());

    refreshing_ = true;
    for (int r = 0; r < RowCount; ++r) {
        const MenuPropertyRow& p = rows_[std::size_t(r)];
        grid_->SetCellAlignment(r, 2, FlexGrid::AlignLeftCenter);
        if (!p.IsStyle) grid_->SetCellBackColor(r, 1, PlainNameBack);
        if (p.Kind == 5) {
            grid_->SetCellPicture(r, 1, frmResource::Pic1(1));
            grid_->SetCellBackColor(r, 2, ShadedBack);
        }
        if (p.Kind == 4) {
            grid_->SetCellFontBold(r, 1, true);
            grid_->SetCellBackColor(r, 1, StyleHeadBack);
            grid_->SetCellForeColor(r, 1, 0xFFFFFF);
            grid_->SetCellBackColor(r, 0, StyleHeadBack);
            grid_->SetRowHeight(r, FlexGrid::ToTwips(bar_->BarHeight()));
            grid_->SetCellBackColor(r, 2, PlainNameBack);
            grid_->SetCellFontBold(r, 2, true);
            grid_->SetCellAlignment(r, 2, FlexGrid::AlignCenterCenter);
        }
        const QString caption = r == 0 ? QString() : p.Kind == 4 ? p.Name : FiveSpaces + p.Name;
        grid_->SetTextMatrix(r, 1, caption);
        const int width = 8 * Px + FlexGrid::ToTwips(QFontMetrics(grid_->font()).horizontalAdvance(caption));
        if (width > nameColumnWidth_) nameColumnWidth_ = width;
    }
    grid_->SetCol(1);
    const int side = FlexGrid::ToPixels(MinRowHeight) + 2;
    ed_->btnButton->setFixedSize(side, side);
    ed_->btnNumber->setFixedSize(side, side);
    helpPic_->setFixedSize(FlexGrid::ToPixels(MinRowHeight), FlexGrid::ToPixels(MinRowHeight));
    refreshing_ = false;
    LeaveCell();
    cellEntered_ = false;
    shiftDown_ = false;
}

void orvMenuGrid::ReadProperties(const QVariantMap& bag) {
    setAdvancedMode(bag.value(QStringLiteral("AdvancedMode"), false).toBool());
    setIsStyleEditor(bag.value(QStringLiteral("isStyleEditor"), false).toBool());
    if (!isStyleEditor_) {
        setAdvancedMode(false);
        ToggleRowGroup(7);
        HideStyleRows();
    } else {
        setAdvancedMode(true);
        ToggleRowGroup(16);
        HideNonStyleRows();
    }
}

void orvMenuGrid::WriteProperties(QVariantMap& bag) const {
    bag.insert(QStringLiteral("isStyleEditor"), isStyleEditor_);
    bag.insert(QStringLiteral("AdvancedMode"), advancedMode_);
}

void orvMenuGrid::setAdvancedMode(bool on) {
    advancedMode_ = on;
    ShowStyleRows(on);
    bar_->BringToFront(on);
    bar_->btnHelp->setVisible(on);
    UserControl_Resize();
}

// ---------------------------------------------------------------- contract

void orvMenuGrid::SetProperty(qint16 row, const QVariant& value) { rowAt(row).Value = value; }

QVariant orvMenuGrid::GetProperty(qint16 row) { return rowAt(row).Value; }

void orvMenuGrid::SetEnabled(qint16 row, bool flag) { rowAt(row).Enabled = flag; }

bool orvMenuGrid::GetEnabled(qint16 row) { return rowAt(row).Enabled; }

bool orvMenuGrid::GetIsStyle(qint16 row) const { return rowAt(row).IsStyle; }

bool orvMenuGrid::GetCanApply(qint16 row) const { return !rowAt(row).MenuWide; }

qint32 orvMenuGrid::GetHelpID() const {
    const int row = grid_->Row();
    if (!cellEntered_ || row < 1 || row >= RowCount) return 0;
    return qint32(qRound(rows_[std::size_t(row)].HelpID));
}

QString orvMenuGrid::GetExampleFileName() const {
    const int row = grid_->Row();
    if (!cellEntered_ || row < 1 || row >= RowCount) return QString();
    return rows_[std::size_t(row)].ExampleFile;
}

QString orvMenuGrid::GetPropertyName() const {
    const int row = grid_->Row();
    return row >= 0 && row < RowCount ? rows_[std::size_t(row)].Name : QString();
}

qint16 orvMenuGrid::GetCurrentRow() const { return qint16(grid_->Row()); }

void orvMenuGrid::SetStyle(const QString& styleName) {
    styleName_ = styleName;
    bar_->SetStyleName(styleName);
}

void orvMenuGrid::GoFirst() { grid_->SetRow(1); }

void orvMenuGrid::changeTitle() { lblTitle_->setText(QStringLiteral("Main Menu Properties")); }

void orvMenuGrid::changeTxtEntry(const QString& text) {
    ed_->SetText(text);
    if (!ed_->btnButton->isHidden()) ed_->ShowRefreshFace();
}

void orvMenuGrid::EnableTimer3() { timers_->StartFlashing(); }

void orvMenuGrid::HighlightStyleButton() { bar_->ShowFace(true); }

// The clipboard commands act on the editor's selection whether or not a cell
// is open; an empty selection leaves the clipboard as it is.
void orvMenuGrid::CopyText() {
    const QString selected = ed_->txtEntry->textCursor().selectedText();
    if (!selected.isEmpty()) QApplication::clipboard()->setText(selected);
}

void orvMenuGrid::CutText() {
    if (ed_->ReadOnly()) return;
    const QString selected = ed_->txtEntry->textCursor().selectedText();
    if (selected.isEmpty()) return;
    QApplication::clipboard()->setText(selected);
    ed_->txtEntry->textCursor().removeSelectedText();
}

void orvMenuGrid::PasteText() {
    if (!EditorOpen() || ed_->ReadOnly()) return;
    ed_->txtEntry->textCursor().insertText(QApplication::clipboard()->text());
}

void orvMenuGrid::OpenCustomizeView() { btnCustomHide_Click(); }

void orvMenuGrid::CheckPosition() {
    grid_->SetCell(3, 1);
    if (!cellEntered_) Grid_EnterCell();
    btnButton_Click();
}

// ---------------------------------------------------------------- style bar

void orvMenuGrid::customiseToggle(bool customHideToFront) {
    LeaveCell();
    bar_->BringToFront(customHideToFront);
    advancedMode_ = !advancedMode_;
    ShowStyleRows(advancedMode_);
    bar_->btnHelp->setVisible(advancedMode_);
    // Both group grids of the main window show the same view.
    if (MainForm && MainForm->prctlSubmenu) MainForm->prctlSubmenu->setAdvancedMode(advancedMode_);
    UserControl_Resize();
}

void orvMenuGrid::btnCustom_Click() { customiseToggle(true); }

void orvMenuGrid::btnCustomHide_Click() { customiseToggle(false); }

void orvMenuGrid::btnEditStyle_Click() { GridHost::EditAssignedStyle(); }

void orvMenuGrid::butStyle_OnMouseDown() {
    IGridHost& host = GridHost::Current();
    const QString caption = host.CurrentElementStyle() == QLatin1String("Main Group Style")
                                ? QStringLiteral("Change to \"Sub Groups Style\"")
                                : QStringLiteral("Change to \"Main Group Style\"");
    const bool paste = Constants::CopiedElementKind == 2 && Constants::ValuePicked && Constants::PickedRow == 10;
    host.ShowStylePopup(caption, paste);
}

void orvMenuGrid::btnHelp_Click() {
    StyleBar::ShowHint(this, QStringLiteral("All grey values are values\r\nof the Assigned Style"), QCursor::pos());
}

void orvMenuGrid::helpPic_Click() { StyleBar::ShowHint(this, helpPic_->toolTip().replace(QStringLiteral("the <"),
                                                                                        QStringLiteral("the \r\n<")),
                                                       QCursor::pos()); }

// ---------------------------------------------------------------- layout

std::pair<int, int> orvMenuGrid::ColumnWidths(int W, int S, int nameWidth) {
    int names = int(std::nearbyint(W / 2.0));
    if (names > nameWidth) names = nameWidth;
    return {names, W - names - S};
}

int orvMenuGrid::GetGridScrollBarWidth() const { return grid_->VerticalBarShown() ? grid_->VerticalBarWidth() : 0; }

void orvMenuGrid::ArrangeGridColumns() {
    if (Constants::FPMode) {
        const bool keep = refreshing_;
        refreshing_ = true;
        grid_->SetRowHeight(2, 0);
        grid_->SetRowHeight(10, 0);
        refreshing_ = keep;
    }
    const int titleHeight = lblTitle_->height() * Px;
    grid_->setGeometry(2, (titleHeight + 120) / Px, qMax(0, width() * Px - 80) / Px,
                       qMax(0, height() * Px - titleHeight - 150) / Px);
    const int W = grid_->width() * Px;
    for (int pass = 0; pass < 2; ++pass) {
        const auto [names, values] = ColumnWidths(W, GetGridScrollBarWidth(), nameColumnWidth_);
        grid_->SetColWidth(1, names);
        // Too narrow: the value column keeps the width it had.
        if (values >= 0) grid_->SetColWidth(2, values);
    }
    Grid_Scroll();
}

void orvMenuGrid::placeStyleBar() {
    // The bar lies over "Main Menu Group Style"; the plug-in mode has none.
    bar_->LayOver(grid_, 16, !Constants::FPMode, GetGridScrollBarWidth());
}

void orvMenuGrid::UserControl_Resize() {
    Grid_LeaveCell();
    lblTitle_->setGeometry(2, 0, qMax(0, width() - 4), lblTitle_->sizeHint().height() + 2);
    ArrangeGridColumns();
    update();
}

void orvMenuGrid::resizeEvent(QResizeEvent*) { UserControl_Resize(); }

void orvMenuGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    StyleBar::PaintGridFrame(p, grid_, lblTitle_->height() + 2);
}

bool orvMenuGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == helpPic_ && event->type() == QEvent::MouseButtonPress) {
        helpPic_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
