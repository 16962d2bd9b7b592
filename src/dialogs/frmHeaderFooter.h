#pragma once
// The header and footer editor: the "..." button of a group grid's Has Header
// or Has Footer row opens it.  "Yes" or "No" switches the group's header or
// footer at once, as one undo step: in the menu view for the current group,
// in the style view for the selected group style and every group that uses
// it without having customised that property.  Below, an embedded item grid
// edits the header or footer item itself; while "No" is chosen a washed-out
// picture of that grid covers it, so that the item cannot be edited.
//
// One window for the program's life: closing only hides it, so the grid that
// every group's header and footer item is shown in (RecordGrid::HeaderFooter)
// stays the grid of the window on screen.  Reaching the grid creates the
// window, hidden.  The
// window is registered as "frmHeaderFooter" with the property dialogs, which
// hide it (keeping it) whenever they are all unloaded.
#include "dialogs/PropertyDialog.h"

#include <QPoint>
#include <memory>

class IItemGrid;
class IPropertyDialogTarget;
class ItemObj;
class QLabel;
class QRadioButton;
class orvItemGrid;

class frmHeaderFooter : public PropertyDialog {
    Q_OBJECT
public:
    // The trimmed text of a group grid's Has Header or Has Footer cell, handed
    // to the window when that row's "..." button opens it.
    static QString HeaderFooterValue;

    static constexpr const char* FormName = "frmHeaderFooter";

    // ---- the one window
    // The window, created hidden on first use.
    static frmHeaderFooter* Instance();
    // The window's item grid; creates the window, hidden, on first use.
    static IItemGrid* prctlItem();
    // True while the window exists.
    static bool IsLoaded();
    // The window on screen: Show loads it when needed; the text commands of
    // the main window go to its grid while it is visible.  Hide takes it off
    // the screen without closing it.
    static void Show();
    static void Hide();
    static bool Visible();
    // Destroys the window and its grid (at exit).  The items reach the grid of
    // a window made again, as they name the grid by its kind.
    static void Unload();

    // A group grid's Has Header or Has Footer "..." button: HeaderFooterValue
    // becomes the trimmed cell text, the window is placed next to the button,
    // RefObj and isHeader are set, Initialize runs and the window is shown.
    static frmHeaderFooter* Open(QWidget* button, const QString& cellText, IPropertyDialogTarget* refObj,
                                 bool header);

    // ---- set by the opening group grid before Initialize
    bool isHeader = true;
    // The group grid that opened the editor; the Has Header or Has Footer
    // value text goes there.
    IPropertyDialogTarget* RefObj = nullptr;

    // ---- controls
    QLabel* Label2;         // "Has Header:" / "Has Footer:"
    QRadioButton* Option2;  // "Yes"
    QRadioButton* Option1;  // "No"
    QLabel* Label1;         // "Header Style:" / "Footer Style:"
    QLabel* Picture3;       // a press on it moves the window
    QLabel* MaskPicture;    // the cover over the grid while "No" is chosen
    orvItemGrid* Grid() const { return grid_; }
    // The help topic F1 opens: 3150 for the header, 3160 for the footer.
    qint32 HelpContextID = 3150;
    // The header or footer item the grid shows.
    std::shared_ptr<ItemObj> EditedItem;

    // Sets the window up for isHeader from HeaderFooterValue and shows the
    // item in the grid, recording nothing and writing nothing back.
    void Initialize();

    // ---- handlers, public so that tests drive them as the controls do
    void Option1_Click();
    void Option2_Click();
    void Form_Activate() override;
    // The embedded grid's events.
    void prctlItem_Change(qint16 row);
    void prctlItem_ChangeEnabled(qint16 row);
    // Covers the grid, below its top 300 twips, with a brightened, flat
    // picture of itself that takes the mouse and the keys.
    void ShowGridMask();

protected:
    void ApplyValue() override {}
    // Enter belongs to the embedded grid (it moves to the next cell).
    bool AcceptsOnEnter() const override { return false; }
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    frmHeaderFooter();
    friend struct HeaderFooterHolder;

    void placeMask();
    // Lays the band, the grid, its cover and the size grip out for the window's size.
    void arrange();
    void applyShow(quint8 value);
    // A left press at (x, y) of the window, a label or Picture3 drags the
    // window when it lies at least 4 twips inside every edge of the window.
    bool moveFrom(const QPoint& at, Qt::MouseButton button);

    orvItemGrid* grid_;
    QWidget* band_ = nullptr;  // the question and its options above the grid
    QWidget* grip_ = nullptr;  // resizes the title-less window
    int gridTop_ = 0;
    bool dragging_ = false;
    QPoint dragFrom_;
};
