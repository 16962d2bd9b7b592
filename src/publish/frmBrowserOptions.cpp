#include "publish/frmBrowserOptions.h"

#include "app/Constants.h"
#include "app/FormInstance.h"
#include "app/frmMain.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

frmBrowserOptions* frmBrowserOptions::Instance() {
    if (!FormInstanceSlot<frmBrowserOptions>()) FormInstanceSlot<frmBrowserOptions>() = new frmBrowserOptions(MainForm);
    return FormInstanceSlot<frmBrowserOptions>();
}

bool frmBrowserOptions::IsLoaded() { return !FormInstanceSlot<frmBrowserOptions>().isNull(); }

void frmBrowserOptions::Unload() { delete FormInstanceSlot<frmBrowserOptions>().data(); }

frmBrowserOptions::frmBrowserOptions(QWidget* owner)
    : QDialog(owner), cmbEncode(new QComboBox(this)), txtEncode(new QLabel(this)) {
    setObjectName(QStringLiteral("frmBrowserOptions"));
    setWindowTitle(QStringLiteral("Preview Options"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Encoding:"), cmbEncode);
    form->addRow(QString(), txtEncode);
    // A pick of the user becomes the project's character set.
    connect(cmbEncode, &QComboBox::activated, this, [this] {
        if (NoExecutionCode) return;
        if (MainForm) MainForm->EncodeChanged();
        txtEncode->setText(EncodeText());
    });
}

void frmBrowserOptions::AddEncoding(const QString& description) {
    const int selected = cmbEncode->currentIndex();
    cmbEncode->addItem(description);
    cmbEncode->setCurrentIndex(selected);
}

QString frmBrowserOptions::EncodeText() const { return cmbEncode->currentIndex() < 0 ? QString() : cmbEncode->currentText(); }

void frmBrowserOptions::SetEncodeText(const QString& description) {
    const int i = cmbEncode->findText(description, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) cmbEncode->setCurrentIndex(i);
}
