#pragma once
// The preview-options dialog: the project's character set for the previews,
// automatic refresh, and the way to the project's preview settings.
#include <QDialog>

class LinkLabel;
class QCheckBox;
class QComboBox;
class QLabel;

class frmBrowserOptions : public QDialog {
    Q_OBJECT
public:
    static frmBrowserOptions* Instance();
    static bool IsLoaded();
    static void Unload();

    QComboBox* cmbEncode;
    QLabel* txtEncode;
    // Automatic refresh of the preview: a change stores AutoRefresh (0 or 1)
    // and rebuilds the menu preview.
    QCheckBox* chkRefreshAuto;
    // "Modify": the project properties on their Optimization page.
    LinkLabel* lblModify;
    // While true, a change of the list is not a choice of the user.
    bool NoExecutionCode = false;

    // Adds a description to the list; the selection stays as it was.
    void AddEncoding(const QString& description);
    // The list's text: the selected description, or "" when none is selected.
    QString EncodeText() const;
    // Sets the list's text: selects the entry with that description, if any.
    void SetEncodeText(const QString& description);

    void chkRefreshAuto_Click();
    // Hides this window and shows the project properties, modally, on the
    // Optimization page.
    void lblModify_Click();

private:
    explicit frmBrowserOptions(QWidget* owner);
};
