/*
 * Builds a form of two captioned paths and a Close button; both labels start empty and are public,
 * so the opener fills them in.
 */
#include "publish/frmInsertIntoWebPage1.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

frmInsertIntoWebPage1::frmInsertIntoWebPage1(QWidget* owner)
    : QDialog(owner), lblMenuDestination(new QLabel(this)), lblSubmenusDestination(new QLabel(this)) {
    setObjectName(QStringLiteral("frmInsertIntoWebPage1"));
    setWindowTitle(QStringLiteral("Link Menu to Web Pages"));
    lblMenuDestination->setObjectName(QStringLiteral("lblMenuDestination"));
    lblSubmenusDestination->setObjectName(QStringLiteral("lblSubmenusDestination"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Menu file:"), lblMenuDestination);
    form->addRow(QStringLiteral("Submenus file:"), lblSubmenusDestination);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected; without this
    // connection it would not end the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}
