/*
 * Opens help pages through HelpService and runs the delayed update page. ShowHelp leaves the
 * outcome in HelpWindowHandle; starting the timer from Timer2 leads to Timer2_Timer after one
 * interval.
 */
#include "toolkit/HelpTopics.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/HelpService.h"
#include "base/OrvError.h"
#include "toolkit/MainWindowHost.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace HelpCommands {

qint32 HelpWindowHandle = 0;

void ShowHelp(int command, qint32 data, bool silent) {
    try {
        HelpCommands::HelpWindowHandle = HelpService::HtmlHelp(HelpService::ProgramHelpFile(), command, data);
    } catch (const OrvError& e) {
        HelpCommands::HelpWindowHandle = 0;
        if (!silent) ShowMessageBox(e.Description, vbOKOnly, QString());
    }
}

QTimer* Timer2() {
    static QPointer<QTimer> timer;
    QObject* owner = MainWindowParent();
    // A timer destroyed with its owner reads as null here, and a changed main window gets a timer
    // of its own.
    if (!timer || timer->parent() != owner) {
        timer = new QTimer(owner);
        timer->setObjectName(QStringLiteral("Timer2"));
        timer->setInterval(300);
        QObject::connect(timer, &QTimer::timeout, timer, &Timer2_Timer);
    }
    return timer;
}

void Timer2_Timer() {
    // The timer repeats by default, so it is stopped before the page opens.
    Timer2()->stop();
    HelpService::OpenMakerPage(HelpService::UpdatePagePath());
}

} // namespace HelpCommands
