#pragma once
// The main window as the other windows see it.  Dialogs, grids, the style
// editor, the image manager and the preview, compile and plug-in windows
// reach the main window through these roles only, never through its widgets
// (app/frmMain.h): the previews they ask for, the grid edits they end, the
// node they select, the work area they bring to front, and its menus and
// commands by name (toolkit/MainActions.h).  What a call finds out comes
// back as its return value.  The main window (frmMain) is the one
// implementation.
#include <QList>
#include <QPair>
#include <QString>

class ActionRegistry;
class IPropertyDialogTarget;
class QWidget;

// Rebuilding the menu and style previews.
class PreviewService {
public:
    virtual void CreatePreviewFile() = 0;
    virtual void CreateStylePreviewFile() = 0;
    // Docks the floating preview back into the window.
    virtual void AttachPreview() = 0;

protected:
    ~PreviewService() = default;
};

// The main window's three property grids.
class GridCommit {
public:
    enum class PropertyGrid { Item, Menu, Submenu };
    // The property grids end their open edits.
    virtual void CommitPropertyEdits() = 0;
    virtual void SetIsDirty() = 0;
    // What a property dialog opened from that grid writes into.
    virtual IPropertyDialogTarget* PropertyTarget(PropertyGrid grid) = 0;
    // The rows of the item or the submenu grid: (row, property name).
    virtual QList<QPair<QString, QString>> GridRowNames(PropertyGrid grid) = 0;

protected:
    ~GridCommit() = default;
};

// The menu tree's selection.
class TreeSelection {
public:
    virtual void SelectNode(const QString& key) = 0;
    // The group entries of the tree's popups follow the selected node.
    virtual void setSubmenuActions() = 0;
    // The tree's own scroll bars follow the tree.
    virtual void SizeScrollBars() = 0;

protected:
    ~TreeSelection() = default;
};

// The work area in front and what the style editor shows in the window's
// toolbar, menus and help pane.
class EditorPanes {
public:
    // 1: the menu editor, 2: the style editor.
    virtual int SelectedTab() const = 0;
    virtual void SelectTab(int tab) = 0;
    // The Edit and Style commands and the toolbar buttons name the kind of
    // style selected (an item style or a group style); the paste commands
    // are enabled when pasting into it is possible.
    virtual void ShowStyleCommands(bool itemStyle, bool paste) = 0;
    // The style editor's help pane of the window describes that property.
    struct HelpInfo {
        int HelpID = 0;
        QString ExampleFileName;
        QString PropertyName;
        QString Label1;
        QString Label2;
    };
    virtual void ShowStyleHelp(const HelpInfo& info) = 0;
    // False where the menus draw no icons (their captions stay as designed).
    virtual bool MenusDrawIcons() const = 0;

protected:
    ~EditorPanes() = default;
};

// The host plug-in's tasks, run in the wait window.
class HostTaskRunner {
public:
    virtual void FPInitialize(QString& commandLine) = 0;
    virtual bool FPGenerate() = 0;
    virtual void FPUpdate() = 0;

protected:
    ~HostTaskRunner() = default;
};

class MainWindowHost : public PreviewService,
                       public GridCommit,
                       public TreeSelection,
                       public EditorPanes,
                       public HostTaskRunner {
public:
    virtual ~MainWindowHost() = default;
    // The window itself, as the owner of the dialogs it opens.
    virtual QWidget* Window() = 0;
    // Its menus, popups and commands by name.
    virtual ActionRegistry& Actions() = 0;
    // Opens the file as the project; true when it was taken.
    virtual bool OpenFile(const QString& folder, const QString& fileName) = 0;
    // True when the menu tree holds no submenu (items only, or empty).
    static bool NoSubmenus();
};

// The main window, or null when there is none (tests run dialogs alone);
// it is always the window MainForm names.
MainWindowHost* MainHost();
// The main window as the owner of dialogs, or null when there is none.
QWidget* MainWindowParent();
// The main window tells where it is found (it keeps MainForm up to date).
void SetMainHostLookup(MainWindowHost* (*lookup)());
