#include "publish/frmWait.h"

#include "images/frmImageManager.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

frmWait::frmWait(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmWait"));
    setWindowTitle(QStringLiteral("Please Wait"));
    auto* col = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Please Wait..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    col->addWidget(Label1);
}

void frmWait::RunTask() {
    // The image manager's two loading tasks.
    if (loadProcedure == QLatin1String("LoadAssets")) {
        frmImageManager::Instance()->RefreshAssetFolder();
    } else if (loadProcedure == QLatin1String("LoadPictures")) {
        bool whole = false;
        const int category = c.toInt(&whole);
        if (whole) frmImageManager::Instance()->AddGalleryImages(category);
    }
    // "FormActivate" reads the host web and its menu; the host interface is
    // not part of this build yet, so the task ends at once.
    accept();
}

void frmWait::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    QTimer::singleShot(0, this, &frmWait::RunTask);
}
