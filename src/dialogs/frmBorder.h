#pragma once
// The border dialog: the border of an item (one mouse state, from an item
// grid) or of a group (from a group grid), as "none" or as colour, style and
// width joined by ", " ("#FF0000, solid, 2").  A style list with the border
// pictures, six hexadecimal colour digits with a swatch that opens the
// colour picker, and a width from 0 to 50; a width of 0 means no border.
//
// The starting value is read when the window is created, before Initialize
// binds the grid that opened it (by the grid's own handle); so reading it
// writes nothing back, though the composed text is kept in PropertyValue.
// While the dialog is loaded PropertyDialogs::PropertyDialogOpen is set.
#include "dialogs/PropertyDialog.h"
#include "dialogs/PropertyDialogs.h"

#include <QPoint>
#include <functional>

class QComboBox;
class QLabel;
class QScrollBar;
class QToolButton;
class SpinField;

class frmBorder : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmBorder";
    frmBorder();
    ~frmBorder() override;

    // A grid's "..." button: the trimmed cell text goes into PropertyValue,
    // the dialog is loaded (or, still open from another cell, unbound and
    // filled afresh) and placed next to the button, Initialize binds it to
    // the calling grid, and it is shown modeless.
    static frmBorder* Open(QWidget* button, const QString& cellText, bool isItem, quintptr callerHwnd);

    QLabel* lblStyle;
    QComboBox* lstBorder;
    QLabel* Label1;
    QLineEdit* txtColor;
    QLabel* picColor;
    QToolButton* btnColor;
    QLabel* Label2;
    QLineEdit* txtWidth;
    QScrollBar* scrollLeft;
    QLabel* Picture1;
    SpinField* Width;
    // The help topic F1 opens: 1260 for a group's border, 1430 for an item's.
    qint32 HelpContextID = 1260;

    // The look of the calling grid's kind (isItem: an item grid) and the
    // binding: the first of the main window's item, main menu and submenu
    // grids, the header and footer editor's grid and the style editor's group
    // and item grids whose handle is callerHwnd; none matching, nothing is
    // written back.
    void Initialize(bool isItem, quintptr callerHwnd);

    // The handlers, public so that tests drive them as the controls do.
    void lstBorder_Click();
    void txtColor_Change();
    void txtColor_Validate();
    void btnColor_Click();
    void Picture1_Click();

    // The hint of the information picture: its text and the point of the
    // hint window's bottom-left corner (the mouse pointer, screen pixels).
    // Empty: the text as a tool tip at that point.
    using HintHandler = std::function<void(const QString& text, const QPoint& bottomLeft)>;
    static void SetHintHandler(HintHandler handler);
    // The information picture's text in two lines, the second from "Group".
    QString HintText() const;

protected:
    void ApplyValue() override;
    void ReadStartingValue() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void width_Change();
    void selectStyle(const QString& key);
    void setSwatch(qint32 colour);
    void setLook(bool isItem);

    qint32 swatch_ = 0;  // the swatch's colour, where the picker starts
};
