/*
 * Builds the program's main window, wires it up and places its parts. The constructor works out
 * the screen's twips per pixel, creates the menus, then the controls, and connects their signals
 * to handler methods. The layout record L, kept in twips, is shared by the whole window:
 * RefreshWindowSize copies the window's current size into it, and ApplyLayout turns its boxes into
 * pixel geometry and visibility. The order matters, because ApplyLayout divides by the scale and
 * uses each control, and ConnectControls needs both the menu actions and the controls to exist.
 */
#include "app/frmMain.h"
#include "base/CommandBoundary.h"

#include "base/Constants.h"
#include "app/HelpCommands.h"
#include "app/frmApplProps.h"
#include "app/SplitterBar.h"
#include "dialogs/PropertyDialogPort.h"
#include "grids/group/orvSubmenuGrid.h"
#include "grids/group/orvMenuGrid.h"
#include "grids/item/orvItemGrid.h"
#include "grids/orvImageList.h"
#include "publish/orvBrowser.h"
#include "publish/orvBrowserStyle.h"
#include "publish/orvHelpTips.h"
#include "styles/orvStyleEditor.h"
#include "toolkit/orvButton.h"
#include "toolkit/orvScrollBar.h"
#include "toolkit/orvTabStrip.h"
#include "toolkit/StandardIcons.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QPainter>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <cmath>
#include <QTreeWidget>

// Nonzero puts captions under the toolbar icons and picks the lighter gradient for the strip. It
// is static, so it holds for the class and not for one window, and a change shows at the next
// ApplyLayout.
quint8 frmMain::ShowButtonText = 1;

namespace {

// The window's design background colour &HCBBAB1 and the toolbar's &H8C7466.
const QColor FrameColor(0xB1, 0xBA, 0xCB);
// The &H numbers hold blue in the high byte, so they read backwards here: &H8C7466 becomes red 66,
// green 74, blue 8C.
const QColor ToolbarColor(0x66, 0x74, 0x8C);

// A plain child widget lets its parent show through, so filling has to be switched on before the
// palette colour is seen. The palette is copied and changed in one role, which leaves the widget's
// other colours as they were.
void paintBackground(QWidget* w, const QColor& c) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

// Makes a bar that starts hidden. Whether it is seen later comes from the Visible flag of its box,
// which ApplyLayout applies.
QWidget* feedbackBar(QWidget* parent, const QColor& c) {
    auto* bar = new QWidget(parent);
    paintBackground(bar, c);
    bar->hide();
    return bar;
}

// The design of one toolbar button. An empty caption, as in the last entry, makes ApplyLayout show
// that button as an icon alone even when captions are on.
struct ButtonDesign {
    const char* caption;
    const char* toolTip;
    QStyle::StandardPixmap icon;
};
// Tool tips are the design ones; the editing commands change some of them.
const ButtonDesign ButtonDesigns[17] = {
    {"New", "New Menu", QStyle::SP_FileIcon},
    {"Open", "Open Menu", QStyle::SP_DialogOpenButton},
    {"Save", "Save Menu", QStyle::SP_DialogSaveButton},
    {"Cut", "Cut Item/Submenu", QStyle::SP_DialogDiscardButton},
    {"Copy", "Copy Item/Submenu", QStyle::SP_FileLinkIcon},
    {"Paste", "Paste Item/Submenu", QStyle::SP_DialogApplyButton},
    {"Values", "Paste Item/Submenu", QStyle::SP_DialogYesButton},
    {"Item", "Add Item", QStyle::SP_FileDialogNewFolder},
    {"Group", "Add Submenu Group to Item", QStyle::SP_FileDialogDetailedView},
    {"Delete", "Delete Item/Submenu", QStyle::SP_TrashIcon},
    {"Up", "Move Item Up", QStyle::SP_ArrowUp},
    {"Down", "Move Item Down", QStyle::SP_ArrowDown},
    {"Preview", "Preview Menu", QStyle::SP_DesktopIcon},
    {"Compile", "Compile Menu", QStyle::SP_MediaPlay},
    {"Link", "Link Compiled Menu to Web Page(s)", QStyle::SP_FileDialogContentsView},
    {"Help", "Help", QStyle::SP_DialogHelpButton},
    {"", "Compile Properties", QStyle::SP_ArrowDown},
};
// Left to right, with a gap after each group.
const int ButtonOrder[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 14, 15};
// Takes the button's index, not its place in the row. Button 16 stands between 13 and 14, so the
// gap after 14 closes the group 12, 13, 16, 14 and sets Help (15) apart.
bool gapAfter(int index) { return index == 2 || index == 6 || index == 11 || index == 14; }

// The division drops the fraction: 1000 twips at 15 per pixel give 66 pixels, not 67. A scale of
// zero or less falls back to 15, so an unset scale cannot cause a division by zero.
int toPixels(long twips, long tpp) { return static_cast<int>(twips / (tpp > 0 ? tpp : 15)); }

} // namespace

// The first window constructed while this is null puts itself here, and that window's destructor
// clears it again. Code that uses it has to expect null outside that time.
frmMain* MainForm = nullptr;

// The title is set before the modified flag because Qt shows that flag through a [*] mark in the
// title, which changeEvent appends as soon as the title changes. The scale must be known before
// CreateControls, which ends with a layout.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(CaptionBase());
    if (!MainForm) MainForm = this;
    // The other windows find the main window through MainHost(), which is always MainForm.
    SetMainHostLookup([]() -> MainWindowHost* { return MainForm; });
    // The title marks unsaved changes the desktop's way.
    if (MainForm == this) Constants::IsDirty.SetListener([this](bool changed) { setWindowModified(changed); });
    // The listener reports later changes, so the state at this moment is copied once by hand. This
    // also gives a window that is not MainForm, and so has no listener, the right mark at the
    // start.
    setWindowModified(Constants::IsDirty);
    // The screen's twips per pixel (15 at 96 dpi).
    const QScreen* screen = QApplication::primaryScreen();
    // Without a primary screen 96 dpi is assumed, which gives the usual 15 twips per pixel.
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    // An inch has 1440 twips. Adding 0.5 before the cast rounds to the nearest whole number: 96
    // dpi gives 15, 144 gives 10, and 168 gives 8.57, which becomes 9. The lower limit of 1 keeps
    // the value usable as a divisor on very dense screens.
    L.TwipsPerPixelX = qMax(1L, static_cast<long>(1440.0 / dpiX + 0.5));
    L.TwipsPerPixelY = qMax(1L, static_cast<long>(1440.0 / dpiY + 0.5));
    // These steps depend on each other: ConnectControls uses the actions made by CreateMenus and
    // the widgets made by CreateControls, so neither can move below it.
    CreateMenus();
    CreateControls();
    ConnectControls();
    ConnectEditor();
    CreateImportToolsAndPopupCommands();
    CreateGridMenus();
    RegisterActions();
    resize(900, 675);
}

// The editor is disconnected in the destructor's body, while the child widgets still exist; Qt
// deletes them later, in the base class destructor.
frmMain::~frmMain() {
    DisconnectEditor();
    if (MainForm == this) {
        // The listener holds a pointer to this window, so it has to go before the window does, or
        // the next change of the dirty flag would call into a destroyed object. A window that is
        // not MainForm set no listener and leaves the current one alone.
        Constants::IsDirty.SetListener({});
        MainForm = nullptr;
    }
}

QString frmMain::CaptionBase() {
    return Constants::AppTitle() + QStringLiteral(" ver ") + Constants::AppVersionText();
}

// ---------------------------------------------------------------- design

void frmMain::CreateMenus() {
    QMenuBar* bar = menuBar();
    // Keeps the bar inside the window on desktops that would otherwise move it to a shared bar of
    // their own. ScaleHeight takes the bar's height off the window's height.
    bar->setNativeMenuBar(false);
    // The menu owns the action it creates, so the members filled from here are plain pointers that
    // stay valid as long as the menu does.
    auto add = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    auto topMenu = [bar](const char* name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    // Returns the separator with a name, so that single ones can be hidden later, as mnuFileBar0
    // is. Where a separator just stays in place, the code calls addSeparator directly.
    auto separator = [](QMenu* menu, const char* name) {
        QAction* a = menu->addSeparator();
        a->setObjectName(QLatin1String(name));
        return a;
    };

    mnuFile = topMenu("mnuFile", QStringLiteral("&File"));
    mnuFileNew = add(mnuFile, "mnuFileNew", QStringLiteral("&New"));
    mnuFileOpen = add(mnuFile, "mnuFileOpen", QStringLiteral("&Open..."));
    mnuFileOpenExample = add(mnuFile, "mnuFileOpenExample", QStringLiteral("Open Exa&mple..."));
    mnuFileBar2 = separator(mnuFile, "mnuFileBar2");
    mnuFileSave = add(mnuFile, "mnuFileSave", QStringLiteral("&Save"));
    mnuFileSaveAs = add(mnuFile, "mnuFileSaveAs", QStringLiteral("Save &As..."));
    mnuFileBar1 = separator(mnuFile, "mnuFileBar1");
    mnuFileExport = add(mnuFile, "mnuFileExport", QStringLiteral("&Export..."));
    mnuFileBar0 = separator(mnuFile, "mnuFileBar0");
    // Hidden together with the four entries below it; otherwise two separator lines would enclose
    // an empty group.
    mnuFileBar0->setVisible(false);
    // The entries count from 1 and not 0, and the same number is the caption and the argument of
    // mnuFileMRU_Click. All four share one object name, so they are told apart by their place in
    // the array.
    for (int i = 1; i <= 4; ++i) {
        mnuFileMRU[i] = add(mnuFile, "mnuFileMRU", QString::number(i));
        mnuFileMRU[i]->setVisible(false);
        // The number is captured by value. A reference to i would be dead by the time the user
        // picks an entry.
        connect(mnuFileMRU[i], &QAction::triggered, this, Command::Guard([this, i] { mnuFileMRU_Click(i); }));
    }
    mnuFileBar10 = separator(mnuFile, "mnuFileBar10");
    mnuFileExit = add(mnuFile, "mnuFileExit", QStringLiteral("E&xit"));

    mnuEdit = topMenu("mnuEdit", QStringLiteral("&Edit"));
    mnuEditUndo = add(mnuEdit, "mnuEditUndo", QStringLiteral("&Undo"));
    mnuEditRedo = add(mnuEdit, "mnuEditRedo", QStringLiteral("&Redo"));
    mnuEdit->addSeparator();
    mnuEditCut = add(mnuEdit, "mnuEditCut", QStringLiteral("Cu&t"));
    mnuEditCopy = add(mnuEdit, "mnuEditCopy", QStringLiteral("&Copy"));
    mnuEditPaste = add(mnuEdit, "mnuEditPaste", QStringLiteral("&Paste"));
    mnuEditApplyMultiple = add(mnuEdit, "mnuEditApplyMultiple", QStringLiteral("Paste &Values to Many..."));

    mnuItem = topMenu("mnuItem", QStringLiteral("&Item"));
    mnuItemAddItem = add(mnuItem, "mnuItemAddItem", QStringLiteral("&Add Item"));
    mnuAddSeparator = add(mnuItem, "mnuAddSeparator", QStringLiteral("Add &Separator"));
    mnuItemDeleteItem = add(mnuItem, "mnuItemDeleteItem", QStringLiteral("&Delete Item"));
    mnuItem->addSeparator();
    mnuItemMoveItemUp = add(mnuItem, "mnuItemMoveItemUp", QStringLiteral("Move Item &Up"));
    mnuItemMoveItemDown = add(mnuItem, "mnuItemMoveItemDown", QStringLiteral("Move Item Do&wn"));

    mnuSubmenu = topMenu("mnuSubmenu", QStringLiteral("&Submenu"));
    mnuSubmenuAddSubmenu = add(mnuSubmenu, "mnuSubmenuAddSubmenu", QStringLiteral("&Add Submenu Group to Item"));
    mnuSubmenuDeleteSubmenu = add(mnuSubmenu, "mnuSubmenuDeleteSubmenu", QStringLiteral("&Delete Submenu"));

    mnuStyle = topMenu("mnuStyle", QStringLiteral("St&yle"));
    mnuStyleSaveStyle = add(mnuStyle, "mnuStyleSaveStyle", QStringLiteral("&Save Styles as Theme..."));

    mnuView = topMenu("mnuView", QStringLiteral("&View"));
    mnuViewHelpTips = add(mnuView, "mnuViewHelpTips", QStringLiteral("Help Tips"));
    mnuViewPreview = add(mnuView, "mnuViewPreview", QStringLiteral("Menu Editor Preview"));
    mnuViewPreviewStyle = add(mnuView, "mnuViewPreviewStyle", QStringLiteral("Style Editor Preview"));
    for (QAction* a : {mnuViewHelpTips, mnuViewPreview, mnuViewPreviewStyle}) a->setCheckable(true);
    // Starts disabled, in step with the tab strip, whose design selects tab 1, the Menu Editor.
    mnuViewPreviewStyle->setEnabled(false);

    mnuTools = topMenu("mnuTools", QStringLiteral("&Tools"));
    mnuToolsCompileMenu = add(mnuTools, "mnuToolsCompileMenu", QStringLiteral("&Compile Menu"));
    mnuToolsGenerateMenu = add(mnuTools, "mnuToolsGenerateMenu", QStringLiteral("&Generate Menu"));
    mnuToolsUpdateNavStructure =
        add(mnuTools, "mnuToolsUpdateNavStructure", QStringLiteral("&Update Navigation Structure"));
    mnuToolsInsertMenuIntoWebpage =
        add(mnuTools, "mnuToolsInsertMenuIntoWebpage", QStringLiteral("&Link Compiled Menu to Web Page(s)..."));
    mnuToolsCompileProperties = add(mnuTools, "mnuToolsCompileProperties", QStringLiteral("Compile &Properties..."));
    mnuToolsSeparator1 = separator(mnuTools, "mnuToolsSeparator1");
    mnuToolsImport = add(mnuTools, "mnuToolsImport", QStringLiteral("&Import Menu..."));
    mnuCreateGoogle = add(mnuTools, "mnuCreateGoogle", QStringLiteral("Create Site &Map..."));
    mnuToolsSeparator3 = separator(mnuTools, "mnuToolsSeparator3");
    mnuUseSampleItems = add(mnuTools, "mnuUseSampleItems",
                            QStringLiteral("Launch Theme Gallery and Use Sample Items on New Menus"));
    mnuUseSampleItems->setCheckable(true);
    mnuToolsShowTipOnStartup =
        add(mnuTools, "mnuToolsShowTipOnStartup", QStringLiteral("Open Welcome Dialog on Startup"));
    mnuToolsShowTipOnStartup->setCheckable(true);
    // Setting the check mark in code does not emit triggered, the signal ConnectControls listens
    // to, so this starting state does not run the handler.
    mnuToolsShowTipOnStartup->setChecked(true);
    mnuToolsSeparator4 = separator(mnuTools, "mnuToolsSeparator4");
    mnuUpdates = add(mnuTools, "mnuUpdates", QStringLiteral("Check &For Updates"));
    mnuToolsCustomize = add(mnuTools, "mnuToolsCustomize", QStringLiteral("Customi&ze Orvanta..."));
    mnuToolsOptions = add(mnuTools, "mnuToolsOptions", QStringLiteral("&Options..."));

    mnuAddIns = topMenu("mnuAddIns", QStringLiteral("&Add-ins"));
    mnuAddInsDynamicMenus = mnuAddIns->addMenu(QStringLiteral("Server-Side Menus API"));
    mnuAddInsDynamicMenus->setObjectName(QStringLiteral("mnuAddInsDynamicMenus"));
    // A submenu's entry in its parent menu is a separate action. Hiding or showing the entry has
    // to go through that action, since setVisible on the menu itself would concern the popup.
    mnuAddInsDynamicMenusAction = mnuAddInsDynamicMenus->menuAction();
    // Created without text, like the compile entry below and the two matching Actinic entries.
    // ConnectControls calls ResetAddInCaptions after wiring them, and the submenu's aboutToShow
    // handler runs before each opening.
    mnuAddInsDynSetup = add(mnuAddInsDynamicMenus, "mnuAddInsDynSetup", QString());
    separator(mnuAddInsDynamicMenus, "mnuAddInsDynSep1");
    mnuAddInsDynCompile = add(mnuAddInsDynamicMenus, "mnuAddInsDynCompile", QString());
    mnuAddInsDynLink = add(mnuAddInsDynamicMenus, "mnuAddInsDynLink", QStringLiteral("Link Server-Side Menu..."));
    separator(mnuAddInsDynamicMenus, "mnuAddInsDynSep2");
    mnuAddInsAbout = add(mnuAddInsDynamicMenus, "mnuAddInsAbout", QStringLiteral("About..."));
    mnuAddInsActinicMenus = mnuAddIns->addMenu(QStringLiteral("Server-Side Menus for ACTINIC users"));
    mnuAddInsActinicMenus->setObjectName(QStringLiteral("mnuAddInsActinicMenus"));
    mnuAddInsActinicMenusAction = mnuAddInsActinicMenus->menuAction();
    mnuAddInsActinicSetup = add(mnuAddInsActinicMenus, "mnuAddInsActinicSetup", QString());
    separator(mnuAddInsActinicMenus, "mnuAddInsActSep1");
    mnuAddInsActCompile = add(mnuAddInsActinicMenus, "mnuAddInsActCompile", QString());
    mnuAddInsActLink = add(mnuAddInsActinicMenus, "mnuAddInsActLink", QStringLiteral("Link Actinic Menu..."));
    separator(mnuAddInsActinicMenus, "mnuAddInsActSep2");
    mnuAddInsActAbout = add(mnuAddInsActinicMenus, "mnuAddInsActAbout", QStringLiteral("About..."));
    mnuAddIns1 = separator(mnuAddIns, "mnuAddIns1");
    mnuAddInsView = add(mnuAddIns, "mnuAddInsView", QStringLiteral("View available Add-ins online"));
    // Hides both server-side submenus and the separator under them, which leaves the online entry
    // as the one visible line of the Add-ins menu until these actions are shown again.
    for (QAction* a : {mnuAddIns1, mnuAddInsDynamicMenusAction, mnuAddInsActinicMenusAction}) a->setVisible(false);

    mnuHelp = topMenu("mnuHelp", QStringLiteral("&Help"));
    mnuHelpContents = add(mnuHelp, "mnuHelpContents", QStringLiteral("&Contents"));
    mnuHelpSearchForHelpOn = add(mnuHelp, "mnuHelpSearchForHelpOn", QStringLiteral("&Search For Help On..."));
    mnuHelpHowDoI = add(mnuHelp, "mnuHelpHowDoI", QStringLiteral("How do I..."));
    mnuHelpPerformanceIssues = add(mnuHelp, "mnuHelpPerformanceIssues", QStringLiteral("Optimization &Techniques"));
    mnuHelp->addSeparator();
    mnuHelpTipOfTheDay = add(mnuHelp, "mnuHelpTipOfTheDay", QStringLiteral("Tip of the Day"));
    mnuHelp->addSeparator();
    mnuHelpVisitPeltrixOnTheWeb =
        add(mnuHelp, "mnuHelpVisitPeltrixOnTheWeb", QStringLiteral("Visit &Peltrix on the Web"));
    mnuHelpOnlineSupportCenter =
        add(mnuHelp, "mnuHelpOnlineSupportCenter", QStringLiteral("&On-line Support Center"));
    mnuHelpOnlineSupportCenter->setVisible(false);
    mnuHelp->addSeparator();
    mnuHelpAbout = add(mnuHelp, "mnuHelpAbout", QStringLiteral("&About..."));

    // The desktop's own keys for the commands that have them, shown in the menus.
    const std::pair<QAction*, QKeySequence::StandardKey> standard[] = {
        {mnuFileNew, QKeySequence::New},   {mnuFileOpen, QKeySequence::Open}, {mnuFileSave, QKeySequence::Save},
        {mnuFileSaveAs, QKeySequence::SaveAs}, {mnuEditUndo, QKeySequence::Undo}, {mnuEditRedo, QKeySequence::Redo},
        {mnuEditCut, QKeySequence::Cut},   {mnuEditCopy, QKeySequence::Copy}, {mnuEditPaste, QKeySequence::Paste},
        {mnuItemDeleteItem, QKeySequence::Delete}, {mnuSubmenuDeleteSubmenu, QKeySequence::Delete},
        {mnuHelpContents, QKeySequence::HelpContents}};
    // Installs each key the platform binds to the command, which may be several or none; the lines
    // below deal with the empty case for Save As. Delete goes to two actions here. In the default
    // window context Qt would treat that as ambiguous while both are enabled and trigger neither,
    // so their context is narrowed further down.
    for (const auto& [action, key] : standard) action->setShortcuts(key);
    // Ctrl+Y redoes too, beside the desktop's own Redo key.
    if (const QKeySequence ctrlY(QStringLiteral("Ctrl+Y")); !mnuEditRedo->shortcuts().contains(ctrlY))
        mnuEditRedo->setShortcuts(mnuEditRedo->shortcuts() << ctrlY);
    // A desktop without a key of its own for Save As gets the common one.
    if (mnuFileSaveAs->shortcuts().isEmpty()) mnuFileSaveAs->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    // Delete belongs to the tree, and F1 first to the control that has a help
    // topic of its own: in the menus these keys are only shown (and work while
    // the menu is open); the tree's key handler and the window's run them.
    for (QAction* a : {mnuItemDeleteItem, mnuSubmenuDeleteSubmenu, mnuHelpContents})
        a->setShortcutContext(Qt::WidgetShortcut);
}

namespace {
// The stored designs of the main window's own controls.
PropertyBag TabStripDesign() {
    // Collects the design as named values, which CreateControls hands to the tab strip in one
    // ReadProperties call. The colours are written with blue in the high byte, so tabcolor
    // 0xCBBAB1 is the same colour as FrameColor.
    PropertyBag bag;
    const std::pair<const char*, QVariant> values[] = {
        {"tabwide", 110}, {"tabhigh", 22}, {"tabcount", 2}, {"tabselected", 1}, {"tabstyle", 0},
        {"captionstyle", 4}, {"tabcaption1", QStringLiteral("Menu Editor")},
        {"tabcaption2", QStringLiteral("Style Editor")}, {"tabcolor", 0xCBBAB1}, {"tabcoloractive", 0xEFE5DF},
        {"textcolor", 0}, {"textcoloractive", 0}};
    for (const auto& [key, value] : values) bag.WriteProperty(QLatin1String(key), value, QVariant());
    // A copy of the application's font, made bold for the selected tab. Both fonts are taken when
    // the bag is built, so a later change of the application font does not alter them here.
    QFont active = QApplication::font();
    active.setBold(true);
    bag.WriteProperty(QStringLiteral("tabfont"), QApplication::font(), QVariant());
    bag.WriteProperty(QStringLiteral("tabfontactive"), active, QVariant());
    return bag;
}

// One design serves both directions. The direction also decides the names of the arrow properties:
// a vertical bar gets pictureup and picturedown, a horizontal one pictureleft and pictureright, so
// a value stored under the wrong pair would not describe that bar.
PropertyBag ScrollBarDesign(bool vertical) {
    PropertyBag bag;
    // A single pixel is enough because the thumb is one flat colour, the same as the bar's
    // backcolor below.
    QImage thumb(1, 1, QImage::Format_RGB32);
    thumb.fill(QColor(0xB1, 0xBA, 0xCB));
    bag.WriteProperty(QStringLiteral("orientation"), vertical ? 1 : 0, QVariant());
    bag.WriteProperty(QStringLiteral("thumbalignment"), vertical ? 0 : 3, QVariant());
    bag.WriteProperty(QStringLiteral("backcolor"), 0xCBBAB1, QVariant());
    bag.WriteProperty(QStringLiteral("autosize"), true, QVariant());
    bag.WriteProperty(QStringLiteral("min"), 0, QVariant());
    bag.WriteProperty(QStringLiteral("max"), 32767, QVariant());
    // ArrowPicture is asked for pictures 0 and 1 for up and down, and 2 and 3 for left and right.
    // Here come the first of each pair, below the second.
    bag.WriteProperty(vertical ? QStringLiteral("pictureup") : QStringLiteral("pictureleft"),
                      orvScrollBar::ArrowPicture(vertical ? 0 : 2, {15, 15}), QVariant());
    bag.WriteProperty(vertical ? QStringLiteral("picturedown") : QStringLiteral("pictureright"),
                      orvScrollBar::ArrowPicture(vertical ? 1 : 3, {15, 15}), QVariant());
    bag.WriteProperty(QStringLiteral("picturethumb"), thumb, QVariant());
    return bag;
}

// A toolbar button's ground: the strip's gradient under the button; the
// button draws its icon and caption over it, normal or greyed.
void SetToolbarFaces(orvButton* b, int stripHeight) {
    // The brush works in the button's own coordinates, so the gradient is moved up by the button's
    // offset. A button at y 4 on a strip 40 high gets a gradient from -4 to 36, which falls
    // exactly on the strip's 0 to 40. The button must therefore have its final position first, and
    // the colours must equal those in Image1's style sheet in ApplyLayout.
    QLinearGradient ground(0, -b->y(), 0, stripHeight - b->y());
    ground.setColorAt(0, frmMain::ShowButtonText ? QColor(0x8C, 0x9A, 0xB0) : QColor(0x7E, 0x8C, 0xA3));
    ground.setColorAt(1, QColor(0x66, 0x74, 0x8C));
    b->SetFaceGround(QBrush(ground));
}
} // namespace

// Creates the widgets and lays them out at the end. ApplyLayout uses them without null checks, so
// a new widget that it places has to be created above that call.
void frmMain::CreateControls() {
    FrameHost = new QWidget(this);
    FrameHost->setObjectName(QStringLiteral("FrameHost"));
    paintBackground(FrameHost, FrameColor);
    setCentralWidget(FrameHost);

    newToolBar = new QWidget(FrameHost);
    newToolBar->setObjectName(QStringLiteral("newToolBar"));
    paintBackground(newToolBar, ToolbarColor);
    // Carries the gradient of the strip. It is a sibling of the buttons, so ApplyLayout lowers it
    // to keep it behind them.
    Image1 = new QLabel(newToolBar);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The index i ties together the button, its entry in ButtonDesigns, its box in L.ButtonBar and
    // the number passed to orvButton. To move a button on screen change ButtonOrder and, for the
    // gaps, gapAfter; renumbering would break those links.
    for (int i = 0; i < 17; ++i) {
        auto* b = new orvButton(i, newToolBar);
        b->setObjectName(QStringLiteral("ButtonBar%1").arg(i));
        b->setToolTip(QLatin1String(ButtonDesigns[i].toolTip));
        b->setText(QLatin1String(ButtonDesigns[i].caption));
        // Each button holds its picture at the one size of the toolbar's
        // pictures (the edit commands' own pictures are made at that size),
        // never scaled: the style's icons come in different sets of sizes,
        // and stretched over a button without a caption some would grow and
        // blur while the others stayed small.
        const int side = style()->pixelMetric(QStyle::PM_SmallIconSize);
        b->setIcon(QIcon(StandardIcons::Get(style(), ButtonDesigns[i].icon).pixmap(side, side)));
        // Set before the first layout, because ApplyLayout measures the caption in this font to
        // find the button's width.
        QFont small = b->font();
        small.setPointSizeF(7);
        b->setFont(small);
        ButtonBar[i] = b;
    }

    TabStrip1 = new orvTabStrip(FrameHost);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->ReadProperties(TabStripDesign());

    MenuStructureFrame = new QWidget(FrameHost);
    MenuStructureFrame->setObjectName(QStringLiteral("MenuStructureFrame"));
    paintBackground(MenuStructureFrame, FrameColor);
    lblMenuTitle = new QLabel(QStringLiteral("Menu Structure"), MenuStructureFrame);
    lblMenuTitle->setObjectName(QStringLiteral("lblMenuTitle"));
    QFont titleFont = lblMenuTitle->font();
    titleFont.setBold(true);
    lblMenuTitle->setFont(titleFont);
    QPalette titlePal = lblMenuTitle->palette();
    titlePal.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x46));
    lblMenuTitle->setPalette(titlePal);
    LineTree = new QFrame(MenuStructureFrame);
    LineTree->setObjectName(QStringLiteral("LineTree"));
    LineTree->setFrameShape(QFrame::HLine);
    LineTree->setFrameShadow(QFrame::Plain);
    tvTreeView = new QTreeWidget(MenuStructureFrame);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setHeaderHidden(true);
    // A node text wider than the tree scrolls it across rather than being cut
    // short: the tree's adapter fits the column to the rows (TreeViewAdapter).
    // The tree's own scroll bars give way to the program's.
    tvTreeView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The policy hides the bars but Qt keeps their ranges and positions, so the tree can still be
    // scrolled through them from code.
    tvTreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    orvScrollBar1 = new orvScrollBar(MenuStructureFrame);
    orvScrollBar1->setObjectName(QStringLiteral("orvScrollBar1"));
    orvScrollBar1->ReadProperties(ScrollBarDesign(true));
    orvScrollBar2 = new orvScrollBar(MenuStructureFrame);
    orvScrollBar2->setObjectName(QStringLiteral("orvScrollBar2"));
    orvScrollBar2->ReadProperties(ScrollBarDesign(false));
    ScrollPic = new QWidget(MenuStructureFrame);
    ScrollPic->setObjectName(QStringLiteral("ScrollPic"));
    paintBackground(ScrollPic, palette().color(QPalette::Button));
    // These three start hidden and have no place call in ApplyLayout, which ends by calling
    // SizeScrollBars instead.
    orvScrollBar1->hide();
    orvScrollBar2->hide();
    ScrollPic->hide();

    // A vertical bar separates left from right and is dragged sideways; the horizontal
    // imgSplitter2 below is dragged up and down. ConnectControls picks the mouse coordinate
    // accordingly.
    imgSplitter = new SplitterBar(Qt::Vertical, MenuStructureFrame);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    prctlMenu = new orvMenuGrid(QStringLiteral("prctlMenu"), MenuStructureFrame);
    prctlSubmenu = new orvSubmenuGrid(MenuStructureFrame);
    prctlItem = new orvItemGrid(QStringLiteral("prctlItem"), MenuStructureFrame);
    // The menu grid and the submenu grid share their advanced mode.
    prctlMenu->SetPartnerGrid(prctlSubmenu);
    // The link is set in both directions, so both grids have to be created before either call.
    prctlSubmenu->SetPartnerGrid(prctlMenu);
    prctlMenu->SetDialogPort(&PropertyDialogPort::Program());
    prctlSubmenu->SetDialogPort(&PropertyDialogPort::Program());
    prctlItem->SetDialogPort(&PropertyDialogPort::Program());
    // Leaves the menu grid as the one not hidden at the start. ApplyLayout sets the size of the
    // grids but not their visibility, so this choice survives a layout.
    prctlSubmenu->hide();
    prctlItem->hide();
    // The leading :: is needed because the member array orvHelpTips hides the class of the same
    // name inside this class. Pane 0 belongs to the menu page and pane 1 to the web frame beside
    // the style editor.
    orvHelpTips[0] = new ::orvHelpTips(0, MenuStructureFrame);
    orvHelpTips[0]->setObjectName(QStringLiteral("orvHelpTips0"));
    imgSplitter2 = new SplitterBar(Qt::Horizontal, MenuStructureFrame);
    imgSplitter2->setObjectName(QStringLiteral("imgSplitter2"));
    orvBrowser1 = new orvBrowser(MenuStructureFrame);
    orvBrowser1->setObjectName(QStringLiteral("orvBrowser1"));
    picSplitter = feedbackBar(MenuStructureFrame, QColor(0x80, 0x80, 0x80));
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter2 = feedbackBar(MenuStructureFrame, palette().color(QPalette::Dark));
    picSplitter2->setObjectName(QStringLiteral("picSplitter2"));

    StyleEditorFrame = new orvStyleEditor(FrameHost);
    imgStyleSplitter2 = new SplitterBar(Qt::Horizontal, FrameHost);
    imgStyleSplitter2->setObjectName(QStringLiteral("imgStyleSplitter2"));
    imgStyleSplitter2->setAutoFillBackground(true);
    // Borrows the palette painted on MenuStructureFrame above, so the bar has the frame colour.
    // This works because that frame was painted earlier in this method.
    imgStyleSplitter2->setPalette(MenuStructureFrame->palette());
    picStyleSplitter1 = feedbackBar(FrameHost, palette().color(QPalette::Dark));
    picStyleSplitter1->setObjectName(QStringLiteral("picStyleSplitter1"));
    // Holds the two style previews, the second help pane and their splitter. It is a sibling of
    // the style editor, not its child, so the two are placed and raised separately.
    WebFrame1 = new QWidget(FrameHost);
    WebFrame1->setObjectName(QStringLiteral("WebFrame1"));
    paintBackground(WebFrame1, FrameColor);
    StyleBroswer1 = new orvBrowserStyle(WebFrame1);
    StyleBroswer1->setObjectName(QStringLiteral("StyleBroswer1"));
    StyleBroswer2 = new orvBrowser(WebFrame1);
    StyleBroswer2->setObjectName(QStringLiteral("StyleBroswer2"));
    orvHelpTips[1] = new ::orvHelpTips(1, WebFrame1);
    orvHelpTips[1]->setObjectName(QStringLiteral("orvHelpTips1"));
    imgWebSplitter = new SplitterBar(Qt::Vertical, WebFrame1);
    imgWebSplitter->setObjectName(QStringLiteral("imgWebSplitter"));
    picWebSplitter = feedbackBar(WebFrame1, QColor(0x80, 0x80, 0x80));
    picWebSplitter->setObjectName(QStringLiteral("picWebSplitter"));

    // The TitleHeight of the docked preview as the layout reads it.
    L.BrowserTitleHeight = orvBrowser1->TitleHeight;
    // Gives the widgets their first geometry from the values L holds now, using the scale set in
    // the constructor.
    ApplyLayout();
}

// Connects each signal to its handler. Handlers are wrapped in Command::Guard, apart from Exit,
// which goes straight to close, and the splitter bars, whose mouse moves call the splitter methods
// directly.
void frmMain::ConnectControls() {
    for (orvButton* b : ButtonBar) connect(b, &orvButton::Click, this, Command::Guard(this, &frmMain::ButtonBar_Click));
    connect(TabStrip1, &orvTabStrip::TabClick, this, Command::Guard(this, &frmMain::TabStrip1_TabClick));

    // View commands: the handlers invert the check mark themselves, so the
    // automatic toggle of the item is undone first.
    auto viewCommand = [this](QAction* item, void (frmMain::*handler)()) {
        // Traced for an item that is off: the click makes Qt switch it on, the lambda switches it
        // off again, and the handler then finds the state from before the click and inverts it to
        // on. Without the undo the two changes would cancel out.
        connect(item, &QAction::triggered, this, Command::Guard([this, item, handler] {
            {
                // Keeps the correction from being announced as a toggle. The inner braces end the
                // blocking before the handler runs, so the handler's own change of the check mark
                // is signalled normally.
                const QSignalBlocker block(item);
                item->setChecked(!item->isChecked());
            }
            (this->*handler)();
        }));
    };
    viewCommand(mnuViewHelpTips, &frmMain::mnuViewHelpTips_Click);
    viewCommand(mnuViewPreview, &frmMain::mnuViewPreview_Click);
    viewCommand(mnuViewPreviewStyle, &frmMain::mnuViewPreviewStyle_Click);

    connect(mnuFileNew, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuFileNew_Click));
    connect(mnuFileOpen, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuFileOpen_Click));
    connect(mnuFileSave, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuFileSave_Click));
    connect(mnuFileOpenExample, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuFileOpenExample_Click));
    // close sends the window a close event, as the title bar's close button does, so both ways of
    // leaving the program take the same path.
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(mnuEditCut, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuEditCut_Click));
    connect(mnuEditCopy, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuEditCopy_Click));
    connect(mnuEditPaste, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuEditPaste_Click));
    connect(mnuEditApplyMultiple, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuEditApplyMultiple_Click));
    connect(mnuItemAddItem, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuItemAddItem_Click));
    connect(mnuItemDeleteItem, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuItemDeleteItem_Click));
    connect(mnuItemMoveItemUp, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuItemMoveItemUp_Click));
    connect(mnuItemMoveItemDown, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuItemMoveItemDown_Click));
    connect(mnuSubmenuAddSubmenu, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuSubmenuAddSubmenu_Click));
    connect(mnuSubmenuDeleteSubmenu, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuSubmenuDeleteSubmenu_Click));
    connect(mnuToolsCompileMenu, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuToolsCompileMenu_Click));
    connect(mnuToolsGenerateMenu, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuToolsGenerateMenu_Click));
    connect(mnuToolsInsertMenuIntoWebpage, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuToolsInsertMenuIntoWebpage_Click));
    connect(mnuToolsCompileProperties, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuToolsCompileProperties_Click));
    connect(mnuHelpContents, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuHelpContents_Click));
    connect(mnuHelpSearchForHelpOn, &QAction::triggered, this, Command::Guard(&HelpCommands::mnuHelpSearchForHelpOn_Click));
    connect(mnuHelpHowDoI, &QAction::triggered, this, Command::Guard(&HelpCommands::mnuHelpHowDoI_Click));
    connect(mnuHelpPerformanceIssues, &QAction::triggered, this, Command::Guard(&HelpCommands::mnuHelpPerformanceIssues_Click));
    // The tip and About commands take this window as an argument, so they need a lambda; the other
    // help commands can be passed as they are.
    connect(mnuHelpTipOfTheDay, &QAction::triggered, this, Command::Guard([this] { HelpCommands::mnuHelpTipOfTheDay_Click(this); }));
    connect(mnuHelpVisitPeltrixOnTheWeb, &QAction::triggered, this, Command::Guard(&HelpCommands::mnuHelpVisitPeltrixOnTheWeb_Click));
    connect(mnuHelpOnlineSupportCenter, &QAction::triggered, this, Command::Guard(&HelpCommands::mnuHelpOnlineSupportCenter_Click));
    connect(mnuHelpAbout, &QAction::triggered, this, Command::Guard([this] { HelpCommands::mnuHelpAbout_Click(this); }));
    // The handler inverts the check mark itself: the item's own toggle is undone first.
    connect(mnuToolsShowTipOnStartup, &QAction::triggered, this, Command::Guard([this] {
        {
            // The same undo as in viewCommand, written out because this handler lives in
            // HelpCommands and receives the action as its argument.
            const QSignalBlocker block(mnuToolsShowTipOnStartup);
            mnuToolsShowTipOnStartup->setChecked(!mnuToolsShowTipOnStartup->isChecked());
        }
        HelpCommands::mnuToolsShowTipOnStartup_Click(mnuToolsShowTipOnStartup);
    }));
    connect(mnuUpdates, &QAction::triggered, this, Command::Guard(&HelpCommands::mnuUpdates_Click));
    // Opening a submenu does not give a useful triggered signal, so the handler hangs on
    // aboutToShow and runs just before the entries appear.
    connect(mnuAddInsDynamicMenus, &QMenu::aboutToShow, this, Command::Guard(this, &frmMain::mnuAddInsDynamicMenus_Click));
    connect(mnuAddInsActinicMenus, &QMenu::aboutToShow, this, Command::Guard(this, &frmMain::mnuAddInsActinicMenus_Click));
    connect(mnuAddInsDynSetup, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuAddInsDynSetup_Click));
    connect(mnuAddInsActinicSetup, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuAddInsActinicSetup_Click));
    connect(mnuAddInsDynCompile, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuAddInsDynCompile_Click));
    connect(mnuAddInsActCompile, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuAddInsActCompile_Click));
    connect(mnuAddInsDynLink, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuAddInsDynLink_Click));
    connect(mnuAddInsActLink, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuAddInsActLink_Click));
    connect(mnuAddInsAbout, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuAddInsAbout_Click));
    connect(mnuAddInsActAbout, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuAddInsActAbout_Click));
    connect(mnuAddInsView, &QAction::triggered, this, Command::Guard(this, &frmMain::mnuAddInsView_Click));
    ResetAddInCaptions();
    connect(mnuToolsCustomize, &QAction::triggered, this, Command::Guard([] { frmApplProps::ShowFromMainWindow(); }));

    connect(orvBrowser1, &orvBrowser::OnCloseWindow, this, Command::Guard(this, &frmMain::orvBrowser1_OnCloseWindow));
    connect(orvBrowser1, &orvBrowser::OnMinimize, this, Command::Guard(this, &frmMain::orvBrowser1_OnMinimize));
    connect(orvBrowser1, &orvBrowser::OnMaximize, this, Command::Guard(this, &frmMain::orvBrowser1_OnMaximize));
    connect(orvBrowser1, &orvBrowser::OnDetach, this, Command::Guard(this, &frmMain::orvBrowser1_OnDetach));
    // Both panes report to the same four handlers, so a change to one of those handlers affects
    // the menu page and the style page alike.
    for (::orvHelpTips* pane : orvHelpTips) {
        connect(pane, &::orvHelpTips::OnCloseWindow, this, Command::Guard(this, &frmMain::orvHelpTips_OnCloseWindow));
        connect(pane, &::orvHelpTips::OnMinimize, this, Command::Guard(this, &frmMain::orvHelpTips_OnMinimize));
        connect(pane, &::orvHelpTips::OnMaximize, this, Command::Guard(this, &frmMain::orvHelpTips_OnMaximize));
        connect(pane, &::orvHelpTips::OnDetach, this, Command::Guard(this, &frmMain::orvHelpTips_OnDetach));
    }
    connect(StyleBroswer1, &orvBrowserStyle::OnClose, this, Command::Guard(this, &frmMain::StyleBroswer1_OnClose));
    connect(StyleBroswer1, &orvBrowserStyle::OnSwitch, this, Command::Guard(this, &frmMain::StyleBroswer1_OnSwitch));
    connect(StyleBroswer2, &orvBrowser::OnCloseWindow, this, Command::Guard(this, &frmMain::StyleBroswer2_OnCloseWindow));
    connect(StyleBroswer2, &orvBrowser::OnSwitch, this, Command::Guard(this, &frmMain::StyleBroswer2_OnSwitch));
    connect(orvScrollBar1, &orvScrollBar::Change, this, Command::Guard(this, &frmMain::orvScrollBar1_Change));
    connect(orvScrollBar1, &orvScrollBar::Scroll, this, Command::Guard(this, &frmMain::orvScrollBar1_Scroll));
    connect(orvScrollBar2, &orvScrollBar::Change, this, Command::Guard(this, &frmMain::orvScrollBar2_Change));
    connect(orvScrollBar2, &orvScrollBar::Scroll, this, Command::Guard(this, &frmMain::orvScrollBar2_Scroll));

    // Ties each bar to the value that tells the splitter methods which one is being dragged. A new
    // splitter needs a line here or its mouse events go nowhere.
    const std::pair<SplitterBar*, Splitter> bars[] = {{imgSplitter, Splitter::Vertical},
                                                      {imgSplitter2, Splitter::Preview},
                                                      {imgStyleSplitter2, Splitter::Style},
                                                      {imgWebSplitter, Splitter::Web}};
    for (const auto& [bar, which] : bars) {
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        const Splitter s = which;
        connect(bar, &SplitterBar::MouseDown, this, [this, s](QPoint) { SplitterMouseDown(s); });
        connect(bar, &SplitterBar::MouseMove, this, [this, s](QPoint pos) {
            // Passes on just the coordinate along which the bar can move, changed from pixels to
            // twips: x for a vertical bar, y for a horizontal one. At 15 twips per pixel a
            // position of 10 becomes 150.
            SplitterMouseMove(s, FrameLayout::IsVertical(s) ? pos.x() * L.TwipsPerPixelX : pos.y() * L.TwipsPerPixelY);
        });
        connect(bar, &SplitterBar::MouseUp, this, [this, s](QPoint) { SplitterMouseUp(s); });
    }
}

// ---------------------------------------------------------------- window geometry in twips

long frmMain::ScaleWidth() const { return static_cast<long>(width()) * L.TwipsPerPixelX; }

// The height left under the menu bar, in twips. A window 675 pixels high with a menu of 22 gives
// 653 pixels, or 9795 twips at 15 per pixel. A window lower than its menu gives 0 and not a
// negative height.
long frmMain::ScaleHeight() const {
    const int menu = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    return static_cast<long>(qMax(0, height() - menu)) * L.TwipsPerPixelY;
}

// Includes the desktop's frame around the window, unlike ScaleWidth, which measures the inside.
long frmMain::OuterWidth() const { return static_cast<long>(frameGeometry().width()) * L.TwipsPerPixelX; }

long frmMain::WindowLeft() const { return static_cast<long>(frameGeometry().x()) * L.TwipsPerPixelX; }
long frmMain::WindowTop() const { return static_cast<long>(frameGeometry().y()) * L.TwipsPerPixelY; }
long frmMain::WindowWidth() const { return OuterWidth(); }
long frmMain::WindowHeight() const { return static_cast<long>(frameGeometry().height()) * L.TwipsPerPixelY; }

// The height given is that of the whole window with its frame, but resize expects the inside, so
// the frame's share is taken off. With 15 twips per pixel and a frame of 30 pixels, 9000 twips are
// 600 pixels and the inside becomes 570. The result stays at 1 pixel or more.
void frmMain::SetWindowHeight(long twips) {
    const int frameExtra = frameGeometry().height() - height();
    resize(width(), qMax(1, toPixels(twips, L.TwipsPerPixelY) - frameExtra));
}

// move places the outer corner, frame included, so left and top need no correction, while the
// width has to lose the frame's share before resize. The height stays as it is.
void frmMain::SetWindowLeftTopWidth(long left, long top, long width) {
    const int frameExtra = frameGeometry().width() - this->width();
    move(toPixels(left, L.TwipsPerPixelX), toPixels(top, L.TwipsPerPixelY));
    resize(qMax(1, toPixels(width, L.TwipsPerPixelX) - frameExtra), height());
}

// Brings L up to date with the real window. It has to run before a layout is computed from L, or
// the boxes would be made for the former size.
void frmMain::RefreshWindowSize() {
    L.ScaleWidth = ScaleWidth();
    L.ScaleHeight = ScaleHeight();
    L.OuterWidth = OuterWidth();
    // A wider or narrower window moves the vertical splitter with it.
    if (treeShare_ > 0 && L.ScaleWidth > 0 && L.ScaleWidth != treeShareWidth_ && !SplitterDragging) {
        // treeShare_ is the splitter's place as a fraction of the inner width: a share of 0.3
        // moves it from 4050 to 5400 twips when the width grows from 13500 to 18000. A share of
        // zero, an unchanged width or a drag in progress leaves it alone, so a change of height
        // alone does not shift it and the mouse keeps control while dragging.
        L.imgSplitter.Left = std::lround(treeShare_ * double(L.ScaleWidth));
        treeShareWidth_ = L.ScaleWidth;
    }
    L.PreviewDocked = PreviewDocked;
    L.BrowserTitleHeight = orvBrowser1->TitleHeight;
}

// Carries the boxes of L over to the widgets. It computes no layout of its own apart from the
// toolbar row and does not change L, so calling it again with the same L gives the same picture.
void frmMain::ApplyLayout() {
    const long tx = L.TwipsPerPixelX, ty = L.TwipsPerPixelY;
    // Sets visibility along with the geometry, so a Visible flag in L overrides an earlier show or
    // hide. This is why the three grids below are placed without it: their visibility does not
    // come from the layout.
    auto place = [&](QWidget* w, const TwipBox& b) {
        w->setGeometry(toPixels(b.Left, tx), toPixels(b.Top, ty), toPixels(b.Width, tx), toPixels(b.Height, ty));
        w->setVisible(b.Visible);
    };
    place(newToolBar, L.newToolBar);
    Image1->setGeometry(0, 0, toPixels(L.newToolBar.Width, tx), toPixels(L.Image1.Height, ty));
    // The two colour pairs must match the ones in SetToolbarFaces, otherwise the buttons stand out
    // as patches on the strip.
    Image1->setStyleSheet(
        frmMain::ShowButtonText ? QStringLiteral("background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #8C9AB0, "
                                                   "stop:1 #66748C);")
                                  : QStringLiteral("background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 #7E8CA3, "
                                                   "stop:1 #66748C);"));
    Image1->lower();
    // The row is built from left to right in pixels. Just the width and height of each button's
    // box are used, not its left edge, because a button that grows for its caption pushes those
    // after it along.
    int x = 4;
    for (int i : ButtonOrder) {
        const TwipBox& b = L.ButtonBar[i];
        const bool captioned = frmMain::ShowButtonText && ButtonDesigns[i].caption[0];
        // A caption is never cut: its button grows to hold it.
        int width = toPixels(b.Width, tx);
        // An ampersand marks the access key and is not drawn, so it is removed before measuring. A
        // caption 40 pixels wide needs a button of at least 46.
        if (captioned)
            width = qMax(width, ButtonBar[i]->fontMetrics().horizontalAdvance(QString(ButtonBar[i]->text()).remove(u'&')) + 6);
        ButtonBar[i]->setGeometry(x, 4, width, toPixels(b.Height, ty));
        ButtonBar[i]->setToolButtonStyle(captioned ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        // Comes after setGeometry because the gradient is aligned by the button's position, and it
        // relies on the height Image1 was given above.
        SetToolbarFaces(ButtonBar[i], Image1->height());
        x += width + (gapAfter(i) ? 8 : 0);
    }
    place(TabStrip1, L.TabStrip1);
    place(MenuStructureFrame, L.MenuStructureFrame);
    place(lblMenuTitle, L.lblMenuTitle);
    // The line is one pixel high whatever the scale, and at least one pixel wide when both ends
    // fall together.
    LineTree->setGeometry(toPixels(L.LineTree.X1, tx), toPixels(L.LineTree.Y1, ty),
                          qMax(1, toPixels(L.LineTree.X2 - L.LineTree.X1, tx)), 1);
    place(tvTreeView, L.tvTreeView);
    place(imgSplitter, L.imgSplitter);
    // The three grids share one rectangle; the selected node's kind decides which is shown.
    for (auto [grid, box] : {std::pair<QWidget*, const TwipBox*>{prctlMenu, &L.prctlMenu},
                             std::pair<QWidget*, const TwipBox*>{prctlSubmenu, &L.prctlSubmenu},
                             std::pair<QWidget*, const TwipBox*>{prctlItem, &L.prctlItem}})
        grid->setGeometry(toPixels(box->Left, tx), toPixels(box->Top, ty), toPixels(box->Width, tx),
                          toPixels(box->Height, ty));
    place(orvHelpTips[0], L.orvHelpTips[0]);
    place(imgSplitter2, L.imgSplitter2);
    place(orvBrowser1, L.orvBrowser1);
    place(picSplitter, L.picSplitter);
    place(picSplitter2, L.picSplitter2);
    place(StyleEditorFrame, L.StyleEditorFrame);
    place(imgStyleSplitter2, L.imgStyleSplitter2);
    place(picStyleSplitter1, L.picStyleSplitter1);
    place(WebFrame1, L.WebFrame1);
    place(StyleBroswer1, L.StyleBroswer1);
    place(StyleBroswer2, L.StyleBroswer2);
    place(orvHelpTips[1], L.orvHelpTips[1]);
    place(imgWebSplitter, L.imgWebSplitter);
    place(picWebSplitter, L.picWebSplitter);
    // Work areas lie over the tab strip's panel; feedback bars over everything.
    MenuStructureFrame->raise();
    // raise puts a widget on top of its siblings, so the last one raised in the frame host ends
    // highest. The style splitter follows the three work areas because they would otherwise cover
    // it.
    StyleEditorFrame->raise();
    WebFrame1->raise();
    imgStyleSplitter2->raise();
    // Each bar rises within its own parent: two in the menu frame, one in the frame host and one
    // in the web frame. They come last so that a bar shown during a drag is not covered by its
    // neighbours.
    for (QWidget* w : {picSplitter, picSplitter2, picStyleSplitter1, picWebSplitter}) w->raise();
    // Runs at the end, when the tree already has its new size.
    SizeScrollBars();
}

// Resizes made in code, such as those in SetWindowHeight and SetWindowLeftTopWidth, arrive here as
// well as those made by the user, so a layout follows them too.
void frmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

// Setting the title in here causes a second title event inside the first. By then the title
// contains the mark, so the test fails and the nesting stops after one step.
void frmMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Every caption carries the place of the unsaved-changes mark.
    if (e->type() == QEvent::WindowTitleChange && !windowTitle().contains(QLatin1String("[*]")))
        setWindowTitle(windowTitle() + QStringLiteral("[*]"));
    // Coming back from the task bar lays the window out once.
    if (e->type() == QEvent::WindowStateChange) {
        // Qt sends this event type with a QWindowStateChangeEvent, which makes the cast valid. It
        // carries the state just left, while isMinimized tells the new one.
        const auto* change = static_cast<QWindowStateChangeEvent*>(e);
        // True only for the step out of the minimized state. Switching between normal and
        // maximized does not count here; the change of size reaches Form_Resize through
        // resizeEvent.
        if ((change->oldState() & Qt::WindowMinimized) && !isMinimized()) Form_Resize();
    }
}
