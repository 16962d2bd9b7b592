/*
 * Builds four small modal windows shown around a compile and carries out their buttons. Two
 * file-local helpers do the shared work: one stacks the texts in a vertical layout, the other
 * makes a named button. The constructors then add their controls below the texts and connect them.
 * The answers leave through a stored setting or the flags in Constants, so a caller looks there
 * after the window closes. Two of the handlers close their own window first and then open a
 * further one.
 */
#include "compiler/CompileNotices.h"

#include "app/Constants.h"
#include "app/ModalForms.h"
#include "app/Settings.h"
#include "app/frmMain.h"
#include "compiler/frmProperties.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes the vertical layout, installs it on the form and adds a wrapping label for each text in
// list order. The layout is returned so that the caller can append its controls, which therefore
// land below the texts. The form takes one layout, so this is called once per window.
QVBoxLayout* column(QDialog* form, const QStringList& texts) {
    auto* col = new QVBoxLayout(form);
    for (const QString& t : texts) {
        auto* label = new QLabel(t, form);
        label->setWordWrap(true);
        col->addWidget(label);
    }
    return col;
}

// The form becomes the parent and deletes the button. The object name lets findChild reach it.
QPushButton* button(QDialog* form, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, form);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// ---------------------------------------------------------------- pre-compile notice

frmCompileMenuWarning::frmCompileMenuWarning(QWidget* owner)
    : QDialog(owner),
      Check1(new QCheckBox(QStringLiteral("Do not show this dialog in the future"), this)),
      cmdOK(button(this, "cmdOK", QStringLiteral("Continue"))) {
    setObjectName(QStringLiteral("frmCompileMenuWarning"));
    setWindowTitle(QStringLiteral("Using Orvanta with your favorite Web Authoring tool"));
    Check1->setObjectName(QStringLiteral("Check1"));
    QVBoxLayout* col = column(
        this, {QStringLiteral("You are about to compile your menu. "),
               QStringLiteral("In order to find out how your favorite Web Authoring tool integrates with Orvanta "
                              "please read the How Do I -> Use Orvanta with my favorite Web Authoring tool help "
                              "section.")});
    col->addWidget(Check1);
    col->addWidget(cmdOK);
    // clicked follows the user's own action, whereas toggled would also fire when code calls
    // setChecked and would then write the setting.
    connect(Check1, &QCheckBox::clicked, this, &frmCompileMenuWarning::Check1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

// The choice is stored at the click, not when the window closes, so it also holds if the user
// leaves by the close box. Ticking and then clearing the box ends with "0".
void frmCompileMenuWarning::Check1_Click() {
    Settings::Save(QStringLiteral("DontShowCompileWarningDialog2"),
                   Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// ---------------------------------------------------------------- update reminder

frmCheckForUpdates::frmCheckForUpdates(QWidget* owner)
    : QDialog(owner), Command1(button(this, "Command1", QStringLiteral("Check for Updates"))),
      Command2(button(this, "Command2", QStringLiteral("Skip checking"))) {
    setObjectName(QStringLiteral("frmCheckForUpdates"));
    setWindowTitle(QStringLiteral("Compile Menu"));
    QVBoxLayout* col = column(
        this, {QStringLiteral("REMINDER: Check for Updates"),
               QStringLiteral("Before compiling your menu please check whether you are using the latest version of "
                              "Orvanta.")});
    col->addWidget(Command1);
    col->addWidget(Command2);
    connect(Command1, &QPushButton::clicked, this, &frmCheckForUpdates::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCheckForUpdates::Command2_Click);
}

// The flag is set before accept, so it is already in place when the modal call returns to the
// caller.
void frmCheckForUpdates::Command1_Click() {
    Constants::UpdateCheckRequested = true;
    accept();
}

// reject hides the reminder and sets its result, but this handler runs on: the follow-up opens on
// its own and is closed before control goes back to whoever showed the reminder. The close box
// reaches reject without passing through here, hence no follow-up in that case.
void frmCheckForUpdates::Command2_Click() {
    reject();
    frmCheckForUpdates2 followUp;
    ModalForms::ShowModal(followUp);
}

frmCheckForUpdates2::frmCheckForUpdates2(QWidget* owner)
    : QDialog(owner), Command2(button(this, "Command2", QStringLiteral("Continue with Compilation"))) {
    setObjectName(QStringLiteral("frmCheckForUpdates2"));
    setWindowTitle(QStringLiteral("Compile Menu"));
    QVBoxLayout* col = column(
        this, {QStringLiteral("REMINDER: Check for Updates"),
               QStringLiteral("You chose not to check for an updated version."),
               QStringLiteral("To check for an updated version at a later time, click the Tools menu and then click "
                              "Check for Updates.")});
    col->addWidget(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::accept);
}

// ---------------------------------------------------------------- older-project confirmation

frmGuess::frmGuess(QWidget* owner)
    : QDialog(owner), Text1(new QLineEdit(Constants::LegacyCompileFolder, this)),
      Command2(button(this, "Command2", QStringLiteral("Yes, please continue..."))),
      Command1(button(this, "Command1", QStringLiteral("No, I need to change them"))),
      Command3(button(this, "Command3", QStringLiteral("Cancel"))) {
    setObjectName(QStringLiteral("frmGuess"));
    setWindowTitle(QStringLiteral("Older version .orv project"));
    Text1->setObjectName(QStringLiteral("Text1"));
    // The box is for display. Yes takes the folder from LegacyCompileFolder and not from this
    // text, so making it editable would not change what is stored.
    Text1->setReadOnly(true);
    QVBoxLayout* col = column(this, {QStringLiteral("Version 4.0 requires that you have your compile properties "
                                                    "already specified:")});
    auto* rows = new QFormLayout;
    rows->addRow(QStringLiteral("Site_Root folder:"), Text1);
    col->addLayout(rows);
    col->addWidget(new QLabel(QStringLiteral("Are the above compile properties correct?"), this));
    col->addWidget(Command2);
    col->addWidget(Command1);
    col->addWidget(Command3);
    connect(Command2, &QPushButton::clicked, this, &frmGuess::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmGuess::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmGuess::Command3_Click);
}

// actionToDo must be set before the window is shown, since it picks the flag here: exactly
// "compile" sets CompileConfirmed, while any other value, the empty one included, sets
// PropertiesConfirmed. The folder is stored before the flag and before accept.
void frmGuess::Command2_Click() {
    using namespace Constants;
    IsDirty = true;
    SiteRootFolder = LegacyCompileFolder;
    if (actionToDo == QLatin1String("compile"))
        CompileConfirmed = true;
    else
        PropertiesConfirmed = true;
    accept();
}

// The properties dialog is unloaded first so that Instance does not hand back one with earlier
// state. It receives actionToDo before it is shown, and this window is closed before the other
// opens, so the two are not on screen together.
void frmGuess::Command1_Click() {
    frmProperties::Unload();
    frmProperties* properties = frmProperties::Instance();
    properties->actionToDo = actionToDo;
    reject();
    properties->SelectNode(QStringLiteral("A31"));
    ModalForms::ShowModal(*properties);
}

// Leaves the folder, the dirty mark and both confirmation flags as they were.
void frmGuess::Command3_Click() { reject(); }
