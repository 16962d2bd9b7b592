#pragma once
// The links of the item grid's Link row: asking for the web site's root
// folder when the project has none, turning a chosen file into a link
// relative to the compiled menu's folder, and testing a link.
//
// Testing a link never runs anything: only http and https addresses are
// handed to the shell, and a relative link only as an existing, regular,
// non-executable file inside Site_Root; anything else gets the notice
// "The page cannot be found".
#include <QString>

class QWidget;

namespace GridLinks {

// Asks for Site_Root when the project has none: the older-project dialog
// when a folder was guessed for an older project, else the project
// properties on their Folders page.  True when a confirmed Site_Root is there.
bool RequestSiteRoot(QWidget* owner);

// The link for a chosen file: relative to the compiled menu's folder, with
// '/' separators and no leading "./"; a file outside Site_Root gets a
// "file:///" address.
QString LinkForFile(const QString& siteRoot, const QString& menuSubfolder, const QString& file);

// What a link test opens: the address or the local file path, or an empty
// text when the link may not be opened.  Needs Site_Root for relative links.
QString TestTarget(const QString& link, const QString& siteRoot, const QString& menuSubfolder);

// The Link row's test button: opens the link (asking for Site_Root first
// when a relative link needs it).  False when the link names no page that may
// be opened: the caller shows the notice.
bool TestLink(const QString& link, QWidget* owner);

} // namespace GridLinks
