#include "styles/frmApplySpecial.h"

#include "base/Constants.h"
#include "base/StandInCalls.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

frmApplySpecial::frmApplySpecial(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmApplySpecial"));
    setWindowTitle(QStringLiteral("Paste Values"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmApplySpecial::cmdOK_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmApplySpecial::cmdCancel_Click);
    (new QVBoxLayout(this))->addWidget(buttons);
}

void frmApplySpecial::Initialize() {
    StandInCalls::Record(QStringLiteral("frmApplySpecial.Initialize isItem=%1 isStyle=%2 LastSelect=%3")
                             .arg(isItem)
                             .arg(isStyle)
                             .arg(LastSelect));
}

void frmApplySpecial::cmdOK_Click() {
    using namespace Constants;
    const bool rows = !(isItem ? ApplyItemRows : ApplyGroupRows).isEmpty();
    const QStringList& keys = isStyle ? ApplyStyleKeys : isItem ? ApplyItemKeys : ApplyGroupKeys;
    ApplyConfirmed = rows && !keys.isEmpty();
    accept();
}

void frmApplySpecial::cmdCancel_Click() {
    Constants::ApplyConfirmed = false;
    reject();
}
