#pragma once
// "Customize Orvanta": the application preferences (interface options and the
// defaults every new menu project starts with).  The open project is never
// changed here.
#include <QDialog>
#include <array>

class LinkLabel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class orvButton;

class frmApplProps : public QDialog {
    Q_OBJECT
public:
    explicit frmApplProps(QWidget* owner = nullptr);
    ~frmApplProps() override;

    // Tools > "Customize Orvanta...": shows the dialog modeless, owned by the
    // main window, which takes no input while it is open.
    static frmApplProps* ShowFromMainWindow();

    QTreeWidget* tv1;
    // Element 0 is the page area, 1 to 5 the pages.
    std::array<QFrame*, 6> mFrame{};
    // The pages' headings.
    std::array<QLabel*, 5> Defaults{};
    QCheckBox* chk1;
    QCheckBox* chk2;
    QCheckBox* chk3;
    QCheckBox* chk4;
    QFrame* picColor = nullptr;
    orvButton* btnColor = nullptr;
    QComboBox* cmbEncode;
    QCheckBox* chkAutoRefresh;
    QLineEdit* txtAuthorName;
    QLineEdit* txtAuthorUrl;
    QPlainTextEdit* txtDescr;
    QPlainTextEdit* txtNotes;
    QCheckBox* chkRTL;
    std::array<LinkLabel*, 3> lbl2tv{};
    LinkLabel* Label13;
    LinkLabel* Label10;
    LinkLabel* Label6;
    QPushButton* cmdHelp;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;

    // The help topic of the page shown.
    qint32 HelpContextID = 0;
    // The colour of the swatch (0x00BBGGRR).
    qint32 SwatchColor() const { return swatchColor_; }

    static constexpr int MaxNoteLength = 100;

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void tv1_NodeClick(QTreeWidgetItem* node);
    void lbl2tv_Click(int index);
    void Label13_Click();
    void picColor_MouseMove();
    void btnColor_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void layoutForm();
    void setSwatchColor(qint32 color);
    QTreeWidgetItem* node(const QString& key) const;
    qint32 swatchColor_ = 0xFFFFFF;
};
