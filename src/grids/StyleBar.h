#pragma once
// The bar a property grid lays over its style row: "Assigned Style:", the
// style button (the assigned style's name on a face that can flash), the
// edit-style button, the two customise-view buttons that share one place (the
// one in front is the next switch) and the hint picture.  Shared by the item
// grid and the group grids; each grid gives its own resting and flashing faces.
#include <QPixmap>
#include <QPoint>
#include <QWidget>

class FlexGrid;
class GridTimers;
class QPainter;
class QLabel;
class orvButton;

class StyleBar : public QWidget {
    Q_OBJECT
public:
    StyleBar(QWidget* parent, const QPixmap& restFace, const QPixmap& flashFace);

    QLabel* imgStyleBar;
    QLabel* imgStyleBarRigth;
    QLabel* Label1;
    orvButton* butStyle;
    orvButton* btnEditStyle;
    orvButton* btnCustom;
    orvButton* btnCustomHide;
    QLabel* btnHelp;

    // The bar's height in pixels (the style row is made as tall).
    int BarHeight() const { return barHeight_; }
    // Shows the style's name on the style button.
    void SetStyleName(const QString& name);
    // Stretches the bar to that width (pixels) and places its buttons.
    void SetBarWidth(int width);
    // The style button's face: the flashing one or the resting one.
    void ShowFace(bool flashing);
    bool Flashing() const { return flashing_; }
    // Lays the bar over the grid's row, as wide as the grid less its scroll
    // bar, while `allowed` and the whole row is on view; hides it otherwise.
    void LayOver(const FlexGrid* grid, int row, bool allowed, int scrollBarTwips);
    // The frame a grid control paints round its sheet (dark top and left,
    // white bottom and right) and the line under its title at titleLineY.
    static void PaintGridFrame(QPainter& p, const QWidget* sheet, int titleLineY);
    // The timers' flashing shows its faces on this bar's style button.
    void DriveFlashing(GridTimers* timers);
    // Brings btnCustomHide (true) or btnCustom (false) to the front, then the bar's right end.
    void BringToFront(bool customHide);
    // True while btnCustom lies in front of btnCustomHide.
    bool CustomInFront() const;

    // The hint window with that text, its bottom-left corner at the pointer
    // (screen pixels); an open hint is replaced.
    static void ShowHint(QWidget* owner, const QString& text, const QPoint& pointer);

signals:
    // The hint picture was clicked.
    void HelpClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap restFace_;
    QPixmap flashFace_;
    bool flashing_ = false;
    int barHeight_ = 0;
};
