/*
 * Shows the compile settings held in Constants in read-only boxes, with LegacyCompileFolder in the
 * place of Site_Root, and asks the user to accept or correct them. Accepting stores the folder as
 * SiteRootFolder and raises one of the two static flags of frmProperties, picked by actionToDo.
 * Declining hands the same actionToDo to a newly loaded frmProperties, which can raise those flags
 * itself. The flags therefore carry the outcome on both paths, and actionToDo has to be set before
 * a button is pressed.
 */
#include "compiler/frmGuess.h"

#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "toolkit/HelpTopics.h"
#include "base/HelpService.h"
#include "toolkit/ModalForms.h"
#include "compiler/frmProperties.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr qint32 ExampleHelpContext = 3230;
} // namespace

frmGuess::frmGuess(QWidget* owner)
    : QDialog(owner), Text1(new QLineEdit(this)), Text2(new QLineEdit(this)), Text3(new QLineEdit(this)),
      Text4(new QLineEdit(this)), Text5(new QLineEdit(this)),
      lblAdvanced(new LinkLabel(QStringLiteral("Example of correct settings"), this)),
      Command2(NamedButton(this, "Command2", QStringLiteral("Yes, please continue..."))),
      Command1(NamedButton(this, "Command1", QStringLiteral("No, I need to change them"))),
      Command3(NamedButton(this, "Command3", QStringLiteral("Cancel"))) {
    using namespace Constants;
    setObjectName(QStringLiteral("frmGuess"));
    setWindowTitle(QStringLiteral("Older version .orv project"));
    SetBackColor(this, DialogBackColor);
    setWindowIcon(QApplication::windowIcon());

    auto* col = new QVBoxLayout(this);
    col->addWidget(
        WrappedLabel(QStringLiteral("Version 4.0 requires that you have your compile properties already specified:"), this));
    auto* guess = new QHBoxLayout;
    guess->setSpacing(4);
    guess->addWidget(new QLabel(QStringLiteral("Based on your previous compilations, I can only"), this));
    auto* word = new QLabel(QStringLiteral("guess"), this);
    QFont bold = word->font();
    bold.setBold(true);
    word->setFont(bold);
    guess->addWidget(word);
    guess->addWidget(new QLabel(QStringLiteral("that the following compile"), this));
    guess->addStretch(1);
    col->addLayout(guess);
    col->addWidget(new QLabel(QStringLiteral("properties are correct:"), this));

    // The shown paths use '/' as the separator, as the rest of the program does.
    const std::pair<const char*, QString> rows[5] = {
        {"Site_Root folder:", LegacyCompileFolder},
        {"Compiled menu subfolder:", u'/' + MenuSubfolder},
        {"Compiled menu name:", CompiledMenuName + QStringLiteral(".js")},
        {"Menu libraries subfolder:", u'/' + LibrariesSubfolder},
        {"Menu images subfolder:", u'/' + ImagesSubfolder}};
    // Same order as rows above: box i shows value i and is named Text followed by i + 1, so i = 0
    // puts the guessed folder into Text1.
    QLineEdit* const boxes[5] = {Text1, Text2, Text3, Text4, Text5};
    auto* form = new QFormLayout;
    for (int i = 0; i < 5; ++i) {
        boxes[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        boxes[i]->setReadOnly(true);
        boxes[i]->setText(rows[i].second);
        form->addRow(QLatin1String(rows[i].first), boxes[i]);
    }
    col->addLayout(form);
    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(QStringLiteral("Note:"), this));
    note->addWidget(
        WrappedLabel(QStringLiteral("Please make sure that the above compile properties represent the correct "
                                    "existing values."),
                     this),
        1);
    col->addLayout(note);
    lblAdvanced->setObjectName(QStringLiteral("lblAdvanced"));
    col->addWidget(lblAdvanced);
    col->addWidget(new QLabel(QStringLiteral("Are the above compile properties correct?"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    col->addLayout(buttons);

    connect(Command2, &QPushButton::clicked, this, &frmGuess::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmGuess::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmGuess::Command3_Click);
    connect(lblAdvanced, &LinkLabel::Clicked, this, &frmGuess::lblAdvanced_Click);
}

void frmGuess::Command2_Click() {
    using namespace Constants;
    // The root is the one setting stored here; the other four boxes show values that are already
    // in Constants.
    IsDirty = true;
    SiteRootFolder = LegacyCompileFolder;
    // Raising CompileConfirmed directly means the location question of frmProperties::cmdOK_Click
    // is not asked on this path.
    if (actionToDo == QLatin1String("compile"))
        frmProperties::CompileConfirmed = true;
    else
        frmProperties::PropertiesConfirmed = true;
    accept();
}

void frmGuess::Command1_Click() {
    // The guess is not stored on this path: Form_Load of the new dialog offers LegacyCompileFolder
    // by itself while SiteRootFolder is empty.
    frmProperties* properties = frmProperties::Load();
    properties->actionToDo = actionToDo;
    // Hides this dialog but does not leave the function, so the properties are still shown below.
    reject();
    // Chosen before showing, because Form_Activate falls back to the overview page when no node is
    // current. The user lands on Folders, where the guess can be edited.
    properties->SelectNode(QStringLiteral("A31"));
    ModalForms::ShowModal(*properties);
}

void frmGuess::Command3_Click() { reject(); }

void frmGuess::lblAdvanced_Click() {
    HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, ExampleHelpContext, true);
}
