/*
 * Keeps a table of cells with row heights and column widths in twips, paints it in pixels and
 * reports mouse, keys, scrolling and cell changes as signals. The fixed rows stay on top and the
 * others follow from topRow_; shownRows gives that order to painting, hit testing and RowPos
 * alike. The scroll bar counts rows with a height, not pixels, and updateScrollBar must run after
 * a change of heights, row count or topRow_ to keep both in step. Setters end in repaint, which
 * SetRedraw can hold back during a bulk fill.
 */
#include "grids/FlexGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace {
// The scrollable rows that have a height, in order.
QVector<int> visibleScrollRows(const QVector<int>& heights, int fixedRows) {
    // The index in this list is the scroll bar's position, so updateScrollBar and scrollContentsBy
    // must both build it the same way.
    QVector<int> out;
    for (int r = fixedRows; r < heights.size(); ++r)
        if (heights[r] > 0) out << r;
    return out;
}
} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With tracking on, moves arrive while no button is held, so MouseMove also reports plain
    // hovering.
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    SetCols(2);
    SetRows(2);
}

// Red is the low byte: 33023 gives red 255, green 128, blue 0. Bits above the third byte are
// ignored.
QColor FlexGrid::ToQColor(qint32 colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// ---------------------------------------------------------------- size

void FlexGrid::SetRows(int count) {
    count = qMax(0, count);
    const int old = rows_.size();
    rows_.resize(count);
    for (int r = old; r < count; ++r) {
        rows_[r].Height = rowHeightMin_;
        rows_[r].Cells.resize(Cols());
    }
    // The current cell is pulled back into the table without LeaveCell or EnterCell. A top row
    // that no longer exists goes back to the first scrollable row: with one fixed row and topRow_
    // 30, shrinking to 20 rows shows row 1 on top.
    if (row_ >= count) row_ = qMax(0, count - 1);
    if (topRow_ >= count || topRow_ < fixedRows_) topRow_ = qMin(fixedRows_, qMax(0, count - 1));
    updateScrollBar();
    repaint();
}

void FlexGrid::SetCols(int count) {
    count = qMax(0, count);
    // Only new columns get the 960 twips; existing widths stay. Each row must hold exactly Cols()
    // cells, because paintEvent and cell() index Cells by column number.
    colWidths_.resize(count, 960);
    for (RowData& r : rows_) r.Cells.resize(count);
    if (col_ >= count) col_ = qMax(0, count - 1);
    repaint();
}

void FlexGrid::SetFixedRows(int count) {
    fixedRows_ = qBound(0, count, Rows());
    if (topRow_ < fixedRows_) topRow_ = fixedRows_;
    updateScrollBar();
    repaint();
}

void FlexGrid::SetFixedCols(int count) {
    fixedCols_ = qBound(0, count, Cols());
    repaint();
}

// ---------------------------------------------------------------- current cell

void FlexGrid::moveTo(int row, int col) {
    // A target outside the table or equal to the current cell does nothing. LeaveCell is emitted
    // while row_ and col_ still name the old cell, so a handler can store its value; EnterCell
    // comes when they name the new one. SetCell changes both at once with one pair of signals,
    // where SetRow followed by SetCol can give two.
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
    if (row == row_ && col == col_) return;
    emit LeaveCell();
    row_ = row;
    col_ = col;
    emit EnterCell();
    repaint();
}

void FlexGrid::SetRow(int row) { moveTo(row, col_); }
void FlexGrid::SetCol(int col) { moveTo(row_, col); }
void FlexGrid::SetCell(int row, int col) { moveTo(row, col); }

void FlexGrid::EnsureVisible(int row) {
    // Fixed rows are in view anyway and a hidden row has nothing to show.
    if (row < fixedRows_ || row >= Rows() || RowHeight(row) == 0) return;
    if (row < topRow_) {
        SetTopRow(row);
        return;
    }
    const int bottom = ToTwips(pageHeight());
    const int before = topRow_;
    // The top moves down one row at a time until the whole row fits. With no fixed rows, a page of
    // 1000 twips and rows of 300, row 5 stops at top 3: position 600 plus 300 is within 1000. A
    // row taller than the page ends as the top row itself.
    while (topRow_ < row) {
        const int pos = RowPos(row);
        if (pos >= 0 && pos + RowHeight(row) <= bottom) break;
        ++topRow_;
    }
    if (topRow_ == before) return;
    updateScrollBar();
    repaint();
    emit Scroll();
}

// ---------------------------------------------------------------- geometry

int FlexGrid::RowHeight(int row) const { return row >= 0 && row < Rows() ? rows_[row].Height : 0; }

void FlexGrid::SetRowHeight(int row, int twips) {
    if (row < 0 || row >= Rows()) return;
    // Height 0 hides the row but keeps its cells; a negative height counts as 0.
    twips = qMax(0, twips);
    // A shown row is never lower than the minimum.
    if (twips > 0 && twips < rowHeightMin_) twips = rowHeightMin_;
    if (rows_[row].Height == twips) return;
    rows_[row].Height = twips;
    updateScrollBar();
    repaint();
}

void FlexGrid::SetRowHeightMin(int twips) {
    rowHeightMin_ = qMax(TwipsPerPixel, twips);
    // Hidden rows keep their 0, otherwise raising the minimum would show them again. Lowering the
    // minimum shrinks no row.
    for (RowData& r : rows_)
        if (r.Height > 0 && r.Height < rowHeightMin_) r.Height = rowHeightMin_;
    updateScrollBar();
    repaint();
}

int FlexGrid::ColWidth(int col) const { return col >= 0 && col < Cols() ? colWidths_[col] : 0; }

void FlexGrid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= Cols()) return;
    colWidths_[col] = qMax(0, twips);
    repaint();
}

void FlexGrid::SetTopRow(int row) {
    // The inner qMax keeps the upper bound from falling below the lower one when there are no
    // scrollable rows.
    row = qBound(fixedRows_, row, qMax(fixedRows_, Rows() - 1));
    // The last rows are shown as a full page: the top stops where they fit.
    row = qMin(row, qMax(fixedRows_, maxTopRow()));
    if (row == topRow_) return;
    topRow_ = row;
    updateScrollBar();
    repaint();
    emit Scroll();
}

// Includes hidden rows and rows below the page, so callers have to allow for height 0 and cut off
// at the page themselves. Fixed rows are limited to Rows(), since SetRows can leave fixedRows_
// above the new count.
QVector<int> FlexGrid::shownRows() const {
    QVector<int> out;
    for (int r = 0; r < qMin(fixedRows_, Rows()); ++r) out << r;
    for (int r = topRow_; r < Rows(); ++r)
        if (r >= fixedRows_) out << r;
    return out;
}

// Searches upwards from the last row for one higher than minTwips whose top is on the page; its
// lower part may be cut off. Without such a row the answer is topRow_.
int FlexGrid::LowestShownRow(int minTwips) const {
    for (int r = Rows() - 1; r >= topRow_; --r)
        if (RowHeight(r) > minTwips && RowIsVisible(r)) return r;
    return topRow_;
}

// Twips from the top of the page, or -1 for a row scrolled away above. With one fixed row, rows of
// 300 and topRow_ 4, row 4 is at 300, row 5 at 600 and row 2 gives -1. Rows below the page still
// get a position.
int FlexGrid::RowPos(int row) const {
    if (row < 0 || row >= Rows()) return -1;
    int y = 0;
    for (int r : shownRows()) {
        if (r == row) return y;
        y += rows_[r].Height;
    }
    return -1;
}

// There is no horizontal scrolling, so the position is just the sum of the widths to the left.
int FlexGrid::ColPos(int col) const {
    if (col < 0 || col >= Cols()) return -1;
    int x = 0;
    for (int c = 0; c < col; ++c) x += colWidths_[c];
    return x;
}

bool FlexGrid::RowIsVisible(int row) const {
    const int top = RowPos(row);
    return top >= 0 && RowHeight(row) > 0 && ToPixels(top) < pageHeight();
}

// Adds up heights converted row by row, as paintEvent does, so that the row found is the row
// painted there. Gives -1 below the last row.
int FlexGrid::RowAt(int y) const {
    int top = 0;
    for (int r : shownRows()) {
        const int h = ToPixels(rows_[r].Height);
        if (h > 0 && y >= top && y < top + h) return r;
        top += h;
    }
    return -1;
}

int FlexGrid::ColAt(int x) const {
    int left = 0;
    for (int c = 0; c < Cols(); ++c) {
        const int w = ToPixels(colWidths_[c]);
        if (w > 0 && x >= left && x < left + w) return c;
        left += w;
    }
    return -1;
}

int FlexGrid::maxTopRow() const {
    // Counts back from the last row while the rows fit under the fixed ones. Page 1000, a fixed
    // row of 200 and rows 1 to 9 of 300 leave room for 800: two rows take 600, a third would make
    // 900, so the top stops at row 8.
    int room = ToTwips(pageHeight());
    for (int r = 0; r < qMin(fixedRows_, Rows()); ++r) room -= rows_[r].Height;
    int top = Rows() - 1;
    int used = 0;
    for (int r = Rows() - 1; r >= fixedRows_; --r) {
        used += rows_[r].Height;
        if (used > room) break;
        top = r;
    }
    // Hidden rows just above the page change nothing: start at a shown row.
    while (top > fixedRows_ && rows_[top].Height == 0) ++top;
    return qMax(fixedRows_, qMin(top, Rows() - 1));
}

// The rows' room: known from the control's own size even before it is shown.
int FlexGrid::pageHeight() const { return height() - 2 * frameWidth(); }

bool FlexGrid::VerticalBarShown() const {
    // Worked out from the heights rather than asked of the bar; rows that fill the page exactly
    // need no bar.
    int total = 0;
    for (const RowData& r : rows_) total += r.Height;
    return total > ToTwips(pageHeight());
}

int FlexGrid::VerticalBarWidth() const {
    return ToTwips(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

void FlexGrid::updateScrollBar() {
    const QVector<int> heights = [this] {
        QVector<int> h;
        for (const RowData& r : rows_) h << r.Height;
        return h;
    }();
    const QVector<int> shown = visibleScrollRows(heights, fixedRows_);
    const int maxTop = maxTopRow();
    int maxIndex = 0;
    int current = 0;
    // Each count is the number of shown rows above a limit, which is that row's bar position. With
    // shown rows 1, 2, 4, 5, 6 and maxTop 4, maxIndex is 2 and the page step 3; topRow_ 2 gives
    // position 1.
    for (int i = 0; i < shown.size(); ++i) {
        if (shown[i] < maxTop) maxIndex = i + 1;
        if (shown[i] < topRow_) current = i + 1;
    }
    if (topRow_ > maxTop && maxTop >= fixedRows_) topRow_ = maxTop;
    // Setting range and value calls scrollContentsBy; the flag stops that from changing topRow_
    // and emitting Scroll. Callers emit Scroll themselves where they want it.
    syncingBar_ = true;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, maxIndex);
    bar->setPageStep(qMax(1, shown.size() - maxIndex));
    bar->setValue(qMin(current, maxIndex));
    syncingBar_ = false;
}

// The pixel distances are unused because the bar counts rows: its new value is looked up in the
// list of shown rows and the viewport is painted afresh.
void FlexGrid::scrollContentsBy(int, int) {
    if (syncingBar_) return;
    QVector<int> heights;
    for (const RowData& r : rows_) heights << r.Height;
    const QVector<int> shown = visibleScrollRows(heights, fixedRows_);
    const int v = verticalScrollBar()->value();
    const int row = v < shown.size() ? shown[v] : fixedRows_;
    if (row == topRow_) return;
    topRow_ = row;
    repaint();
    emit Scroll();
}

// ---------------------------------------------------------------- cells

bool FlexGrid::valid(int row, int col) const { return row >= 0 && row < Rows() && col >= 0 && col < Cols(); }

// Outside the table this gives nullptr, which the getters turn into a default and the setters into
// no action. The pointer must not be kept across SetRows or SetCols, which may move the cells.
const FlexGrid::Cell* FlexGrid::cell(int row, int col) const { return valid(row, col) ? &rows_[row].Cells[col] : nullptr; }

FlexGrid::Cell* FlexGrid::cell(int row, int col) { return valid(row, col) ? &rows_[row].Cells[col] : nullptr; }

QString FlexGrid::TextMatrix(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->Text : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (Cell* c = cell(row, col)) c->Text = text, repaint();
}

qint32 FlexGrid::CellBackColor(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->Back : DefaultColor;
}

void FlexGrid::SetCellBackColor(int row, int col, qint32 colour) {
    if (Cell* c = cell(row, col)) c->Back = colour, repaint();
}

qint32 FlexGrid::CellForeColor(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->Fore : DefaultColor;
}

void FlexGrid::SetCellForeColor(int row, int col, qint32 colour) {
    if (Cell* c = cell(row, col)) c->Fore = colour, repaint();
}

bool FlexGrid::CellFontBold(int row, int col) const {
    const Cell* c = cell(row, col);
    return c && c->Bold;
}

void FlexGrid::SetCellFontBold(int row, int col, bool bold) {
    if (Cell* c = cell(row, col)) c->Bold = bold, repaint();
}

FlexGrid::Alignment FlexGrid::CellAlignment(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->Align : AlignLeftCenter;
}

void FlexGrid::SetCellAlignment(int row, int col, Alignment alignment) {
    if (Cell* c = cell(row, col)) c->Align = alignment, repaint();
}

QPixmap FlexGrid::CellPicture(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->Picture : QPixmap();
}

void FlexGrid::SetCellPicture(int row, int col, const QPixmap& picture) {
    if (Cell* c = cell(row, col)) c->Picture = picture, repaint();
}

void FlexGrid::SetBackColor(qint32 colour) {
    backColor_ = colour;
    repaint();
}

void FlexGrid::SetBackColorFixed(qint32 colour) {
    backColorFixed_ = colour;
    repaint();
}

// While off, repaint requests are dropped, not queued, so switching on updates the whole viewport.
// It is a plain switch without counting: one call with true ends several with false.
void FlexGrid::SetRedraw(bool on) {
    redraw_ = on;
    viewport()->setUpdatesEnabled(on);
    if (on) {
        updateScrollBar();
        viewport()->update();
    }
}

void FlexGrid::repaint() {
    // Only schedules a paint, so a run of setter calls ends in one paintEvent.
    if (redraw_) viewport()->update();
}

// ---------------------------------------------------------------- painting

void FlexGrid::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), ToQColor(backColor_));
    const QColor lines(0xC0, 0xC0, 0xC0);
    int y = 0;
    for (int r : shownRows()) {
        const int h = ToPixels(rows_[r].Height);
        if (h <= 0) continue;
        if (y >= viewport()->height()) break;
        int x = 0;
        for (int c = 0; c < Cols(); ++c) {
            const int w = ToPixels(colWidths_[c]);
            if (w <= 0) continue;
            const Cell& cl = rows_[r].Cells[c];
            const QRect box(x, y, w, h);
            const bool fixed = r < fixedRows_ || c < fixedCols_;
            // The cell's own colour wins, then the fixed colour for fixed rows and columns, then
            // the grid's colour.
            const qint32 back = cl.Back != DefaultColor ? cl.Back : (fixed ? backColorFixed_ : backColor_);
            // The clip keeps a long text or a large picture out of the neighbouring cells.
            p.setClipRect(box);
            p.fillRect(box, ToQColor(back));
            QRect textBox = box.adjusted(2, 0, -2, 0);
            if (!cl.Picture.isNull()) {
                const int top = y + (h - cl.Picture.height()) / 2;
                p.drawPixmap(x + 1, top, cl.Picture);
                // A left-aligned text still starts 2 pixels from the cell's edge, over the
                // picture, so any room for the picture must be in the text itself, such as leading
                // blanks. Centred and right-aligned texts get the space beside it.
                if (cl.Text.trimmed().isEmpty() || cl.Align != AlignLeftCenter) textBox.setLeft(x + cl.Picture.width() + 3);
            }
            if (!cl.Text.isEmpty()) {
                QFont f = font();
                f.setBold(cl.Bold);
                p.setFont(f);
                p.setPen(cl.Fore != DefaultColor ? ToQColor(cl.Fore) : palette().color(QPalette::Text));
                const Qt::Alignment a = Qt::AlignVCenter | (cl.Align == AlignCenterCenter ? Qt::AlignHCenter
                                                            : cl.Align == AlignRightCenter ? Qt::AlignRight
                                                                                           : Qt::AlignLeft);
                p.drawText(textBox, int(a) | Qt::TextSingleLine, cl.Text);
            }
            p.setClipping(false);
            p.setPen(lines);
            // The lines take the cell's own last pixel column and row, and come after the content
            // so that it cannot cover them.
            p.drawLine(box.right(), box.top(), box.right(), box.bottom());
            p.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
            x += w;
        }
        y += h;
    }
    // The current scrollable cell carries a focus frame.
    if (hasFocus() && row_ >= fixedRows_ && col_ >= fixedCols_ && RowIsVisible(row_)) {
        // drawRect reaches one pixel beyond the given width. For a cell 40 pixels wide at 0 the
        // frame covers 0 to 38 and leaves the grid line at 39 uncovered.
        const QRect box(ToPixels(CellLeft()), ToPixels(CellTop()), ToPixels(CellWidth()) - 1, ToPixels(CellHeight()) - 1);
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A higher page lets more rows fit, so the top row may have to move back up.
    updateScrollBar();
}

// ---------------------------------------------------------------- mouse and keys

void FlexGrid::noteMouse(const QPoint& pos) {
    // Runs before each mouse signal, so handlers find the cell under the mouse already noted;
    // DblClick carries no position at all. Beside the cells the values are -1.
    mouseRow_ = RowAt(pos.y());
    mouseCol_ = ColAt(pos.x());
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    noteMouse(pos);
    // The move comes before MouseDown, so its handlers see the clicked cell as current. A press on
    // a fixed cell or beside the cells is reported but moves nothing.
    if (mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_) moveTo(mouseRow_, mouseCol_);
    emit MouseDown(event->button(), event->modifiers(), ToTwips(pos.x()), ToTwips(pos.y()));
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    noteMouse(pos);
    emit MouseMove(event->buttons(), event->modifiers(), ToTwips(pos.x()), ToTwips(pos.y()));
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    noteMouse(pos);
    emit MouseUp(event->button(), event->modifiers(), ToTwips(pos.x()), ToTwips(pos.y()));
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this in place of the second press, so the first press has already moved the current
    // cell and no second MouseDown is emitted.
    noteMouse(event->position().toPoint());
    emit DblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    // KeyDown goes out for every key, before row_ and col_ are read, so an arrow starts from
    // wherever a handler has put the current cell.
    emit KeyDown(event->key(), event->modifiers());
    // Arrows move among the shown scrollable cells.
    int row = row_;
    int col = col_;
    switch (event->key()) {
    case Qt::Key_Up:
        // Skips hidden rows; running off either end leaves a row number that the range check below
        // rejects.
        do --row; while (row >= fixedRows_ && RowHeight(row) == 0);
        break;
    case Qt::Key_Down:
        do ++row; while (row < Rows() && RowHeight(row) == 0);
        break;
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    default: return;
    }
    if (row < fixedRows_ || row >= Rows() || col < fixedCols_ || col >= Cols()) return;
    moveTo(row, col);
    // A negative position means the row is scrolled away above the top, so this scrolls upwards
    // only.
    if (RowPos(row) < 0) SetTopRow(row);
}

void FlexGrid::keyReleaseEvent(QKeyEvent* event) { emit KeyUp(event->key(), event->modifiers()); }

bool FlexGrid::focusNextPrevChild(bool next) {
    // Returning false makes Qt hand Tab to keyPressEvent as an ordinary key, so it arrives as
    // KeyDown instead of moving the focus.
    return tabCells_ ? false : QAbstractScrollArea::focusNextPrevChild(next);
}
