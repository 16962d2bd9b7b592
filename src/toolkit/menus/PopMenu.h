#pragma once
// The popup-menu extension of a window: it records the window's menu-bar
// items (and any it adds itself) in an item list, addresses them by index or
// by key, keeps extras the menus do not hold (key, tag, help text, icon,
// data, default flag), answers hierarchy questions, edits the menus, shows
// any submenu as a popup, and measures and paints the items it owns.  A menu
// "handle" is the QMenuBar or QMenu itself; an item's ID is a property of its
// QAction.  Events are signals.  There is no system menu here: its members
// answer 0 or nothing.
#include "toolkit/MSubclass.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QPainter;

// A popup target with a coordinate scale of its own (3 = pixels): the
// extension converts through it; any other target's coordinates are twips.
class IScaleTarget {
public:
    virtual ~IScaleTarget() = default;
    virtual int ScaleMode() const = 0;
    virtual float ScaleX(float value, int fromMode, int toMode) const = 0;
    virtual float ScaleY(float value, int fromMode, int toMode) const = 0;
};

struct PopMenuItem {
    QString HelpText;
    QString Caption;       // without markers and shortcut; "-" for a separator
    QString Mnemonic;      // upper case, empty when none
    QString ShortcutText;  // after the first tab
    QString Key;
    QString Tag;
    qint32 ID = 0;
    qint32 ItemData = 0;
    qint32 ParentID = 0;   // 0 for an item of the menu bar
    qint32 IconIndex = -1;
    bool Checked = false;
    bool Enabled = true;
    QPointer<QWidget> Menu;  // the menu that holds the item
    qint32 ShortcutColumn = 0;
    bool RemovalMark = false;
    bool ColumnBreakLine = false;  // "|"
    bool ColumnBreak = false;      // "^"
    bool Default = false;
    bool PresentMark = false;
};

// One saved item list, under a menu key.
class cStoreMenu {
public:
    QWidget* StoreKey() const { return key_; }
    void SetStoreKey(QWidget* key) { key_ = key; }
    void StoreItems(const QList<PopMenuItem>& items, int count);
    void RestoreItems(QList<PopMenuItem>& items, int& count) const;

private:
    QList<PopMenuItem> items_;
    QPointer<QWidget> key_;
};

class PopMenu : public ISubclass {
    Q_OBJECT
public:
    // Starts on `host` (its menu bar): item height, messages, glyph font.
    explicit PopMenu(QWidget* host, QObject* parent = nullptr);
    ~PopMenu() override;

    // Shows the submenu of item vKeyParent at (x, y) twips of objTo; always 0.
    int ShowPopupMenu(QWidget* objTo, const QVariant& vKeyParent, float x, float y, int options = 0);
    // The popup's own loop (tests answer it): the menu, where, the chosen action.
    static std::function<QAction*(QMenu*, QPoint)>& ExecMenu();

    QFont Font() const;
    void SetFont(const QFont& font);
    bool MenuExists(const QVariant& vKey) const;
    int MenuIndex(const QVariant& vKey) const;
    QString MenuKey(int index) const;
    void SetMenuKey(int index, const QString& key);
    QString MenuTag(const QVariant& vKey) const;
    void SetMenuTag(const QVariant& vKey, const QString& tag);
    bool MenuDefault(const QVariant& vKey) const;
    void SetMenuDefault(const QVariant& vKey, bool on);
    QString SystemMenuCaption(int) const { return {}; }
    int SystemMenuCount() const { return 0; }
    void SystemMenuRemoveItem(int) {}
    // Takes a new ID (the counter moves on) and, without a system menu, returns 0.
    int SystemMenuAppendItem(const QString& caption);
    void SystemMenuRestore() {}
    // The icons, by 0-based index.
    void SetImageList(const QList<QPixmap>& images);
    void SetCaption(const QVariant& vKey, const QString& caption);
    bool Enabled(const QVariant& vKey);
    void SetEnabled(const QVariant& vKey, bool on);
    bool Checked(const QVariant& vKey);
    void SetChecked(const QVariant& vKey, bool on);
    QString HelpText(const QVariant& vKey) const;
    void SetHelpText(const QVariant& vKey, const QString& text);
    int ItemIcon(const QVariant& vKey) const;
    void SetItemIcon(const QVariant& vKey, int icon);
    int ItemData(const QVariant& vKey) const;
    void SetItemData(const QVariant& vKey, int data);
    QMenu* hPopupMenu(const QVariant& vKey) const;
    int PositionInMenu(const QVariant& vKey) const;
    int NextSibling(const QVariant& vKey) const;
    int SiblingCount(const QVariant& vKey) const;
    bool HasChildren(const QVariant& vKey) const { return FirstChild(vKey) != 0; }
    int FirstChild(const QVariant& vKey) const;
    int UltimateParent(const QVariant& vKey) const;
    int IndexForMenuHierarchyParamArray(std::initializer_list<int> positions) const;
    int IndexForMenuHierarchy(const QList<int>& positions) const;
    void GetHierarchyForIndexPosition(const QVariant& vKey, QList<int>& positions) const;
    QString HierarchyPath(const QVariant& vKey, int startLevel, const QString& separator) const;
    int ClearSubMenusOfItem(const QVariant& vKey);
    void RemoveItem(const QVariant& vKey);
    int IDForIndex(const QVariant& vKey) const;
    int AddItem(const QString& caption, const QString& key = QString(), const QString& helpText = QString(),
                int itemData = 0, int parentIndex = 0, int iconIndex = -1, bool checked = false, bool enabled = true);
    int ReplaceItem(const QVariant& vKey, std::optional<QString> caption = {}, std::optional<QString> helpText = {},
                    std::optional<int> itemData = {}, std::optional<int> iconIndex = {},
                    std::optional<bool> checked = {}, std::optional<bool> enabled = {});
    int InsertItem(const QString& caption, const QVariant& vKeyBefore, const QString& key = QString(),
                   const QString& helpText = QString(), int itemData = 0, int iconIndex = -1, bool checked = false,
                   bool enabled = true);
    void EnsureMenuSeparators(QWidget*) {}
    qint16 Count() const;

    // Records the menu bar of the host afresh; form gives the keys and tags
    // (its menu actions: object name, "Index" property, visibility).
    void SubClassMenu(QWidget* form = nullptr, bool bLeaveTopLevelMenus = false);
    void CheckForNewItems();
    int MenuItemsPerScreen() const;
    void UnsubclassMenu();

    const PopMenuItem& Item(int index) const;
    int ItemHeight() const { return itemHeight_; }
    int IconHeight() const { return iconHeight_; }

    // Measuring and painting of a recorded item (also reached through the
    // window's menu messages).  The state: ODS_SELECTED 1, disabled 4 (and 2),
    // checked 8, hot-tracked &H40, highlighted &H80.
    bool MeasureMenuItem(qint32 id, int& width, int& height, int barHeight = 0);
    QImage PaintMenuItem(int index, QSize size, int state);

    long MsgResponse() override;
    qintptr WindowProc(QObject* window, QEvent* message) override;

signals:
    void Click(int ItemNumber);
    void SystemMenuClick(int ItemNumber);
    void ItemHighlight(int ItemNumber, bool bEnabled, bool bSeparator);
    void SystemMenuItemHighlight(int ItemNumber, bool bEnabled, bool bSeparator);
    void MenuExit();
    void InitPopupMenu(int ParentItemNumber);
    void WinIniChange();
    void NewMDIMenu();
    void RequestNewMenuDetails(QString& sCaption, QString& sKey, int& iIcon, int& lItemData, QString& sHelptext,
                               QString& sTag);

private:
    int IndexForKey(const QVariant& vKey) const;
    int IndexForID(qint32 id) const;
    PopMenuItem& at(const QVariant& vKey);
    const PopMenuItem& at(const QVariant& vKey) const;
    void ValidateKey(QString& key) const;
    qint32 NewMenuID();
    PopMenuItem newItem(const QString& caption, const QString& key, const QString& helpText, int itemData,
                        int iconIndex, bool checked, bool enabled);
    static void SetItemCaption(PopMenuItem& item, const QString& text);
    static QString MnemonicOf(const QString& caption);
    QMenuBar* menuBar() const;
    QAction* actionOf(const PopMenuItem& item) const;
    QAction* makeAction(const PopMenuItem& item, int index) const;
    void AppendToMenu(int index);
    void RemoveItemAt(int index);
    void CheckMenuLevel(QWidget* menu, qint32 parentID);
    void recordAction(QAction* action, QWidget* menu, qint32 parentID, int index, bool ownerDraw);
    QList<std::pair<int, QString>> GetItemHierarchy(int index) const;

    QPointer<QWidget> host_;
    QList<PopMenuItem> items_;  // index 1 at items_[0]
    qint32 idCounter_ = 8192;
    int itemHeight_ = 22;
    int iconHeight_ = 16;
    bool leaveTopLevel_ = false;
    QList<QPointer<QMenu>> createdMenus_;
    QList<QPixmap> images_;
    std::optional<QFont> font_;
    bool inPopup_ = false;
};
