#include "publish/linking/frmInsertIntoWebPage0.h"

#include "toolkit/HelpTopics.h"
#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/Conversions.h"
#include "base/FileHandling.h"
#include "base/HelpService.h"
#include "base/OrvError.h"
#include "compiler/CompileSettings.h"
#include "platform/CommonDialog.h"
#include "publish/linking/frmInsertIntoWebPage1.h"
#include "toolkit/DialogLook.h"
#include "toolkit/ModalForms.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr qint32 LinkingHelpContext = 1700;
constexpr qint32 OlderMenuHelpContext = 2400;

// The first item of a file's first line: up to its first comma.
QString firstItemOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) RaiseError(ErrNo::PathFileAccess, file.errorString());
    QString line = QString::fromLatin1(file.readLine());
    while (line.endsWith(u'\n') || line.endsWith(u'\r')) line.chop(1);
    const qsizetype comma = line.indexOf(u',');
    return comma >= 0 ? line.left(comma) : line;
}
} // namespace

frmInsertIntoWebPage0::frmInsertIntoWebPage0(QWidget* owner)
    : QDialog(owner), Label1(new QLabel(QStringLiteral("Specify the compiled menu (.js) to link to your web pages:"), this)),
      txtMenuDestination(new QLineEdit(this)), cmdBrowse(NamedButton(this, "cmdBrowse", QStringLiteral("..."))),
      cmdOK(NamedButton(this, "cmdOK", QStringLiteral("OK"))), cmdCancel(NamedButton(this, "cmdCancel", QStringLiteral("Cancel"))),
      cmdHelp(NamedButton(this, "cmdHelp", QStringLiteral("Help"))) {
    setObjectName(QStringLiteral("frmInsertIntoWebPage0"));
    setWindowTitle(QStringLiteral("Link Compiled Menu to Web Page(s)"));
    SetBackColor(this, DialogBackColor);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtMenuDestination->setObjectName(QStringLiteral("txtMenuDestination"));
    txtMenuDestination->setMinimumWidth(fontMetrics().averageCharWidth() * 55);
    cmdOK->setEnabled(false);
    cmdOK->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(txtMenuDestination, 1, 0);
    grid->addWidget(cmdBrowse, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(txtMenuDestination, &QLineEdit::textChanged, this, &frmInsertIntoWebPage0::txtMenuDestination_Change);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmInsertIntoWebPage0::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmInsertIntoWebPage0::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInsertIntoWebPage0::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmInsertIntoWebPage0::cmdHelp_Click);
    Form_Load();
}

void frmInsertIntoWebPage0::Form_Load() {
    using namespace Constants;
    if (SiteRootFolder.isEmpty() || SiteRootFolder == QLatin1String("not specified yet")) return;
    // The menu's real folder, whether or not Site_Root was stored with its closing separator.
    txtMenuDestination->setText(CompileSettings::MenuLocationOf(SiteRootFolder, MenuSubfolder) + CompiledMenuName +
                                QStringLiteral(".js"));
    cmdOK->setEnabled(true);
}

void frmInsertIntoWebPage0::txtMenuDestination_Change() { cmdOK->setEnabled(!txtMenuDestination->text().isEmpty()); }

void frmInsertIntoWebPage0::cmdBrowse_Click() {
    using namespace Constants;
    CommonDialog cd1;
    cd1.Owner = this;
    cd1.DialogTitle = QStringLiteral("Choose compiled menu file");
    cd1.Filter = QStringLiteral("Javascript files (*.js)|*.js");
    cd1.Flags = CommonDialog::cdlOFNHideReadOnly | CommonDialog::cdlOFNPathMustExist |
                CommonDialog::cdlOFNFileMustExist | CommonDialog::cdlOFNLongNames;
    cd1.CancelError = true;
    const QString last = CompiledMenuFolder + u'/' + CompiledMenuFile;
    if (!CompiledMenuFile.isEmpty() && FileExists(last)) cd1.FileName = last;
    try {
        cd1.ShowOpen();
    } catch (const OrvError&) {
        return;   // cancelled
    }
    if (!cd1.FileName.isEmpty()) txtMenuDestination->setText(cd1.FileName);
}

qint16 frmInsertIntoWebPage0::BuildNumberOf(const QString& firstLine) {
    const qsizetype hash = firstLine.indexOf(u'#');
    if (hash < 0) return 200;
    QString digits = firstLine.mid(hash + 1, 4);
    if (!digits.isEmpty() && !digits.back().isDigit()) digits.chop(1);
    return Conv::CInt(digits);
}

void frmInsertIntoWebPage0::cmdOK_Click() {
    QString path = txtMenuDestination->text();
    if (path.endsWith(u'/') || path.endsWith(u'\\')) {
        path.chop(1);
        txtMenuDestination->setText(path);
    }
    if (path.endsWith(u':') || !QFileInfo(path).isFile()) {
        ShowMessageBox(path + QStringLiteral(" cannot be found.") + u'\r' + QStringLiteral("Please specify an existing file."),
                       vbOKOnly | vbExclamation, QStringLiteral("File not found"));
        return;
    }
    QString line;
    qint16 build = 200;
    try {
        line = firstItemOf(path);
        build = BuildNumberOf(line);
    } catch (const OrvError&) {
        // An unreadable file, or a "#" followed by no build number: not a
        // menu compiled here.  The user can choose another file.
        ShowMessageBox(path + QStringLiteral(" is not a compiled menu that can be read.") + u'\r' +
                           QStringLiteral("Please specify a menu compiled by Orvanta."),
                       vbOKOnly | vbExclamation, QStringLiteral("Cannot read compiled menu"));
        return;
    }
    if (build < 200) {
        ShowMessageBox(QStringLiteral("This menu has been compiled with an older version of Orvanta.") + u'\r' +
                           QStringLiteral("You need to re-compile it before linking it to web pages."),
                       vbOKOnly | vbExclamation | vbMsgBoxHelpButton, QStringLiteral("Menu compiled with older version"),
                       HelpService::ProgramHelpFile(), QString::number(OlderMenuHelpContext));
        reject();
        return;
    }
    if (line.contains(QLatin1String("DHTML Server-Side Menu"))) {
        ShowMessageBox(QStringLiteral("This menu has been compiled using the Server-Side Menus Add-in.\r\n"
                                      "Click \"Add-ins\" -> \"Server-Side Menus API\" and choose \"Link Server-Side "
                                      "Menu\"."),
                       vbOKOnly | vbExclamation, QStringLiteral("Menu compiled with Server-Side Menus Add-in"));
        reject();
        return;
    }
    if (line.contains(QLatin1String("DHTML Actinic Menu"))) {
        ShowMessageBox(QStringLiteral("This menu has been compiled using the Actinic Menus Add-in.\r\n"
                                      "Click \"Add-ins\" -> \"Actinic Menus API\" and choose \"Link Actinic Menu\"."),
                       vbOKOnly | vbExclamation, QStringLiteral("Menu compiled with Actinic Menus Add-in"));
        reject();
        return;
    }
    frmInsertIntoWebPage1 pages(parentWidget());
    pages.isDynMenu = false;
    pages.lblMenuDestination->setText(path);
    pages.lblSubmenusDestination->setText(QString());
    accept();
    ModalForms::ShowModal(pages);
}

void frmInsertIntoWebPage0::cmdCancel_Click() { reject(); }

void frmInsertIntoWebPage0::cmdHelp_Click() {
    HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, LinkingHelpContext);
}
