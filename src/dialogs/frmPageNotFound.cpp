#include "dialogs/frmPageNotFound.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmPageNotFound::frmPageNotFound(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmPageNotFound"));
    setWindowTitle(QStringLiteral("The page cannot be found"));
    lblTitle = new QLabel(QStringLiteral("The page cannot be found"), this);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblExplain = new QLabel(
        QStringLiteral("An absolute link needs its scheme part, for example \"https://\".\n"
                       "A site-relative link needs the local web folder (Site_Root) of the compile properties,\n"
                       "and the page must exist there."),
        this);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblExplain);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
}
