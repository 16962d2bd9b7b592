#pragma once
// The add-in set-up window: what a compiled server-side menu contains, or
// whether a compiled Actinic menu takes in the project's own menu
// structure.  The caller sets isActMenu, then calls Initialize and shows it.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmDynamicMenus : public QDialog {
    Q_OBJECT
public:
    explicit frmDynamicMenus(QWidget* owner = nullptr);

    bool isActMenu = false;
    void Initialize();

    QGroupBox* Frame1;
    QRadioButton* Option1[3];  // index = ServerSideContent
    QGroupBox* Frame2;
    QRadioButton* Option2[2];  // index = ActinicIncludeMenu
    QLabel* Label8;
    QPushButton* comOK;
    QPushButton* comCancel;

    void Option1_Click(int index);
    void comOK_Click();
    void comCancel_Click();

private:
    int SelectedContent = 0;
};
