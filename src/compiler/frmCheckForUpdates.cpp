/*
 * Shows the reminder and turns the user's choice into a static flag and a dialog result. Checking
 * raises the flag and accepts; skipping rejects and then shows a second notice before the handler
 * returns. Because the flag is static it outlives the dialog, so later code can read it after the
 * window is gone. Nothing here lowers it again.
 */
#include "compiler/frmCheckForUpdates.h"

#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "toolkit/ModalForms.h"
#include "compiler/frmCheckForUpdates2.h"

#include <QPushButton>
#include <QVBoxLayout>

bool frmCheckForUpdates::UpdateCheckRequested = false;

namespace {
QLabel* heading(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // Changes a copy of the label's own font, so family and size stay as they were and only the
    // weight differs.
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

frmCheckForUpdates::frmCheckForUpdates(QWidget* owner)
    : QDialog(owner), Command1(new QPushButton(QStringLiteral("Check for Updates"), this)),
      Command2(new QPushButton(QStringLiteral("Skip checking"), this)) {
    setObjectName(QStringLiteral("frmCheckForUpdates"));
    setWindowTitle(QStringLiteral("Compile Menu"));
    SetBackColor(this, DialogBackColor);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    auto* col = new QVBoxLayout(this);
    col->addWidget(heading(QStringLiteral("REMINDER: Check for Updates"), this));
    col->addWidget(WrappedLabel(
        QStringLiteral("Before compiling your menu please check whether you are using the latest version of Orvanta."),
        this));
    col->addWidget(WrappedLabel(QStringLiteral("It is very important that you are always up-to-date with our latest "
                                               "version so you can have ") +
                                    QStringLiteral("full support of new browser releases or updates."),
                                this));
    col->addWidget(new QLabel(QStringLiteral("To check if an updated Orvanta version exists please make sure that you are"), this));
    col->addWidget(heading(QStringLiteral("connected to the Internet"), this));
    col->addWidget(new QLabel(QStringLiteral("and press the button below:"), this));
    col->addWidget(Command1);
    col->addWidget(new QLabel(QStringLiteral("If you wish to skip checking for now, please press the button below:"), this));
    col->addWidget(Command2);
    connect(Command1, &QPushButton::clicked, this, &frmCheckForUpdates::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCheckForUpdates::Command2_Click);
}

void frmCheckForUpdates::Command1_Click() {
    // Set before accept(), so that whatever reacts to the closing already finds the request.
    frmCheckForUpdates::UpdateCheckRequested = true;
    accept();
}

void frmCheckForUpdates::Command2_Click() {
    // Only hides this dialog and sets its result; control comes back here. The follow-up therefore
    // appears with the reminder already gone, and the reminder's own modal call returns only after
    // the follow-up is closed.
    reject();
    frmCheckForUpdates2 followUp;
    ModalForms::ShowModal(followUp);
}
