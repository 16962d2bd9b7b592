// The item grid's creation, design data, contract members, layout and
// painting.
#include "grids/item/orvItemGrid.h"

#include "toolkit/HelpTopics.h"
#include "toolkit/frmResource.h"
#include "base/HelpService.h"
#include "grids/CellEditorOverlay.h"
#include "grids/GridHost.h"
#include "grids/GridTimers.h"
#include "grids/GridWiring.h"
#include "grids/StyleBar.h"
#include "grids/item/ItemGridColours.h"
#include "base/OrvError.h"
#include "grids/FlexGrid.h"
#include "toolkit/orvButton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

using namespace ItemGridColours;

namespace {
// Creates the grid with its overlay, style bar and timers, then sets it up in two steps:
// Initialize writes the fixed captions, colours and heights, and ReadProperties applies the design
// flags that decide which rows remain on view. The property members that follow work on rows_
// alone; a changed value reaches the screen through the refresh methods. Row indexes from callers
// start at 0, grid rows at 1 because of the header. The layout is computed in twips and turned
// into pixels for widget geometry.
constexpr qint32 PlainCaptionBack = 0xD0D0D0;
constexpr qint32 ShadedBack = 0xEEEEEE;
constexpr qint32 HeaderFooterBack = 0xE3EFFA;
// Widget sizes are multiplied by this before they are compared with grid sizes, and divided by it
// for setGeometry.
constexpr int Px = FlexGrid::TwipsPerPixel;

const QString FiveSpaces = QStringLiteral("     ");
} // namespace

orvItemGrid::orvItemGrid(const QString& name, QWidget* parent, const QVariantMap& designData) : QWidget(parent) {
    setObjectName(name);
    lblTitle_ = new QLabel(QStringLiteral("Item Properties"), this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle_->font();
    bold.setBold(true);
    lblTitle_->setFont(bold);

    grid_ = new FlexGrid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->SetTabCells(true);
    grid_->setMouseTracking(true);
    // Qt delivers a scroll area's mouse events to its viewport, and without tracking there, moves
    // arrive just while a button is held.
    grid_->viewport()->setMouseTracking(true);

    ed_ = new CellEditorOverlay(this);

    // The item grid rests on picB and flashes picA.
    bar_ = new StyleBar(this, frmResource::picB(), frmResource::picA());
    timers_ = new GridTimers(this);
    GridWiring::Connect(this);
    connect(ed_->btnReplicate, &orvButton::Click, this, [this] { btnReplicate_Click(); });
    connect(ed_->btnURL, &orvButton::Click, this, [this] { btnURL_Click(); });
    connect(ed_, &CellEditorOverlay::EntryMouseDown, this, &orvItemGrid::txtEntry_MouseDown);
    connect(ed_, &CellEditorOverlay::EntryMouseUp, this, &orvItemGrid::txtEntry_MouseUp);
    connect(ed_, &CellEditorOverlay::SampleReleased, this, &orvItemGrid::PictBox2_MouseUp);
    connect(bar_->butStyle, &orvButton::OnMouseDown, this, [this] { butStyle_MouseDown(); });

    // Needs the overlay and the bar, whose sizes and name it sets, and must precede
    // ReadProperties, which toggles the groups and measures the captions made here.
    Initialize();
    ReadProperties(designData);
    // Last, so that the grid is complete before others can find it. The destructor removes the
    // entry under the same window handle.
    GridHost::RegisterGrid(hwnd(), this);
}

QPlainTextEdit* orvItemGrid::TxtEntry() const { return ed_->txtEntry; }
orvButton* orvItemGrid::butStyle() const { return bar_->butStyle; }
orvButton* orvItemGrid::btnReplicate() const { return ed_->btnReplicate; }
QLabel* orvItemGrid::btnHelp() const { return bar_->btnHelp; }
QLabel* orvItemGrid::picGreen2() const { return ed_->picGreen2; }
QLabel* orvItemGrid::PictBox2() const { return ed_->PictBox2; }

void orvItemGrid::ShowRowHelp() {
    // A row without a help number gives 0 and opens nothing.
    if (cellEntered_ && GetHelpID() != 0) HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, GetHelpID());
}

orvItemGrid::~orvItemGrid() { GridHost::ForgetGrid(hwnd()); }

// Checks an index counted from 0, so a caller holding a grid row has to subtract 1 first.
orvItemGrid::PropertyRow& orvItemGrid::rowAt(int row) {
    if (row < 0 || row >= RowCount) RaiseError(ErrNo::SubscriptOutOfRange);
    return rows_[std::size_t(row)];
}

// ---------------------------------------------------------------- creation

void orvItemGrid::Initialize() {
    UseEnabledFeature = false;
    FillPropertyArray();
    BuildRowGroups();

    // A row fits the font with a small margin; the colour samples are squares
    // a little taller than that.
    const int rowHeight = FlexGrid::ToTwips(QFontMetrics(font()).height() + 6);
    // With a font 15 pixels high a row is 21 pixels, converted to twips. One row more than
    // RowCount is made for the column heads.
    grid_->SetCols(6);
    grid_->SetRows(RowCount + 1);
    grid_->SetFixedRows(1);
    grid_->SetFixedCols(1);
    grid_->SetRowHeightMin(rowHeight);
    for (int r = 0; r <= RowCount; ++r) grid_->SetRowHeight(r, rowHeight);

    SetStyle(QString());

    // Set by hand for the whole setup and cleared at the end.
    refreshing_ = true;
    for (int c : {1, 3, 5})
        for (int r = 0; r <= RowCount; ++r) grid_->SetCellAlignment(r, c, FlexGrid::AlignLeftCenter);
    // measureCaption can only widen this, so it has to start from zero.
    nameColumnWidth_ = 0;
    for (int c = 0; c <= 5; ++c) grid_->SetCellBackColor(0, c, HeaderBack);
    const char* heads[] = {"", "Normal", "", "Mouse Over", "", "Mouse Click"};
    for (int c : {1, 3, 5}) {
        grid_->SetTextMatrix(0, c, QLatin1String(heads[c]));
        grid_->SetCellFontBold(0, c, true);
        grid_->SetCellAlignment(0, c, FlexGrid::AlignCenterCenter);
        grid_->SetCellForeColor(0, c, HeaderText);
    }
    for (int r = 1; r <= RowCount; ++r) {
        const PropertyRow& p = rows_[std::size_t(r - 1)];
        // The five blanks indent property names under the "Item Style" heading, the one row of
        // kind 12.
        grid_->SetTextMatrix(r, 0, p.Kind == 12 ? p.Name : FiveSpaces + p.Name);
        if (!p.IsStyle) grid_->SetCellBackColor(r, 0, PlainCaptionBack);
        if (p.Kind == 12) {
            grid_->SetCellFontBold(r, 0, true);
            grid_->SetCellBackColor(r, 0, 0x808080);
            grid_->SetCellForeColor(r, 0, 0xFFFFFF);
            for (int c = 1; c <= 5; ++c) grid_->SetCellBackColor(r, c, PlainCaptionBack);
            // This heading lies under the style bar and so takes the bar's height instead of the
            // standard one.
            grid_->SetRowHeight(r, FlexGrid::ToTwips(bar_->BarHeight()));
        }
        if (p.Kind == 13) {
            grid_->SetCellPicture(r, 0, frmResource::Pic1(1));
            for (int c = 1; c <= 5; ++c) grid_->SetCellBackColor(r, c, ShadedBack);
        }
        // Shades the columns a single-state row does not use, the narrow gap columns among them.
        if (p.OnlyState != 0)
            for (int c = 1; c <= 5; ++c)
                if (c != p.OnlyState) grid_->SetCellBackColor(r, c, ShadedBack);
    }
    const int side = FlexGrid::ToPixels(rowHeight) + 2;
    for (QWidget* b : {static_cast<QWidget*>(ed_->btnButton), static_cast<QWidget*>(ed_->btnReplicate),
                       static_cast<QWidget*>(ed_->btnURL)})
        b->setFixedSize(side, side);
    // Two thirds of the button side but at least 12 pixels: a side of 23 gives 46 / 3 = 15.
    ed_->btnNumber->setFixedSize(qMax(side * 2 / 3, 12), side);
    cellEntered_ = false;
    shiftDown_ = false;
    refreshing_ = false;
}

void orvItemGrid::measureCaption(const QString& caption) {
    const int width = FlexGrid::ToTwips(QFontMetrics(font()).horizontalAdvance(caption));
    // The test adds 8 pixels and the stored width 10, so a caption must be more than 2 pixels
    // wider than the last one kept. After one of 100 pixels the width is 110; one of 102 changes
    // nothing, one of 103 makes it 113.
    if (8 * Px + width > nameColumnWidth_) nameColumnWidth_ = 10 * Px + width;
}

void orvItemGrid::ReadProperties(const QVariantMap& bag) {
    Grid_LeaveCell();
    advancedMode_ = false;
    // Must be read before the branches below, and before the layout, which asks it whether to
    // place the style bar.
    isStyleEditor_ = bag.value(QStringLiteral("isStyleEditor"), false).toBool();
    setIsHeaderFooter(bag.value(QStringLiteral("isHeaderFooter"), false).toBool());
    if (!isStyleEditor_) {
        refreshing_ = true;
        grid_->SetCell(4, 0);
        // Flips the "Advanced..." block, grid rows 5 to 9, from the state BuildRowGroups left it
        // in, so it may run just once for each filling of the groups.
        ToggleRowGroup(4);
        refreshing_ = false;
    } else {
        // Shows all style rows, after which HideNonStyleRows takes away rows 1 to 10 and leaves
        // the style rows alone on view.
        setAdvancedMode(true);
        HideNonStyleRows();
        for (int r = 1; r <= RowCount; ++r) {
            const PropertyRow& p = rows_[std::size_t(r - 1)];
            if (p.IsStyle) grid_->SetTextMatrix(r, 0, QStringLiteral("  ") + p.Name.trimmed());
        }
        lblTitle_->hide();
    }
    // Runs after the captions have their final texts, because the indentation counts towards the
    // width.
    for (int r = 1; r <= RowCount; ++r) measureCaption(grid_->TextMatrix(r, 0));
    UserControl_Resize();
}

void orvItemGrid::WriteProperties(QVariantMap& bag) const {
    bag.insert(QStringLiteral("isStyleEditor"), isStyleEditor_);
    bag.insert(QStringLiteral("isHeaderFooter"), isHeaderFooter_);
}

void orvItemGrid::setIsStyleEditor(bool on) { isStyleEditor_ = on; }

void orvItemGrid::setIsHeaderFooter(bool on) {
    isHeaderFooter_ = on;
    // Switching off merely stores the flag; colours and tooltip are touched when switching on.
    if (!on) return;
    backColor_ = HeaderFooterBack;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FlexGrid::ToQColor(HeaderFooterBack));
    setPalette(pal);
    ed_->picGreen2->setToolTip(QStringLiteral("Remove customization (Click)"));
}

void orvItemGrid::setAdvancedMode(bool on) {
    advancedMode_ = on;
    // On shows all the style rows, off leaves just the customised ones.
    ShowStyleRows(on);
    bar_->btnHelp->setVisible(on);
}

void orvItemGrid::OpenCustomizeView() { btnCustomHide_Click(); }

// ---------------------------------------------------------------- contract

void orvItemGrid::SetProperty(qint16 row, quint8 state, const QVariant& value) {
    PropertyRow& r = rowAt(row);
    // States are grid columns, so 0, the name column, is refused. Storing a value does not repaint
    // the cell; the refresh methods do that.
    if (state < 1 || state > 5) RaiseError(ErrNo::SubscriptOutOfRange);
    r.Value[state] = value;
}

QVariant orvItemGrid::GetProperty(qint16 row, qint16 state) {
    const PropertyRow& r = rowAt(row);
    if (state < 1 || state > 5) RaiseError(ErrNo::SubscriptOutOfRange);
    return r.Value[std::size_t(state)];
}

void orvItemGrid::SetEnabled(qint16 row, bool flag) { rowAt(row).Enabled = flag; }

bool orvItemGrid::GetEnabled(qint16 row) { return rowAt(row).Enabled; }

bool orvItemGrid::GetIsStyle(qint16 row) const {
    if (row < 0 || row >= RowCount) RaiseError(ErrNo::SubscriptOutOfRange);
    return rows_[std::size_t(row)].IsStyle;
}

// Gives 0 while no cell is entered or the current row is the header, which ShowRowHelp takes as
// "no help".
qint32 orvItemGrid::GetHelpID() const {
    if (!cellEntered_ || !isPropertyRow(grid_->Row())) return 0;
    return qint32(qRound(rows_[std::size_t(grid_->Row() - 1)].HelpID));
}

QString orvItemGrid::GetExampleFileName() const {
    if (!cellEntered_ || !isPropertyRow(grid_->Row())) return QString();
    return rows_[std::size_t(grid_->Row() - 1)].ExampleFile;
}

// Unlike the help number and the example file, the name is given even when no cell has been
// entered.
QString orvItemGrid::GetPropertyName() const {
    return isPropertyRow(grid_->Row()) ? rows_[std::size_t(grid_->Row() - 1)].Name : QString();
}

// The header row gives -1, so a caller must check before using the result as an index.
qint16 orvItemGrid::GetCurrentRow() const { return qint16(grid_->Row() - 1); }

void orvItemGrid::SetStyle(const QString& styleName) {
    styleName_ = styleName;
    bar_->SetStyleName(styleName);
}

void orvItemGrid::EnableControl() { grid_->setEnabled(true); }

void orvItemGrid::DisableControl() { grid_->setEnabled(false); }

// ---------------------------------------------------------------- layout

std::array<int, 6> orvItemGrid::ColumnWidths(int W, int S, int B, int nameWidth) {
    std::array<int, 6> c{};
    // Halves go to the even neighbour, as the old runtime rounds.
    auto round = [](double v) { return int(std::nearbyint(v)); };
    // The name column gets a quarter of the room, or less if its widest caption needs less. With W
    // 10000, S 0, B 300 and nameWidth 2000, a quarter is 2425 and is cut to 2000.
    c[0] = round((W - S - B) / 4.0);
    if (c[0] > nameWidth) c[0] = nameWidth;
    // Continuing that example, 7400 / 3 rounds to 2467 for columns 1 and 3.
    c[1] = round((W - c[0] - S - 2 * B) / 3.0);
    c[2] = B;
    c[3] = c[1];
    c[4] = B;
    // Takes what is left, so rounding never shows as a gap: 10000 - 2000 - 2 * 2467 - 600 = 2466,
    // and all six add up to W less the scroll bar.
    c[5] = W - c[0] - c[1] - c[3] - 2 * B - S;
    return c;
}

int orvItemGrid::GetGridScrollBarWidth() const { return grid_->VerticalBarShown() ? grid_->VerticalBarWidth() : 0; }

void orvItemGrid::ArrangeGridColumns() {
    const int titleHeight = lblTitle_->height() * Px;
    const int width = qMax(0, this->width() * Px - 45);
    const int height = qMax(0, this->height() * Px - titleHeight - 150);
    grid_->setGeometry(2, (titleHeight + 120) / Px, width / Px, height / Px);
    // Read back from the widget because the division to whole pixels may have cut off some twips.
    const int W = grid_->width() * Px;
    const int B = ed_->btnReplicate->width() * Px;
    const std::array<int, 6> widths = ColumnWidths(W, GetGridScrollBarWidth(), B, nameColumnWidth_);
    for (int c = 0; c < 6; ++c) grid_->SetColWidth(c, widths[std::size_t(c)]);
    // The column widths may have changed whether the bar is needed: once more.
    const std::array<int, 6> again = ColumnWidths(W, GetGridScrollBarWidth(), B, nameColumnWidth_);
    // The second pass is applied just when the scroll bar appeared or went away and the widths
    // differ.
    if (again != widths)
        for (int c = 0; c < 6; ++c) grid_->SetColWidth(c, again[std::size_t(c)]);
    Grid_Scroll();
}

void orvItemGrid::placeStyleBar() {
    // The bar lies over the "Item Style" row while that row is on view (never in a style editor).
    bar_->LayOver(grid_, 10, !isStyleEditor_, GetGridScrollBarWidth());
}

void orvItemGrid::UserControl_Resize() {
    Grid_LeaveCell();
    // The title's height has to be set first, since ArrangeGridColumns starts the grid below it.
    lblTitle_->setGeometry(2, 0, qMax(0, width() - 4), lblTitle_->sizeHint().height() + 2);
    ArrangeGridColumns();
    update();
}

void orvItemGrid::resizeEvent(QResizeEvent*) { UserControl_Resize(); }

void orvItemGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A negative colour means that none was set, and the background is left to Qt.
    if (backColor_ >= 0) p.fillRect(rect(), FlexGrid::ToQColor(backColor_));
    // A style editor passes -1 instead of a title height because its title is hidden.
    StyleBar::PaintGridFrame(p, grid_, isStyleEditor_ ? -1 : lblTitle_->height() + 2);
}

void orvItemGrid::focusOutEvent(QFocusEvent* event) {
    ed_->picGreen2->hide();
    QWidget::focusOutEvent(event);
}
