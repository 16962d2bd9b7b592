#pragma once
// The main menu's positioning dialog: the menu shown on page load, attached
// by one of its corners to a corner of the browser window or of a page
// element with a pixel offset ("Automatically, Top-Left, Top-Left, 10, 10,
// Window"), or only groups triggered by page elements ("Manually triggers
// Groups").  Written into the main window's menu grid at every change; a
// picture shows where the menu goes.  The window has no title bar: it is
// moved by dragging its body.
#include "dialogs/PropertyDialog.h"


class LinkLabel;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class SpinField;

class frmMenuPosition : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmMenuPosition";
    static inline const QString Manual = QStringLiteral("Manually triggers Groups");
    static inline const QString ElementMethod = QStringLiteral("Element (Image, Text, Div, etc.)");
    frmMenuPosition();

    QRadioButton* Option1;  // automatically
    QRadioButton* Option2;  // manually
    QComboBox* cmbMethod;   // "Window" or the element
    QComboBox* cmbPos;      // the window or element corner
    QComboBox* cmbAnchor;   // the menu group's corner
    QLineEdit* txtLeft;
    QScrollBar* scrollLeft;
    QLineEdit* txtTop;
    QScrollBar* scrollTop;
    SpinField* OffsetX;
    SpinField* OffsetY;
    LinkLabel* lblX;  // "browser specific"
    LinkLabel* lblY;
    QLabel* Label4;
    QLabel* Label8;
    QLineEdit* txtID;
    QPushButton* cmdCopy;
    QPushButton* cmdOffsets;
    LinkLabel* Label5;   // the anchor dialog
    LinkLabel* Label6;   // live example, automatic
    LinkLabel* Label7;   // live example, manual
    LinkLabel* Label12;  // "compile"
    LinkLabel* Label13;  // "linked"
    LinkLabel* Label14;  // help 1040
    LinkLabel* Label15;  // help 1041
    LinkLabel* Label16;  // help 1040
    QLabel* Picture3;    // the illustration
    QLabel* Image1;      // the menu
    QLabel* Image2;      // the marker

    // Binds the dialog to the main window's menu grid.
    void Initialize();
    void Form_Activate() override;

    void Option1_Click();
    void Option2_Click();
    void cmbPos_Click();
    void cmbMethod_Click();
    void cmdOffsets_Click();
    void Label12_Click();
    void Label13_Click();
    void ShowBrowserSpecificMarks();

    // The standard hit-test code of a point in a window of W × H units:
    // 0 outside, 1 inside, 10 to 17 within 4 units of an edge or corner.
    static int HitTestCode(int x, int y, int w, int h);

protected:
    void ApplyValue() override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void elementRule();
    void UpdateExamplePicture();
    void setAutomatic(bool on);
    void pressed(Qt::MouseButton button, QPoint at, QSize area);

    QList<QWidget*> automatic_;
    QList<QWidget*> manual_;
};
