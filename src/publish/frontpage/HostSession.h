#pragma once
// The plug-in tasks' hold on the host: the application object, the web they
// work on and whether they opened it.  Whatever way a task ends, the session
// closes a web it opened here (with the host's active web window) and
// releases the host; a web the host had open before stays open.
#include "platform/HostWeb.h"

class HostSession {
public:
    HostSession() = default;
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;
    ~HostSession();

    // Creates the host and notes whether a web of that address is open already.
    void Start(const QString& webUrl);
    // Opens the web at the address.
    void OpenWeb(const QString& url);

    HostWeb::ApplicationPtr app;
    HostWeb::WebPtr web;
    bool openedHere = true;
};

// The messages of a failed host task: no web (the title given), no host,
// or another error (its text after `otherPrefix`).
void ReportHostError(int number, const QString& text, const QString& noWebTitle, const QString& otherPrefix);
