#include "images/frmImageManager.h"

#include "base/Constants.h"
#include "toolkit/FormInstance.h"
#include "base/StandInCalls.h"
#include "app/frmMain.h"
#include "toolkit/orvTabStrip.h"

#include <QListWidget>
#include <QVBoxLayout>

frmImageManager* frmImageManager::Instance() {
    if (!FormInstanceSlot<frmImageManager>()) FormInstanceSlot<frmImageManager>() = new frmImageManager(MainForm);
    return FormInstanceSlot<frmImageManager>();
}

bool frmImageManager::IsLoaded() { return !FormInstanceSlot<frmImageManager>().isNull(); }

void frmImageManager::Unload() { delete FormInstanceSlot<frmImageManager>().data(); }

frmImageManager::frmImageManager(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmImageManager"));
    setWindowTitle(QStringLiteral("Image Manager"));
    TabImgNew = new orvTabStrip(this);
    TabImgNew->setObjectName(QStringLiteral("TabImgNew"));
    for (const char* caption : {"Project Assets", "Bullets", "Buttons", "TSL Buttons", "Textures"})
        TabImgNew->AddTab(QLatin1String(caption));
    TabImgNew->setMinimumHeight(24);
    auto* col = new QVBoxLayout(this);
    col->addWidget(TabImgNew);
    lvMain = new QListWidget(this);
    lvMain->setObjectName(QStringLiteral("lvMain"));
    col->addWidget(lvMain);
    for (std::size_t i = 0; i < lvGallery.size(); ++i) {
        lvGallery[i] = new QListWidget(this);
        lvGallery[i]->setObjectName(QStringLiteral("lvGallery%1").arg(i));
        lvGallery[i]->hide();
        col->addWidget(lvGallery[i]);
    }
    connect(TabImgNew, &orvTabStrip::TabClick, this, &frmImageManager::TabImgNew_TabClick);
}

void frmImageManager::TabImgNew_TabClick(int&, int& newTab) {
    lvMain->setVisible(newTab == 1);
    for (std::size_t i = 0; i < lvGallery.size(); ++i) lvGallery[i]->setVisible(newTab == int(i) + 2);
}

QListWidget* frmImageManager::SelectedGalleryList() const {
    const int index = TabImgNew->SelectedTab() - 2;
    return index >= 0 && index < int(lvGallery.size()) ? lvGallery[std::size_t(index)] : nullptr;
}

void frmImageManager::AddImage() { StandInCalls::Record(QStringLiteral("frmImageManager.AddImage")); }

void frmImageManager::DeleteImage() { StandInCalls::Record(QStringLiteral("frmImageManager.DeleteImage")); }

void frmImageManager::RemoveUnlinkedImages() {
    StandInCalls::Record(QStringLiteral("frmImageManager.RemoveUnlinkedImages"));
}
