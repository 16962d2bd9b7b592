/*
 * Shows and stores the application preferences in a dialog with a tree on the left and five
 * stacked page frames on the right. The constructor builds and wires the controls, then calls
 * Form_Load, which fills the tree from the Pages table, places everything and copies the current
 * values from Constants, Settings and the main window into the controls. Choosing a tree row leads
 * to tv1_NodeClick, which swaps the visible frame and the help topic. Edits stay in the controls
 * and in swatchColor_ until cmdApply_Click writes them to the live variables and to Settings.
 */
#include "app/frmApplProps.h"

#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "toolkit/DialogUnits.h"
#include "toolkit/FormInstance.h"
#include "toolkit/ItemChoice.h"
#include "app/HelpCommands.h"
#include "base/HelpService.h"
#include "toolkit/ModalForms.h"
#include "base/Settings.h"
#include "toolkit/SettingsPages.h"
#include "app/frmMain.h"
#include "colour/orvColorPicker.h"
#include "compiler/frmProperties.h"
#include "publish/frmBrowserOptions.h"
#include "toolkit/orvButton.h"
#include "toolkit/StandardIcons.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// One row of the page tree. A null parent makes a top-level row, frame is the index into mFrame of
// the page to show, and help is the topic number that goes into HelpContextID.
struct PageNode {
    const char* key;
    const char* caption;
    const char* parent;
    int frame;
    qint32 help;
};
// A parent must stand before its children, because Form_Load looks the parent up in the tree while
// it is still adding rows. Frame numbers run from 1 to 5, since mFrame[0] is the page area and not
// a page.
const PageNode Pages[5] = {
    {"A1", "General", nullptr, 1, 3300},
    {"A2", "Defaults", nullptr, 2, 3430},
    {"A21", "Preview Panel Settings", "A2", 3, 3410},
    {"A22", "Project Info Settings", "A2", 4, 3420},
    {"A23", "RTL Languages Support", "A2", 5, 3390},
};
// Heading i belongs to frame i + 1, so the order must follow the frame numbers in Pages: "Default
// Preview Panel Settings" is element 2 and sits on mFrame[3].
const char* const Headings[5] = {"General", "Defaults", "Default Preview Panel Settings",
                                 "Default Project Info Settings", "Default RTL Languages Support"};
// Form_Load stores each row's page key under this role and tv1_NodeClick reads it back, so the
// captions can change without breaking the link between row and page.
constexpr int KeyRole = Qt::UserRole;

int pxX(const QWidget* window, long twips) { return DialogUnits::ToPixelsX(twips, window); }
int pxY(const QWidget* window, long twips) { return DialogUnits::ToPixelsY(twips, window); }

QLabel* wrapped(const QString& text, QWidget* parent) { return WrappedLabel(text, parent); }

QString checkText(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); }

// The note and the "Project Properties" link of the three default pages.
LinkLabel* addProjectNote(QVBoxLayout* col, QWidget* page) {
    // The stretch takes the spare height, which pushes the note and the link to the bottom of the
    // page. The link is returned so that the constructor can name it and connect its click.
    col->addStretch(1);
    col->addWidget(wrapped(QStringLiteral("Note: The following default settings apply only to new menu projects."), page));
    col->addWidget(wrapped(QStringLiteral("To edit your loaded project settings go to Project Properties instead."), page));
    auto* link = new LinkLabel(QStringLiteral("Project Properties"), page);
    col->addWidget(link);
    return link;
}
} // namespace

frmApplProps* frmApplProps::ShowFromMainWindow() {
    // At most one dialog is kept in the slot: a second call while it is open brings the same
    // dialog to the front with its unapplied edits. WA_DeleteOnClose destroys it on closing, so
    // the slot must read as empty afterwards or the next call would use a deleted object.
    if (!FormInstanceSlot<frmApplProps>()) {
        auto* dialog = new frmApplProps(MainForm);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        FormInstanceSlot<frmApplProps>() = dialog;
    }
    frmApplProps* dialog = FormInstanceSlot<frmApplProps>();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

// The control pointers get their values page by page in here, so Form_Load, which uses nearly all
// of them, has to come last.
frmApplProps::frmApplProps(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmApplProps"));
    setWindowTitle(QStringLiteral("Customize Orvanta"));
    SetBackColor(this, DialogBackColor);
    // The main window takes no input while the dialog is open.
    setWindowModality(Qt::WindowModal);

    tv1 = new QTreeWidget(this);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    tv1->setRootIsDecorated(true);
    for (int i = 0; i < 6; ++i) {
        mFrame[i] = new QFrame(this);
        mFrame[i]->setObjectName(QStringLiteral("mFrame%1").arg(i));
    }
    mFrame[0]->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < 5; ++i) {
        // Each heading is a child of its own page frame, hence i + 1, and is hidden and shown with
        // it. The font is enlarged by a fifth, so 10 points become 12.
        Defaults[i] = new QLabel(QLatin1String(Headings[i]), mFrame[i + 1]);
        QFont f = Defaults[i]->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        Defaults[i]->setFont(f);
    }

    // General
    {
        QWidget* page = mFrame[1];
        auto* col = new QVBoxLayout(page);
        col->addWidget(Defaults[0]);
        col->addWidget(wrapped(QStringLiteral("Specify customization options for your Orvanta interface:"), page));
        chk1 = new QCheckBox(QStringLiteral("Start with expanded \"Customize View\""), page);
        chk2 = new QCheckBox(QStringLiteral("Open \"Welcome Dialog\" on Startup"), page);
        chk3 = new QCheckBox(QStringLiteral("Launch \"Theme Gallery\" and use sample items"), page);
        chk4 = new QCheckBox(QStringLiteral("Show text on toolbar buttons"), page);
        col->addWidget(chk1);
        col->addWidget(chk2);
        col->addWidget(chk3);
        auto* onNew = new QLabel(QStringLiteral("on new menu projects"), page);
        // Indents the second half of chk3's caption by the width of the check mark box plus 6
        // pixels, so that it lines up roughly under the caption's first half.
        onNew->setContentsMargins(chk3->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6, 0, 0, 0);
        col->addWidget(onNew);
        col->addWidget(chk4);
        col->addStretch(1);
    }
    // Defaults
    {
        QWidget* page = mFrame[2];
        auto* col = new QVBoxLayout(page);
        col->addWidget(Defaults[1]);
        col->addWidget(wrapped(QStringLiteral("This section allows you to specify default values for certain "
                                              "settings that apply when creating new menus:"),
                               page));
        const char* const links[3] = {"Preview Panel Settings", "Project Info Settings", "RTL Languages Support"};
        const char* const notes[3] = {
            "Preview Panel Settings - Allows you to specify default values for the Preview Panel Settings of new "
            "menus.",
            "Project Info Settings - Allows you to specify default values for the Project Info Settings of new menus.",
            "RTL Languages Support - Allows you to create new menus with the Right-to-Left support enabled by "
            "default."};
        for (int i = 0; i < 3; ++i) {
            lbl2tv[i] = new LinkLabel(QLatin1String(links[i]), page);
            lbl2tv[i]->setObjectName(QStringLiteral("lbl2tv%1").arg(i));
            col->addWidget(lbl2tv[i]);
            QLabel* note = wrapped(QLatin1String(notes[i]), page);
            note->setObjectName(QStringLiteral("Label31_%1").arg(i));
            col->addWidget(note);
            // The lambda copies i, so each link keeps its own index for lbl2tv_Click after the
            // loop has ended.
            connect(lbl2tv[i], &LinkLabel::Clicked, this, [this, i] { lbl2tv_Click(i); });
        }
        col->addStretch(1);
    }
    // Preview Panel Settings
    {
        QWidget* page = mFrame[3];
        auto* col = new QVBoxLayout(page);
        col->addWidget(Defaults[2]);
        auto* form = new QFormLayout;
        // The call also supplies btnColor, which is null until then and is connected further down.
        // The dialog itself is passed along as well; its eventFilter is what reacts to the mouse
        // over picColor.
        picColor = SettingsPages::MakeColorSwatch(page, this, QSize(pxX(this, 240), pxY(this, 240)), btnColor);
        form->addRow(QStringLiteral("Preview Background Color"), picColor);
        cmbEncode = new QComboBox(page);
        cmbEncode->setObjectName(QStringLiteral("cmbEncode"));
        form->addRow(QStringLiteral("Encoding"), cmbEncode);
        col->addLayout(form);
        chkAutoRefresh = new QCheckBox(QStringLiteral(" Automatically Refresh Preview"), page);
        col->addWidget(chkAutoRefresh);
        Label13 = addProjectNote(col, page);
        Label13->setObjectName(QStringLiteral("Label13"));
    }
    // Project Info Settings
    {
        QWidget* page = mFrame[4];
        auto* col = new QVBoxLayout(page);
        col->addWidget(Defaults[3]);
        // MakeProjectInfoForm hands the boxes it creates back through info. The members only keep
        // the pointers, which Form_Load and cmdApply_Click use to read and write the texts.
        SettingsPages::InfoBoxes info{};
        QFormLayout* form = SettingsPages::MakeProjectInfoForm(page, pxY(this, 600), MaxNoteLength, info);
        txtAuthorName = info.AuthorName;
        txtAuthorUrl = info.AuthorUrl;
        txtDescr = info.Descr;
        txtNotes = info.Notes;
        col->addLayout(form);
        Label10 = addProjectNote(col, page);
        Label10->setObjectName(QStringLiteral("Label10"));
    }
    // RTL Languages Support
    {
        QWidget* page = mFrame[5];
        auto* col = new QVBoxLayout(page);
        col->addWidget(Defaults[4]);
        col->addWidget(wrapped(QStringLiteral("Check the following box if you wish to activate Right-to-Left "
                                              "language implementations (such as Arabic, Hebrew, Persian, etc.)"),
                               page));
        chkRTL = new QCheckBox(QStringLiteral("Enable Right-to-Left Languages Support:"), page);
        col->addWidget(chkRTL);
        col->addWidget(wrapped(QStringLiteral("Click the HELP button for more info on this feature."), page));
        Label6 = addProjectNote(col, page);
        Label6->setObjectName(QStringLiteral("Label6"));
    }
    // The object names repeat the member names, so a lookup by name, such as the probe path
    // frmApplProps/chk1, finds the control.
    for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{{chk1, "chk1"},
                                                                                  {chk2, "chk2"},
                                                                                  {chk3, "chk3"},
                                                                                  {chk4, "chk4"},
                                                                                  {chkAutoRefresh, "chkAutoRefresh"},
                                                                                  {chkRTL, "chkRTL"}})
        w->setObjectName(QLatin1String(name));

    // The buttons are in no layout here; layoutForm gives them their places.
    const SettingsPages::Buttons buttons = SettingsPages::MakeButtons(this);
    cmdHelp = buttons.Help;
    cmdOK = buttons.OK;
    cmdCancel = buttons.Cancel;
    cmdApply = buttons.Apply;

    ItemChoice::Follow(tv1, [this](QTreeWidgetItem* item) { tv1_NodeClick(item); });
    // The links on the three default pages share one handler, as they all lead to the same project
    // properties form.
    for (LinkLabel* link : {Label13, Label10, Label6}) connect(link, &LinkLabel::Clicked, this, &frmApplProps::Label13_Click);
    connect(btnColor, &orvButton::Click, this, &frmApplProps::btnColor_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmApplProps::cmdApply_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmApplProps::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmApplProps::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmApplProps::cmdHelp_Click);
    Form_Load();
}

frmApplProps::~frmApplProps() { Form_Unload(); }

QTreeWidgetItem* frmApplProps::node(const QString& key) const { return FindNodeByKey(tv1, key); }

void frmApplProps::layoutForm() {
    // Gaps are fixed pixels while the other sizes are converted from twips. If 15 twips made one
    // pixel, the page area would start at x 208 and be 337 wide, the window would be 208 + 337 + 8
    // = 553 wide, and Apply, Cancel and OK, each 73 wide, would start at 472, 391 and 310.
    const int px8x = 8, px8y = 8;
    tv1->setGeometry(pxX(this, 120), pxY(this, 120), pxX(this, 2775), pxY(this, 3930));
    const QRect area(pxX(this, 3120), pxY(this, 120), pxX(this, 5055), pxY(this, 3930));
    mFrame[0]->setGeometry(area);
    for (int i = 1; i < 6; ++i) {
        // The five pages share the rectangle of mFrame[0], so more than one visible page would
        // overlap. They start hidden, and tv1_NodeClick shows the one that is wanted.
        mFrame[i]->hide();
        mFrame[i]->setGeometry(area);
    }
    const int buttonW = pxX(this, 1095), buttonH = pxY(this, 330);
    // QRect::right() and bottom() give the last pixel inside the rectangle, so 1 is added to get
    // the edge from which the gap is measured.
    const int innerW = area.right() + 1 + px8x;
    const int innerH = area.bottom() + 1 + 2 * px8y + buttonH;
    setFixedSize(innerW, innerH);
    const int top = area.bottom() + 1 + px8y;
    cmdApply->setGeometry(innerW - px8x - buttonW, top, buttonW, buttonH);
    cmdCancel->setGeometry(cmdApply->x() - px8x - buttonW, top, buttonW, buttonH);
    cmdOK->setGeometry(cmdCancel->x() - px8x - buttonW, top, buttonW, buttonH);
    cmdHelp->setGeometry(px8x, top, buttonW, buttonH);
}

// Keeps the stored colour and the two painted controls in step. Change the colour through this
// method, because cmdApply_Click saves swatchColor_ and not what is painted.
void frmApplProps::setSwatchColor(qint32 color) {
    swatchColor_ = color;
    SetBackColor(picColor, color);
    SetBackColor(btnColor, color);
}

// ---------------------------------------------------------------- loading

void frmApplProps::Form_Load() {
    if (MainForm) setWindowIcon(MainForm->windowIcon());
    const QIcon page = StandardIcons::Get(style(), QStyle::SP_FileDialogDetailedView);
    for (const PageNode& p : Pages) {
        // Builds the tree in table order. For "A21" the parent "A2" is already there and node()
        // finds it; "A1" has no parent and goes directly into the tree.
        QTreeWidgetItem* item =
            p.parent ? new QTreeWidgetItem(node(QLatin1String(p.parent))) : new QTreeWidgetItem(tv1);
        item->setText(0, QLatin1String(p.caption));
        item->setData(0, KeyRole, QLatin1String(p.key));
        item->setIcon(0, page);
    }
    node(QStringLiteral("A2"))->setExpanded(true);
    // Selects "General" as the starting row; Form_Activate shows the page of the current row when
    // the dialog appears.
    tv1->setCurrentItem(tv1->topLevelItem(0));
    layoutForm();

    // This option is read from Settings, where a missing entry counts as 0. Only the value 1 ticks
    // the box.
    chk1->setChecked(Settings::GetLong(QStringLiteral("CustomViewOpen"), 0) == 1);
    // The menu items hold the state of these two options. Without a main window both boxes stay
    // unticked.
    if (MainForm) {
        chk2->setChecked(MainForm->mnuToolsShowTipOnStartup->isChecked());
        chk3->setChecked(MainForm->mnuUseSampleItems->isChecked());
    }
    chk4->setChecked(frmMain::ShowButtonText != 0);
    setSwatchColor(Constants::DefaultPreviewBGColor);
    chkAutoRefresh->setChecked(Constants::DefaultAutoRefresh != 0);
    cmbEncode->clear();
    // The list is copied from the browser options form, so both offer the same encodings in the
    // same order.
    const QComboBox* encodings = frmBrowserOptions::Instance()->cmbEncode;
    for (int i = 0; i < encodings->count(); ++i) cmbEncode->addItem(encodings->itemText(i));
    if (MainForm) {
        QString description;
        MainForm->ReturnEncodeData(Constants::DefaultCharset, description);
        // DefaultCharset holds a character set name while the list shows descriptions, so the name
        // is translated first. If there is no description, or none of the entries equals it, the
        // index is -1 and nothing is selected; cmdApply_Click then leaves the character set alone.
        cmbEncode->setCurrentIndex(description.isEmpty() ? -1 : cmbEncode->findText(description, Qt::MatchExactly));
    }
    chkRTL->setChecked(Constants::DefaultRTL != 0);
    txtAuthorName->setText(Constants::DefaultAuthorName);
    txtAuthorUrl->setText(Constants::DefaultAuthorURL);
    txtDescr->setPlainText(Constants::DefaultProjectDescription);
    txtNotes->setPlainText(Constants::DefaultDesignNotes);
}

// Shows the page of the current row again. It runs when the dialog is shown and each time its
// window becomes active, so it must stay harmless when repeated.
void frmApplProps::Form_Activate() { tv1_NodeClick(tv1->currentItem()); }

void frmApplProps::Form_Unload() {
    // Nothing to give back: the main window was kept from input by the
    // dialog's modality, which ends with it.
}

void frmApplProps::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void frmApplProps::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // ActivationChange is sent on losing activation as well as on gaining it, so isActiveWindow()
    // filters out the first case.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

// ---------------------------------------------------------------- pages

void frmApplProps::tv1_NodeClick(QTreeWidgetItem* item) {
    // Hides the pages and clears the help topic before looking at the item, so a null item or an
    // unknown key leaves an empty area and topic 0. With key "A21" the loop shows mFrame[3] and
    // sets topic 3410.
    for (int i = 1; i < 6; ++i) mFrame[i]->hide();
    HelpContextID = 0;
    if (!item) return;
    const QString key = item->data(0, KeyRole).toString();
    for (const PageNode& p : Pages) {
        if (key != QLatin1String(p.key)) continue;
        mFrame[p.frame]->show();
        mFrame[p.frame]->raise();
        HelpContextID = p.help;
    }
}

void frmApplProps::lbl2tv_Click(int index) {
    static const char* const keys[3] = {"A21", "A22", "A23"};
    // The index goes straight into keys, so anything outside 0 to 2 is ignored.
    if (index < 0 || index > 2) return;
    QTreeWidgetItem* item = node(QLatin1String(keys[index]));
    tv1->setCurrentItem(item);
    // Called directly, so that the page changes whether or not selecting the row from code is
    // reported as a choice. A second run for the same row gives the same result.
    tv1_NodeClick(item);
}

void frmApplProps::Label13_Click() {
    // Opens the project's own settings on top of this dialog. Nothing is applied or closed here,
    // so edits not yet applied stay in the controls.
    frmProperties* properties = frmProperties::Load();
    properties->actionToDo.clear();
    ModalForms::ShowModal(*properties);
}

// ---------------------------------------------------------------- colour

bool frmApplProps::eventFilter(QObject* watched, QEvent* e) {
    // Moving the mouse over the swatch brings up the colour button. The event is not consumed and
    // goes on to QDialog. Qt sends moves without a pressed button only to widgets with mouse
    // tracking on.
    if (watched == picColor && e->type() == QEvent::MouseMove) picColor_MouseMove();
    return QDialog::eventFilter(watched, e);
}

void frmApplProps::picColor_MouseMove() { btnColor->show(); }

void frmApplProps::btnColor_Click() {
    btnColor->hide();
    // The picker works on a copy that starts with the present colour. The swatch changes only when
    // it returns true, and the default for new projects changes only on Apply.
    qint32 color = swatchColor_;
    if (PickColorAtCursor(color)) setSwatchColor(color);
}

// ---------------------------------------------------------------- buttons

void frmApplProps::cmdApply_Click() {
    // Puts the choices in force and stores them. Most options are written twice, once to the
    // variable or menu item the running program uses and once to Settings, and the two must agree.
    // This method does not close the dialog, so it can run many times.
    if (MainForm) {
        MainForm->mnuToolsShowTipOnStartup->setChecked(chk2->isChecked());
        MainForm->mnuUseSampleItems->setChecked(chk3->isChecked());
    }
    Settings::Save(QStringLiteral("CustomViewOpen"), checkText(chk1));
    Settings::Save(QStringLiteral("Show Tips at Startup"), checkText(chk2));
    // The running program keeps this option as a number, 1 or 0, while the menu item above and
    // Settings take the check state itself.
    Constants::UseSampleItems = chk3->isChecked() ? 1 : 0;
    Settings::SaveBool(QStringLiteral("Use Sample Items"), chk3->isChecked());
    Settings::Save(QStringLiteral("ButtonText"), checkText(chk4));
    frmMain::ShowButtonText = chk4->isChecked() ? 1 : 0;

    Constants::DefaultPreviewBGColor = swatchColor_;
    Constants::DefaultAutoRefresh = chkAutoRefresh->isChecked() ? 1 : 0;
    // A text that names no character set keeps the one there was.
    QString webName;
    // Translates the description back to a character set name, the reverse of the step in
    // Form_Load. With no main window or no selected entry, webName stays empty.
    if (MainForm && cmbEncode->currentIndex() >= 0) MainForm->ReturnWebData(cmbEncode->currentText(), webName);
    if (!webName.isEmpty()) Constants::DefaultCharset = webName;
    Constants::DefaultRTL = chkRTL->isChecked() ? 1 : 0;
    // Saved from the variables just set, so the stored and live values match. Numbers are written
    // in decimal: a white background, 0xFFFFFF, is stored as 16777215.
    Settings::Save(QStringLiteral("BGColor"), QString::number(Constants::DefaultPreviewBGColor));
    Settings::Save(QStringLiteral("AutoRefresh"), QString::number(Constants::DefaultAutoRefresh));
    Settings::Save(QStringLiteral("CurrentEncode"), Constants::DefaultCharset);
    Settings::Save(QStringLiteral("RTLSupport"), QString::number(Constants::DefaultRTL));

    Constants::DefaultAuthorName = txtAuthorName->text();
    Constants::DefaultAuthorURL = txtAuthorUrl->text();
    Constants::DefaultProjectDescription = txtDescr->toPlainText();
    Constants::DefaultDesignNotes = txtNotes->toPlainText();
    Settings::Save(QStringLiteral("AuthorName"), Constants::DefaultAuthorName);
    Settings::Save(QStringLiteral("AuthorURL"), Constants::DefaultAuthorURL);
    Settings::Save(QStringLiteral("AuthorDescr"), Constants::DefaultProjectDescription);
    Settings::Save(QStringLiteral("AuthorNotes"), Constants::DefaultDesignNotes);
    // Comes after ShowButtonText has its new value, since showing or hiding the button texts
    // changes the room the toolbar needs.
    if (MainForm) MainForm->ResizeToolbar();
}

void frmApplProps::cmdOK_Click() {
    // Applying comes before close(), which destroys the dialog and its controls when it was opened
    // through ShowFromMainWindow.
    cmdApply_Click();
    close();
}

// Drops only what was changed since the last Apply; values already applied are not taken back.
void frmApplProps::cmdCancel_Click() { close(); }

// Opens the topic of the visible page, as last set by tv1_NodeClick.
void frmApplProps::cmdHelp_Click() { HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, HelpContextID); }
