#pragma once
// The main window as the other windows see it.  Dialogs, grids, the style
// editor, the image manager and the preview, compile and plug-in windows
// reach the main window through this part only, never through the whole
// window (app/frmMain.h): the controls and menus they read, show or enable,
// the few state flags they share, and the window's commands and services
// they run.  The main window (frmMain) is the one implementation.
#include <QMainWindow>
#include <QString>
#include <array>

class QAction;
class QMenu;
class QTreeWidget;
class GridEventSource;
class orvButton;
class orvHelpTips;
class orvImageList;
class orvItemGrid;
class orvMenuGrid;
class orvSubmenuGrid;
class orvTabStrip;

class MainWindowHost : public QMainWindow {
public:
    explicit MainWindowHost(QWidget* parent = nullptr);

    // ================================================================ state
    bool IsLegacyWindows = false;
    // Editing state the first layout resets.
    int NewItemKeyCounter = 0;
    // The last OpenFile took the file as the project.
    bool FileAccepted = false;
    // The host plug-in: the last start loaded the web's stored menu; the
    // navigation import skips the stored-menu question; it gave up.
    bool ExistingMenuLoaded = false;
    bool SkipExistingMenuCheck = false;
    bool FPImportFailed = false;

    // ================================================================ controls
    std::array<orvButton*, 17> ButtonBar{};
    orvTabStrip* TabStrip1;
    QTreeWidget* tvTreeView;
    orvMenuGrid* prctlMenu;
    orvSubmenuGrid* prctlSubmenu;
    orvItemGrid* prctlItem;
    // The pictures of the grids' list editors (border styles, alignments,
    // group openings); the main window owns them.
    orvImageList* imlBorderStyle = nullptr;
    std::array<::orvHelpTips*, 2> orvHelpTips{};
    // The three property grids as the window hears them.
    GridEventSource* ItemGridEvents = nullptr;
    GridEventSource* MenuGridEvents = nullptr;
    GridEventSource* SubmenuGridEvents = nullptr;

    // ================================================================ menus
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

    // ================================================================ services
    // Rebuild the menu preview / the style preview.
    virtual void CreatePreviewFile() = 0;
    virtual void CreateStylePreviewFile() = 0;
    // Docks the floating preview back into the window.
    virtual void AttachPreview() = 0;
    // The property grids end their open edits.
    virtual void CommitPropertyEdits() = 0;
    virtual void SelectNode(const QString& key) = 0;
    virtual void SetIsDirty() = 0;
    // The tree's own scroll bars follow the tree.
    virtual void SizeScrollBars() = 0;
    // Opens a popup menu at the pointer, without blocking.
    virtual void ShowPopupMenu(QMenu* menu) = 0;
    // The extra menu offsets of browser 0 to 6.
    virtual qint16 GetOffsetX(int browser) const = 0;
    virtual qint16 GetOffsetY(int browser) const = 0;
    virtual void SetOffsetX(int browser, qint16 value) = 0;
    virtual void SetOffsetY(int browser, qint16 value) = 0;
    // The project's character set changed (in the browser options / the properties).
    virtual void EncodeChanged() = 0;
    virtual void EncodePropChanged() = 0;
    virtual void OpenFile(const QString& folder, const QString& fileName) = 0;
    // The group entries of the tree's popups follow the selected node.
    virtual void setSubmenuActions() = 0;
    // True when the menu tree holds no submenu (items only, or empty).
    static bool NoSubmenus();

    // ================================================================ commands
    virtual void mnuViewHelpTips_Click() = 0;
    virtual void mnuViewPreview_Click() = 0;
    virtual void mnuToolsCompileMenu_Click() = 0;
    virtual void mnuToolsInsertMenuIntoWebpage_Click() = 0;
    virtual void mnuToolsCompileProperties_Click() = 0;
    virtual void mnuEdiTSL_Click() = 0;
    virtual void mnuApplyPopupApplyCustom_Click() = 0;
    // The host plug-in's tasks, run in the wait window.
    virtual void FPInitialize(QString& commandLine) = 0;
    virtual bool FPGenerate() = 0;
    virtual void FPUpdate() = 0;
};

// The main window, or null when there is none (tests run dialogs alone);
// it is always the window MainForm names.
MainWindowHost* MainHost();
// The main window tells where it is found (it keeps MainForm up to date).
void SetMainHostLookup(MainWindowHost* (*lookup)());
