/*
 * Builds a one-step dialog that asks for a frame name and passes it to its opener through a
 * pointer. The opener sets OpenerFrameName beforehand and may call InitializeForm to change the
 * question. Finish stores the name and accepts; Cancel rejects and leaves the opener's string as
 * it was.
 */
#include "dialogs/frmFrameWizard1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmFrameWizard1::frmFrameWizard1(QWidget* owner)
    : QDialog(owner),
      Label1(new QLabel(QStringLiteral("This Wizard will help you choose the appropriate target frame where you "
                                       "want your <Link> to appear."),
                        this)),
      Label2(new QLabel(QStringLiteral("Enter the NAME of the frame where your <Link> should appear:"), this)),
      txtFrameName(new QLineEdit(this)), cmdFinish(new QPushButton(QStringLiteral("Finish"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("frmFrameWizard1"));
    setWindowTitle(QStringLiteral("Frames Wizard"));
    Label1->setObjectName(QStringLiteral("Label1"));
    // Plain text keeps "<Link>" on screen as typed; with the default automatic format a label may
    // take it for a tag and swallow it.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    txtFrameName->setObjectName(QStringLiteral("txtFrameName"));
    cmdFinish->setObjectName(QStringLiteral("cmdFinish"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* col = new QVBoxLayout(this);
    col->addWidget(Label1);
    col->addWidget(Label2);
    col->addWidget(txtFrameName);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdFinish);
    buttons->addWidget(cmdCancel);
    col->addLayout(buttons);
    connect(cmdFinish, &QPushButton::clicked, this, &frmFrameWizard1::cmdFinish_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFrameWizard1::cmdCancel_Click);
}

void frmFrameWizard1::InitializeForm() {
    Label2->setText(QStringLiteral("Enter the NAME of the frame where the Submenus should appear:"));
}

void frmFrameWizard1::cmdFinish_Click() {
    // The name is stored before accept(), so the opener finds it there as soon as the dialog ends.
    // Outer blanks go, so " main " becomes "main". A blank box stores an empty string and still
    // accepts; without a target the name is dropped.
    if (OpenerFrameName) *OpenerFrameName = txtFrameName->text().trimmed();
    accept();
}

void frmFrameWizard1::cmdCancel_Click() { reject(); }
