#pragma once
// The "Paste Values" window: the properties of the values picked last as
// check boxes (rows of the item grid or of the submenu group grid, under
// "All Properties", "All Content Properties" and "All Style Properties") and
// the targets as a tree of checkable nodes (a copy of the menu tree, or the
// styles of the picked kind).  Paste records the checked rows and targets in
// frmApplySpecial::ApplyItemRows / ApplyGroupRows and ApplyItemKeys /
// ApplyGroupKeys / ApplyStyleKeys and sets ApplyConfirmed when at least one
// of each was checked; the window changes no element itself.
//
// The caller sets isItem, isStyle (and LastSelect in the menu view), runs
// Initialize, then shows the window modally.
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QMap>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmApplySpecial : public QDialog {
    Q_OBJECT
public:
    // The last choice confirmed here: the rows of the checked properties
    // (item-grid rows, or submenu-grid rows for groups), the keys of the
    // checked elements (or the names of the checked styles), and whether it
    // was confirmed with at least one property and one element.
    static QList<qint16> ApplyItemRows;
    static QList<qint16> ApplyGroupRows;
    static QStringList ApplyItemKeys;
    static QStringList ApplyGroupKeys;
    static QStringList ApplyStyleKeys;
    static bool ApplyConfirmed;

    explicit frmApplySpecial(QWidget* owner = nullptr);

    bool isItem = false;      // item properties and item elements are offered
    bool isStyle = false;     // the style editor's styles are offered instead of tree elements
    bool LastSelect = false;  // the current node is the node whose values were picked last

    void Initialize();
    void cmdOK_Click();
    void cmdCancel_Click();

    // ---- controls (public so that tests drive them as the user does)
    QLabel *Label1, *Label2, *Label3, *Label5;
    QPushButton *cmdLInv, *cmdLLast, *cmdTInv, *cmdTLast, *cmdOK, *cmdCancel, *cmdHelp;
    QWidget* Picture1;
    QCheckBox *chkAll, *chkContent, *chkStyle;
    // One box per listed row, by grid row.
    QMap<int, QCheckBox*> chkProps;
    QTreeWidget* tvTreeView;
    // "mainmenu", "item", "menu", each also with "c" (checked) and "d" (no target).
    QHash<QString, QIcon> imlTreeImages;

    // ---- the tree's nodes
    QTreeWidgetItem* NodeByKey(const QString& key) const;
    static QString KeyOf(const QTreeWidgetItem* node);
    static bool Checked(const QTreeWidgetItem* node);
    void SetChecked(QTreeWidgetItem* node, bool checked);
    // The icon key a node shows now.
    static QString ImageOf(const QTreeWidgetItem* node);
    bool Checkable(const QTreeWidgetItem* node) const;

    // ---- handlers
    void chkAll_Click();
    void chkContent_Click();
    void chkStyle_Click();
    void chkProps_Click(int row);
    void cmdLInv_Click();
    void cmdLLast_Click();
    void cmdTInv_Click();
    void cmdTLast_Click();
    void Form_Initialize();
    void Form_Activate();
    void Form_KeyDown(int key);
    void Form_Resize();
    void tvTreeView_NodeClick(QTreeWidgetItem* node);
    // button 1 left; shift bits 1 Shift, 2 Ctrl, 4 Alt; viewport position.
    void tvTreeView_MouseUp(int button, int shift, int x, int y);
    void tvTreeView_NodeCheck(QTreeWidgetItem* node);
    void tvTreeView_Collapse(QTreeWidgetItem* node);

    // The smallest outer size, in twips.
    static constexpr int MinWidthTwips = 8130;
    static constexpr int MinHeightTwips = 7305;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ClearPropertyChecks();
    void UncheckAllNodes();
    void CheckChildNodes(QTreeWidgetItem* node, bool deep);
    void FillStyleTree();
    int StyleGroupState() const;
    int ContentGroupState() const;
    void RefreshNodeMarks();
    void setAllFromGroups();
    bool isContentRow(int row) const { return row < styleRow_; }
    QList<QTreeWidgetItem*> nodes() const;
    void watchKeys(QWidget* w);
    int px(int twips) const;
    void arrange();
    void placeGroupBoxes();

    bool SyncingChecks = false;
    QString SourceStyleName;
    int styleRow_ = 0;     // the grid row of the assigned style
    double scale_ = 1.0;   // design twips to the font in use
    int panelColour_ = 0;  // 0x00BBGGRR
};
