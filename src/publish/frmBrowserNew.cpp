/*
 * Wraps the preview pane in a floating window and passes its requests on to the main window. The
 * pane's close signal and a close from the window system both run the same menu action, while
 * detach asks the main window to attach the preview. One instance is kept in a slot, which
 * Instance fills on demand.
 */
#include "publish/frmBrowserNew.h"

#include "base/Constants.h"
#include "publish/orvBrowser.h"
#include "toolkit/FormInstance.h"
#include "toolkit/MainActions.h"
#include "toolkit/MainWindowHost.h"

#include <QCloseEvent>

frmBrowserNew* frmBrowserNew::Instance() {
    if (!FormInstanceSlot<frmBrowserNew>()) FormInstanceSlot<frmBrowserNew>() = new frmBrowserNew(MainWindowParent());
    return FormInstanceSlot<frmBrowserNew>();
}

bool frmBrowserNew::IsLoaded() { return !FormInstanceSlot<frmBrowserNew>().isNull(); }

// The geometry has to be saved while the window still exists. With no instance loaded, nothing is
// stored.
void frmBrowserNew::Unload() {
    if (!FormInstanceSlot<frmBrowserNew>()) return;
    FormInstanceSlot<frmBrowserNew>()->SaveGeometry();
    delete FormInstanceSlot<frmBrowserNew>().data();
}

// The final true lets each missing setting be replaced on its own, so a stored width survives a
// missing height.
frmBrowserNew::frmBrowserNew(QWidget* owner)
    : FloatingPaneWindow(owner, Qt::Window,
                         {QStringLiteral("PreviewLeft"), QStringLiteral("PreviewTop"), QStringLiteral("PreviewWidth"),
                          QStringLiteral("PreviewHeight")},
                         QSize(600, 400), true),
      orvBrowser1(new orvBrowser(this)) {
    setObjectName(QStringLiteral("frmBrowserNew"));
    setWindowTitle(QStringLiteral("Menu Preview"));
    orvBrowser1->setObjectName(QStringLiteral("orvBrowser1"));
    Host(orvBrowser1);
    connect(orvBrowser1, &orvBrowser::OnCloseWindow, this, [] { MainActions::Run(QStringLiteral("mnuViewPreview")); });
    // Here the detach button docks the preview again.
    connect(orvBrowser1, &orvBrowser::OnDetach, this, [] {
        if (MainHost()) MainHost()->AttachPreview();
    });
}

void frmBrowserNew::RefreshPreview() { orvBrowser1->RefreshPreview(); }

void frmBrowserNew::closeEvent(QCloseEvent* e) {
    // A close from the window system runs View > Menu Preview, which hides it.
    e->ignore();
    MainActions::Run(QStringLiteral("mnuViewPreview"));
}
