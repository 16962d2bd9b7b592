/*
 * Explains why a link could not be opened and offers a way to the setting that website-relative
 * links depend on. ShowNotice creates the dialog over the main window and runs it modally; the
 * link label starts a main window command, and Close rejects the dialog.
 */
#include "dialogs/frmPageNotFound.h"

#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "toolkit/MainActions.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/ModalForms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmPageNotFound::frmPageNotFound(QWidget* owner)
    : QDialog(owner), Label5(new LinkLabel(QStringLiteral("Compile Properties"), this)),
      Command1(NamedButton(this, "Command1", QStringLiteral("Close"))) {
    setObjectName(QStringLiteral("frmPageNotFound"));
    setWindowTitle(QStringLiteral("The page cannot be found"));
    if (owner) setWindowIcon(owner->windowIcon());
    Label5->setObjectName(QStringLiteral("Label5"));
    // Close is both the default and the cancel button: Enter and Esc close too.
    Command1->setDefault(true);

    // The text width is 60 times the letter x, so it grows with the dialog's font.
    const int width = fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60;
    auto* col = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("The page cannot open because it is not found."), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    col->addWidget(title);
    auto* absolute = WrappedLabel(QStringLiteral("If you are using an absolute Link, please make sure that you also "
                                                 "include the \"http://\" part on the Link."),
                                  this);
    absolute->setTextFormat(Qt::PlainText);
    col->addWidget(absolute);
    auto* relative = WrappedLabel(QStringLiteral("If you are using a website-relative Link, please make sure that you "
                                                 "have correctly defined the <b>Local Web Folder </b>"),
                                  this);
    // The <b> tags need rich text; the label above is plain, so its text is shown literally.
    relative->setTextFormat(Qt::RichText);
    col->addWidget(relative);
    // The sentence goes on from the wrapped label. Its last line is built from three labels
    // without spacing, because the clickable words are a widget of their own.
    auto* last = new QHBoxLayout;
    last->setSpacing(0);
    last->addWidget(new QLabel(QStringLiteral("of your project\u2019s "), this));
    last->addWidget(Label5);
    last->addWidget(new QLabel(QStringLiteral("."), this));
    last->addStretch(1);
    col->addLayout(last);
    // With a fixed width the wrapped labels have a definite height, which the fixed-size layout
    // needs to fit the window around them.
    for (QLabel* l : {absolute, relative}) l->setFixedWidth(width);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    col->addLayout(buttons);
    col->setSizeConstraint(QLayout::SetFixedSize);

    connect(Label5, &LinkLabel::Clicked, this, &frmPageNotFound::Label5_Click);
    connect(Command1, &QPushButton::clicked, this, &frmPageNotFound::Command1_Click);
}

void frmPageNotFound::ShowNotice() {
    // The dialog lives on the stack and is gone when this method returns, so ShowModal has to
    // block until it is closed.
    frmPageNotFound notice(MainWindowParent());
    ModalForms::ShowModal(notice);
}

// The project properties open over the notice, which stays.
void frmPageNotFound::Label5_Click() {
    // The command is looked up by its name as text, so the compiler does not notice if the name is
    // changed elsewhere.
    MainActions::Run(QStringLiteral("mnuToolsCompileProperties"));
}

void frmPageNotFound::Command1_Click() { reject(); }
