/*
 * Lets the user choose what goes into an add-in menu, using one of two frames in the same window.
 * Initialize reads isActMenu and shows the current choice from Constants, either ServerSideContent
 * or ActinicIncludeMenu. OK writes the same value back and marks the project as changed, while
 * Cancel leaves both untouched. The first frame's choice is tracked in SelectedContent on each
 * click; the second frame's is read from its buttons at OK.
 */
#include "compiler/frmDynamicMenus.h"

#include "base/Constants.h"
#include "toolkit/MainWindowHost.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmDynamicMenus::frmDynamicMenus(QWidget* owner)
    : QDialog(owner),
      Frame1(new QGroupBox(QStringLiteral("When compiling my server-side menu, include the following:"), this)),
      Option1{new QRadioButton(QStringLiteral("The engine, along with the contents of Menu Editor and Style Editor."),
                               Frame1),
              new QRadioButton(QStringLiteral("The engine, along with the contents of Style Editor only. I will code "
                                              "the menu structure myself."),
                               Frame1),
              new QRadioButton(QStringLiteral("The engine only. I will code everything myself (even Styles)."), Frame1)},
      Frame2(new QGroupBox(QStringLiteral("When compiling my menu:"), this)),
      Option2{new QRadioButton(QStringLiteral("Ignore the Orvanta menu structure, create only the Actinic "
                                              "auto-generated menu. (default)"),
                               Frame2),
              new QRadioButton(QStringLiteral("Include the Orvanta menu structure along with the Actinic "
                                              "auto-generated menu."),
                               Frame2)},
      Label8(new QLabel(QStringLiteral("To display the Actinic auto-generated menu in a specific location within the "
                                       "Orvanta menu structure, simply add an item to the Main Menu Group and name it "
                                       "\"%Actinic%\"."),
                        Frame2)),
      comOK(new QPushButton(QStringLiteral("OK"), this)),
      comCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("frmDynamicMenus"));
    setWindowTitle(QStringLiteral("Setup Server-Side Menu"));
    setWindowIcon(QApplication::windowIcon());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setWordWrap(true);
    auto* content = new QVBoxLayout(Frame1);
    for (int i = 0; i < 3; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        content->addWidget(Option1[i]);
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives. It is the number that OK stores, so the order of the buttons must match the
        // meaning of ServerSideContent.
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    auto* include = new QVBoxLayout(Frame2);
    for (int i = 0; i < 2; ++i) {
        Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        include->addWidget(Option2[i]);
    }
    include->addWidget(Label8);
    // The window starts in its server-side form; Initialize swaps the frames for an Actinic menu.
    Frame2->hide();
    comOK->setObjectName(QStringLiteral("comOK"));
    comCancel->setObjectName(QStringLiteral("comCancel"));
    comOK->setDefault(true);
    auto* col = new QVBoxLayout(this);
    // Frame2 takes Frame1's place when it is shown.
    col->addWidget(Frame1);
    col->addWidget(Frame2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(comOK);
    buttons->addWidget(comCancel);
    col->addLayout(buttons);
    connect(comOK, &QPushButton::clicked, this, &frmDynamicMenus::comOK_Click);
    connect(comCancel, &QPushButton::clicked, this, &frmDynamicMenus::comCancel_Click);
}

// Needs isActMenu to be set already. If it is not called, no option is checked and OK in
// server-side form would store 0.
void frmDynamicMenus::Initialize() {
    if (!isActMenu) {
        // A stored value outside the three options is pulled to the nearest one, so 5 selects
        // option 2 and -1 selects option 0, and the array index stays in range.
        const int value = qBound<int>(0, Constants::ServerSideContent, 2);
        // Selecting goes through the click, so SelectedContent follows.
        Option1[value]->click();
        return;
    }
    setWindowTitle(QStringLiteral("Setup Actinic Menu"));
    Frame1->hide();
    Frame2->show();
    // Only the value 1 selects the second option; any other value falls back to the default.
    Option2[Constants::ActinicIncludeMenu == 1 ? 1 : 0]->setChecked(true);
    // The frames differ in height, so the window is fitted again after the swap.
    adjustSize();
}

// Runs for clicks and for click() calls, not for setChecked, so code that selects an option has to
// go through click().
void frmDynamicMenus::Option1_Click(int index) { SelectedContent = index; }

void frmDynamicMenus::comOK_Click() {
    // Just the value for the current kind of menu is written; the other keeps what it had.
    if (!isActMenu) Constants::ServerSideContent = static_cast<qint16>(SelectedContent);
    else Constants::ActinicIncludeMenu = Option2[0]->isChecked() ? 0 : 1;
    // The project is marked as changed even when the same option was confirmed. Without a main
    // window this step is skipped.
    if (MainHost()) MainHost()->SetIsDirty();
    done(QDialog::Accepted);
}

void frmDynamicMenus::comCancel_Click() { done(QDialog::Rejected); }
