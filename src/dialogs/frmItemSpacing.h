#pragma once
// The margin and padding dialogs, twins: a row of small number boxes (0 to
// 50) whose texts, joined by commas, are the value ("2,5" spaces before and
// after the text; "1,2,3,4" pixels of padding left, top, right, bottom).  The
// grid hands the cell text over in CurrentMargin or CurrentPadding; the boxes
// are filled in Initialize.  The dialogs close when the user leaves them for
// another window of the program.
#include "dialogs/PropertyDialog.h"

#include <QList>

class QLabel;
class QScrollBar;
class SpinField;

class SpacingDialog : public PropertyDialog {
    Q_OBJECT
public:
    // Binds to the grid of the window that opened the dialog and fills the boxes.
    void Initialize();
    void Form_Activate() override;
    void Form_Deactivate() override;

    // The spin fields in value order.
    QList<SpinField*> Fields;
    QLabel* Image1;

protected:
    struct Box {
        const char* Caption;
        const char* Name;  // "Left" gives txtLeft and scrollLeft
    };
    SpacingDialog(const QString& formName, const QList<Box>& boxes, const QString& unit, const QPixmap& picture);
    virtual QString StartingText() const = 0;
    void ApplyValue() override;
    QLineEdit* box(int i) const;
    QScrollBar* bar(int i) const;
};

class frmItemMargin : public SpacingDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmItemMargin";
    frmItemMargin();
    QString CurrentMargin;
    void TakeCellText(const QString& text) override { CurrentMargin = text; }
    QLineEdit* txtLeft;
    QScrollBar* scrollLeft;
    QLineEdit* txtRight;
    QScrollBar* scrollRight;

protected:
    QString StartingText() const override { return CurrentMargin; }
};

class frmItemPadding : public SpacingDialog {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmItemPadding";
    frmItemPadding();
    QString CurrentPadding;
    void TakeCellText(const QString& text) override { CurrentPadding = text; }
    QLineEdit* txtLeft;
    QScrollBar* scrollLeft;
    QLineEdit* txtTop;
    QScrollBar* scrollTop;
    QLineEdit* txtRight;
    QScrollBar* scrollRight;
    QLineEdit* txtBottom;
    QScrollBar* scrollBottom;

protected:
    QString StartingText() const override { return CurrentPadding; }
};
