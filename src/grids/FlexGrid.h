#pragma once
// The sheet of the property grids: a custom-painted grid of cells with fixed
// rows at the top and fixed columns at the left, whose rows scroll whole.
// Each cell has its own text, colours, bold text, alignment and picture.
// Geometry is in twips at the interface (15 twips = 1 pixel) and colours are
// colour numbers 0x00BBGGRR until they are painted.
//
// Code may make any cell current, fixed ones too; a mouse click makes the
// scrollable cell under it current.  Every change of the current row or
// column raises LeaveCell and then EnterCell at once; setting the cell that
// is already current raises nothing.  A row of height 0 is hidden: it is not
// painted and the rows below it move up.
#include <QAbstractScrollArea>
#include <QPixmap>
#include <QString>
#include <QVector>

class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Text and picture placement in a cell.
    enum Alignment { AlignLeftCenter, AlignCenterCenter, AlignRightCenter };
    static constexpr int TwipsPerPixel = 15;
    // A colour number that means "the grid's default colour".
    static constexpr qint32 DefaultColor = -1;

    explicit FlexGrid(QWidget* parent = nullptr);

    static QColor ToQColor(qint32 colour);
    static int ToPixels(int twips) { return twips / TwipsPerPixel; }
    static int ToTwips(int pixels) { return pixels * TwipsPerPixel; }

    // Size of the sheet.
    int Rows() const { return rows_.size(); }
    void SetRows(int count);
    int Cols() const { return colWidths_.size(); }
    void SetCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);

    // The current cell.  Setting either raises LeaveCell, EnterCell.
    int Row() const { return row_; }
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);
    // Moves to another row and column with one LeaveCell, EnterCell.
    void SetCell(int row, int col);
    // Scrolls the fewest rows that bring a row fully into view.
    void EnsureVisible(int row);

    // Rows and columns, in twips.  A new row gets RowHeightMin.
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);
    int RowHeightMin() const { return rowHeightMin_; }
    void SetRowHeightMin(int twips);
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    // First scrollable row shown under the fixed rows.
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    // Top of a row and left of a column in the control (twips), as shown now;
    // a row scrolled out of view has no place and gives -1.
    int RowPos(int row) const;
    int ColPos(int col) const;
    bool RowIsVisible(int row) const;
    // The lowest row on view, from TopRow down, taller than minTwips.
    int LowestShownRow(int minTwips) const;
    // The current cell's place and size (twips).
    int CellLeft() const { return ColPos(col_); }
    int CellTop() const { return RowPos(row_); }
    int CellWidth() const { return ColWidth(col_); }
    int CellHeight() const { return RowHeight(row_); }
    // The cell under the mouse at its last move or press (-1: none).
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    // Cell under a point of the control (pixels); -1 when none.
    int RowAt(int y) const;
    int ColAt(int x) const;
    // The vertical bar is shown when the rows do not fit.
    bool VerticalBarShown() const;
    // Width of the vertical bar in twips.
    int VerticalBarWidth() const;

    // Cell formatting.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    qint32 CellBackColor(int row, int col) const;
    void SetCellBackColor(int row, int col, qint32 colour);
    qint32 CellForeColor(int row, int col) const;
    void SetCellForeColor(int row, int col, qint32 colour);
    bool CellFontBold(int row, int col) const;
    void SetCellFontBold(int row, int col, bool bold);
    Alignment CellAlignment(int row, int col) const;
    void SetCellAlignment(int row, int col, Alignment alignment);
    // A picture drawn at the cell's left, centred vertically; null for none.
    QPixmap CellPicture(int row, int col) const;
    void SetCellPicture(int row, int col, const QPixmap& picture);
    // Colour of the cells that have none of their own.
    void SetBackColor(qint32 colour);
    void SetBackColorFixed(qint32 colour);
    // Tab moves between cells (KeyDown gets it) instead of leaving the grid;
    // KeyDown gets Ctrl+Tab too, with which the host leaves the grid.
    void SetTabCells(bool cells) { tabCells_ = cells; }
    // While off, changes are not painted; turning it on paints once.
    bool Redraw() const { return redraw_; }
    void SetRedraw(bool on);
    void SetToolTipText(const QString& text) { setToolTip(text); }

signals:
    void EnterCell();
    void LeaveCell();
    void Scroll();
    // Mouse events: button, modifiers, position in twips.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DblClick();
    void KeyDown(int key, Qt::KeyboardModifiers shift);
    void KeyUp(int key, Qt::KeyboardModifiers shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct Cell {
        QString Text;
        qint32 Back = DefaultColor;
        qint32 Fore = DefaultColor;
        bool Bold = false;
        Alignment Align = AlignLeftCenter;
        QPixmap Picture;
    };
    struct RowData {
        int Height;
        QVector<Cell> Cells;
    };

    bool valid(int row, int col) const;
    const Cell* cell(int row, int col) const;
    Cell* cell(int row, int col);
    void moveTo(int row, int col);
    // Rows shown top-down now: the fixed ones, then from TopRow on.
    QVector<int> shownRows() const;
    int maxTopRow() const;
    int pageHeight() const;
    void updateScrollBar();
    void repaint();
    void noteMouse(const QPoint& pos);

    QVector<RowData> rows_;
    QVector<int> colWidths_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int rowHeightMin_ = 240;
    int topRow_ = 1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    qint32 backColor_ = 0xFFFFFF;
    qint32 backColorFixed_ = 0xC0C0C0;
    bool tabCells_ = false;
    bool redraw_ = true;
    bool syncingBar_ = false;
};
