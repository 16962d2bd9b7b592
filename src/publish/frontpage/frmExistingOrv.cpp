/*
 * Asks a two-way question and returns the answer through the global PlugInFP::OpenExistingMenu
 * instead of the dialog's result code. askAboutStoredMenu shows it modally and reads the flag once
 * it has closed.
 */
#include "publish/frontpage/frmExistingOrv.h"

#include "publish/NavigationImport.h"
#include "toolkit/DialogLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The dialog is the parent of its widgets and deletes them, so the public pointers are valid only
// while it lives.
frmExistingOrv::frmExistingOrv(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmExistingOrv"));
    setWindowTitle(QStringLiteral("Existing menu found"));
    SetBackColor(this, DialogBackColor);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 12);
    Label1 = WrappedLabel(QStringLiteral("It appears that your Web used to have a Menu that is currently deactivated. "
                                         "What would you like to do?"),
                          this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(320);
    col->addWidget(Label1);
    col->addSpacing(6);
    Option1 = new QRadioButton(QStringLiteral("Open the old menu"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Create a new menu with a new style"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    // Radio buttons with the same parent exclude each other, so with this one preset, one of the
    // two is checked whenever Continue is clicked.
    Option1->setChecked(true);
    col->addWidget(Option1);
    col->addWidget(Option2);
    // Made without a parent; addLayout below gives it to the column.
    auto* row = new QHBoxLayout;
    row->addStretch();
    Command1 = NamedButton(this, "Command1", QStringLiteral("Continue"));
    Command1->setDefault(true);
    row->addWidget(Command1);
    col->addLayout(row);
    connect(Command1, &QPushButton::clicked, this, &frmExistingOrv::Command1_Click);
}

// The flag is set before accept ends the modal loop, so the caller finds it ready.
void frmExistingOrv::Command1_Click() {
    if (Option1->isChecked()) PlugInFP::OpenExistingMenu = true;
    if (Option2->isChecked()) PlugInFP::OpenExistingMenu = false;
    accept();
}
