#pragma once
// The anchor dialog: for one group at a time, which corner of the group
// meets which corner of a page element and by how many pixels it is moved.
// The settings go straight into the group's Anchor ("2,5,-3,8"); the dialog
// gives the element's id attribute and the trigger code that shows the group,
// and a live example of the two corners.  Modal, owned by the main window.
#include <QDialog>

#include <memory>

class GroupRecord;
class LinkLabel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class SpinField;

class frmAnchor : public QDialog {
    Q_OBJECT
public:
    explicit frmAnchor(QWidget* owner = nullptr);

    QComboBox* cmbGroup;
    QComboBox* cmbEvent;
    QComboBox* cmbAnchor;  // the group corner
    QComboBox* cmbPos;     // the element corner
    QLineEdit* txtLeft;
    QScrollBar* scrollLeft;
    QLineEdit* txtTop;
    QScrollBar* scrollTop;
    SpinField* OffsetX;
    SpinField* OffsetY;
    QLineEdit* txtID;
    QPushButton* Command1;
    QLineEdit* txtTrigger;
    QPushButton* Command2;
    LinkLabel* Label5;  // "Live Example"
    LinkLabel* Label6;  // "Help"
    QPushButton* cmdClose;
    QLabel* Picture3;   // the sample page
    QLabel* Image1;     // the group
    QLabel* Image2;     // the element corner's marker
    QTimer* Timer1;     // ends the flash of the generated texts

    bool IsLoading = false;

    // Shows the dialog modally over the main window.
    static void ShowAnchor();

    void cmbGroup_Click();
    void Option_Click();
    void Command1_Click();
    void Command2_Click();
    void Label5_Click();
    void Label6_Click();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int result) override;

private:
    void ApplyAnchor();
    void ShowAnchorExample();
    void loadAnchor(const QString& anchor);
    QString groupName() const;
    static std::shared_ptr<GroupRecord> findGroup(const QString& name);
    static void paintBox(QLineEdit* box, bool flash);

    bool firstComposition_ = true;
    bool groupChanged_ = false;
};
