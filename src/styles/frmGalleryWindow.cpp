#include "styles/frmGalleryWindow.h"

#include "toolkit/ModalForms.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace frmGallery {

bool Option1 = false;
bool Option2 = false;
QString Caption = QStringLiteral("Theme Gallery");

void Load() { Caption = QStringLiteral("Theme Gallery"); }

void Show() {
    QDialog gallery;
    gallery.setObjectName(QStringLiteral("frmGallery"));
    gallery.setWindowTitle(Caption);
    auto* col = new QVBoxLayout(&gallery);
    col->addWidget(new QLabel(QStringLiteral("Choose a theme for your menu."), &gallery));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &gallery);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &gallery, &QDialog::reject);
    col->addWidget(buttons);
    ModalForms::ShowModal(gallery);
}

} // namespace frmGallery
