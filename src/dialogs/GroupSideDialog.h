#pragma once
// What the submenu side and alignment dialogs share: a few choices shown as
// option buttons beside their captions on a picture, and a signed offset in a
// spin field, written as "<caption>, <offset>" into the calling group grid.
// A lone "-" (a negative offset being typed) is written as it stands and
// becomes "0" when the box is left or the dialog closes.
#include "dialogs/PropertyDialog.h"

#include <QStringList>
#include <vector>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QScrollBar;
class SpinField;

class GroupSideDialog : public PropertyDialog {
    Q_OBJECT
public:
    QLabel* Image1;
    std::vector<QRadioButton*> Option1;  // one per choice, by position
    QLineEdit* txtAt;
    QScrollBar* scrollAt;
    SpinField* At;
    const QStringList Captions;
    // The position of the chosen caption; 0 until a choice is made.
    qint16 Selected = 0;

    // Binds the dialog to the calling grid: the main window's submenu grid or
    // the style editor's group grid.
    void Initialize(const IPropertyDialogTarget* callerHwnd);
    void Option1_Click(int index);

protected:
    GroupSideDialog(const char* formName, const QStringList& captions, int typingLimit);
    void ApplyValue() override;
    void closeEvent(QCloseEvent* e) override;

private:
    QButtonGroup* options_;
};
