#include "compiler/frmDynamicMsg.h"

#include "base/Constants.h"

frmDynamicMsg::frmDynamicMsg(QWidget* owner)
    : NoticeDialog(QStringLiteral("Warning: Older version of Server-Side Menus API detected"),
                   {{QStringLiteral("It looks like you have an older version of Server-Side Menus API installed."),
                     QString()},
                    {QStringLiteral("Please download and install the latest version from"),
                     Constants::MakerWebSite() + QStringLiteral("/serversidemenus")}},
                   owner) {
    setObjectName(QStringLiteral("frmDynamicMsg"));
}
