/*
 * Asks how the menu is to be linked and opens the next window to suit the answer. The first choice
 * leads to the page-linking window, filled in with the place of the compiled file; the second
 * leads to the window that shows the code for copying. Either way this dialog closes before the
 * next one opens, and the click handler returns only after that window is done.
 */
#include "compiler/frmDynamicLink.h"

#include "base/Constants.h"
#include "compiler/CompileSettings.h"
#include "compiler/frmDynamicLinkCode.h"
#include "publish/linking/frmInsertIntoWebPage1.h"
#include "toolkit/ModalForms.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmDynamicLink::frmDynamicLink(QWidget* owner)
    : QDialog(owner),
      Frame1(new QGroupBox(QStringLiteral("Please choose one of the following two options on how to link your menu:"),
                           this)),
      Option1{new QRadioButton(QStringLiteral("Let Orvanta automatically add the menu-linking code to my pages."),
                               Frame1),
              new QRadioButton(QStringLiteral("Give me the menu-linking code and I will add it myself to my pages."),
                               Frame1)},
      comOK(new QPushButton(QStringLiteral("Next"), this)),
      comCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("frmDynamicLink"));
    setWindowTitle(QStringLiteral("Link Server-Side Menu"));
    setWindowIcon(QApplication::windowIcon());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        options->addWidget(Option1[i]);
    }
    // Both buttons are children of Frame1, so Qt makes them exclusive; with one preset, Next finds
    // a choice even if the user touches nothing.
    Option1[0]->setChecked(true);
    comOK->setObjectName(QStringLiteral("comOK"));
    comCancel->setObjectName(QStringLiteral("comCancel"));
    comOK->setDefault(true);
    auto* col = new QVBoxLayout(this);
    col->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(comOK);
    buttons->addWidget(comCancel);
    col->addLayout(buttons);
    connect(comOK, &QPushButton::clicked, this, &frmDynamicLink::comOK_Click);
    connect(comCancel, &QPushButton::clicked, this, &frmDynamicLink::comCancel_Click);
}

void frmDynamicLink::comOK_Click() {
    using namespace Constants;
    // The next window takes this dialog's parent as its owner, because this dialog is already
    // hidden when the next one appears.
    QWidget* owner = parentWidget();
    if (Option1[0]->isChecked()) {
        // An add-in menu is one file: there is no submenus file to link.
        frmInsertIntoWebPage1 linking(owner);
        linking.isDynMenu = true;
        // The text is the folder followed by the file name, so a CompiledMenuName of "shop" ends
        // it in "shop.js".
        linking.lblMenuDestination->setText(CompileSettings::MenuLocationOf(SiteRootFolder, MenuSubfolder) +
                                            CompiledMenuName + QStringLiteral(".js"));
        linking.lblSubmenusDestination->setText(QString());
        // Closing first keeps a single window on screen while the modal call below runs.
        done(QDialog::Accepted);
        ModalForms::ShowModal(linking);
        return;
    }
    done(QDialog::Accepted);
    frmDynamicLinkCode code(owner);
    // Both fields have to be set before Initialize, which builds the code and chooses the notes
    // from them.
    code.isActMenu = false;
    code.MName = CompiledMenuName;
    code.Initialize();
    ModalForms::ShowModal(code);
}

void frmDynamicLink::comCancel_Click() { done(QDialog::Rejected); }
