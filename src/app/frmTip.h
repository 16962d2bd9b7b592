#pragma once
// "Tip of the Day": one tip of the tip file at random, another on request,
// and the check box that opens the welcome dialog at start-up.
#include "app/TipFile.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class frmTip : public QDialog {
    Q_OBJECT
public:
    explicit frmTip(QWidget* owner = nullptr);

    QLabel* lblTipText;
    QCheckBox* chkLoadTipsAtStartup;
    QPushButton* cmdNextTip;
    QPushButton* cmdOK;

    TipFile Tips;

    void Form_Load();
    void cmdNextTip_Click();
    void cmdOK_Click();
    void chkLoadTipsAtStartup_Click();
};
