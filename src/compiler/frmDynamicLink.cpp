#include "compiler/frmDynamicLink.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

frmDynamicLink::frmDynamicLink(QWidget* owner)
    : QDialog(owner),
      Option1(new QRadioButton(QStringLiteral("Let Orvanta automatically add the menu-linking code to my pages."), this)) {
    setObjectName(QStringLiteral("frmDynamicLink"));
    setWindowTitle(QStringLiteral("Link Server-Side Menu"));
    auto* col = new QVBoxLayout(this);
    col->addWidget(
        new QLabel(QStringLiteral("Please choose one of the following two options on how to link your menu:"), this));
    Option1->setObjectName(QStringLiteral("Option1"));
    col->addWidget(Option1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
}
