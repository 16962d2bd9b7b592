/*
 * Builds the tip dialog in code, shows a first tip as it opens and draws another at random for
 * each press of Next Tip. The constructor lays out the widgets, connects the signals and then
 * calls Form_Load, which reads the start-up setting and fills the label through Tips. The check
 * box writes its state straight to the settings and to the main window's menu, so closing the
 * dialog has nothing left to save.
 */
#include "app/frmTip.h"

#include "base/Constants.h"
#include "base/Settings.h"
#include "app/frmMain.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmTip::frmTip(QWidget* owner)
    : QDialog(owner),
      lblTipText(new QLabel(this)),
      chkLoadTipsAtStartup(new QCheckBox(QStringLiteral("&Show Tips at Startup"), this)),
      cmdNextTip(new QPushButton(QStringLiteral("&Next Tip"), this)),
      cmdOK(new QPushButton(QStringLiteral("Close"), this)) {
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));

    auto* heading = new QLabel(QStringLiteral("Did you know..."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    // The heading grows with the dialog's font: a 10-point font gives a 13-point heading.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    // Plain text keeps any markup characters in a tip visible as they were written.
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setMinimumSize(340, 110);
    lblTipText->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* col = new QVBoxLayout(this);
    col->addWidget(heading);
    col->addWidget(lblTipText, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(chkLoadTipsAtStartup);
    row->addStretch(1);
    row->addWidget(cmdNextTip);
    row->addWidget(cmdOK);
    col->addLayout(row);
    cmdOK->setDefault(true);

    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
    // The box's handler runs at every change of its value, the load's included.
    connect(chkLoadTipsAtStartup, &QCheckBox::toggled, this, &frmTip::chkLoadTipsAtStartup_Click);
    // Must follow the connections: a box that loads as checked then runs its handler and brings
    // the main window's menu mark into line. A new box is already unchecked, so loading "off"
    // emits no signal and saves nothing.
    Form_Load();
}

void frmTip::Form_Load() {
    // Missing setting: checked ("1" and "True" both count).
    const bool on = Settings::Get(QStringLiteral("Show Tips at Startup"), QStringLiteral("True")) ==
                        QLatin1String("True") ||
                    Settings::Get(QStringLiteral("Show Tips at Startup"), QStringLiteral("1")) == QLatin1String("1");
    chkLoadTipsAtStartup->setChecked(on);
    Tips.ShowIn(lblTipText, TipFile::ProgramTipFile());
}

void frmTip::cmdNextTip_Click() { Tips.ShowRandomTipIn(lblTipText); }

void frmTip::cmdOK_Click() { accept(); }

// Takes no argument and reads the box itself, so it can also be called directly.
void frmTip::chkLoadTipsAtStartup_Click() {
    const bool on = chkLoadTipsAtStartup->isChecked();
    Settings::SaveBool(QStringLiteral("Show Tips at Startup"), on);
    // The dialog also works without a main window; then only the setting is updated.
    if (MainForm) MainForm->mnuToolsShowTipOnStartup->setChecked(on);
}
