#pragma once
// The preview-options dialog: the project's character set for the previews.
#include <QDialog>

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
    // While true, a change of the list is not a choice of the user.
    bool NoExecutionCode = false;

    // Adds a description to the list; the selection stays as it was.
    void AddEncoding(const QString& description);
    // The list's text: the selected description, or "" when none is selected.
    QString EncodeText() const;
    // Sets the list's text: selects the entry with that description, if any.
    void SetEncodeText(const QString& description);

private:
    explicit frmBrowserOptions(QWidget* owner);
};
