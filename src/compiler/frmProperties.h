#pragma once
// The project-properties dialog in its least form until the full dialog is
// built: its page tree (the "Folders" page is node "A31"), the Site_Root box
// with its highlight frame, the encoding list, and OK and Cancel with the
// contract its openers rely on.
//
// OK takes the Site_Root box into SiteRootFolder ("not specified yet" leaves
// it empty).  Opened for compiling (actionToDo "compile") it then asks the
// user to confirm the compile location and, on Yes, sets CompileConfirmed;
// opened for anything else it sets PropertiesConfirmed.  Cancel writes
// nothing and sets no flag.
#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmProperties : public QDialog {
    Q_OBJECT
public:
    // The dialog's one instance, created (hidden) on first use.
    static frmProperties* Instance();
    static void Unload();

    QTreeWidget* tv1;        // page tree; a node's key is its Qt::UserRole data
    QLineEdit* txtWebsite;   // Site_Root
    QFrame* Shape1;          // highlight around the Site_Root row, hidden at first
    QComboBox* cmbEncode;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    // "", "compile" or "openurl"; set by the opener before showing.
    QString actionToDo;

    // The page node of that key, or nullptr.
    QTreeWidgetItem* Node(const QString& key) const;
    // Makes the node of that key the selected one.
    void SelectNode(const QString& key);
    // The key of the selected node ("" when none).
    QString SelectedKey() const;

    void cmdOK_Click();
    void cmdCancel_Click();

    // What the Site_Root box shows while no folder is chosen.
    static QString NotSpecifiedText();
    // The question OK asks before a compile: the location (shortened for
    // display beyond 70 characters) and the file name.
    static QString CompileLocationQuestion(const QString& folder, const QString& fileName);

private:
    explicit frmProperties(QWidget* parent = nullptr);
};
