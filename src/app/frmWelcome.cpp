#include "app/frmWelcome.h"

#include "app/frmMain.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

frmWelcome::frmWelcome(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmWelcome"));
    setWindowTitle(QStringLiteral("Welcome to ") + frmMain::CaptionBase());
    auto* col = new QVBoxLayout(this);
    col->addWidget(new QLabel(QStringLiteral("Welcome to ") + frmMain::CaptionBase(), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
}
