#pragma once
// The floating menu preview, shown modeless with the main window as owner
// while the preview is not docked.  It keeps its own position and size.
#include "publish/FloatingPaneWindow.h"

class orvBrowser;

class frmBrowserNew : public FloatingPaneWindow {
    Q_OBJECT
public:
    // The window's one instance, created and loaded (hidden) on first use.
    static frmBrowserNew* Instance();
    static bool IsLoaded();
    // Unloads and releases the window (it stores its position and size).
    static void Unload();

    // Reloads the preview page in the window's pane.
    void RefreshPreview();

    orvBrowser* orvBrowser1;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmBrowserNew(QWidget* owner);
};
