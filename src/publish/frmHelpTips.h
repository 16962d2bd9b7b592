#pragma once
// The floating help-tips window, shown modeless with the main window as owner
// while the help tips are not docked.
#include <QWidget>

class orvHelpTips;

class frmHelpTips : public QWidget {
    Q_OBJECT
public:
    static frmHelpTips* Instance();
    static bool IsLoaded();
    static void Unload();

    orvHelpTips* HelpPane;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmHelpTips(QWidget* owner);
};
