/*
 * Hands a caption, three rows of text and two link addresses to NoticeDialog, and keeps pointers
 * to the link labels and the button that the base class made.
 */
#include "compiler/frmCorrupted.h"

#include "base/Constants.h"
#include "base/HelpService.h"
#include "toolkit/ModalForms.h"

#include <QLabel>
#include <QPushButton>

// The first row has empty link strings, so link 0 is the web address and link 1 the support
// address; a linked row put before them would shift both. The base is constructed before the
// members, so its labels can be read here.
frmCorrupted::frmCorrupted(QWidget* owner)
    : NoticeDialog(QStringLiteral("Corrupted Orvanta Installation"),
                   {{QStringLiteral("Your Orvanta installation seems to be corrupted."), QString(), QString()},
                    {QStringLiteral("Please download the latest distribution from"), Constants::MakerWebSite(),
                     HelpService::MakerWebAddress()},
                    {QStringLiteral("If the problem persists, please contact"),
                     QStringLiteral("mailto:") + Constants::MakerSupportAddress(), Constants::MakerSupportAddress()}},
                   owner),
      Label3(LinkLabels.value(0)), Label5(LinkLabels.value(1)), cmdOK(OkButton) {
    setObjectName(QStringLiteral("frmCorrupted"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
}

void ShowDamagedNotice() {
    frmCorrupted notice;
    ModalForms::ShowModal(notice);
}
