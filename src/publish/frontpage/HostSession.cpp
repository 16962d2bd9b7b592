/*
 * Ties a task's hold on the host to a scope. Start creates the application and must come first,
 * since OpenWeb calls through that pointer. Neither catches a host failure, so it reaches the
 * caller, which can pass its number and text to ReportHostError.
 */
#include "publish/frontpage/HostSession.h"

#include "base/APIsConstants.h"

HostSession::~HostSession() {
    // Closing is best effort: the host's own failure here has nothing left to undo.
    try {
        // When OpenWeb threw, web is still null and nothing is closed, even though openedHere is
        // true.
        if (app && web && openedHere) {
            web->Close();
            if (const HostWeb::WebWindowPtr window = app->ActiveWebWindow()) window->Close();
        }
    } catch (...) {
    }
    // Outside the try, so both are released even when closing threw.
    web.reset();
    app.reset();
}

void HostSession::Start(const QString& webUrl) {
    // Assumed until an exact, case-sensitive address match below clears it.
    openedHere = true;
    app = HostWeb::CreateApplication();
    // Every entry is looked at; an empty one counts for nothing.
    for (int i = 0; i < app->WebCount(); ++i) {
        const HostWeb::WebPtr open = app->WebAt(i);
        if (open && open->Url() == webUrl) openedHere = false;
    }
}

void HostSession::OpenWeb(const QString& url) { web = app->OpenWeb(url); }

void ReportHostError(int number, const QString& text, const QString& noWebTitle, const QString& otherPrefix) {
    using namespace APIsConstants;
    if (number == HostWeb::NoWeb) {
        ShowMessageBox(QStringLiteral("No Web has been found. Please specify a correct Web folder."),
                       vbOKOnly | vbExclamation, noWebTitle);
    } else if (number == HostWeb::NoHost) {
        ShowMessageBox(QStringLiteral("This option is specific for Microsoft Frontpage.\r\n"
                                      "You either do not have FrontPage installed,\r\n"
                                      "or you have an older FrontPage version that does not support this option."),
                       vbOKOnly | vbCritical, QStringLiteral("Microsoft Frontpage not installed"));
    } else {
        ShowMessageBox(otherPrefix + text, vbOKOnly, QString());
    }
}
