#pragma once
// The window that prepares a Google ("sitemap.xml") or ROR ("ror.xml") site
// map: a copy of the menu tree in which the user marks items and gives the
// marked items a date mode, a change frequency and a priority, the base URL
// of the web site, and the site root folder the file goes into.  "Ok"
// writes the file and stores the settings and the base URL in the project;
// "Cancel" and Esc store nothing.
#include <QDialog>
#include <QtGlobal>

#include <optional>

class LinkLabel;
class QButtonGroup;
class QComboBox;
class vcDTP;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class frmGenSitemap : public QDialog {
    Q_OBJECT
public:
    explicit frmGenSitemap(QWidget* owner = nullptr);

    // False: a Google sitemap ("sitemap.xml"); True: a ROR file ("ror.xml").
    bool isROR = false;
    // Shows the texts of the chosen format.
    void Initialize();

    // A node's mark (bool) in the tree; the settings text lives in its tag.
    static constexpr int MarkRole = Qt::UserRole + 20;
    // The highlight's two colours (0x00BBGGRR).
    static constexpr qint32 BlinkColor1 = 0xDBBBA4;
    static constexpr qint32 BlinkColor2 = 0xEEE3DC;
    qint32 HelpContextID = 3450;

    QTreeWidget* tvTreeView;
    QLabel* lblp[3];
    QRadioButton* Option1;  // "<default>"
    QRadioButton* Option3;  // "<automatic>"
    QRadioButton* Option2;  // "User select:"
    vcDTP* DTPicker1;
    QComboBox* cmbFreq;
    QComboBox* cmbPriority;
    QLabel* Label6;
    QLabel* Label5;
    QLabel* Label1;
    QLineEdit* txtWebsite;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    LinkLabel* lblWebRoot;
    QFrame* Shape1;
    QTimer* Timer1;
    QPushButton* cmdGenerate;  // "Ok"
    QPushButton* cmdOK;        // "Help"
    QPushButton* cmdCancel;

    qint32 Shape1Color() const { return shapeColor_; }
    QTreeWidgetItem* Node(const QString& key) const;

    // ---- marks
    // A mouse button released over a node, with the keys held; a key that
    // moves the tree's current node marks it as that click would.
    void MarkByMouse(QTreeWidgetItem* node, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void RefreshMarkedItems();
    void MarkGroupItems(QTreeWidgetItem* node, bool recursive);
    void UpdateNodeText(QTreeWidgetItem* node);

    // ---- handlers
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void DTPicker1_Change();
    void cmbFreq_Click();
    void cmbPriority_Click();
    void txtWebsite_Validate();
    void lblWebRoot_Click();
    void Timer1_Timer();
    void cmdOK_Click();
    // The generation.
    void cmdGenerate_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    enum Part { Date, Freq, Prio };
    void setPart(Part part, const QString& value);
    void setShapeColor(qint32 color);
    void showSiteRoot();
    void askSiteRoot();
    QString siteRootText() const;

    QButtonGroup* dateModes_;
    qint32 shapeColor_ = BlinkColor1;
    bool settingControls_ = false;
    // The keys held with the key being pressed in the tree, while it is.
    std::optional<Qt::KeyboardModifiers> keyInTree_;
};
