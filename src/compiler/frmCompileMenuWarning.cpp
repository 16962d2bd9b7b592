/*
 * Shows a short notice with a help link, a tick box and a Continue button, all wired up in the
 * constructor. The tick box writes its setting as soon as it is clicked, the link opens a help
 * topic while the notice stays up, and Continue only accepts the dialog. Nothing here reads the
 * setting back.
 */
#include "compiler/frmCompileMenuWarning.h"

#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "toolkit/HelpTopics.h"
#include "base/HelpService.h"
#include "base/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr qint32 WebAuthoringHelpContext = 2940;
}

frmCompileMenuWarning::frmCompileMenuWarning(QWidget* owner)
    : QDialog(owner),
      Label8(new LinkLabel(QStringLiteral("How Do I -> Use Orvanta with my favorite Web Authoring tool"), this)),
      Check1(new QCheckBox(QStringLiteral("Do not show this dialog in the future"), this)),
      cmdOK(new QPushButton(QStringLiteral("Continue"), this)) {
    setObjectName(QStringLiteral("frmCompileMenuWarning"));
    setWindowTitle(QStringLiteral("Using Orvanta with your favorite Web Authoring tool"));
    SetBackColor(this, DialogBackColor);
    setWindowIcon(QApplication::windowIcon());
    Label8->setObjectName(QStringLiteral("Label8"));
    Check1->setObjectName(QStringLiteral("Check1"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* col = new QVBoxLayout(this);
    col->addWidget(WrappedLabel(QStringLiteral("You are about to compile your menu. "), this));
    col->addWidget(WrappedLabel(QStringLiteral("In order to find out how your favorite Web Authoring tool integrates "
                                               "with Orvanta please read the "),
                                this));
    // The link and the words after it share a row without spacing so that they read as one
    // sentence; the blank before "help" is part of the label's own text.
    auto* link = new QHBoxLayout;
    link->setSpacing(0);
    link->addWidget(Label8);
    link->addWidget(new QLabel(QStringLiteral(" help section."), this));
    link->addStretch(1);
    col->addLayout(link);
    col->addWidget(Check1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    col->addLayout(buttons);

    // Qt sends clicked for a click, not for setChecked, so presetting the box from code would not
    // write the setting.
    connect(Check1, &QCheckBox::clicked, this, &frmCompileMenuWarning::Check1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Label8, &LinkLabel::Clicked, this, &frmCompileMenuWarning::Label8_Click);
}

// The box has already toggled when this runs, so ticking and then unticking it leaves "0" stored,
// however the notice is closed.
void frmCompileMenuWarning::Check1_Click() {
    Settings::Save(QStringLiteral("DontShowCompileWarningDialog2"),
                   Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmCompileMenuWarning::Label8_Click() {
    HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, WebAuthoringHelpContext);
}
