#pragma once
// The welcome dialog of the start-up: create a new menu, open one of the
// recent projects or another file, or open an example; a random tip; and the
// check box that opens this dialog at the next start.  Each choice acts on
// the main window itself and closes the dialog.
#include "app/TipFile.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;
class orvButton;

class frmWelcome : public QDialog {
    Q_OBJECT
public:
    explicit frmWelcome(QWidget* owner = nullptr);

    QLabel* Label1;
    QRadioButton* Option1;  // "Create a new menu project"
    QRadioButton* Option2;  // "Open an existing menu project"
    QRadioButton* Option3;  // "Open an Example"
    QListWidget* lstExistingMenus;
    orvButton* cmdContinue;
    QLabel* Label2;
    QLabel* lblTipText;
    QCheckBox* chkLoadTipsAtStartup;
    QLabel* Label3;

    // The list's width in twips.
    static constexpr int ListWidth = 4335;
    // The tips, and the recent projects as folder, file name, folder, ... (newest first).
    TipFile Tips;
    QStringList RecentProjects;

    void Form_Load();
    void Form_KeyPress(int keyAscii);
    void cmdContinue_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option1_DblClick();
    void Option2_DblClick();
    void Option3_DblClick();
    void lstExistingMenus_DblClick();
    void chkLoadTipsAtStartup_Click();
    void Label3_Click();

    void FillRecentProjects();

    // The text with its middle replaced by "..." one character at a time
    // until its printed width (twips) is at most `width`.  When even the
    // shortest text ("..." and one character) is too wide, that text.
    static QString ShortenPathToWidth(const QString& text, qint16 width);
    // Measures a text's printed width in twips (tests set their own); an
    // empty function restores the bold 8.25-point sans of the compile summary.
    using TextMeasure = std::function<long(const QString& text)>;
    static void SetTextMeasure(TextMeasure measure);

    void StartNewProject();
    void OpenExistingProject();
    void OpenExampleProject();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setListState(bool enabled, int selection);
    // Opens the recent or chosen project; false when the main window refused it.
    bool openProject(const QString& folder, const QString& fileName);
};
