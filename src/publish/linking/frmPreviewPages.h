#pragma once
// The pages just linked, each opened in the user's browser on request, with
// a notice when the menu's positioning needs code of the user's own.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class frmPreviewPages : public QDialog {
    Q_OBJECT
public:
    explicit frmPreviewPages(QWidget* owner = nullptr);

    QListWidget* List1;
    QPushButton* cmdPreview;
    QPushButton* cmdClose;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;

    void Form_Activate();
    void cmdPreview_Click();
    void cmdClose_Click();
    void Label6_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool activated_ = false;
};
