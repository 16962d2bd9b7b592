#pragma once
// The floating help tips, shown modeless with the main window as owner while
// the help tips are not docked.  It keeps its own position and size.
#include "publish/FloatingPaneWindow.h"

class orvHelpTips;

class frmHelpTips : public FloatingPaneWindow {
    Q_OBJECT
public:
    static frmHelpTips* Instance();
    static bool IsLoaded();
    // Unloads and releases the window (it stores its position and size).
    static void Unload();

    orvHelpTips* HelpPane;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmHelpTips(QWidget* owner);
};
