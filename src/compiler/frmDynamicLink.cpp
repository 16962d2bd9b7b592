#include "compiler/frmDynamicLink.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

frmDynamicLink::frmDynamicLink(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmDynamicLink"));
    setWindowTitle(QStringLiteral("Link Server-Side Menu"));
    auto* col = new QVBoxLayout(this);
    col->addWidget(
        new QLabel(QStringLiteral("Please choose one of the following two options on how to link your menu:"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
}
