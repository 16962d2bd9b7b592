#pragma once
// The main window: toolbar, the "Menu Editor" and "Style Editor" tabs, the
// panes of both work areas placed to the twip, four splitters, a menu preview
// that docks and floats, the View commands, the recent-projects list, the
// per-browser offsets and the character-set table.  It is created once and
// reached through MainForm by its own files; the other windows see only its
// roles (MainWindowHost) through MainHost(), and its menus and commands by
// name through its action registry.
//
// The window's state flags and layout procedures are public so that the
// other parts of the program (and the tests) can reach them by name; only the
// window itself changes them.
#include "app/FrameLayout.h"
#include "toolkit/MainActions.h"
#include "toolkit/MainWindowHost.h"

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <QStringList>
#include <array>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTreeWidget;
class SplitterBar;
class orvButton;
class orvScrollBar;
class orvTabStrip;
class orvMenu;
class PopMenu;
class orvBrowser;
class orvBrowserStyle;
class orvHelpTips;
class orvStyleEditor;
class orvSubmenuGrid;
class orvItemGrid;
class orvMenuGrid;
class orvImageList;
class EditCommands;
class MenuTreeNode;
class TreeViewAdapter;
class GridEventSource;

class frmMain : public QMainWindow, public MainWindowHost {
    Q_OBJECT
public:
    // Toolbar buttons show their caption text (preference "ButtonText").
    static quint8 ShowButtonText;

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // "Orvanta PRO ver 4.2", the start of every caption of the main window.
    static QString CaptionBase();

    // ================================================================ life cycle
    // Creates the window's state the way loading does: the start of
    // Form_Initialize, Form_Load, then the rest of Form_Initialize (its View
    // commands need the docking state that Form_Load reads).
    void Load();
    void Form_Initialize();
    void Form_Load();
    void Form_Activate();
    void Form_KeyDown(int keyCode, int shift);
    void Form_QueryUnload(bool& cancel, int unloadMode);
    void Form_Unload(bool& cancel);
    // Deletes the temporary preview and theme files of the user's data folder.
    static void DeleteTemporaryFiles();

    // ================================================================ state
    bool IsLegacyWindows = false;
    // The last OpenFile took the file as the project.
    bool FileAccepted = false;
    // The host plug-in: the last start loaded the web's stored menu; the
    // last navigation import gave up.
    bool ExistingMenuLoaded = false;
    bool FPImportFailed = false;
    bool MenuPreviewInFront = false;
    bool FirstActivation = false;
    bool AskSaveOnClose = false;
    bool PanesReady = false;
    bool PreviewsReady = false;
    bool PreviewDocked = false;
    bool InitialLayoutPending = false;
    bool SplitterDragging = false;
    long ScrollBarWidth = 0;
    long WebSplitterTop = 0;
    // Editing state the first layout resets.
    bool OlderProjectOpened = false;
    bool FPStylesPending = false;

    // The twips geometry of the frame's controls; applied to the widgets by ApplyLayout.
    FrameLayout L;

    // ================================================================ controls
    std::array<orvButton*, 17> ButtonBar{};
    orvTabStrip* TabStrip1;
    QTreeWidget* tvTreeView;
    orvMenuGrid* prctlMenu;
    orvSubmenuGrid* prctlSubmenu;
    orvItemGrid* prctlItem;
    std::array<::orvHelpTips*, 2> orvHelpTips{};
    // The three property grids as the window hears them.
    GridEventSource* ItemGridEvents = nullptr;
    GridEventSource* MenuGridEvents = nullptr;
    GridEventSource* SubmenuGridEvents = nullptr;
    QWidget* FrameHost;  // the client area below the menu bar
    QWidget* newToolBar;
    QLabel* Image1;
    QWidget* MenuStructureFrame;
    QLabel* lblMenuTitle;
    QFrame* LineTree;
    orvScrollBar* orvScrollBar1;  // vertical
    orvScrollBar* orvScrollBar2;  // horizontal
    QWidget* ScrollPic;
    SplitterBar* imgSplitter;
    SplitterBar* imgSplitter2;
    SplitterBar* imgStyleSplitter2;
    SplitterBar* imgWebSplitter;
    QWidget* picSplitter;
    QWidget* picSplitter2;
    QWidget* picStyleSplitter1;
    QWidget* picWebSplitter;
    orvBrowser* orvBrowser1;
    orvStyleEditor* StyleEditorFrame;
    QWidget* WebFrame1;
    orvBrowserStyle* StyleBroswer1;
    orvBrowser* StyleBroswer2;

    // ---- menus
    QMenu* mnuStyle;
    QAction *mnuEditCut, *mnuEditCopy, *mnuEditPaste, *mnuEditApplyMultiple;
    QAction* mnuUseSampleItems;
    QAction *mnuStylePickStyle, *mnuStyleApplySpecial;
    // The tree's popups.
    QMenu *mnuMenuPopup, *mnuSubmenuPopup, *mnuItemPopup;
    QMenu* mnuStylePopup;  // the property grids' style popup
    QAction* mnuPasteStyle;
    QMenu* mnuTextPopup;
    QAction *mnuTextCut, *mnuTextCopy, *mnuTextPaste;
    QMenu* mnuImagePopup;  // shown over the image manager's lists
    QAction *mnuAddImage, *mnuDeleteImage, *mnuRemoveUnlinkedImages, *mnuEdiTSL;
    // The row menu of the grids, its entries, and the style menu's change command.
    QMenu* mnuApplyPopup = nullptr;
    QAction *mnuApplyPopupPick = nullptr, *mnuApplyPopupValue = nullptr, *mnuApplyPopup0 = nullptr,
            *mnuApplyPopupRemove = nullptr, *mnuApplyPopupApplyCustom = nullptr;
    QAction* mnuChangeStyle = nullptr;
    QMenu* mnuFile;
    QMenu* mnuEdit;
    QMenu* mnuItem;
    QMenu* mnuSubmenu;
    QMenu* mnuView;
    QMenu* mnuTools;
    QMenu* mnuAddIns;
    QMenu* mnuHelp;
    QMenu* mnuAddInsDynamicMenus;
    QMenu* mnuAddInsActinicMenus;
    QAction *mnuFileNew, *mnuFileOpen, *mnuFileOpenExample, *mnuFileSave, *mnuFileSaveAs, *mnuFileExport,
        *mnuFileBar0, *mnuFileBar1, *mnuFileBar2, *mnuFileBar10, *mnuFileExit;
    std::array<QAction*, 5> mnuFileMRU{};  // 1 to 4
    QAction *mnuEditUndo, *mnuEditRedo;
    QAction *mnuItemAddItem, *mnuAddSeparator, *mnuItemDeleteItem, *mnuItemMoveItemUp, *mnuItemMoveItemDown;
    QAction *mnuSubmenuAddSubmenu, *mnuSubmenuDeleteSubmenu;
    QAction* mnuStyleSaveStyle;
    QAction *mnuViewHelpTips, *mnuViewPreview, *mnuViewPreviewStyle;
    QAction *mnuToolsCompileMenu, *mnuToolsGenerateMenu, *mnuToolsUpdateNavStructure, *mnuToolsInsertMenuIntoWebpage,
        *mnuToolsCompileProperties, *mnuToolsImport, *mnuToolsSeparator1, *mnuToolsSeparator3, *mnuToolsSeparator4,
        *mnuToolsOptions, *mnuToolsCustomize, *mnuCreateGoogle, *mnuUpdates,
        *mnuToolsShowTipOnStartup;
    QAction *mnuAddIns1, *mnuAddInsDynamicMenusAction, *mnuAddInsActinicMenusAction;
    QAction *mnuAddInsDynSetup, *mnuAddInsDynCompile, *mnuAddInsDynLink, *mnuAddInsAbout;
    QAction *mnuAddInsActinicSetup, *mnuAddInsActCompile, *mnuAddInsActLink, *mnuAddInsActAbout;
    QAction* mnuAddInsView;
    QAction *mnuHelpContents, *mnuHelpSearchForHelpOn, *mnuHelpHowDoI, *mnuHelpPerformanceIssues, *mnuHelpTipOfTheDay,
        *mnuHelpVisitPeltrixOnTheWeb, *mnuHelpOnlineSupportCenter, *mnuHelpAbout;

    // ================================================================ layout
    // Inner size and outer width of the window in twips, as the layout reads them.
    long ScaleWidth() const;
    long ScaleHeight() const;
    long OuterWidth() const;
    // The window's outer geometry in twips.
    void SetWindowHeight(long twips);
    void SetWindowLeftTopWidth(long left, long top, long width);
    long WindowLeft() const;
    long WindowTop() const;
    long WindowWidth() const;
    long WindowHeight() const;

    void InitMainWindowLayout();
    void ResizeToolbar();
    void Form_Resize();
    void ArrangeMainPanes(long& X);
    void ArrangePreviewPane();
    void ArrangeStylePreviewPane();
    // Places the program's bars over the tree's edges and copies the tree's
    // scroll ranges into them (the tree's own bars stay hidden).
    void SizeScrollBars() override;
    // The one-pixel sunken border around the tree, painted on MenuStructureFrame.
    void DrawTreeBorder();
    // Frames control on container: dark left and top, white right and bottom,
    // one pixel outside the control; clear repaints the container first.
    void DrawControlBorder(QWidget* container, QWidget* control, bool clear);
    // Puts the twips geometry on the widgets.
    void ApplyLayout();

    // ================================================================ splitters and docking
    void SplitterMouseDown(Splitter s);
    void SplitterMouseMove(Splitter s, long offset);
    void SplitterMouseUp(Splitter s);
    void TogglePreviewDocking();
    void AttachPreview() override;

    // ================================================================ view commands and tabs
    void mnuViewHelpTips_Click();
    void mnuViewPreview_Click();
    void mnuViewPreviewStyle_Click();
    void StyleBroswer1_OnClose();
    void StyleBroswer2_OnCloseWindow();
    void StyleBroswer1_OnSwitch();
    void StyleBroswer2_OnSwitch();
    void TabStrip1_TabClick(int& previousTab, int& newTab);

    // ================================================================ services
    qint16 GetOffsetX(int browser) const;
    qint16 GetOffsetY(int browser) const;
    QString GetOffsetString(int browser) const;
    void SetOffsetX(int browser, qint16 value);
    void SetOffsetY(int browser, qint16 value);
    void InitBrowserOffsets();
    void UpdateMRUList(const QString& folder, const QString& fileName);
    void SetIsDirty() override;
    void ButtonBar_Click(int index);
    void orvBrowser1_OnCloseWindow();
    void orvBrowser1_OnMinimize();
    void orvBrowser1_OnMaximize();
    void orvBrowser1_OnDetach();
    void orvHelpTips_OnCloseWindow(int index);
    void orvHelpTips_OnMinimize(int index);
    void orvHelpTips_OnMaximize(int index);
    void orvHelpTips_OnDetach(int index);
    void orvScrollBar1_Change();
    void orvScrollBar1_Scroll();
    void orvScrollBar2_Change();
    void orvScrollBar2_Scroll();
    // The recent-projects entries, 1 to 4 (index 0 unused).
    std::array<QString, 5> MRUFolder;
    std::array<QString, 5> MRUFileName;

    // ================================================================ character sets
    QStringList EncodingTable;     // descriptions, index 0 unused
    QStringList WebEncodingTable;  // web names, index 0 unused
    void RedimEncodingTables(int count);
    void FillWebEncodingTable(int index, const QString& webName);
    void FillEncodingTable(int index, const QString& description);
    void ShowCurrentEncoding();
    void ReturnEncodeData(const QString& webName, QString& description) const;
    void ReturnWebData(const QString& description, QString& webName) const;
    void EncodeChanged();
    void EncodePropChanged();

    // ================================================================ commands and services of other parts
    // (their least forms live beside the subsystems that own them)
    void CommitPropertyEdits() override;
    void CreatePreviewFile() override;
    void CreateStylePreviewFile() override;
    // The previews built between these two calls are loaded into their panes
    // once the window has painted (a build after them loads at once): their
    // pages come up a moment after the window in any case, and starting the
    // browser's first loads takes longer than painting the window.
    void HoldPreviewsUntilPainted();
    void StopHoldingPreviews() { heldPreviews_.Held = false; }
    // The menu preview of a project just opened, built once the window has
    // painted the project and handled what was waiting: the user can act on
    // the tree and grid while it is built.  A build asked for meanwhile
    // makes this one unnecessary.
    void CreatePreviewFileAfterPaint();
    // The style preview is built when its tab is shown, if something asked
    // for it while the tab was not in front.
    void CreateStylePreviewFileWhenShown();
    void ShowPendingStylePreview();
    void SelectNode(const QString& key) override;
    // ---- the roles the other windows see (MainWindowHost)
    QWidget* Window() override { return this; }
    ActionRegistry& Actions() override { return actions_; }
    IPropertyDialogTarget* PropertyTarget(PropertyGrid grid) override;
    QList<QPair<QString, QString>> GridRowNames(PropertyGrid grid) override;
    int SelectedTab() const override;
    void SelectTab(int tab) override;
    void ShowStyleCommands(bool itemStyle, bool paste) override;
    void ShowStyleHelp(const HelpInfo& info) override;
    bool MenusDrawIcons() const override { return !IsLegacyWindows; }
    // Opens a popup menu at the pointer, without blocking; tests take the
    // menus through a handler instead.
    void ShowPopupMenu(QMenu* menu);
    // The same at a global position (a popup opened by a key, at its node).
    void ShowPopupMenu(QMenu* menu, const QPoint& at);
    static void SetPopupMenuHandler(std::function<void(QMenu*)> handler);
    void ScrollTreeView(orvScrollBar* bar);
    void UpdateUndoRedoMenus();
    void CreateDefaultMenu();
    bool OpenFile(const QString& folder, const QString& fileName) override;
    // The same; without projectWasOpen (the start-up's open of a project
    // named on the command line) a refusal claims no project was kept.
    bool OpenFile(const QString& folder, const QString& fileName, bool projectWasOpen);
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileMRU_Click(int index);
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditApplyMultiple_Click();
    void mnuItemAddItem_Click();
    void mnuSubmenuAddSubmenu_Click();
    void mnuItemDeleteItem_Click();
    void mnuSubmenuDeleteSubmenu_Click();
    void mnuItemMoveItemUp_Click();
    void mnuItemMoveItemDown_Click();
    void mnuToolsCompileMenu_Click();
    void mnuToolsGenerateMenu_Click();
    void mnuToolsInsertMenuIntoWebpage_Click();
    void mnuToolsCompileProperties_Click();
    // The Add-ins menu (frmMainAddIns.cpp).
    void mnuAddInsDynamicMenus_Click();
    void mnuAddInsActinicMenus_Click();
    void mnuAddInsDynSetup_Click();
    void mnuAddInsActinicSetup_Click();
    void mnuAddInsDynCompile_Click();
    void mnuAddInsActCompile_Click();
    void mnuAddInsDynLink_Click();
    void mnuAddInsActLink_Click();
    void mnuAddInsAbout_Click();
    void mnuAddInsActAbout_Click();
    void mnuAddInsView_Click();
    // Gives the set-up commands their captions again after a project is read.
    void ResetAddInCaptions();
    void mnuHelpContents_Click();
    // File > Open Example: the save-changes question, then the examples dialog.
    void mnuFileOpenExample_Click();

    void AttachPopupMenuExtension();
    void SetupMenuIcons();
    // Draws the window's drop-down menus with icons; also keeps the window at
    // least 500 x 500 pixels and closes the property dialogs when it is minimised.
    orvMenu* MenuIcons = nullptr;
    // The toolbar's pictures, counted from 0; the menus' icons are taken from them.
    QList<QPixmap> imlToolbarIcons;
    // The menu extension that draws the menu bar (attached before the icon menus).
    PopMenu* ctlPopMenu = nullptr;

    // ================================================================ the tree editor in the window; File, Edit,
    // Item and Submenu commands, their popups, picking values
    // (src/app/frmMainEditor.cpp, frmMainFileCommands.cpp, frmMainEditCommands.cpp, frmMainPick.cpp)
    // Shows TreeEditor::tvTreeView() in tvTreeView, gives the editor the grids,
    // the editing commands and the window's handlers, and installs the
    // window's project-file and menu-build hosts (from the constructor);
    // DisconnectEditor takes all of it back (from the destructor).
    void ConnectEditor();
    void DisconnectEditor();
    TreeViewAdapter* TreeAdapter = nullptr;
    EditCommands* EditCommandSet = nullptr;
    // ---- File
    // The save-changes question: true when the command may go on (no changes,
    // No, or Yes and the save succeeded).
    bool SaveChangesQuestion();
    // The save chooser of Save As and Export: ".orv" added when missing and an
    // existing file replaced only after Yes.  Gives the chosen folder and file
    // title, or false when nothing is to be written.
    bool ChooseProjectFileToWrite(const QString& dialogTitle, const QString& presetPath, QString& folder,
                                  QString& title);
    void mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void mnuUseSampleItems_Click();
    // The names of the project before the last open, for putting them back.
    QString PreviousProjectFolder;
    QString PreviousProjectFileName;
    // Opens the file as the project: the names are set to it, the window's
    // caption names it when accepted, and a refused file puts the previous
    // names back.  True when the file was accepted.  projectWasOpen as for OpenFile.
    bool OpenProject(const QString& folder, const QString& fileName, bool projectWasOpen = true);
    // ---- Edit, Item, Submenu
    void mnuUndo_Click();
    void mnuRedo_Click();
    void mnuEditPick_Click();
    void mnuStylePickStyle_Click();
    void mnuStyleApplySpecial_Click();
    QAction* mnuEditPick;
    // Picks the values of the current element, or of the style selected in
    // the style editor, for Paste Values.
    void PickAllPropertyValues();
    // ---- the tree's popups
    QMenu *mnuMenuActions, *mnuSubmenuActions;
    QAction *mnuSubActionsSep0, *mnuMenuActionsApplyMultiple, *mnuSubActionsApplyMultiple;
    void mnuMenuPopupPickStyle_Click();
    void mnuMenuPopupApplyMultiple_Click();
    void mnuMenuPopupPositionMenu_Click();
    void mnuSubmenuPopupCut_Click();
    void mnuSubmenuPopupCopy_Click();
    void mnuSubmenuPopupApplyMultiple_Click();
    void mnuSubmenuPopupAddItem_Click();
    void mnuSubmenuPopupDeleteSubmenu_Click();
    void mnuMenuActionsPick_Click();
    void mnuMenuActionsApplyMultiple_Click();
    void mnuMenuActionsPositionMenu_Click();
    void mnuSubActionsCut_Click();
    void mnuSubActionsCopy_Click();
    void mnuSubActionsApplyMultiple_Click();
    void mnuSubActionsDelete_Click();
    void mnuItemPopupAddItem_Click();
    void mnuItemPopupAddSubmenu_Click();
    void mnuItemPopupCut_Click();
    void mnuItemPopupCopy_Click();
    void mnuItemPopupPaste_Click();
    void mnuItemPopupApplyMultiple_Click();
    void mnuItemPopupMoveItemUp_Click();
    void mnuItemPopupMoveItemDown_Click();
    void mnuItemPopupDeleteItem_Click();
    // ---- node selection and command states
    void tvTreeView_NodeClick(MenuTreeNode* node);
    void UpdateEditCommandsForCurrentNode();
    void setSubmenuActions() override;
    void HideGroupActionMenus();
    void SelectParentGroup();
    void RemoveEmptyGroups();
    // A group node went (cut, deleted, removed empty); the preview builder clears it.
    bool GroupRemoved = false;
    // Edit > Paste Values to many elements (or styles): the choice made in the
    // "Paste Values" window, one undo step.
    void PasteValuesToMany();

    // ================================================================ import, export and theme commands, Tools
    // commands, the Text and image popups, Add Image and Add Separator, Paste Values to many
    // (src/app/frmMainImportExport.cpp, frmMainTools.cpp, frmMainGridClipboard.cpp, frmMainPasteValues.cpp)
    QAction *mnuFileImport, *mnuStyleOpenStyleLibrary, *mnuThemeImport, *mnuToolsPreview, *mnuToolsCreateSiteMap,
        *mnuCreateROR;
    QMenu* mnuCreateSitemaps;

    // ================================================================ the host plug-in's tasks
    // (src/app/HostTasks.cpp); each runs in the wait window and ends it.
    // Starts the plug-in mode from the command line (emptied on return): the
    // web's stored menu, or a menu built from its navigation, then the gallery.
    void FPInitialize(QString& commandLine) override;
    // Compiles the menu into the web and puts it into the bottom shared border;
    // true when the web received it.
    bool FPGenerate() override;
    // Rebuilds the tree from the web's navigation keeping the menu-wide
    // settings and the permanent styles; a failed import leaves the project as it was.
    void FPUpdate() override;
    QString HostWebURL;              // the host web, from the command line
    bool MenuFileExisted = false;    // the web held "menu.js" before the last generation
    // Puts these commands into the menus and connects them (from the constructor).
    void CreateImportToolsAndPopupCommands();
    void mnuFileExport_Click();
    void mnuFileImport_Click();
    void mnuToolsImport_Click();
    void mnuStyleOpenStyleLibrary_Click();
    void mnuThemeImport_Click();
    void mnuStyleSaveStyle_Click();
    void mnuPasteStyle_Click();
    void mnuToolsPreview_Click();
    void mnuToolsUpdateNavStructure_Click();
    void mnuToolsCreateSiteMap_Click();
    void mnuCreateGoogle_Click();
    void mnuCreateROR_Click();
    void mnuTextCut_Click();
    void mnuTextCopy_Click();
    void mnuTextPaste_Click();
    void mnuDeleteImage_Click();
    void mnuRemoveUnlinkedImages_Click();
    void mnuEdiTSL_Click();
    void mnuAddImage_Click();
    void mnuAddSeparator_Click();

    // ================================================================ the property grids' popups and the
    // commands they run (src/app/frmMainGridMenus.cpp)
    // Puts these menus in place (from the constructor, after the style popup exists).
    void CreateGridMenus();
    void mnuApplyPopupRemove_Click();
    void mnuApplyPopupApplyCustom_Click();
    void mnuChangeStyle_Click();
    void mnuApplyPopupPick_Click();
    void mnuApplyPopupValue_Click();
    void mnuCopyStyle_Click();
    QAction* mnuCopyStyle = nullptr;

    // ================================================================ the grids' and the tree's events
    // (src/app/frmMainGridEvents.cpp, frmMainTreeEvents.cpp)
    // The three property grids as the window hears them; SetGridEvents puts
    // other sources in their place (a grid control placed later, tests).
    void SetGridEvents(GridEventSource* item, GridEventSource* menu, GridEventSource* submenu);
    void prctlItem_Change(qint16 row);
    void prctlItem_ChangeEnabled(qint16 row);
    void prctlItem_ChangeStyle(const QString& styleName);
    void prctlItem_HelpPaneInfoChange();
    void prctlMenu_Change(qint16 row);
    void prctlMenu_ChangeEnabled(qint16 row);
    void prctlMenu_ChangeStyle(const QString& styleName);
    void prctlMenu_HelpPaneInfoChange();
    void prctlSubmenu_Change(qint16 row);
    void prctlSubmenu_ChangeEnabled(qint16 row);
    void prctlSubmenu_ChangeStyle(const QString& styleName);
    void prctlSubmenu_HelpPaneInfoChange();
    void tvTreeView_BeforeLabelEdit(bool& cancel);
    void tvTreeView_AfterLabelEdit(bool& cancel, QString& newString);
    void tvTreeView_Collapse(MenuTreeNode* node);
    void tvTreeView_Expand(MenuTreeNode* node);
    void tvTreeView_KeyUp(int keyCode, int shift);
    void tvTreeView_MouseDown(int button, int shift, int x, int y);
    void tvTreeView_MouseUp(int button, int shift, int x, int y);
    // Shift+F10 or the Menu key on the tree: the current node's popup at `at`.
    void tvTreeView_ContextMenuKey(const QPoint& at);
    void tvTreeView_DblClick();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct HeldPreviews {
        bool Held = false;
        bool Menu = false;
        QString StylePage;
    } heldPreviews_;
    bool menuPreviewPending_ = false;
    bool stylePreviewPending_ = false;
    void ReleasePreviews();
    void LoadMenuPreview();
    void CreateMenus();
    void CreateControls();
    void ConnectControls();
    void RefreshWindowSize();
    // "Spliter2" as stored, or before the user ever placed the preview
    // splitter, its first-start place in the window as it is now.
    long StoredPreviewSplitterTop();
    // The vertical splitter's share of the window's inner width, taken from
    // a position in a window of that width; the tree keeps that share as the
    // window grows, is maximised or shrinks.
    void KeepTreeShare(long splitterLeft, long scaleWidth);
    void WidenTreeForNewMenu();
    void InitializeViewPanes();
    void ApplyPluginMode();
    void FirstActivationWork();
    void OpenCommandLine(bool& projectOpened);
    bool unloaded_ = false;
    double treeShare_ = 0;        // 0: not yet known
    long treeShareWidth_ = 0;     // the inner width the splitter was last placed for
    long normalScaleWidth_ = 0;   // the inner width of the window's normal place at load
    bool startMaximised_ = false; // maximised when it first shows
    QSize pendingOuterSize_;      // the stored outer size, until the window's frame is known
    // One View command's check mark, inverted.
    static bool InvertCheck(QAction* item);

    // The menus, popups and commands the other windows find by name.
    ActionRegistry actions_;
    void RegisterActions();
    std::array<QString, 7> offsetName_;
};

// The one main window (nullptr before it is made and after it closes).
extern frmMain* MainForm;
