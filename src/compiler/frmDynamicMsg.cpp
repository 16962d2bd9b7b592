/*
 * Fills a NoticeDialog with a plain statement and a row that links to the download page. The link
 * opens the address with "?source=app" added, while the text the user sees leaves that part out.
 */
#include "compiler/frmDynamicMsg.h"

#include "base/Constants.h"

frmDynamicMsg::frmDynamicMsg(QWidget* owner)
    : NoticeDialog(QStringLiteral("Warning: Older version of Server-Side Menus API detected"),
                   {{QStringLiteral("It looks like you have an older version of Server-Side Menus API installed."),
                     QString()},
                    {QStringLiteral("Please download and install the latest version from"),
                     // The page learns that the visitor came from the program.
                     Constants::MakerWebSite() + QStringLiteral("/serversidemenus?source=app"),
                     Constants::MakerWebSite() + QStringLiteral("/serversidemenus")}},
                   owner) {
    setObjectName(QStringLiteral("frmDynamicMsg"));
}
