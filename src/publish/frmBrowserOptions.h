#pragma once
// The preview options: a small panel that a preview pane's Options button
// opens above its status strip.  It sets the previews' background colour, the
// automatic refresh and the project's character set, shows the mouse-click
// optimisation with the way to change it, and rebuilds the previews after a
// change.  It hides as soon as it loses the focus, on Esc and after a choice;
// it is never unloaded between uses.  Changes here do not mark the project
// changed.
#include <QDialog>

class LinkLabel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QToolButton;

class frmBrowserOptions : public QDialog {
    Q_OBJECT
public:
    static frmBrowserOptions* Instance();
    static bool IsLoaded();
    static void Unload();

    QFrame* picColor;
    QToolButton* btnColor;
    QLabel* lblColor;
    // Automatic refresh of the menu preview: a change stores AutoRefresh (0
    // or 1) and rebuilds the menu preview.
    QCheckBox* chkRefreshAuto;
    QCheckBox* chkOptimize;
    // "Modify": the project properties on their Optimization page.
    LinkLabel* lblPosition;
    QComboBox* cmbEncode;
    QLabel* txtEncode;
    QToolButton* btnCombo;
    // While true, a change of the list is not a choice of the user.
    bool NoExecutionCode = false;
    // While true, losing the focus hides the panel.
    bool HideOnDeactivate = true;

    // The style preview's layout (no automatic refresh, the colour row lower)
    // or the menu preview's.
    void FixBGColorControls(bool forStylePreview);

    // Adds a description to the list; the selection stays as it was.
    void AddEncoding(const QString& description);
    // The list's text: the selected description, or "" when none is selected.
    QString EncodeText() const;
    // Sets the list's text: selects the entry with that description, if any.
    void SetEncodeText(const QString& description);

    // The panel shows the project's current settings.
    void Form_Activate();
    void Form_Deactivate();
    void btnColor_Click();
    void chkRefreshAuto_Click();
    void cmbEncode_Click();
    // Hides this panel and shows the project properties, modally, on the
    // Optimization page.
    void lblPosition_Click();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    explicit frmBrowserOptions(QWidget* owner);
    void showColour(qint32 colour);
};
