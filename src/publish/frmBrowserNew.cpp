#include "publish/frmBrowserNew.h"

#include "base/Constants.h"
#include "base/Settings.h"
#include "toolkit/FormInstance.h"
#include "app/frmMain.h"
#include "publish/orvBrowser.h"

#include <QCloseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
int px(long twips, int tpp) { return static_cast<int>(twips / (tpp > 0 ? tpp : 15)); }
} // namespace

frmBrowserNew* frmBrowserNew::Instance() {
    if (!FormInstanceSlot<frmBrowserNew>()) FormInstanceSlot<frmBrowserNew>() = new frmBrowserNew(MainForm);
    return FormInstanceSlot<frmBrowserNew>();
}

bool frmBrowserNew::IsLoaded() { return !FormInstanceSlot<frmBrowserNew>().isNull(); }

void frmBrowserNew::Unload() {
    if (!FormInstanceSlot<frmBrowserNew>()) return;
    FormInstanceSlot<frmBrowserNew>()->Form_Unload();
    delete FormInstanceSlot<frmBrowserNew>().data();
}

frmBrowserNew::frmBrowserNew(QWidget* owner) : QWidget(owner, Qt::Window), orvBrowser1(new orvBrowser(this)) {
    setObjectName(QStringLiteral("frmBrowserNew"));
    setWindowTitle(QStringLiteral("Menu Preview"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(orvBrowser1);
    // In this window the detach button docks the preview again.
    orvBrowser1->DetachButton()->setToolTip(QStringLiteral("Attach"));
    orvBrowser1->HideMinMaxButtons();
    connect(orvBrowser1, &orvBrowser::OnCloseWindow, this, [] {
        if (MainForm) MainForm->mnuViewPreview_Click();
    });
    connect(orvBrowser1, &orvBrowser::OnDetach, this, [] {
        if (MainForm) MainForm->AttachPreview();
    });
    // Position and size from the last time, in twips.
    const int tx = Constants::TwipsPerPixelX, ty = Constants::TwipsPerPixelY;
    move(px(Settings::GetLong(QStringLiteral("PreviewLeft"), 1500), tx),
         px(Settings::GetLong(QStringLiteral("PreviewTop"), 1500), ty));
    resize(qMax(160, px(Settings::GetLong(QStringLiteral("PreviewWidth"), 9000), tx)),
           qMax(120, px(Settings::GetLong(QStringLiteral("PreviewHeight"), 6000), ty)));
}

void frmBrowserNew::Form_Unload() {
    if (unloading_) return;
    unloading_ = true;
    if (isMinimized()) return;
    const int tx = Constants::TwipsPerPixelX, ty = Constants::TwipsPerPixelY;
    Settings::Save(QStringLiteral("PreviewLeft"), QString::number(static_cast<long>(x()) * tx));
    Settings::Save(QStringLiteral("PreviewTop"), QString::number(static_cast<long>(y()) * ty));
    Settings::Save(QStringLiteral("PreviewWidth"), QString::number(static_cast<long>(width()) * tx));
    Settings::Save(QStringLiteral("PreviewHeight"), QString::number(static_cast<long>(height()) * ty));
}

void frmBrowserNew::RefreshPreview() { orvBrowser1->RefreshPreview(); }

void frmBrowserNew::closeEvent(QCloseEvent* e) {
    // The window's close button runs View > Menu Editor Preview, which hides it.
    e->ignore();
    if (MainForm) MainForm->mnuViewPreview_Click();
}
