#include "compiler/frmCorrupted.h"

#include "app/Constants.h"

frmCorrupted::frmCorrupted(QWidget* owner)
    : NoticeDialog(QStringLiteral("Corrupted Orvanta Installation"),
                   {{QStringLiteral("Your Orvanta installation seems to be corrupted."), QString()},
                    {QStringLiteral("Please download the latest distribution from"), Constants::MakerWebSite()},
                    {QStringLiteral("If the problem persists, please contact"),
                     QStringLiteral("mailto:") + Constants::MakerSupportAddress()}},
                   owner) {
    setObjectName(QStringLiteral("frmCorrupted"));
}
