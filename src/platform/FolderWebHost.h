#pragma once
// The host of the plug-in mode on this platform: a web is a folder, named by
// its path.  In that folder
//   "_nav.xml"        the navigation structure: nested <page file="" label="">
//                     elements under one root element, in the host's order;
//   "_pageprops.ini"  per page ([web-relative name]) the own bottom border
//                     setting ("bottomborder=True|False") and the theme
//                     ("theme=<name>", "themesettings=<number>");
//   "_borders/"       the shared border pages.
// A page window edits the text between <body ...> and </body> of its page.
// Borders are not merged into pages; the border page is a page like any other.
//
// Every path the host reads or writes in the web, the navigation file, the
// properties file and the border pages included, passes ResolveInWeb:
// ".." and absolute names are refused, and so is a name that reaches a place
// outside the folder through symbolic links, a dangling link by where its
// target would be (a write through it would create that target).
//
// For tests the application keeps a log of its calls ("OpenWeb <url>",
// "NavigationRoot", ...) and can be told to fail a call with a given error.
#include "platform/HostWeb.h"

#include <QHash>
#include <QStringList>

class OrvError;

namespace FolderWebHost {

struct State;

class HostApplication : public HostWeb::Application {
public:
    HostApplication();
    ~HostApplication() override;

    int WebCount() override;
    HostWeb::WebPtr WebAt(int index) override;
    HostWeb::WebWindowPtr ActiveWebWindow() override;
    QString LinkForPage(const HostWeb::WebPtr& web, const QString& pageUrl) override;
    HostWeb::WebPtr OpenWeb(const QString& url) override;

    // The calls made so far, one line each: the operation's name, a blank and
    // its main argument when it has one.
    QStringList Log() const;
    void ClearLog();
    // The next call of that operation (and every later one while `times` is
    // negative) throws error instead of acting.
    void FailOn(const QString& operation, int number, const QString& description, int times = 1);

private:
    std::shared_ptr<State> state_;
};

// Resolves a web-relative name inside the web folder `root`: the local path,
// or OrvError when the name is absolute, climbs with "..", leads out through
// a link (dangling or not), or is reached through links in a loop.
QString ResolveInWeb(const QString& root, const QString& webRelative);

} // namespace FolderWebHost
