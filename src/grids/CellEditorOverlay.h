#pragma once
// The in-place editor the property grids lay over their current value cell:
// a frame (txtFrame2) carrying an inner frame (txtFrame) with the text editor
// (txtEntry), and beside it the row's buttons: "..." (btnButton), the link
// test (btnURL), the copy arrow (btnReplicate), the spin button (btnNumber),
// the drop-down list (cmbList) and the picture list (lstAlign).
//
// A read-only editor lets the mouse and the keys through to txtFrame2, so
// that a click on it reaches the grid's own handlers.  In either editor Tab,
// Shift+Tab and Enter are reported as MovePressed and go no further: they
// move to another cell and never type into this one nor take the focus out
// of the grid.  Ctrl+Tab and Ctrl+Shift+Tab are the keyboard's way out of
// the grid: they are reported as LeavePressed.  A tab character that arrives
// otherwise (pasted) is dropped.
// Each grid decides which pieces a row shows; the overlay only places, fills
// and reports them.  Positions are pixels in the host widget.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <functional>

class FlexGrid;
class QComboBox;
class QLabel;
class QPixmap;
class QPlainTextEdit;
class QScrollBar;
class QWidget;
class orvButton;

class CellEditorOverlay : public QObject {
    Q_OBJECT
public:
    explicit CellEditorOverlay(QWidget* host);

    QWidget* txtFrame2;
    QWidget* txtFrame;
    QPlainTextEdit* txtEntry = nullptr;
    orvButton* btnButton;
    orvButton* btnURL;
    orvButton* btnReplicate;
    QScrollBar* btnNumber;
    QComboBox* cmbList;
    QComboBox* lstAlign;
    // The customised mark shown beside a customised row's name, and the
    // enlarged colour sample shown over a colour cell's sample.
    QLabel* picGreen2;
    QLabel* PictBox2;

    // While set, a change of the spin button is copied into the editor text.
    bool SpinActive = true;
    // The number the spin button's position 0 stands for is SpinMin + maximum.
    int SpinMin = 0;
    // Width of the widest list text filled last (twips).
    int ListTextWidth = 0;

    bool IsOpen() const;
    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const;
    void SetReadOnly(bool on);

    // Lays the editor frame over `rect` (pixels in the host).
    void PlaceEditor(const QRect& rect);
    // Puts btnNumber and btnButton at `at`, btnURL right of btnButton and
    // lstAlign 5 pixels higher.
    void PlaceButtons(const QPoint& at);
    // The editor's width in pixels as the row's buttons leave it.
    void SetEditorWidth(int width);
    void SetEditorLeft(int left);
    // Shows the frame on one line inside the cell (a long text scrolls
    // sideways, it never wraps over the rows below), gives a writable
    // editor the focus.
    void ShowFrame();
    // The open editor (the frame, when it is read-only) takes the keyboard
    // focus back: a double-click on the grid beside it gives the focus to
    // the grid, where typing writes nothing.
    void TakeFocus();
    // Hides the frame and every button (a list hides itself once its
    // drop-down part closes).
    void HideAll();
    // Empties the editor and hides it with its buttons (a commit's end).
    void Close();
    // The enlarged colour sample at `at`, `side` pixels square, over the cells.
    void ShowSample(const QPoint& at, int side);
    // The grid's values were filled anew from its record (a paste of values,
    // an undo): a sample shown is drawn again, over its cell, by `redraw` from
    // the value now in the cell (false: the cell has none to show).
    void RefreshSample(const std::function<bool()>& redraw);
    // The mouse over the name of a style-bound row at x (twips): on a
    // customised row the mark shows near the name's left end, further right
    // the tool tip `tip`; an uncustomised row has no tool tip.
    void HoverName(FlexGrid* grid, int row, int x, bool customised, const QString& tip);
    // The editor set up for the row kinds: a read-only text beside the "..."
    // button; a typed colour beside its sample; a border text with the
    // button while it is "none", else beside its sample.
    void UseButton(int editWidth);
    void UseColourEditor(int editWidth, int sampleWidth);
    void UseBorderEditor(int editWidth, int sampleWidth);

    // Tab and Enter move to the next cell, backwards with Shift (Backtab is
    // Shift+Tab); `shiftDown` is the grid's record of the Shift key.
    // Tab with Ctrl or Alt is no move: it is left to LeaveKeyOf.
    static void MoveKey(int key, Qt::KeyboardModifiers shift, bool& shiftDown, const std::function<void()>& move);
    static bool IsMoveKey(int key);
    // Ctrl+Tab leaves the grid to the next control, Ctrl+Shift+Tab (or
    // Ctrl+Backtab) to the previous one; Tab with Alt does nothing at all.
    enum class LeaveKey { None, Next, Previous, Ignored };
    static LeaveKey LeaveKeyOf(int key, Qt::KeyboardModifiers shift);
    // The control the keyboard reaches next (or before) `scope` in its
    // window's focus chain, passing over everything inside `scope`; nullptr
    // when the window has no other control that takes the focus.
    static QWidget* ControlBeside(QWidget* scope, bool next);
    // True while the keyboard focus is in the open editor (its text or frame).
    bool HasFocus() const;

    // The "..." face and its empty tool tip; the refresh face with "Refresh Preview".
    void ResetButtonFace();
    void ShowRefreshFace();
    bool ShowsRefreshFace() const { return refreshFace_; }
    // An edit given up: the editor shows `text` again, and the "..." button
    // its own face when a dialog's waiting text had changed it.
    void Restore(const QString& text);

    // Spin button of a number row: range 0..max-min with the scale upside
    // down (position 0 is max); the position follows the editor text.
    void SetSpin(int min, int max);
    void SyncSpinToText();

    // Fills cmbList with the texts; ListTextWidth := the widest of them.
    void FillList(const QStringList& texts);
    // Fills cmbList with the fixed texts, then the others sorted without
    // regard to case; only the others are measured.
    void FillFontList(const QStringList& fixedTexts, const QStringList& others);
    // Fills lstAlign with the texts and their pictures.
    void FillAlignList(const QStringList& texts, const QList<QPixmap>& pictures);
    // Places cmbList (pixels in the host), puts the text in it and drops it
    // down; the box goes again when the drop-down closes, chosen or not.
    void DropList(const QRect& place, const QString& text);
    void DropAlignList();
    // The texts sorted as a sorted list box sorts them (case does not count).
    static QStringList SortedNoCase(QStringList texts);

signals:
    // Tab, Backtab, Enter in the editor or its frame.
    void MovePressed(int key, Qt::KeyboardModifiers shift);
    // Ctrl+Tab (next) or Ctrl+Shift+Tab in the editor or its frame.
    void LeavePressed(bool next);
    void EntryMouseDown(Qt::MouseButton button);
    void EntryMouseUp();
    void FrameMouseDown(Qt::MouseButton button);
    void FrameMouseUp();
    void FrameDblClick();
    void FrameKeyUp(int key);
    void HelpKey();
    // Esc in the editor or its frame: the edit is given up.
    void EscapePressed();
    // A list choice: cmbList_Click, lstAlign_Click.
    void ListClicked();
    void AlignClicked();
    // Presses on the customised mark and on the floating sample.
    void MarkPressed(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void SamplePressed();
    void SampleReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtEntry_Change();
    void btnNumber_Change();
    int measure(const QString& text) const;

    QWidget* host_;
    int minHeight_ = 0;
    bool refreshFace_ = false;
    bool inChange_ = false;
    bool built_ = false;
};
