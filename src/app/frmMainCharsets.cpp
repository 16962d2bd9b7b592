// The character-set table of the main window: descriptions and web names,
// and the three lists that choose the project's character set.
#include "app/CodepageLoading.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "app/frmMain.h"
#include "compiler/frmProperties.h"
#include "publish/frmBrowserOptions.h"

#include <QComboBox>
#include <QLabel>

void frmMain::RedimEncodingTables(int count) {
    const int size = qMax(0, count) + 1;
    EncodingTable = QStringList(size, QString());
    WebEncodingTable = QStringList(size, QString());
}

void frmMain::FillWebEncodingTable(int index, const QString& webName) {
    if (index < 0 || index >= WebEncodingTable.size()) RaiseError(ErrNo::SubscriptOutOfRange);
    WebEncodingTable[index] = webName;
}

void frmMain::FillEncodingTable(int index, const QString& description) {
    if (index < 0 || index >= EncodingTable.size()) RaiseError(ErrNo::SubscriptOutOfRange);
    EncodingTable[index] = description;
    frmBrowserOptions* options = frmBrowserOptions::Instance();
    options->AddEncoding(description);
    // The project's character set is selected as soon as its entry arrives.
    if (WebEncodingTable[index] == Constants::ProjectCharset) {
        options->cmbEncode->setCurrentIndex(options->cmbEncode->count() - 1);
        options->txtEncode->setText(description);
    }
}

void frmMain::ShowCurrentEncoding() {
    const int index = WebEncodingTable.indexOf(Constants::ProjectCharset, 1);
    if (index < 1) return;
    frmBrowserOptions* options = frmBrowserOptions::Instance();
    options->NoExecutionCode = true;
    options->SetEncodeText(EncodingTable[index]);
    options->txtEncode->setText(options->EncodeText());
    options->NoExecutionCode = false;
}

void frmMain::ReturnEncodeData(const QString& webName, QString& description) const {
    description.clear();
    for (int i = 0; i < WebEncodingTable.size(); ++i)
        if (WebEncodingTable[i] == webName) description = EncodingTable.value(i);
}

void frmMain::ReturnWebData(const QString& description, QString& webName) const {
    webName.clear();
    for (int i = 0; i < EncodingTable.size(); ++i)
        if (EncodingTable[i] == description) webName = WebEncodingTable.value(i);
}

namespace {
// The web name of a chosen description; the last entry with it wins.  An
// empty choice matches nothing, so an unfilled entry never becomes the set.
void takeCharset(const QStringList& descriptions, const QStringList& webNames, const QString& chosen) {
    if (chosen.isEmpty()) return;
    for (int i = 1; i < descriptions.size(); ++i)
        if (descriptions[i] == chosen) Constants::ProjectCharset = webNames.value(i);
}
} // namespace

void frmMain::EncodeChanged() {
    takeCharset(EncodingTable, WebEncodingTable, frmBrowserOptions::Instance()->EncodeText());
    CreatePreviewFile();
    CreateStylePreviewFile();
}

void frmMain::EncodePropChanged() {
    QComboBox* list = frmProperties::Instance()->cmbEncode;
    takeCharset(EncodingTable, WebEncodingTable, list->currentIndex() < 0 ? QString() : list->currentText());
    ShowCurrentEncoding();
}

namespace APIsConstants {

void LoadCodepageTables() { LoadCodepageTables(BuiltInCodepages()); }

void LoadCodepageTables(const QList<CodepageEntry>& entries) {
    if (!MainForm) return;
    MainForm->RedimEncodingTables(static_cast<int>(entries.size()));
    for (int i = 1; i <= entries.size(); ++i) {
        const CodepageEntry& e = entries[i - 1];
        // A broken entry ends the filling; the entries after it stay empty.
        if (e.WebName.isEmpty()) return;
        MainForm->FillWebEncodingTable(i, e.WebName);
        if (e.Description.isEmpty()) return;
        MainForm->FillEncodingTable(i, e.Description);
    }
}

} // namespace APIsConstants
