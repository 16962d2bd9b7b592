#pragma once
// The editing commands whose captions, tool tips, pictures, enabled and
// visible states follow the current node, the structure clipboard and the
// picked values: menu commands of the Edit and Item menus and of the popup
// menus, and the toolbar buttons.  Each command is made with its designed
// caption; the main window puts these actions into its menus (or hands its
// own actions over by assigning the pointers) and gives its toolbar buttons.
#include <QObject>
#include <QString>
#include <array>

class QAction;
class orvButton;

class EditCommands : public QObject {
    Q_OBJECT
public:
    explicit EditCommands(QObject* parent = nullptr);

    // ---- Edit menu
    QAction* mnuEditCut;
    QAction* mnuEditCopy;
    QAction* mnuEditPaste;
    QAction* mnuEditApplyMultiple;
    // ---- Item menu
    QAction* mnuItemAddItem;
    QAction* mnuSubmenuAddSubmenu;
    QAction* mnuAddSeparator;
    QAction* mnuItemMoveItemUp;
    QAction* mnuItemMoveItemDown;
    QAction* mnuItemBar1;  // separator line before the delete lines
    QAction* mnuItemDeleteItem;
    QAction* mnuSubmenuDeleteSubmenu;
    // ---- popup menus of items, groups and the main menu
    QAction* mnuItemPopupPaste;
    QAction* mnuItemPopupApplyMultiple;
    QAction* mnuItemPopupMoveItemUp;
    QAction* mnuItemPopupMoveItemDown;
    QAction* mnuItemPopupDeleteItem;
    QAction* mnuSubmenuPopupApplyMultiple;
    QAction* mnuMenuPopupApplyMultiple;

    // The main window's toolbar buttons by index (3 Cut, 4 Copy, 5 Paste,
    // 6 Paste Values, 7 Add Item, 8 Add Submenu, 9 Delete, 10 Move Up,
    // 11 Move Down); a missing button is left alone.
    std::array<orvButton*, 17> ButtonBar{};
};

// Sets the caption of a menu command; its icon stays.
void ChangeCaption(QAction* command, const QString& caption);
