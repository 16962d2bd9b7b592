#include "publish/frmBrowserOptions.h"

#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "toolkit/FormInstance.h"
#include "toolkit/ModalForms.h"
#include "app/frmMain.h"
#include "compiler/frmProperties.h"

#include <QCheckBox>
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
    : QDialog(owner), cmbEncode(new QComboBox(this)), txtEncode(new QLabel(this)),
      chkRefreshAuto(new QCheckBox(QStringLiteral("Automatically Refresh Preview"), this)),
      lblModify(new LinkLabel(QStringLiteral("Modify"), this)) {
    setObjectName(QStringLiteral("frmBrowserOptions"));
    setWindowTitle(QStringLiteral("Preview Options"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Encoding:"), cmbEncode);
    form->addRow(QString(), txtEncode);
    chkRefreshAuto->setObjectName(QStringLiteral("chkRefreshAuto"));
    chkRefreshAuto->setChecked(Constants::AutoRefresh != 0);
    form->addRow(QString(), chkRefreshAuto);
    lblModify->setObjectName(QStringLiteral("lblModify"));
    form->addRow(QString(), lblModify);
    connect(chkRefreshAuto, &QCheckBox::toggled, this, &frmBrowserOptions::chkRefreshAuto_Click);
    connect(lblModify, &LinkLabel::Clicked, this, &frmBrowserOptions::lblModify_Click);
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

void frmBrowserOptions::chkRefreshAuto_Click() {
    Constants::AutoRefresh = chkRefreshAuto->isChecked() ? 1 : 0;
    if (MainForm) MainForm->CreatePreviewFile();
}

void frmBrowserOptions::lblModify_Click() {
    hide();
    frmProperties* properties = frmProperties::Load();
    properties->actionToDo.clear();
    properties->SelectNode(QStringLiteral("A33"));
    ModalForms::ShowModal(*properties);
}
