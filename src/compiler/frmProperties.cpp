/*
 * Edits the project's settings on pages chosen from a tree, keeping changes in the controls and a
 * few member copies until they are applied. Construction builds the pages, connects the signals
 * and then loads the controls from Constants and from the browser options dialog. A tree key leads
 * through the Pages table to a frame and a help topic, and that path also serves the overview
 * links and the refusal messages. Apply checks the input before it writes anything back, and OK is
 * Apply followed by the questions and flags that actionToDo calls for. The dialog lives in a
 * shared instance slot, so an opener calls Load for fresh values, sets actionToDo and possibly a
 * page, and then shows it.
 */
#include "compiler/frmProperties.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "toolkit/DialogLook.h"
#include "toolkit/DialogUnits.h"
#include "base/FileHandling.h"
#include "toolkit/FormInstance.h"
#include "toolkit/HelpTopics.h"
#include "toolkit/ItemChoice.h"
#include "base/HelpService.h"
#include "toolkit/MainActions.h"
#include "toolkit/MainWindowHost.h"
#include "toolkit/ModalForms.h"
#include "toolkit/SettingsPages.h"
#include "colour/orvColorPicker.h"
#include "compiler/CompileSettings.h"
#include "compiler/frmAdvancedOptions.h"
#include "compiler/frmFrameWizard1.h"
#include "editor/LinkLocations.h"
#include "publish/frmBrowserOptions.h"
#include "toolkit/orvButton.h"
#include "toolkit/StandardIcons.h"
#include "toolkit/WindowHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// Static, so they outlive the dialog and can be read after it is gone. This dialog and frmGuess
// raise them but do not clear them: a true from an earlier showing stays until other code resets
// it.
bool frmProperties::CompileConfirmed = false;
bool frmProperties::PropertiesConfirmed = false;

namespace {

// Ties a tree node to its page. The key is stored in the item's UserRole data, parent is the key
// of the node above it or null for a top node, frame is the index into mFrame, and help becomes
// HelpContextID while the page shows. For example, "A32" hangs under "A3" and shows mFrame[4].
struct Page {
    const char* key;
    const char* text;
    const char* parent;
    int frame;
    qint32 help;
};
// Added in this order: the three top nodes, then the compile pages.
constexpr Page Pages[] = {
    {"A3", "Compile Properties", nullptr, 8, 2650},
    {"A1", "Preview Panel Settings", nullptr, 1, 3280},
    {"A2", "Project Info Settings", nullptr, 2, 3270},
    {"A31", "Folders", "A3", 3, 2580},
    {"A32", "Cross Frame Support", "A3", 4, 2590},
    {"A33", "Optimization", "A3", 5, 2600},
    {"A34", "FrontPage Support", "A3", 6, 2610},
    {"A35", "Advanced Scripting", "A3", 7, 2800},
    {"A36", "RTL Languages Support", "A3", 9, 3290},
};
// The title of each page frame, 1 to 9.
constexpr const char* Titles[10] = {nullptr,
                                    "Preview Panel Settings",
                                    "Project Info Settings",
                                    "Folders",
                                    "Cross-Frame Support",
                                    "Optimization",
                                    "FrontPage Support",
                                    "Advanced Scripting",
                                    "Compile Properties",
                                    "RTL Languages Support"};
// Entry i of both overview arrays belongs to the node "A3" followed by i + 1, which is how
// lbl2tv_Click finds its target. Entry 2, Optimization, leads to A33, so a reordering has to be
// matched by the keys in Pages.
constexpr const char* OverviewLinks[6] = {"Folders",           "Cross-Frame Support", "Optimization",
                                          "FrontPage Support", "Advanced Scripting",  "RTL Languages Support"};
constexpr const char* OverviewNotes[6] = {
    "Folders - Specifies the output folders and files that are generated when compiling your menu project.",
    "Cross-Frame Support - Allows you to create menus where the Main Menu appears on one frame and all submenus "
    "appear on another frame.",
    "Optimization - Allows you to increase the menu-building speed by deactivating the [Mouse Click] state.",
    "FrontPage Support - Allows you to link your menu into a FrontPage Shared Border.",
    "Advanced Scripting - Specifies additional javascript code to be executed every time the menu appears on a "
    "page.",
    "RTL Languages Support - Allows you to enable the RTL support for Right-to-Left menu implementations."};
constexpr qint32 DimmedTextColor = 0x606060;
constexpr qint32 LinkUpdateHelpContext = 3530;

// Keys that Form_Load leaves out of the tree in FPMode. It hides their overview links by index, 0,
// 1 and 3, so a key added here needs its index added there as well.
bool isPluginOnlyHidden(const QString& key) {
    return key == QLatin1String("A31") || key == QLatin1String("A32") || key == QLatin1String("A34");
}

// A text box in the window colour (editable look) or the button-face colour.
void paintBox(QWidget* box, bool windowColour) {
    // The colours come from the application's palette rather than from the box, whose Base role
    // may already have been overridden by an earlier call. That lets the box switch back and forth
    // between the two looks.
    QPalette pal = box->palette();
    const QPalette standard = QApplication::palette();
    pal.setColor(QPalette::Base, windowColour ? standard.color(QPalette::Base) : standard.color(QPalette::Button));
    box->setPalette(pal);
}

// A label draws its text with the WindowText role, so the colour goes there even when the caller
// took it from ButtonText.
void paintText(QWidget* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

QCheckBox* checkBox(const QString& text, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The settings keep these switches as 0 or 1, and Form_Load reads any nonzero value as checked.
quint8 checkValue(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

} // namespace

// ---------------------------------------------------------------- instances

frmProperties* frmProperties::Instance() {
    // The dialog is created on first use and shared by later calls. Unload does not reset the
    // slot, so this test relies on the slot reading as empty once its object has been deleted.
    if (!FormInstanceSlot<frmProperties>()) FormInstanceSlot<frmProperties>() = new frmProperties(MainWindowParent());
    return FormInstanceSlot<frmProperties>();
}

frmProperties* frmProperties::Load() {
    // Discards an earlier dialog together with its unapplied edits, so that the constructor loads
    // the current settings again. A pointer kept from an earlier Instance() or Load() must not be
    // used after this.
    Unload();
    return Instance();
}

// Deleting a null pointer does nothing, so this may be called when no dialog exists.
void frmProperties::Unload() { delete FormInstanceSlot<frmProperties>().data(); }

// More than a caption: the Site_Root box holding exactly this text means that no folder is set.
// Form_Load, btnBrowse_Click, refusedInput and cmdApply_Click compare with it, and
// LoadedMenuLocation uses the same marker.
QString frmProperties::NotSpecifiedText() { return QStringLiteral("not specified yet"); }

QString frmProperties::CompileLocationQuestion(const QString& folder, const QString& fileName) {
    QString shown = folder;
    // Shortens the displayed path, not the folder that is compiled to. Above 70 characters the
    // first 30 and the last 31 remain around three dots: a path of 100 characters loses the 39 in
    // its middle. The end is kept, so a closing slash survives and is not added twice below.
    if (shown.size() > 70) shown = shown.left(30) + QStringLiteral("...") + shown.right(31);
    if (!shown.endsWith(u'/')) shown += u'/';
    return QStringLiteral("You are about to compile your menu at the following location:\r\n\r\n") + shown +
           fileName + QStringLiteral("\r\n\r\nContinue?");
}

// ---------------------------------------------------------------- building

frmProperties::frmProperties(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProperties"));
    setWindowTitle(QStringLiteral("Project Properties"));
    SetBackColor(this, DialogBackColor);
    // Has to come first: the connections below and Form_Load use the widgets that it creates.
    buildPages();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmProperties::Timer1_Timer);
    ItemChoice::Follow(tv1, [this](QTreeWidgetItem* item) { tv1_NodeClick(item); });
    // The index is captured by value, so each link keeps its own number after the loop has ended.
    for (int i = 0; i < 6; ++i) connect(lbl2tv[i], &LinkLabel::Clicked, this, [this, i] { lbl2tv_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(btnAdvOptions[i], &LinkLabel::Clicked, this, [this, i] { btnAdvOptions_Click(i); });
    connect(btnBrowse, &QPushButton::clicked, this, &frmProperties::btnBrowse_Click);
    connect(chkEnableCrossFrame, &QCheckBox::toggled, this, &frmProperties::chkEnableCrossFrame_Click);
    connect(btnFindFrames, &QPushButton::clicked, this, &frmProperties::btnFindFrames_Click);
    connect(btnColor, &orvButton::Click, this, &frmProperties::btnColor_Click);
    connect(OptimiztionHelp, &LinkLabel::Clicked, this, &frmProperties::cmdHelp_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmProperties::cmdHelp_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmProperties::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProperties::cmdCancel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmProperties::cmdApply_Click);
    // Runs with the signals already connected, so setting a control here can call its handler.
    // Form_Load blocks the cross-frame check box for that reason.
    Form_Load();
}

void frmProperties::buildPages() {
    tv1 = new QTreeWidget(this);
    tv1->setObjectName(QStringLiteral("tv1"));
    tv1->setHeaderHidden(true);
    // The tree and the page area of the design, grown with the window's font.
    tv1->setFixedWidth(DialogUnits::ToPixelsX(2775, this));
    mFrame[0] = new QFrame(this);
    mFrame[0]->setObjectName(QStringLiteral("mFrame0"));
    mFrame[0]->setFrameShape(QFrame::StyledPanel);
    mFrame[0]->setMinimumSize(DialogUnits::ToPixelsX(5100, this), DialogUnits::ToPixelsY(4500, this));
    auto* area = new QGridLayout(mFrame[0]);
    // col[i] is the layout of mFrame[i]. Entry 0 stays null, because mFrame[0] is the container
    // round the pages and has its own grid.
    QVector<QVBoxLayout*> col(10, nullptr);
    for (int i = 1; i < 10; ++i) {
        mFrame[i] = new QFrame(mFrame[0]);
        mFrame[i]->setObjectName(QStringLiteral("mFrame%1").arg(i));
        // All pages share one grid cell, so they start hidden and tv1_NodeClick reveals the one
        // that belongs to the chosen node.
        mFrame[i]->hide();
        // The page area holds the largest page, whichever page shows first.
        QSizePolicy keep = mFrame[i]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        mFrame[i]->setSizePolicy(keep);
        area->addWidget(mFrame[i], 0, 0);  // every page in the one place
        PageTitle[i] = new QLabel(QLatin1String(Titles[i]), mFrame[i]);
        QFont f = PageTitle[i]->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        PageTitle[i]->setFont(f);
        col[i] = new QVBoxLayout(mFrame[i]);
        col[i]->addWidget(PageTitle[i]);
    }
    auto wrapped = [](const QString& text, QWidget* parent) { return WrappedLabel(text, parent); };

    // Compile Properties (overview)
    {
        QWidget* page = mFrame[8];
        col[8]->addWidget(
            wrapped(QStringLiteral("This section contains properties that apply to the generated compiled menu:"), page));
        for (int i = 0; i < 6; ++i) {
            lbl2tv[i] = new LinkLabel(QLatin1String(OverviewLinks[i]), page);
            lbl2tv[i]->setObjectName(QStringLiteral("lbl2tv%1").arg(i));
            Label31[i] = wrapped(QLatin1String(OverviewNotes[i]), page);
            col[8]->addWidget(lbl2tv[i]);
            col[8]->addWidget(Label31[i]);
        }
        col[8]->addStretch(1);
    }
    // Folders
    {
        QWidget* page = mFrame[3];
        col[3]->addWidget(wrapped(QStringLiteral("Please specify the following compile properties for your menu:"), page));
        // The Site_Root row, with its highlight drawn round it in the same cell.
        auto* rootCell = new QGridLayout;
        Shape1 = new QFrame(page);
        Shape1->setObjectName(QStringLiteral("Shape1"));
        // Shape1 fills the same cell as the Site_Root row. It is decoration, and with this
        // attribute it takes no mouse events from the Edit button, whatever the stacking order.
        Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
        Shape1->hide();
        auto* rootRow = new QVBoxLayout;
        rootRow->setContentsMargins(6, 6, 6, 6);
        rootRow->addWidget(new QLabel(QStringLiteral("Site_Root folder"), page));
        auto* question = new QHBoxLayout;
        question->addWidget(new QLabel(QStringLiteral("Where is your Web Site locally stored?  ("), page));
        auto* gap = new QLabel(QStringLiteral("Site_Root"), page);
        gap->setObjectName(QStringLiteral("lblSiteRootName"));
        question->addWidget(gap);
        question->addWidget(new QLabel(QStringLiteral("folder)"), page));
        question->addStretch(1);
        rootRow->addLayout(question);
        auto* box = new QHBoxLayout;
        txtWebsite = new QLineEdit(page);
        txtWebsite->setObjectName(QStringLiteral("txtWebsite"));
        // The user changes the folder through the Edit button instead of typing, so that
        // showSiteRoot can keep the text and the enabled state of the dependent controls in step.
        txtWebsite->setReadOnly(true);
        btnBrowse = new QPushButton(QStringLiteral("Edit"), page);
        btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
        box->addWidget(txtWebsite, 1);
        box->addWidget(btnBrowse);
        rootRow->addLayout(box);
        rootCell->addWidget(Shape1, 0, 0);
        rootCell->addLayout(rootRow, 0, 0);
        col[3]->addLayout(rootCell);

        col[3]->addWidget(new QLabel(QStringLiteral("Compiled menu name"), page));
        col[3]->addWidget(new QLabel(QStringLiteral("What name should your compiled menu have?"), page));
        auto* name = new QHBoxLayout;
        // Both radio buttons have the page as their parent, which makes Qt treat them as one
        // exclusive group: checking Custom clears Default.
        OptName1 = new QRadioButton(QStringLiteral("Default"), page);
        OptName1->setObjectName(QStringLiteral("OptName1"));
        OptName2 = new QRadioButton(QStringLiteral("Custom"), page);
        OptName2->setObjectName(QStringLiteral("OptName2"));
        txtMenuJs = new QLineEdit(page);
        txtMenuJs->setObjectName(QStringLiteral("txtMenuJs"));
        // Lets eventFilter select Custom when the user clicks into the box.
        txtMenuJs->installEventFilter(this);
        name->addWidget(OptName1);
        name->addWidget(new QLabel(QStringLiteral("menu.js"), page));
        name->addSpacing(12);
        name->addWidget(OptName2);
        name->addWidget(txtMenuJs, 1);
        name->addWidget(new QLabel(QStringLiteral(".js"), page));
        col[3]->addLayout(name);

        auto* subTitle = new QHBoxLayout;
        subTitle->addWidget(new QLabel(QStringLiteral("Compiled subfolders"), page));
        subTitle->addWidget(new QLabel(QStringLiteral("(relative to Site_Root)"), page));
        subTitle->addStretch(1);
        col[3]->addLayout(subTitle);
        auto* rows = new QGridLayout;
        // The order menu, libraries, images is shared by the captions, the boxes and the Edit
        // links. The link's index is also passed to frmAdvancedOptions as FocusOn, so the order
        // cannot be changed here alone.
        const char* const captions[3] = {"Menu file:", "Javascript libraries:", "Menu images:"};
        const char* const boxNames[3] = {"lblMenuSub", "lblLibraries", "lblImages"};
        std::array<QLineEdit*, 3> boxes{};
        for (int i = 0; i < 3; ++i) {
            Label21[i] = new QLabel(QLatin1String(captions[i]), page);
            boxes[i] = new QLineEdit(page);
            boxes[i]->setObjectName(QLatin1String(boxNames[i]));
            boxes[i]->setReadOnly(true);
            boxes[i]->setFocusPolicy(Qt::NoFocus);
            btnAdvOptions[i] = new LinkLabel(QStringLiteral("Edit"), page);
            btnAdvOptions[i]->setObjectName(QStringLiteral("btnAdvOptions%1").arg(i));
            rows->addWidget(Label21[i], i, 0);
            rows->addWidget(boxes[i], i, 1);
            rows->addWidget(btnAdvOptions[i], i, 2);
        }
        // From here on the boxes are reached by name. They display the tmp paths, and
        // ShowSubfolders refreshes them after a change.
        lblMenuSub = boxes[0];
        lblLibraries = boxes[1];
        lblImages = boxes[2];
        col[3]->addLayout(rows);
        col[3]->addStretch(1);
    }
    // Cross-Frame Support
    {
        QWidget* page = mFrame[4];
        lblCrossFrame[0] = wrapped(
            QStringLiteral("Cross-Frame support implies that the Main Menu will be placed into one frame, while its "
                           "Submenus will appear into a different frame. You need to provide the NAME of this frame "
                           "where the Submenus will appear."),
            page);
        chkEnableCrossFrame = checkBox(QStringLiteral("Enable Cross-Frame Support"), "chkEnableCrossFrame", page);
        lblCrossFrame[1] = new QLabel(QStringLiteral("Frame Name where the Submenus will appear:"), page);
        txtSubmenusFrame = new QLineEdit(page);
        txtSubmenusFrame->setObjectName(QStringLiteral("txtSubmenusFrame"));
        btnFindFrames = new QPushButton(QStringLiteral("..."), page);
        btnFindFrames->setObjectName(QStringLiteral("btnFindFrames"));
        lblCrossFrame[2] = wrapped(
            QStringLiteral("The Submenus may not be properly aligned with their parent items if your frameset "
                           "consists of multiple frames. In this case, a Positioning Offset in pixels may be "
                           "required."),
            page);
        lblFrameOffset = new QLabel(QStringLiteral("Submenus Positioning Offset:"), page);
        txtSubmenusFrameOffset = new QLineEdit(page);
        txtSubmenusFrameOffset->setObjectName(QStringLiteral("txtSubmenusFrameOffset"));
        col[4]->addWidget(lblCrossFrame[0]);
        col[4]->addWidget(chkEnableCrossFrame);
        col[4]->addWidget(lblCrossFrame[1]);
        auto* frameRow = new QHBoxLayout;
        frameRow->addWidget(txtSubmenusFrame, 1);
        frameRow->addWidget(btnFindFrames);
        col[4]->addLayout(frameRow);
        col[4]->addWidget(lblCrossFrame[2]);
        auto* offsetRow = new QHBoxLayout;
        offsetRow->addWidget(lblFrameOffset);
        offsetRow->addWidget(txtSubmenusFrameOffset);
        offsetRow->addStretch(1);
        col[4]->addLayout(offsetRow);
        col[4]->addStretch(1);
    }
    // Optimization
    {
        QWidget* page = mFrame[5];
        col[5]->addWidget(wrapped(QStringLiteral("Large menus can be build faster if their items use the same "
                                                 "appearance in both the [Mouse Over] and the [Mouse Click] states."),
                                  page));
        chkIgnoreThirdState =
            checkBox(QStringLiteral("Ignore [Mouse Click] values to gain menu-building speed"), "chkIgnoreThirdState", page);
        col[5]->addWidget(chkIgnoreThirdState);
        col[5]->addWidget(wrapped(QStringLiteral("Note: The <Link> property is not affected by this action."), page));
        OptimiztionHelp = new LinkLabel(QStringLiteral("Read more"), page);
        OptimiztionHelp->setObjectName(QStringLiteral("OptimiztionHelp"));
        col[5]->addWidget(OptimiztionHelp);
        col[5]->addWidget(wrapped(QStringLiteral("To allow your menus to appear over Form Elements (i.e combo box) in "
                                                 "IE (for Windows), please check the relevant box below."),
                                  page));
        chkComboFix = checkBox(QStringLiteral("Show menu over Form Elements, like a Combo Box"), "chkComboFix", page);
        col[5]->addWidget(chkComboFix);
        col[5]->addStretch(1);
    }
    // FrontPage Support
    {
        QWidget* page = mFrame[6];
        col[6]->addWidget(wrapped(QStringLiteral("To use Orvanta with FrontPage Shared Borders you need to follow the "
                                                 "guidelines below:\n\n1. The menu should be linked ONLY to the "
                                                 "BOTTOM Shared Border (_borders/bottom.htm file)"),
                                  page));
        col[6]->addWidget(
            wrapped(QStringLiteral("2. The following box needs to be CHECKED before you compile the menu."), page));
        chkFrontPage = checkBox(QStringLiteral("Support Shared Borders in FrontPage"), "chkFrontPage", page);
        col[6]->addWidget(chkFrontPage);
        col[6]->addWidget(wrapped(
            QStringLiteral("3. Keep your Web closed during compile and/or linking so that the changes take effect."),
            page));
        col[6]->addWidget(wrapped(
            QStringLiteral("Note: Linking the menu to the BOTTOM Shared Border does NOT change your desired "
                           "positioning for the menu. The menu appears at the position you specified, regardless of "
                           "where you inserted the menu-linking code."),
            page));
        col[6]->addStretch(1);
    }
    // Advanced Scripting
    {
        QWidget* page = mFrame[7];
        col[7]->addWidget(wrapped(QStringLiteral("Enter any custom javascript code you want to be executed when your "
                                                 "compiled menu is loaded on the page:"),
                                  page));
        txtAdvanced = new QPlainTextEdit(page);
        txtAdvanced->setObjectName(QStringLiteral("txtAdvanced"));
        col[7]->addWidget(txtAdvanced, 1);
        col[7]->addWidget(wrapped(
            QStringLiteral("Note 1: Enter your javascript code directly without the <script></script> tags."), page));
        col[7]->addWidget(wrapped(QStringLiteral("Note 2: This feature is for advanced users only! You may produce "
                                                 "Javascript Errors if you do not include valid code here."),
                                  page));
        col[7]->addWidget(wrapped(QStringLiteral("Click on the HELP button for detailed information."), page));
    }
    // RTL Languages Support
    {
        QWidget* page = mFrame[9];
        col[9]->addWidget(wrapped(QStringLiteral("Check the following box if you wish to activate Right-to-Left "
                                                 "language implementations (such as Arabic, Hebrew, Persian, etc.)"),
                                  page));
        chkRTL = checkBox(QStringLiteral("Enable Right-to-Left Languages Support"), "chkRTL", page);
        col[9]->addWidget(chkRTL);
        col[9]->addWidget(wrapped(QStringLiteral("Click the HELP button for more info on this feature."), page));
        col[9]->addStretch(1);
    }
    // Preview Panel Settings
    {
        QWidget* page = mFrame[1];
        auto* form = new QFormLayout;
        // Also supplies btnColor, which the constructor connects once the pages are built.
        picColor = SettingsPages::MakeColorSwatch(page, this, QSize(16, 16), btnColor);
        form->addRow(QStringLiteral("Preview Background Color"), picColor);
        chkAutoRefresh = checkBox(QStringLiteral(" Automatically Refresh Preview"), "chkAutoRefresh", page);
        form->addRow(chkAutoRefresh);
        cmbEncode = new QComboBox(page);
        cmbEncode->setObjectName(QStringLiteral("cmbEncode"));
        form->addRow(QStringLiteral("Encoding"), cmbEncode);
        col[1]->addLayout(form);
        col[1]->addStretch(1);
    }
    // Project Info Settings
    {
        QWidget* page = mFrame[2];
        // Collects the boxes that MakeProjectInfoForm creates. They are copied into members
        // because Form_Load and cmdApply_Click need them after this local has gone.
        SettingsPages::InfoBoxes info{};
        QFormLayout* form = SettingsPages::MakeProjectInfoForm(page, 60, MaxNoteLength, info);
        txtAuthorName = info.AuthorName;
        txtAuthorUrl = info.AuthorUrl;
        txtDescr = info.Descr;
        txtNotes = info.Notes;
        col[2]->addLayout(form);
        col[2]->addStretch(1);
    }

    // Created after the pages, which puts the buttons behind the page controls in the tab order,
    // since Qt's default order follows creation.
    const SettingsPages::Buttons made = SettingsPages::MakeButtons(this);
    cmdHelp = made.Help;
    cmdOK = made.OK;
    cmdCancel = made.Cancel;
    cmdApply = made.Apply;

    // The page area beside the tree; the buttons 8 pixels below it: Help at
    // the left, OK, Cancel and Apply at the right, 8 pixels apart.
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(tv1);
    top->addWidget(mFrame[0], 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(cmdHelp);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(8);
    outer->addLayout(top, 1);
    outer->addLayout(buttons);
}

// ---------------------------------------------------------------- loading

void frmProperties::Form_Load() {
    using namespace Constants;
    setWindowIcon(QApplication::windowIcon());
    // The plug-in has no folders, frames or shared borders of its own.
    if (FPMode)
        for (int i : {0, 1, 3}) {
            lbl2tv[i]->hide();
            Label31[i]->hide();
        }

    const QIcon picture = StandardIcons::Get(style(), QStyle::SP_FileDialogDetailedView);
    for (const Page& p : Pages) {
        if (FPMode && isPluginOnlyHidden(QLatin1String(p.key))) continue;
        // Node searches the items added so far, so a parent has to stand before its children in
        // Pages. Without a parent item the new node would belong to no tree.
        auto* item = p.parent ? new QTreeWidgetItem(Node(QLatin1String(p.parent))) : new QTreeWidgetItem(tv1);
        item->setText(0, QLatin1String(p.text));
        item->setData(0, Qt::UserRole, QLatin1String(p.key));
        item->setIcon(0, picture);
    }
    Node(QStringLiteral("A3"))->setExpanded(true);
    // Leaves no node current, which is how Form_Activate can tell whether the opener picked a
    // page: none means the overview, while a SelectNode made after loading is respected.
    tv1->setCurrentItem(nullptr);

    setSwatchColor(PreviewBGColor);
    // Auto refresh and encoding are read from the controls of the browser options dialog rather
    // than from Constants. Its encodings are copied in order, so the same index means the same
    // entry in both lists.
    frmBrowserOptions* options = frmBrowserOptions::Instance();
    chkAutoRefresh->setChecked(options->chkRefreshAuto->isChecked());
    cmbEncode->clear();
    for (int i = 0; i < options->cmbEncode->count(); ++i) cmbEncode->addItem(options->cmbEncode->itemText(i));
    cmbEncode->setCurrentIndex(options->cmbEncode->currentIndex());

    chkRTL->setChecked(ProjectRTL != 0);
    txtAuthorName->setText(AuthorName);
    txtAuthorUrl->setText(AuthorURL);
    txtDescr->setPlainText(ProjectDescription);
    txtNotes->setPlainText(DesignNotes);
    // Working copies of the three subfolders. The subfolder dialog is given this dialog to work
    // on, and cmdApply_Click writes the copies back, so Cancel leaves the project's paths as they
    // were.
    tmpLibraryPath = LibrariesSubfolder;
    tmpImagesPath = ImagesSubfolder;
    tmpMenuPath = MenuSubfolder;

    if (!SiteRootFolder.isEmpty())
        showSiteRoot(SiteRootFolder, true);
    else
        showSiteRoot(NotSpecifiedText(), false);

    // An empty name and "menu" both count as Default and leave the custom box blank. The
    // comparison is case-sensitive, so "Menu" is treated as custom, just like "nav".
    const bool custom = !CompiledMenuName.isEmpty() && CompiledMenuName != QLatin1String("menu");
    OptName2->setChecked(custom);
    OptName1->setChecked(!custom);
    if (custom) txtMenuJs->setText(CompiledMenuName);

    // Remembers where the menu was when the dialog was loaded, for updateLinks to compare with. It
    // must be taken before the guessed folder is shown below: the guess is not a location the
    // project had, so the marker is kept and no link is rebased from it.
    LoadedMenuLocation = txtWebsite->text() == NotSpecifiedText()
                             ? NotSpecifiedText()
                             : CompileSettings::MenuLocationOf(txtWebsite->text(), MenuSubfolder);
    // A project of an older format offers its guessed Site_Root, but never
    // in place of one the project already has.
    if (!LegacyCompileFolder.isEmpty() && SiteRootFolder.isEmpty()) showSiteRoot(LegacyCompileFolder, true);
    ShowSubfolders();

    txtSubmenusFrame->setText(SubmenusFrameName);
    {
        // Without the blocker, checking the box would run its handler here and again below. The
        // explicit call is still needed, because toggled is not sent when the state stays the
        // same, and an unchecked box needs its fields dimmed too.
        const QSignalBlocker block(chkEnableCrossFrame);
        chkEnableCrossFrame->setChecked(!SubmenusFrameName.isEmpty());
    }
    chkEnableCrossFrame_Click();
    // Has to follow the handler, which puts "0" into the offset box whenever cross-frame support
    // is on. With a stored offset of 12 the box goes to "0" first and then to "12".
    if (chkEnableCrossFrame->isChecked()) txtSubmenusFrameOffset->setText(QString::number(SubmenusFrameOffset));

    chkIgnoreThirdState->setChecked(IgnoreThirdState != 0);
    chkComboFix->setChecked(ComboFix != 0);
    chkFrontPage->setChecked(FrontPageSupport != 0);
    txtAdvanced->setPlainText(AdvancedScript);

    // Gives the highlight its first colour, so that the timer has a known one to alternate from.
    setShapeColor(HighlightColor);
    Timer1->start();
}

// Shows a root or the marker text and switches whatever depends on a root. With chosen false the
// box takes the button-face colour, and the subfolder captions, boxes and Edit links are disabled,
// because subfolders are relative to Site_Root. The project's SiteRootFolder is not changed here.
void frmProperties::showSiteRoot(const QString& text, bool chosen) {
    txtWebsite->setText(text);
    txtWebsite->setEnabled(chosen);
    paintBox(txtWebsite, chosen);
    for (int i = 0; i < 3; ++i) {
        Label21[i]->setEnabled(chosen);
        btnAdvOptions[i]->setEnabled(chosen);
    }
    for (QLineEdit* box : {lblMenuSub, lblLibraries, lblImages}) box->setEnabled(chosen);
}

void frmProperties::ShowSubfolders() {
    // The leading slash is for display and is not added to the tmp paths. An empty path shows as
    // "/", and "js/menu" shows as "/js/menu".
    lblMenuSub->setText(u'/' + tmpMenuPath);
    lblLibraries->setText(u'/' + tmpLibraryPath);
    lblImages->setText(u'/' + tmpImagesPath);
}

// ---------------------------------------------------------------- pages

QTreeWidgetItem* frmProperties::Node(const QString& key) const { return FindNodeByKey(tv1, key); }

// A key that is not in the tree is ignored and the current node stays, which happens to "A31" in
// FPMode.
void frmProperties::SelectNode(const QString& key) {
    if (QTreeWidgetItem* item = Node(key)) tv1->setCurrentItem(item);
}

// Gives an empty string when no node is current.
QString frmProperties::SelectedKey() const {
    const QTreeWidgetItem* item = tv1->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// Brings the page area in line with a node; a null item leaves it blank with help context 0.
// Form_Activate, lbl2tv_Click and refusedInput call it directly after a selection, which is
// harmless if it has already run, since a second call for the same node ends in the same state.
// The loop starts at 1 because hiding mFrame[0] would hide the whole area.
void frmProperties::tv1_NodeClick(QTreeWidgetItem* item) {
    for (int i = 1; i < 10; ++i) mFrame[i]->hide();
    HelpContextID = 0;
    if (!item) return;
    const QString key = item->data(0, Qt::UserRole).toString();
    for (const Page& p : Pages) {
        if (key != QLatin1String(p.key)) continue;
        mFrame[p.frame]->show();
        HelpContextID = p.help;
    }
}

void frmProperties::Form_Activate() {
    // Openers that select no page get the compile overview.
    if (!tv1->currentItem()) SelectNode(QStringLiteral("A3"));
    // Needed even when the opener has already chosen a node, so that the visible page is certain
    // to match the tree when the dialog appears.
    tv1_NodeClick(tv1->currentItem());
}

void frmProperties::showEvent(QShowEvent* e) {
    // Page choice waits for the show event, which leaves the opener free to call SelectNode
    // between Load and showing.
    QDialog::showEvent(e);
    Form_Activate();
}

void frmProperties::lbl2tv_Click(int index) {
    if (index < 0 || index > 5) return;
    SelectNode(QStringLiteral("A3%1").arg(index + 1));
    tv1_NodeClick(tv1->currentItem());
}

// ---------------------------------------------------------------- inputs

void frmProperties::btnBrowse_Click() {
    QString start = txtWebsite->text();
    // The marker text is not a folder, so browsing starts at the project's folder when there is
    // one. Replacing is repeated until no double slash is left: "/a///b/" becomes "/a//b/" and
    // then "/a/b/".
    if (!Constants::ProjectFolder.isEmpty() && start == NotSpecifiedText()) {
        start = FileHandling::AddBackslash(Constants::ProjectFolder);
        while (start.contains(QLatin1String("//"))) start.replace(QLatin1String("//"), QLatin1String("/"));
    }
    QString chosen = BrowseForFolder(this, QStringLiteral("Where is your Web Site locally stored?"), start, QString());
    // An empty result counts as no choice and keeps the present root. A chosen folder enables the
    // subfolder rows and ends the highlight, so the timer has nothing left to do.
    if (!chosen.isEmpty()) {
        showSiteRoot(FileHandling::AddBackslash(chosen), true);
        Shape1->hide();
        Timer1->stop();
    }
    ShowSubfolders();
}

void frmProperties::btnAdvOptions_Click(int index) {
    // Receives this dialog by reference, so changes can reach the tmp paths directly. The result
    // of the showing is not examined; the boxes are simply refreshed from whatever the paths hold
    // afterwards.
    frmAdvancedOptions subfolders(*this);
    subfolders.FocusOn = index;
    ModalForms::ShowModal(subfolders);
    ShowSubfolders();
}

void frmProperties::chkEnableCrossFrame_Click() {
    // The check state itself is not stored: Form_Load derives it from whether a frame name exists.
    // Turning support off therefore clears the name, and the next Apply stores it empty. Turning
    // it on resets the offset to 0 and leaves the name alone.
    const bool on = chkEnableCrossFrame->isChecked();
    const QColor text = on ? QApplication::palette().color(QPalette::ButtonText) : ColorOf(DimmedTextColor);
    paintText(lblFrameOffset, text);
    for (QLabel* l : lblCrossFrame) paintText(l, text);
    if (on) {
        txtSubmenusFrameOffset->setText(QStringLiteral("0"));
    } else {
        txtSubmenusFrame->clear();
        txtSubmenusFrameOffset->clear();
    }
    for (QLineEdit* box : {txtSubmenusFrame, txtSubmenusFrameOffset}) {
        paintBox(box, on);
        box->setEnabled(on);
    }
    btnFindFrames->setEnabled(on);
}

void frmProperties::btnFindFrames_Click() {
    // Emptied first, so that a name found after the wizard can only come from this showing. If the
    // wizard is cancelled, the frame name already in the box remains.
    tmpFrameName.clear();
    frmFrameWizard1 wizard(this);
    wizard.Label1->setText(wizard.Label1->text().replace(QLatin1String("<Link>"), QLatin1String("Submenus")));
    wizard.InitializeForm();
    // The wizard writes its answer through this pointer, so it has to be set before the showing.
    // The target is a member of this dialog and outlives the local wizard.
    wizard.OpenerFrameName = &tmpFrameName;
    ModalForms::ShowModal(wizard);
    if (!tmpFrameName.isEmpty()) txtSubmenusFrame->setText(tmpFrameName);
}

// Keeps the stored value, the swatch and its button in step. The project's PreviewBGColor is left
// alone until Apply copies swatchColor_ into it.
void frmProperties::setSwatchColor(qint32 color) {
    swatchColor_ = color;
    SetBackColor(picColor, color);
    btnColor->setBackColor(color);
}

void frmProperties::btnColor_Click() {
    // The button stays out of the way until the mouse next moves over the swatch, when
    // picColor_MouseMove shows it again.
    btnColor->hide();
    // A local copy starts with the present colour and receives the picked one. If the picker
    // returns false, the copy is dropped and the swatch keeps its colour.
    qint32 color = swatchColor_;
    if (PickColorAtCursor(color)) setSwatchColor(color);
}

void frmProperties::picColor_MouseMove() { btnColor->show(); }

// Watches without consuming: both events go on to the base class, so the click that selects Custom
// also reaches the text box and places the cursor there.
bool frmProperties::eventFilter(QObject* watched, QEvent* e) {
    if (watched == picColor && e->type() == QEvent::MouseMove) picColor_MouseMove();
    if (watched == txtMenuJs && e->type() == QEvent::MouseButtonPress) OptName2->setChecked(true);
    return QDialog::eventFilter(watched, e);
}

void frmProperties::setShapeColor(qint32 color) {
    // Remembered because Timer1_Timer decides from it which colour comes next. The style sheet
    // below finds the frame by its object name, so renaming Shape1 in buildPages would lose the
    // border.
    shapeColor_ = color;
    const QColor c = ColorOf(color);
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 2px solid rgb(%1, %2, %3); background: transparent; }")
                              .arg(c.red())
                              .arg(c.green())
                              .arg(c.blue()));
}

// Runs every 1000 milliseconds, so a full cycle of both colours takes two seconds. Any colour
// other than HighlightColor leads back to HighlightColor.
void frmProperties::Timer1_Timer() {
    setShapeColor(shapeColor_ == HighlightColor ? HighlightColor2 : HighlightColor);
}

// Opens the topic of the page that is showing. The "Read more" link is connected here too, so on
// the Optimization page it opens the same topic as the Help button.
void frmProperties::cmdHelp_Click() { HelpCommands::ShowHelp(HelpService::HH_HELP_CONTEXT, HelpContextID, true); }

// ---------------------------------------------------------------- Apply, OK, Cancel

bool frmProperties::refusedInput() {
    // Reports a problem, brings the Folders page to the front and returns true, so that a check
    // can end with "return refuse(...)". The focus is set after the page is shown, when the box is
    // visible; a null box leaves the focus where it is.
    const auto refuse = [this](QWidget* box, const QString& message) {
        ShowMessageBox(message, vbExclamation, QStringLiteral("Orvanta"));
        SelectNode(QStringLiteral("A31"));
        tv1_NodeClick(tv1->currentItem());
        if (box) box->setFocus();
        return true;
    };
    // A blank custom name falls back to "menu"; any other becomes a file name.
    const QString name = txtMenuJs->text();
    // Comparing the result with the typed text detects the fallback without repeating its rule
    // here: a name that would be stored as typed must pass the check, and one that gets replaced
    // need not.
    const bool named = CompileSettings::CompiledMenuNameFrom(true, name) == name;
    // With Default selected, text left over in the custom box is not checked, since it will not be
    // used.
    if (OptName2->isChecked() && named && !CompileSettings::IsPlainNameStem(name))
        return refuse(txtMenuJs,
                      QStringLiteral("The menu name \"%1\" cannot be used.\r\n\r\nThe name becomes the menu's file "
                                     "name and its name in scripts and pages, so it cannot be \".\" or \"..\" and "
                                     "cannot contain any of these characters: / \\ : * ? \" ' < > | or control "
                                     "characters.")
                          .arg(name));

    // The marker is turned into an empty root, so that its words are not taken for a folder when
    // the subfolders are checked.
    const QString root = txtWebsite->text() == NotSpecifiedText() ? QString() : txtWebsite->text();
    const std::pair<const char*, const QString*> rows[3] = {
        {"Menu file", &tmpMenuPath}, {"Javascript libraries", &tmpLibraryPath}, {"Menu images", &tmpImagesPath}};
    // The first unusable path ends the check, so the user sees one message per attempt. The tmp
    // paths are tested, which are the values that Apply would write.
    for (const auto& [caption, path] : rows) {
        if (frmAdvancedOptions::IsSafeSubfolder(*path, root)) continue;
        return refuse(nullptr, QStringLiteral("The subfolder \"%1\" (%2) cannot be used.\r\n\r\nThe compiled files "
                                              "are written inside Site_Root, so a subfolder is a path relative to "
                                              "Site_Root, without \"..\".")
                                   .arg(*path, QLatin1String(caption)));
    }
    return false;
}

void frmProperties::updateLinks(const QString& menuSubfolder) {
    // No earlier location means there is nothing to rebase links from. The return comes before the
    // assignment at the end, so the marker stays, and later uses of Apply in this dialog ask no
    // question either.
    if (LoadedMenuLocation == NotSpecifiedText()) return;
    const QString location = CompileSettings::MenuLocationOf(txtWebsite->text(), menuSubfolder);
    if (location == LoadedMenuLocation) return;
    bool found = false;
    // Reports through its reference argument whether there is any link. Without one the question
    // is skipped, but the remembered location still moves on below.
    TreeEditor::CheckIfAnyURL(found);
    if (found) {
        const int answer =
            ShowMessageBox(QStringLiteral("Changes have been made to Web Site Root.\r\nDo you want all <Link> "
                                          "properties to be updated accordingly?"),
                           vbYesNo | vbDefaultButton2 | vbExclamation | vbMsgBoxHelpButton, QStringLiteral("Orvanta"),
                           HelpService::ProgramHelpFile(), QString::number(LinkUpdateHelpContext));
        // No is the default button, so links are rewritten only on a deliberate Yes.
        if (answer == vbYes) TreeEditor::UpdateAllURLs(LoadedMenuLocation, location);
    }
    // The links now belong with the applied location (rebased, or kept by
    // choice); a later Apply compares with it, so they are never rebased twice.
    LoadedMenuLocation = location;
}

bool frmProperties::cmdApply_Click() {
    using namespace Constants;
    // Comes before the first assignment, so a refusal leaves the project untouched. The false
    // result tells cmdOK_Click to keep the dialog open.
    if (refusedInput()) return false;
    IsDirty = true;
    PreviewBGColor = swatchColor_;
    frmBrowserOptions::Instance()->chkRefreshAuto->setChecked(chkAutoRefresh->isChecked());
    MainActions::Run(QStringLiteral("EncodePropChanged"));
    ProjectRTL = checkValue(chkRTL);
    AuthorName = txtAuthorName->text();
    AuthorURL = txtAuthorUrl->text();
    ProjectDescription = txtDescr->toPlainText();
    DesignNotes = txtNotes->toPlainText();
    // Stores "no folder" as an empty string, never as the marker text; Form_Load turns it back
    // into the marker.
    SiteRootFolder = txtWebsite->text() == NotSpecifiedText() ? QString() : txtWebsite->text();
    CompiledMenuName = CompileSettings::CompiledMenuNameFrom(OptName2->isChecked(), txtMenuJs->text());
    MenuSubfolder = tmpMenuPath;
    LibrariesSubfolder = tmpLibraryPath;
    ImagesSubfolder = tmpImagesPath;
    // Takes no arguments and so works from stored state; keep it after the root, name and
    // subfolder assignments.
    CompileSettings::DerivePathURLs();
    updateLinks(MenuSubfolder);
    SubmenusFrameName = txtSubmenusFrame->text();
    // Is given the frame name as well as the offset text, so the name must be stored on the line
    // above first; otherwise the offset would be judged by the previous name.
    SubmenusFrameOffset = CompileSettings::FrameOffsetFrom(SubmenusFrameName, txtSubmenusFrameOffset->text());
    IgnoreThirdState = checkValue(chkIgnoreThirdState);
    ComboFix = checkValue(chkComboFix);
    FrontPageSupport = checkValue(chkFrontPage);
    AdvancedScript = txtAdvanced->toPlainText();
    // Refreshes the previews with the new settings, except when the dialog was opened for a
    // compile. The host is tested because there may be no main window to ask.
    if (actionToDo != QLatin1String("compile") && MainHost()) {
        MainHost()->CreatePreviewFile();
        MainHost()->CreateStylePreviewFile();
    }
    return true;
}

void frmProperties::cmdOK_Click() {
    using namespace Constants;
    // Refused input keeps the dialog open on the Folders page.
    if (!cmdApply_Click()) return;
    if (actionToDo == QLatin1String("compile")) {
        // A compile cannot go ahead without a root. The dialog closes as rejected and
        // CompileConfirmed is not raised, but the settings that Apply has just written stay.
        if (SiteRootFolder.isEmpty()) {
            done(QDialog::Rejected);
            return;
        }
        // Uses the stored values rather than the controls, so the question names the folder and
        // file that Apply settled on, including a name that fell back to "menu".
        const QString folder = CompileSettings::CompiledMenuFolderOf(SiteRootFolder, MenuSubfolder);
        const int answer = ShowMessageBox(CompileLocationQuestion(folder, CompiledMenuName + QStringLiteral(".js")),
                                      vbYesNo | vbExclamation, QStringLiteral("Compile menu"));
        // Answering No still closes the dialog as accepted, because the settings were applied. An
        // opener must look at CompileConfirmed, not at the dialog's result, before it compiles.
        if (answer == vbYes) CompileConfirmed = true;
    } else {
        PropertiesConfirmed = true;
    }
    done(QDialog::Accepted);
}

// Drops the edits made since the last Apply; whatever an earlier Apply wrote remains in the
// project.
void frmProperties::cmdCancel_Click() { done(QDialog::Rejected); }
