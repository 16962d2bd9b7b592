#include "styles/frmSaveStyle.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "base/FileHandling.h"
#include "projectfile/ProjectFile.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace APIsConstants;

frmSaveStyle::frmSaveStyle(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSaveStyle"));
    setWindowTitle(QStringLiteral("Export Theme to Theme Gallery"));
    SetBackColor(this, DialogBackColor);
    txtStyleName = new QLineEdit(this);
    txtAuthorName = new QLineEdit(this);
    txtAuthorURL = new QLineEdit(this);
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setTabChangesFocus(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);

    auto* grid = new QGridLayout(this);
    int row = 0;
    auto addRow = [&](const char* caption, QWidget* box) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0, Qt::AlignTop);
        grid->addWidget(box, row++, 1);
    };
    addRow("Theme Name:", txtStyleName);
    addRow("Author Name:", txtAuthorName);
    addRow("Author URL:", txtAuthorURL);
    addRow("Description:", txtDescription);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, row, 0, 1, 2);

    connect(txtStyleName, &QLineEdit::textChanged, this, &frmSaveStyle::txtStyleName_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmSaveStyle::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSaveStyle::cmdCancel_Click);
    Form_Load();
}

void frmSaveStyle::Form_Load() {
    txtAuthorName->setText(Constants::AuthorName);
    txtAuthorURL->setText(Constants::AuthorURL);
    txtDescription->setPlainText(Constants::ProjectDescription);
    txtStyleName_Change();
}

void frmSaveStyle::txtStyleName_Change() { cmdOK->setEnabled(!txtStyleName->text().trimmed().isEmpty()); }

void frmSaveStyle::cmdOK_Click() {
    const QString name = txtStyleName->text();
    if (name.trimmed().isEmpty()) return;
    if (ProjectFile::HasForbiddenThemeCharacter(name)) {
        ShowMessageBox(QStringLiteral("The Style Name cannot contain any of the following characters:\r"
                                      "\\ / : * ? \" < > |"),
                       vbOKOnly | vbCritical, QStringLiteral("Create Style Error"));
        return;
    }
    const QString gallery = ProjectFile::ThemeGalleryFolder();
    if (FileExists(gallery + u'/' + name + QStringLiteral(".orv"))) {
        const int answer = ShowMessageBox(QStringLiteral("The name \"") + name +
                                              QStringLiteral("\" is already used by another theme.\r"
                                                             "Do you want to replace it?"),
                                          vbYesNo | vbCritical | vbDefaultButton2,
                                          QStringLiteral("Theme name alreary used"));
        if (answer == vbNo) return;
    }
    QDir().mkpath(gallery);
    QDir().mkpath(gallery + QStringLiteral("/orvdata"));
    Constants::ThemeName = name;
    Constants::ThemeAuthorName = txtAuthorName->text();
    Constants::ThemeAuthorURL = txtAuthorURL->text();
    Constants::ThemeDescription = txtDescription->toPlainText();
    accept();
}

void frmSaveStyle::cmdCancel_Click() {
    Constants::ThemeName.clear();
    reject();
}
