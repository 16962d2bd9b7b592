#include "app/HelpCommands.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/HelpService.h"
#include "toolkit/ModalForms.h"
#include "base/OrvError.h"
#include "base/Settings.h"
#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/frmTip.h"

#include <QAction>
#include <QPointer>
#include <QTimer>

namespace HelpCommands {

void ShowHelp(int command, qint32 data, bool silent) {
    try {
        Constants::HelpWindowHandle = HelpService::HtmlHelp(HelpService::ProgramHelpFile(), command, data);
    } catch (const OrvError& e) {
        Constants::HelpWindowHandle = 0;
        if (!silent) ShowMessageBox(e.Description, vbOKOnly, QString());
    }
}

void mnuHelpContents_Click() { ShowHelp(HelpService::HH_DISPLAY_TOC, 0, true); }
void mnuHelpSearchForHelpOn_Click() { ShowHelp(HelpService::HH_DISPLAY_INDEX, 0); }
void mnuHelpHowDoI_Click() { ShowHelp(HelpService::HH_HELP_CONTEXT, 2280); }
void mnuHelpPerformanceIssues_Click() { ShowHelp(HelpService::HH_HELP_CONTEXT, 2300); }

void mnuHelpTipOfTheDay_Click(QWidget* owner) {
    frmTip tip(owner);
    ModalForms::ShowModal(tip);
}

void mnuHelpVisitPeltrixOnTheWeb_Click() { HelpService::OpenMakerPage(QStringLiteral("/?source=app")); }

void mnuHelpOnlineSupportCenter_Click() {
    HelpService::OpenMakerPage(QStringLiteral("/support/orvanta/orvsupportinfo.php"));
}

void mnuHelpAbout_Click(QWidget* owner) {
    frmAbout about(owner);
    ModalForms::ShowModal(about);
}

void mnuToolsShowTipOnStartup_Click(QAction* command) {
    command->setChecked(!command->isChecked());
    Settings::SaveBool(QStringLiteral("Show Tips at Startup"), command->isChecked());
}

void mnuUpdates_Click() { HelpService::OpenMakerPage(HelpService::UpdatePagePath()); }

QTimer* Timer2() {
    static QPointer<QTimer> timer;
    QObject* owner = MainForm;
    if (!timer || timer->parent() != owner) {
        timer = new QTimer(owner);
        timer->setObjectName(QStringLiteral("Timer2"));
        timer->setInterval(300);
        QObject::connect(timer, &QTimer::timeout, timer, &Timer2_Timer);
    }
    return timer;
}

void Timer2_Timer() {
    Timer2()->stop();
    HelpService::OpenMakerPage(HelpService::UpdatePagePath());
}

} // namespace HelpCommands
