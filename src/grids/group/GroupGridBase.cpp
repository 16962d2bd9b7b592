// The group grids' creation, design data, contract members, layout and
// painting, and their style-bar buttons.
#include "grids/group/GroupGridBase.h"
#include "editor/PickedValues.h"

#include "toolkit/HelpTopics.h"
#include "toolkit/frmResource.h"
#include "base/HelpService.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "grids/CellEditorOverlay.h"
#include "grids/FlexGrid.h"
#include "grids/GridHost.h"
#include "grids/group/GroupGridColours.h"
#include "grids/GridTimers.h"
#include "grids/GridWiring.h"
#include "grids/StyleBar.h"
#include "toolkit/orvButton.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <cmath>

namespace {
constexpr int Px = FlexGrid::TwipsPerPixel;
// In twips, like the grid's other row heights and column widths; widget sizes need ToPixels first.
constexpr int MinRowHeight = 240;
} // namespace

using namespace GroupGridColours;

// Creates the child widgets and wires them, but fills no rows: rows_ gets its full length here
// with default entries, and PresentRows puts them into the table later.
GroupGridBase::GroupGridBase(const QString& name, QWidget* parent, const Shape& shape)
    : QWidget(parent), shape_(shape), rows_(std::size_t(shape.RowCount)) {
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
    // A label has no click signal, so eventFilter catches the press and opens the hint.
    helpPic_->installEventFilter(this);
    helpPic_->hide();

    // The group grids rest on picA and flash picB.
    bar_ = new StyleBar(this, frmResource::picA(), frmResource::picB());
    timers_ = new GridTimers(this);
    // Reads timers_, bar_, grid_ and ed_ at once, so all four must exist by now. The connections
    // after it are those the shared wiring does not make.
    GridWiring::Connect(this);
    // A right press brings up the text menu only while the text may be changed. The two flags tell
    // it whether there is a selection and whether the clipboard holds text.
    connect(ed_, &CellEditorOverlay::EntryMouseDown, this, [this](Qt::MouseButton b) {
        if (b == Qt::RightButton && !ed_->ReadOnly())
            GridHost::Current().ShowTextPopup(ed_->txtEntry->textCursor().hasSelection(),
                                              !QApplication::clipboard()->text().isEmpty());
    });
    connect(ed_, &CellEditorOverlay::EntryMouseUp, this, &GroupGridBase::txtFrame2_MouseUp);
    connect(bar_->butStyle, &orvButton::OnMouseDown, this, [this] { butStyle_OnMouseDown(); });
    connect(ed_, &CellEditorOverlay::SampleReleased, this, &GroupGridBase::PictBox2_MouseUp);

    effectNames_ = {QStringLiteral("Instantly"), QStringLiteral("Unfolding 1"), QStringLiteral("Unfolding 2")};
    for (const char* e : {"Barn", "Blinds", "Checker Board", "Fade", "Iris - Circle", "Iris - Cross", "Iris - Plus",
                          "Iris - Square", "Iris - Star", "Pixelate", "Radial Wipe", "Random Bars", "Random Dissolve",
                          "Slide", "Spiral", "Stretch", "Wheel"})
        effectNames_ << QString::fromLatin1(e) + QStringLiteral(" (IE5.5+ only)");
    directionNames_ = {QStringLiteral("Auto"),          QStringLiteral("Right"),         QStringLiteral("Left"),
                       QStringLiteral("Downwards"),     QStringLiteral("Upwards"),       QStringLiteral("Right-Downwards"),
                       QStringLiteral("Right-Upwards"), QStringLiteral("Left-Downwards"), QStringLiteral("Left-Upwards")};
    // The destructor takes this entry back under the same handle.
    GridHost::RegisterGrid(hwnd(), this);
}

GroupGridBase::~GroupGridBase() {
    // Without this the registry would go on listing a grid that no longer exists.
    GridHost::ForgetGrid(hwnd());
}

QPlainTextEdit* GroupGridBase::TxtEntry() const { return ed_->txtEntry; }
QLabel* GroupGridBase::PictBox2() const { return ed_->PictBox2; }
QLabel* GroupGridBase::picGreen2() const { return ed_->picGreen2; }

bool GroupGridBase::EditorOpen() const { return ed_->IsOpen(); }

// ---------------------------------------------------------------- creation

void GroupGridBase::PresentRows(const QString& nameLead) {
    // Builds the table from rows_, whose kinds, names and style flags must be filled in before.
    // Column 0 has no width, column 1 holds the names and column 2 the values; the first two are
    // fixed.
    const int count = shape_.RowCount;
    refreshing_ = false;
    grid_->SetCols(3);
    grid_->SetRows(count);
    grid_->SetFixedRows(0);
    grid_->SetFixedCols(2);
    grid_->SetRowHeightMin(MinRowHeight);
    for (int r = 0; r < count; ++r) grid_->SetRowHeight(r, MinRowHeight);
    grid_->SetRowHeight(0, 0);
    grid_->SetColWidth(0, 0);
    SetStyle(QString());

    // Raised while the code itself fills the table, and lowered again before LeaveCell() runs.
    refreshing_ = true;
    for (int r = 0; r < count; ++r) {
        const PropertyRow& p = rows_[std::size_t(r)];
        const Role role = RoleOf(p.Kind);
        grid_->SetCellAlignment(r, 2, FlexGrid::AlignLeftCenter);
        // Comes before the heading block on purpose: a heading that is no style row gets this
        // colour first and its own over it.
        if (!p.IsStyle) grid_->SetCellBackColor(r, 1, PlainNameBack);
        if (role == Role::Advanced) {
            grid_->SetCellPicture(r, 1, frmResource::Pic1(1));
            grid_->SetCellBackColor(r, 2, ShadedBack);
        }
        if (role == Role::Heading) {
            grid_->SetCellFontBold(r, 1, true);
            grid_->SetCellBackColor(r, 1, StyleHeadBack);
            grid_->SetCellForeColor(r, 1, 0xFFFFFF);
            grid_->SetCellBackColor(r, 0, StyleHeadBack);
            // The row is made as tall as the style bar, which is laid over it.
            if (r == shape_.StyleHeadRow) grid_->SetRowHeight(r, FlexGrid::ToTwips(bar_->BarHeight()));
            grid_->SetCellBackColor(r, 2, PlainNameBack);
            grid_->SetCellFontBold(r, 2, true);
            grid_->SetCellAlignment(r, 2, FlexGrid::AlignCenterCenter);
        }
        // Headings and unnamed rows take the name as it is. With a lead of two blanks an ordinary
        // row "Width" becomes "  Width", while a heading "Width" stays flush left.
        grid_->SetTextMatrix(r, 1, role == Role::Heading || p.Name.isEmpty() ? p.Name : nameLead + p.Name);
    }
    // Hides row 0 once more, in case the loop gave it a height as the style heading.
    grid_->SetRowHeight(0, 0);
    grid_->SetCol(1);
    // The buttons stand 2 pixels taller than an ordinary row.
    const int side = FlexGrid::ToPixels(MinRowHeight) + 2;
    ed_->btnButton->setFixedSize(side, side);
    ed_->btnNumber->setFixedSize(side, side);
    helpPic_->setFixedSize(FlexGrid::ToPixels(MinRowHeight), FlexGrid::ToPixels(MinRowHeight));
    refreshing_ = false;
    LeaveCell();
    // After a rebuild no cell counts as entered, so the help number is 0 and the example file
    // empty until one is.
    cellEntered_ = false;
    shiftDown_ = false;
}

// Rewrites the style rows' captions with their lead and measures the widest name on view.
// ArrangeGridColumns uses that width as the limit of the name column, so this has to run before a
// layout that should fit the new names.
void GroupGridBase::SetNameCaptions(const QString& styleLead) {
    nameColumnWidth_ = 0;
    const QFontMetrics metrics(grid_->font());
    for (int r = 0; r < shape_.RowCount; ++r) {
        const PropertyRow& p = rows_[std::size_t(r)];
        if (p.IsStyle) grid_->SetTextMatrix(r, 1, styleLead + p.Name.trimmed());
        // Hidden rows get their caption but do not widen the column.
        if (grid_->RowHeight(r) == 0) continue;
        // Adds 8 pixels of room: a caption 92 pixels wide asks for 100, held in twips.
        const int width = 8 * Px + FlexGrid::ToTwips(metrics.horizontalAdvance(grid_->TextMatrix(r, 1)));
        if (width > nameColumnWidth_) nameColumnWidth_ = width;
    }
}

void GroupGridBase::WriteProperties(QVariantMap& bag) const {
    bag.insert(QStringLiteral("isStyleEditor"), isStyleEditor_);
    bag.insert(QStringLiteral("AdvancedMode"), advancedMode_);
}

// Sets the view without telling the partner grid. customiseToggle calls this on the partner, so
// passing the change on from here would send it back and forth between the two.
void GroupGridBase::setAdvancedMode(bool on) {
    advancedMode_ = on;
    ShowStyleRows(on);
    bar_->BringToFront(on);
    bar_->btnHelp->setVisible(on);
    UserControl_Resize();
}

// ---------------------------------------------------------------- contract

void GroupGridBase::SetProperty(qint16 row, const QVariant& value) { rowAt(row).Value = value; }

// The contract's accessors reach the rows through rowAt(), which raises an error for a row out of
// range. Setting a value or a flag only stores it and does not redraw the cell.
QVariant GroupGridBase::GetProperty(qint16 row) { return rowAt(row).Value; }

void GroupGridBase::SetEnabled(qint16 row, bool flag) { rowAt(row).Enabled = flag; }

bool GroupGridBase::GetEnabled(qint16 row) { return rowAt(row).Enabled; }

bool GroupGridBase::GetIsStyle(qint16 row) const { return rowAt(row).IsStyle; }

const GroupGridBase::PropertyRow& GroupGridBase::Row(int row) const { return rows_.at(std::size_t(row)); }

// 0 stands for no help, which ShowRowHelp relies on: a current row alone is not enough, its cell
// must have been entered.
qint32 GroupGridBase::GetHelpID() const {
    const int row = grid_->Row();
    if (!cellEntered_ || !validRow(row)) return 0;
    // Rounded to the nearest whole number, as a plain cast would cut 41.6 down to 41.
    return qint32(std::lround(rows_[std::size_t(row)].HelpID));
}

QString GroupGridBase::GetExampleFileName() const {
    const int row = grid_->Row();
    if (!cellEntered_ || !validRow(row)) return QString();
    return rows_[std::size_t(row)].ExampleFile;
}

// Unlike the help number and the example file, the name needs only a valid current row, not an
// entered cell.
QString GroupGridBase::GetPropertyName() const {
    const int row = grid_->Row();
    return row >= 0 && row < shape_.RowCount ? rows_[std::size_t(row)].Name : QString();
}

qint16 GroupGridBase::GetCurrentRow() const { return qint16(grid_->Row()); }

// Changes the name kept and shown, not the rows' values.
void GroupGridBase::SetStyle(const QString& styleName) {
    styleName_ = styleName;
    bar_->SetStyleName(styleName);
}

// Moves the row only; the current column stays.
void GroupGridBase::GoFirst() { grid_->SetRow(shape_.FirstRow); }

void GroupGridBase::changeTxtEntry(const QString& text) {
    ed_->SetText(text);
    // The refresh face makes sense only for a row whose editor shows its button, so a hidden
    // button is left alone.
    if (!ed_->btnButton->isHidden()) ed_->ShowRefreshFace();
}

// F1 opens the help topic of the open row.
void GroupGridBase::ShowRowHelp() {
    if (cellEntered_ && GetHelpID() != 0) HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, GetHelpID());
}

void GroupGridBase::EnableTimer3() { timers_->StartFlashing(); }

// The clipboard commands act on the editor's selection whether or not a cell
// is open; an empty selection leaves the clipboard as it is.
void GroupGridBase::CopyText() {
    const QString selected = ed_->txtEntry->textCursor().selectedText();
    if (!selected.isEmpty()) QApplication::clipboard()->setText(selected);
}

void GroupGridBase::CutText() {
    // Read-only text is not even copied: the whole command does nothing.
    if (ed_->ReadOnly()) return;
    const QString selected = ed_->txtEntry->textCursor().selectedText();
    if (selected.isEmpty()) return;
    QApplication::clipboard()->setText(selected);
    // textCursor() hands out a copy, but removing through it still changes the editor's document.
    ed_->txtEntry->textCursor().removeSelectedText();
}

void GroupGridBase::PasteText() {
    // Pasting, unlike copying and cutting, needs an open cell, since text put into a closed editor
    // would belong to no row.
    if (!EditorOpen() || ed_->ReadOnly()) return;
    ed_->txtEntry->textCursor().insertText(QApplication::clipboard()->text());
}

GroupGridBase::PropertyRow& GroupGridBase::rowAt(int row) {
    // The index below is unchecked, so this test has to turn away negative rows and those from
    // RowCount on.
    if (row < 0 || row >= shape_.RowCount) RaiseError(ErrNo::SubscriptOutOfRange);
    return rows_[std::size_t(row)];
}

const GroupGridBase::PropertyRow& GroupGridBase::rowAt(int row) const {
    if (row < 0 || row >= shape_.RowCount) RaiseError(ErrNo::SubscriptOutOfRange);
    return rows_[std::size_t(row)];
}

// Rows of the Advanced role count as headings here, though PresentRows gives the two a different
// look.
bool GroupGridBase::isHeading(int row) const {
    const Role role = roleOfRow(row);
    return role == Role::Heading || role == Role::Advanced;
}

// ---------------------------------------------------------------- style bar

void GroupGridBase::customiseToggle(bool customHideToFront) {
    // The open cell is left first, while its row is still on view; ShowStyleRows may change which
    // rows are.
    LeaveCell();
    bar_->BringToFront(customHideToFront);
    // The mode is flipped, not taken from the argument. The two agree as long as btnCustom lies in
    // front just while the mode is off, which setAdvancedMode keeps up as well.
    advancedMode_ = !advancedMode_;
    ShowStyleRows(advancedMode_);
    bar_->btnHelp->setVisible(advancedMode_);
    // Both group grids of the main window show the same view.
    if (GroupGridBase* partner = PartnerGrid(); partner && partner != this) partner->setAdvancedMode(advancedMode_);
    // Shown or hidden rows can bring the scroll bar in or out, so columns and style bar are laid
    // out again.
    UserControl_Resize();
}

void GroupGridBase::btnCustom_Click() { customiseToggle(true); }

void GroupGridBase::btnCustomHide_Click() { customiseToggle(false); }

void GroupGridBase::btnEditStyle_Click() { GridHost::EditAssignedStyle(); }

void GroupGridBase::butStyle_OnMouseDown() {
    IGridHost& host = GridHost::Current();
    // Offers the same switch that mnuChangeStyle_Click makes for a group: from the main style to
    // the sub style, and from any other name to the main one.
    const QString caption = host.CurrentElementStyle() == QLatin1String("Main Group Style")
                                ? QStringLiteral("Change to \"Sub Groups Style\"")
                                : QStringLiteral("Change to \"Main Group Style\"");
    const bool paste = PickedValues::CopiedElementKind == 2 && PickedValues::ValuePicked && PickedValues::PickedRow == 10;
    host.ShowStylePopup(caption, paste);
}

void GroupGridBase::btnHelp_Click() {
    StyleBar::ShowHint(this, QStringLiteral("All grey values are values\r\nof the Assigned Style"), QCursor::pos());
}

void GroupGridBase::helpPic_Click() {
    // Starts a new line before the "<", so the hint reads "Note: Property has no effect if the"
    // and below it "<Has Header> property is set to "No"". The tooltip itself keeps its single
    // line, as the replacing is done on a copy.
    StyleBar::ShowHint(this, helpPic_->toolTip().replace(QStringLiteral("<"), QStringLiteral("\r\n<")),
                       QCursor::pos());
}

// ---------------------------------------------------------------- layout

std::pair<int, int> GroupGridBase::ColumnWidths(int W, int S, int nameWidth) {
    // Names get half the width at most, and no more than they need; values get the rest less the
    // scroll bar. W 6000, S 240 and nameWidth 2500 give 2500 and 3260. W 200 with the same S and
    // nameWidth gives 100 and -140, so callers must expect a negative second number.
    int names = int(std::nearbyint(W / 2.0));
    if (names > nameWidth) names = nameWidth;
    return {names, W - names - S};
}

int GroupGridBase::GetGridScrollBarWidth() const {
    // A bar that is not shown takes no room, so the columns may use the full width.
    return grid_->VerticalBarShown() ? grid_->VerticalBarWidth() : 0;
}

void GroupGridBase::ArrangeGridColumns() {
    // The flag is put back as it was, not simply cleared, because a layout can run inside a
    // refresh already under way.
    const bool keep = refreshing_;
    refreshing_ = true;
    HideForcedRows();
    refreshing_ = keep;
    const int titleHeight = lblTitle_->isHidden() ? 0 : lblTitle_->height() * Px;
    // Worked out in twips and cut to whole pixels at the end. qMax keeps a very small control from
    // asking for a negative size, and a hidden title takes no height.
    grid_->setGeometry(2, (titleHeight + 120) / Px, qMax(0, width() * Px - 80) / Px,
                       qMax(0, height() * Px - titleHeight - 150) / Px);
    const int W = grid_->width() * Px;
    // New column widths can make the scroll bar come or go, so the second pass measures it again
    // and corrects the widths.
    for (int pass = 0; pass < 2; ++pass) {
        const auto [names, values] = ColumnWidths(W, GetGridScrollBarWidth(), nameColumnWidth_);
        grid_->SetColWidth(1, names);
        // Too narrow: the value column keeps the width it had.
        if (values >= 0) grid_->SetColWidth(2, values);
    }
    Grid_Scroll();
}

// LayOver hides the bar whenever this is false, wherever the row stands.
bool GroupGridBase::StyleBarAllowed() const { return !isStyleEditor_; }

void GroupGridBase::placeStyleBar() {
    bar_->LayOver(grid_, shape_.StyleHeadRow, StyleBarAllowed(), GetGridScrollBarWidth());
}

// Also called directly when the view changes, not only on a real resize. The cell is left first,
// because its editor is placed for the old layout.
void GroupGridBase::UserControl_Resize() {
    Grid_LeaveCell();
    // Has to come before ArrangeGridColumns, which starts the grid below the title's present
    // height.
    lblTitle_->setGeometry(2, 0, qMax(0, width() - 4), lblTitle_->sizeHint().height() + 2);
    ArrangeGridColumns();
    // The frame is painted round the grid by this widget, so it must be drawn again once the grid
    // has moved.
    update();
}

void GroupGridBase::resizeEvent(QResizeEvent*) { UserControl_Resize(); }

void GroupGridBase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // With the title hidden -1 leaves out the line beneath it.
    StyleBar::PaintGridFrame(p, grid_, lblTitle_->isHidden() ? -1 : lblTitle_->height() + 2);
}

bool GroupGridBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == helpPic_ && event->type() == QEvent::MouseButtonPress) {
        helpPic_Click();
        // The press ends here; other events go on to the base class.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
