#include "compiler/frmDynamicLinkCode.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

frmDynamicLinkCode::frmDynamicLinkCode(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmDynamicLinkCode"));
    setWindowTitle(QStringLiteral("Menu Linking Code"));
    auto* col = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
}

void frmDynamicLinkCode::Initialize() {
    // The one name the linking code never uses as typed.
    if (MName == QLatin1String("Menu")) MName = QStringLiteral("menu");
}
