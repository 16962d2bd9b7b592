#include "dialogs/frmMissingImages.h"

#include "base/Constants.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmMissingImages::frmMissingImages(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMissingImages"));
    setWindowTitle(QStringLiteral("Missing Images"));
    Label1 = new QLabel(QStringLiteral("The following images are not found:"), this);
    List1 = new QListWidget(this);
    List1->setMinimumWidth(5775 / 15);
    List1->addItems(Constants::MissingImages);
    Label3 = new QLabel(QStringLiteral("As a result, the above images will not appear on the menu."), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    auto* col = new QVBoxLayout(this);
    col->addWidget(Label1);
    col->addWidget(List1);
    col->addWidget(Label3);
    col->addWidget(cmdOK, 0, Qt::AlignHCenter);
}
