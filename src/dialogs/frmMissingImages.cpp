/*
 * Shows a modal-style notice whose list is a copy of Constants::MissingImages taken at
 * construction, so the paths must be stored there first.
 */
#include "dialogs/frmMissingImages.h"

#include "toolkit/TextFit.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

QStringList Constants::MissingImages;

frmMissingImages::frmMissingImages(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMissingImages"));
    setWindowTitle(QStringLiteral("Missing Images"));
    setWindowIcon(QApplication::windowIcon());
    Label1 = new QLabel(QStringLiteral("The following images are not found:"), this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    // Turns twips into pixels at 15 to the pixel: 5775 / 15 = 385.
    List1->setFixedWidth(ListWidth / 15);
    // The cut is measured with the dialog's font at 5775 - 400 = 5375 twips, which leaves a margin
    // inside the list.
    for (const QString& path : Constants::MissingImages)
        List1->addItem(FitTextWithEllipsis(path, ListWidth - 400, font()));
    Label3 = new QLabel(QStringLiteral("As a result, the above images will not appear on the menu."), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmMissingImages::cmdOK_Click);
    auto* col = new QVBoxLayout(this);
    col->addWidget(Label1);
    col->addWidget(List1);
    col->addWidget(Label3);
    col->addWidget(cmdOK, 0, Qt::AlignHCenter);
}

// OK ends with Accepted, while Esc takes QDialog's own reject; both close the notice.
void frmMissingImages::cmdOK_Click() { accept(); }
