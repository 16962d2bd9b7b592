/*
 * Keeps a list of item records beside the real menu actions and paints, measures and reports those
 * items for the host window. A record and its action are tied by an ID stored as an action
 * property; callers use 1-based indexes, which shift when records are removed, while IDs do not.
 * AddItem and InsertItem create both halves, while SubClassMenu and CheckForNewItems make records
 * for actions already there. Events from MenuMessages arrive in WindowProc, which finds the record
 * by ID and then measures, paints or emits a signal. Measuring has to come before painting,
 * because it sets the column where accelerator texts are drawn.
 */
#include "toolkit/menus/PopMenu.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "toolkit/menus/MenuDrawing.h"
#include "toolkit/menus/MenuMessages.h"
#include "toolkit/WindowHelpers.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <cmath>

namespace {
constexpr const char* IdProperty = "orvMenuID";
constexpr int DuplicateKey = 457;
constexpr qint32 BarBack = 0xCBBAB1;
constexpr qint32 Highlight = qint32(0x8000000D);
constexpr qint32 ButtonShadow = qint32(0x80000010);
constexpr qint32 MenuText = qint32(0x80000007);

QColor colour(qint32 n) { return MenuDrawing::ColorOfNumber(MenuDrawing::TranslateColor(n)); }
// An action without the property gives 0, which stands for no ID throughout; NewMenuID does not
// hand it out.
qint32 idOf(const QAction* a) { return a ? a->property(IdProperty).toInt() : 0; }

// The first marker character: its flag, and the text without it (a doubled
// marker sets no flag and stays as it is).
bool stripMarker(QString& text, QChar marker) {
    const int at = text.indexOf(marker);
    // One doubled marker anywhere is enough to block the flag: "A^B" becomes "AB" and returns
    // true, while "A^^B^C" returns false and keeps its three markers.
    if (at < 0 || text.contains(QString(2, marker))) return false;
    text.remove(at, 1);
    return true;
}
} // namespace

// ---------------------------------------------------------------- stores

void cStoreMenu::StoreItems(const QList<PopMenuItem>& items, int count) {
    items_.clear();
    // A count beyond the end of the list stores what is there; a count below 1 leaves the store
    // empty.
    if (count >= 1) items_ = items.mid(0, count);
}

// Only the records are replaced. Actions are neither made nor removed, so a restored record works
// again only if its action still exists.
void cStoreMenu::RestoreItems(QList<PopMenuItem>& items, int& count) const {
    items = items_;
    count = int(items_.size());
}

// ---------------------------------------------------------------- start

std::function<QAction*(QMenu*, QPoint)>& PopMenu::ExecMenu() {
    // Shared by all PopMenu objects. While it is empty ShowPopupMenu runs the real menu; a
    // function put here answers with the chosen action instead.
    static std::function<QAction*(QMenu*, QPoint)> exec;
    return exec;
}

PopMenu::PopMenu(QWidget* host, QObject* parent) : ISubclass(parent), host_(host) {
    if (!host) return;
    // The item height from the menu font, once.
    const int t = QFontMetrics(Font()).boundingRect(QStringLiteral("yY")).height();
    // The taller of text and icon plus 6: with icons 16 high, a text height of 12 gives 22 and a
    // text height of 20 gives 26.
    itemHeight_ = t > iconHeight_ + 6 ? t + 6 : iconHeight_ + 6;
    MenuMessages::Watch(host);
    for (int message : {int(OrvMessages::MenuSelect), int(OrvMessages::MeasureItem), int(OrvMessages::DrawItem),
                        int(OrvMessages::Command), int(OrvMessages::MenuChar), int(OrvMessages::InitMenuPopup),
                        int(QEvent::ApplicationFontChange)})
        MSubclass::AttachMessage(this, host, message);
}

PopMenu::~PopMenu() {
    items_.clear();
    // These menus are children of the host, so the host may have deleted some already; the guarded
    // pointers are then null and deleting them does nothing.
    for (const QPointer<QMenu>& m : createdMenus_) delete m.data();
    // The list of messages must match the one attached in the constructor, or a message would stay
    // attached to an object that is gone.
    if (host_)
        for (int message : {int(OrvMessages::MenuSelect), int(OrvMessages::MeasureItem), int(OrvMessages::DrawItem),
                            int(OrvMessages::Command), int(OrvMessages::MenuChar), int(OrvMessages::InitMenuPopup),
                            int(QEvent::ApplicationFontChange)})
            MSubclass::DetachMessage(this, host_, message);
}

QMenuBar* PopMenu::menuBar() const {
    // QMainWindow makes an empty bar when it has none, so a main window does not give null here;
    // another kind of host can.
    if (auto* main = qobject_cast<QMainWindow*>(host_.data())) return main->menuBar();
    return host_ ? host_->findChild<QMenuBar*>() : nullptr;
}

// Without a font of its own it reads the menu font anew on each call, so a changed application
// font is picked up.
QFont PopMenu::Font() const { return font_ ? *font_ : orvNCM().Font(); }
void PopMenu::SetFont(const QFont& font) { font_ = font; }

// ---------------------------------------------------------------- addressing

int PopMenu::IndexForKey(const QVariant& vKey) const {
    bool numeric = false;
    const int n = vKey.toString().trimmed().toInt(&numeric);
    // Anything that reads as a whole number is an index, even as text: "3" means the third item,
    // so a key made of digits cannot be found by name. An index out of range gives -1.
    if (numeric || vKey.metaType().id() == QMetaType::Int) {
        const int i = numeric ? n : vKey.toInt();
        return i >= 1 && i <= items_.size() ? i : -1;
    }
    const QString key = vKey.toString();
    // The comparison is case-sensitive and the first match wins, so an empty key finds the first
    // item that has no key.
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i].Key == key) return i + 1;
    return -1;
}

// Gives 0 when nothing matches, where IndexForKey gives -1; callers here test the result as true
// or false.
int PopMenu::IndexForID(qint32 id) const {
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i].ID == id) return i + 1;
    return 0;
}

bool PopMenu::MenuExists(const QVariant& vKey) const { return IndexForKey(vKey) >= 1; }

int PopMenu::MenuIndex(const QVariant& vKey) const {
    const int i = IndexForKey(vKey);
    if (i < 1) RaiseError(ErrNo::SubscriptOutOfRange);
    return i;
}

// The reference points into the list and holds only until records are added or removed. An unknown
// key raises an error before the list is touched.
PopMenuItem& PopMenu::at(const QVariant& vKey) { return items_[MenuIndex(vKey) - 1]; }
const PopMenuItem& PopMenu::at(const QVariant& vKey) const { return items_[MenuIndex(vKey) - 1]; }

const PopMenuItem& PopMenu::Item(int index) const {
    if (index < 1 || index > items_.size()) RaiseError(ErrNo::SubscriptOutOfRange);
    return items_[index - 1];
}

void PopMenu::ValidateKey(QString& key) const {
    // A key of blanks alone becomes empty, and any number of items may have an empty key; other
    // keys must be unique.
    if (key.trimmed().isEmpty()) {
        key.clear();
        return;
    }
    for (const PopMenuItem& item : items_)
        if (item.Key == key) RaiseError(DuplicateKey, QStringLiteral("This key is already associated with an element of this collection"));
}

qint32 PopMenu::NewMenuID() {
    // The counter moves past its last value or catches up with the list: 5 with three records
    // gives 6, and 2 with three records gives 3. The loop below then skips IDs that records
    // already use.
    idCounter_ = idCounter_ >= items_.size() ? idCounter_ + 1 : qint32(items_.size());
    while (IndexForID(idCounter_)) ++idCounter_;
    return idCounter_;
}

QString PopMenu::MenuKey(int index) const { return Item(index).Key; }

void PopMenu::SetMenuKey(int index, const QString& key) {
    // Called for its range check alone: a bad index raises here, before the list is written to.
    Item(index);
    QString k = key;
    ValidateKey(k);
    items_[index - 1].Key = k;
}

QString PopMenu::MenuTag(const QVariant& vKey) const { return at(vKey).Tag; }
void PopMenu::SetMenuTag(const QVariant& vKey, const QString& tag) { at(vKey).Tag = tag; }
bool PopMenu::MenuDefault(const QVariant& vKey) const { return at(vKey).Default; }
void PopMenu::SetMenuDefault(const QVariant& vKey, bool on) { at(vKey).Default = on; }
QString PopMenu::HelpText(const QVariant& vKey) const { return at(vKey).HelpText; }
void PopMenu::SetHelpText(const QVariant& vKey, const QString& text) { at(vKey).HelpText = text; }
int PopMenu::ItemIcon(const QVariant& vKey) const { return at(vKey).IconIndex; }
void PopMenu::SetItemIcon(const QVariant& vKey, int icon) { at(vKey).IconIndex = icon; }
int PopMenu::ItemData(const QVariant& vKey) const { return at(vKey).ItemData; }
void PopMenu::SetItemData(const QVariant& vKey, int data) { at(vKey).ItemData = data; }
int PopMenu::IDForIndex(const QVariant& vKey) const { return at(vKey).ID; }
int PopMenu::PositionInMenu(const QVariant& vKey) const {
    MenuIndex(vKey);
    return 0;
}

qint16 PopMenu::Count() const {
    // The result type holds at most 32767, so a longer list raises an error instead of wrapping to
    // a negative count.
    if (items_.size() > 32767) RaiseError(ErrNo::Overflow);
    return qint16(items_.size());
}

int PopMenu::SystemMenuAppendItem(const QString&) {
    NewMenuID();
    return 0;
}

void PopMenu::SetImageList(const QList<QPixmap>& images) {
    images_ = images;
    // An empty list keeps the icon height set before.
    if (!images.isEmpty()) iconHeight_ = images.first().height();
}

bool PopMenu::Enabled(const QVariant& vKey) {
    PopMenuItem& item = at(vKey);
    // The host may have changed the action directly, so its state is copied into the record before
    // answering; without an action the record's own value stands.
    if (QAction* a = actionOf(item)) item.Enabled = a->isEnabled();
    return item.Enabled;
}

void PopMenu::SetEnabled(const QVariant& vKey, bool on) {
    PopMenuItem& item = at(vKey);
    item.Enabled = on;
    if (QAction* a = actionOf(item)) a->setEnabled(on);
}

bool PopMenu::Checked(const QVariant& vKey) {
    PopMenuItem& item = at(vKey);
    if (QAction* a = actionOf(item)) item.Checked = a->isChecked();
    return item.Checked;
}

void PopMenu::SetChecked(const QVariant& vKey, bool on) {
    PopMenuItem& item = at(vKey);
    item.Checked = on;
    if (QAction* a = actionOf(item)) {
        // An action has to be checkable to show a check mark, so this comes first; the action
        // stays checkable after it is unchecked.
        a->setCheckable(true);
        a->setChecked(on);
    }
}

// ---------------------------------------------------------------- captions

QString PopMenu::MnemonicOf(const QString& caption) {
    const int at = caption.indexOf(QLatin1Char('&'));
    // "Save &As" gives "A". The letter is upper case because the typed character is made upper
    // case before the two are compared; a caption ending in the ampersand has no mnemonic.
    return at >= 0 && at + 1 < caption.size() ? caption.mid(at + 1, 1).toUpper() : QString();
}

void PopMenu::SetItemCaption(PopMenuItem& item, const QString& text) {
    // A separator returns early, so the column flags and accelerator text of the record stay as
    // they were.
    if (text == QLatin1String("-")) {
        item.Caption = text;
        return;
    }
    QString t = text;
    item.ColumnBreakLine = stripMarker(t, QLatin1Char('|'));
    item.ColumnBreak = stripMarker(t, QLatin1Char('^'));
    // The markers are already gone by now: "^Open\tCtrl+O" sets ColumnBreak, Caption "Open" and
    // ShortcutText "Ctrl+O". A text without a tab leaves the earlier ShortcutText in place.
    const int tab = t.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        item.ShortcutText = t.mid(tab + 1);
        t.truncate(tab);
    }
    item.Caption = t;
}

void PopMenu::SetCaption(const QVariant& vKey, const QString& caption) {
    const int index = MenuIndex(vKey);
    ReplaceItem(index, caption);
    // The whole menu is measured again.
    for (int i = 1; i <= items_.size(); ++i)
        if (i != index && items_[i - 1].Menu == items_[index - 1].Menu) ReplaceItem(i);
}

// ---------------------------------------------------------------- the platform items

QAction* PopMenu::actionOf(const PopMenuItem& item) const {
    // Menu is a guarded pointer, so once the menu is destroyed the record counts as having no
    // action.
    if (!item.Menu) return nullptr;
    const QList<QAction*> actions = item.Menu->actions();
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
        if (idOf(*it) == item.ID) return *it;
    return nullptr;
}

QAction* PopMenu::makeAction(const PopMenuItem& item, int index) const {
    // The menu becomes the action's parent, so deleting the menu deletes its actions too.
    auto* a = new QAction(item.Menu ? static_cast<QObject*>(item.Menu.data()) : host_.data());
    if (item.Caption.trimmed() == QLatin1String("-")) a->setSeparator(true);
    else a->setText(item.ShortcutText.isEmpty() ? item.Caption : item.Caption + QLatin1Char('\t') + item.ShortcutText);
    a->setProperty(IdProperty, item.ID);
    a->setData(index);
    a->setEnabled(item.Enabled);
    if (item.Checked) {
        a->setCheckable(true);
        a->setChecked(true);
    }
    // Any record number above 0 makes the item owner-drawn. The handlers look the record up by ID,
    // so the number still does its work after indexes have shifted.
    MenuMessages::SetOwnerDrawRecord(a, index);
    return a;
}

QMenu* PopMenu::hPopupMenu(const QVariant& vKey) const {
    QAction* a = actionOf(at(vKey));
    return a ? a->menu() : nullptr;
}

void PopMenu::AppendToMenu(int index) {
    PopMenuItem& item = items_[index - 1];
    QWidget* target = nullptr;
    // A parent ID puts the item in the submenu of the parent's action, and 0 puts it on the bar.
    // When the parent's record or action is missing, the new record stays in the list without an
    // action.
    if (item.ParentID != 0) {
        const int parent = IndexForID(item.ParentID);
        if (!parent) return;
        QAction* owner = actionOf(items_[parent - 1]);
        if (!owner) return;
        QMenu* sub = owner->menu();
        if (!sub) {
            // The first child of an item creates its submenu. The host is the parent so that
            // events find their way to it, and the menu is noted in createdMenus_ for deletion
            // later.
            sub = new QMenu(host_);
            createdMenus_ << sub;
            owner->setMenu(sub);
            // The host is watched already; this call hooks up the menu just made.
            MenuMessages::Watch(host_);
        }
        target = sub;
    } else {
        target = menuBar();
    }
    if (!target) return;
    item.Menu = target;
    target->addAction(makeAction(item, index));
}

// Fills in a record but does not put it in the list. The ID is taken at this point, so the caller
// appends the record before asking for another one.
PopMenuItem PopMenu::newItem(const QString& caption, const QString& key, const QString& helpText, int itemData,
                             int iconIndex, bool checked, bool enabled) {
    PopMenuItem item;
    item.ID = NewMenuID();
    SetItemCaption(item, caption);
    item.Mnemonic = MnemonicOf(caption);
    item.HelpText = helpText;
    item.IconIndex = iconIndex;
    item.ItemData = itemData;
    item.Checked = checked;
    item.Enabled = enabled;
    item.Key = key;
    return item;
}

int PopMenu::AddItem(const QString& caption, const QString& key, const QString& helpText, int itemData,
                     int parentIndex, int iconIndex, bool checked, bool enabled) {
    QString k = key;
    ValidateKey(k);
    // The key and the parent are checked before anything changes, so a raised error leaves the
    // list and the menus as they were.
    if (parentIndex != 0 && (parentIndex < 1 || parentIndex > items_.size())) RaiseError(ErrNo::SubscriptOutOfRange);
    PopMenuItem item = newItem(caption, k, helpText, itemData, iconIndex, checked, enabled);
    // The caller gives an index, but the record keeps the parent's ID, which still fits after
    // other records are removed.
    item.ParentID = parentIndex ? items_[parentIndex - 1].ID : 0;
    items_.append(item);
    AppendToMenu(int(items_.size()));
    return int(items_.size());
}

int PopMenu::InsertItem(const QString& caption, const QVariant& vKeyBefore, const QString& key,
                        const QString& helpText, int itemData, int iconIndex, bool checked, bool enabled) {
    QString k = key;
    ValidateKey(k);
    // A copy, because the append below may move the records and leave a reference pointing at old
    // memory.
    const PopMenuItem before = at(vKeyBefore);
    PopMenuItem item = newItem(caption, k, helpText, itemData, iconIndex, checked, enabled);
    // The record goes to the end of the list wherever its action lands, so existing indexes keep
    // their meaning and an index says nothing about the place in the menu.
    items_.append(item);
    const int index = int(items_.size());
    if (before.ParentID != 0 && !IndexForID(before.ParentID)) RaiseError(ErrNo::SubscriptOutOfRange);
    QWidget* target = before.ParentID != 0 ? before.Menu.data() : menuBar();
    if (!target) return index;
    // At the item that opens it, else at the top; at the end after the last one.
    const QList<QAction*> actions = target->actions();
    int position = 0;
    for (int i = 0; i < actions.size(); ++i)
        if (idOf(actions[i]) == before.ParentID) {
            position = i;
            break;
        }
    items_[index - 1].Menu = target;
    QAction* a = makeAction(items_[index - 1], index);
    if (position >= actions.size() - 1) target->addAction(a);
    else target->insertAction(actions[position], a);
    return index;
}

// Arguments left out keep the record's value. Called with the key alone it writes the record to
// its action again, which is how SetCaption treats the neighbours.
int PopMenu::ReplaceItem(const QVariant& vKey, std::optional<QString> caption, std::optional<QString> helpText,
                         std::optional<int> itemData, std::optional<int> iconIndex, std::optional<bool> checked,
                         std::optional<bool> enabled) {
    const int index = MenuIndex(vKey);
    PopMenuItem& item = items_[index - 1];
    if (caption) SetItemCaption(item, *caption);
    if (helpText) item.HelpText = *helpText;
    if (itemData) item.ItemData = *itemData;
    if (iconIndex) item.IconIndex = *iconIndex;
    if (checked) item.Checked = *checked;
    if (enabled) item.Enabled = *enabled;
    QAction* a = actionOf(item);
    if (!a) return 0;
    if (!a->isSeparator())
        a->setText(item.ShortcutText.isEmpty() ? item.Caption : item.Caption + QLatin1Char('\t') + item.ShortcutText);
    a->setEnabled(item.Enabled);
    // An action that was never checkable stays that way while the record is unchecked; one that is
    // checkable follows the record in both directions.
    if (item.Checked || a->isCheckable()) {
        a->setCheckable(true);
        a->setChecked(item.Checked);
    }
    return 0;
}

// ---------------------------------------------------------------- removal

void PopMenu::RemoveItemAt(int index) {
    PopMenuItem& item = items_[index - 1];
    QAction* a = actionOf(item);
    const bool removed = a != nullptr;
    if (a) {
        item.Menu->removeAction(a);
        delete a;
    }
    item.RemovalMark = true;
    QList<QPointer<QWidget>> menus;
    // Follows ParentID downwards and gathers the menus the descendants sit in. Records already
    // marked are skipped, so none is visited twice.
    std::function<void(qint32)> markDescendants = [&](qint32 id) {
        for (PopMenuItem& child : items_)
            if (child.ParentID == id && !child.RemovalMark) {
                child.RemovalMark = true;
                if (!menus.contains(child.Menu)) menus << child.Menu;
                markDescendants(child.ID);
            }
    };
    markDescendants(item.ID);
    // Deleting a menu also deletes the actions made in it, so the descendants' actions need no
    // removal one by one.
    for (const QPointer<QWidget>& m : menus) delete m.data();
    // When neither an action nor a menu went away, the record is unmarked and kept, so the list
    // still matches what is there.
    if (menus.isEmpty() && !removed) {
        item.RemovalMark = false;
        return;
    }
    QList<PopMenuItem> kept;
    qint32 largest = 0;
    for (const PopMenuItem& i : items_)
        if (!i.RemovalMark) {
            kept << i;
            largest = qMax(largest, i.ID);
        }
    items_ = kept;
    // The counter falls back to the largest ID left, so an ID can be used again: with IDs 1, 2 and
    // 3, removing the third sets it to 2 and the next item gets 3.
    idCounter_ = qMax(qint32(items_.size()), largest);
}

void PopMenu::RemoveItem(const QVariant& vKey) { RemoveItemAt(MenuIndex(vKey)); }

int PopMenu::ClearSubMenusOfItem(const QVariant& vKey) {
    QMenu* sub = hPopupMenu(vKey);
    if (!sub) return 0;
    // Runs backwards because removals shorten the list. One removal can take several descendants
    // along, hence the check that i is still inside it.
    for (int i = int(items_.size()); i >= 1; --i)
        if (i <= items_.size() && items_[i - 1].Menu == sub) RemoveItemAt(i);
    // The owner's index may have shifted during the removals, so it is looked up again through the
    // submenu, which itself stays in place.
    for (int i = 1; i <= items_.size(); ++i)
        if (QAction* a = actionOf(items_[i - 1]); a && a->menu() == sub) return i;
    return 0;
}

// ---------------------------------------------------------------- hierarchy

int PopMenu::NextSibling(const QVariant& vKey) const {
    // Looks at later records alone, in list order, so the last sibling gives 0 even when others
    // come before it.
    const int index = MenuIndex(vKey);
    for (int i = index + 1; i <= items_.size(); ++i)
        if (items_[i - 1].ParentID == items_[index - 1].ParentID) return i;
    return 0;
}

int PopMenu::SiblingCount(const QVariant& vKey) const {
    const qint32 parent = at(vKey).ParentID;
    // The item itself is included, so an only child gives 1.
    return int(std::count_if(items_.begin(), items_.end(), [parent](const PopMenuItem& i) { return i.ParentID == parent; }));
}

int PopMenu::FirstChild(const QVariant& vKey) const {
    const qint32 id = at(vKey).ID;
    // First means lowest index, which need not be the topmost place in the menu after an
    // insertion.
    for (int i = 1; i <= items_.size(); ++i)
        if (items_[i - 1].ParentID == id) return i;
    return 0;
}

int PopMenu::UltimateParent(const QVariant& vKey) const {
    int index = MenuIndex(vKey);
    while (items_[index - 1].ParentID != 0) {
        const int parent = IndexForID(items_[index - 1].ParentID);
        // A parent ID without a record ends the climb, and the last item reached counts as the
        // top.
        if (!parent) break;
        index = parent;
    }
    return index;
}

// Climbs from the item to the bar and puts each level in front, so the top level comes first: the
// second item of the first menu gives {1, "File"}, {2, "Open"} with those captions. A position is
// 1-based, and 0 when the action no longer exists.
QList<std::pair<int, QString>> PopMenu::GetItemHierarchy(int index) const {
    QList<std::pair<int, QString>> levels;
    while (index >= 1) {
        const PopMenuItem& item = items_[index - 1];
        int position = 0;
        if (item.Menu) {
            const QList<QAction*> actions = item.Menu->actions();
            for (int p = 0; p < actions.size(); ++p)
                if (idOf(actions[p]) == item.ID) position = p + 1;
        }
        levels.prepend({position, item.Caption});
        if (item.ParentID == 0) break;
        index = IndexForID(item.ParentID);
    }
    return levels;
}

void PopMenu::GetHierarchyForIndexPosition(const QVariant& vKey, QList<int>& positions) const {
    positions.clear();
    for (const auto& level : GetItemHierarchy(MenuIndex(vKey))) positions << level.first;
}

QString PopMenu::HierarchyPath(const QVariant& vKey, int startLevel, const QString& separator) const {
    if (startLevel < 1) RaiseError(ErrNo::SubscriptOutOfRange);
    const auto levels = GetItemHierarchy(MenuIndex(vKey));
    QStringList captions;
    // With levels File, Open, Recent and a start level of 2, the result joins Open and Recent. A
    // start level deeper than the item gives an empty string.
    for (int l = startLevel; l <= levels.size(); ++l) captions << levels[l - 1].second;
    return captions.join(separator);
}

// The reverse of GetHierarchyForIndexPosition: {1, 2} takes the first action of the bar, then the
// second in its submenu. An empty list, a position out of range or an action without a record
// gives 0.
int PopMenu::IndexForMenuHierarchy(const QList<int>& positions) const {
    QWidget* menu = menuBar();
    int found = 0;
    for (int n = 0; n < positions.size(); ++n) {
        if (!menu) return 0;
        const QList<QAction*> actions = menu->actions();
        const int p = positions[n];
        if (p < 1 || p > actions.size()) return 0;
        const qint32 id = idOf(actions[p - 1]);
        found = 0;
        for (int i = 1; i <= items_.size() && !found; ++i)
            if (items_[i - 1].ID == id && items_[i - 1].Menu == menu) found = i;
        if (!found) return 0;
        // An action that opens nothing makes menu null, and the next round then returns 0.
        if (n + 1 < positions.size()) menu = actions[p - 1]->menu();
    }
    return found;
}

int PopMenu::IndexForMenuHierarchyParamArray(std::initializer_list<int> positions) const {
    return IndexForMenuHierarchy(QList<int>(positions));
}

// ---------------------------------------------------------------- the host's menus

void PopMenu::recordAction(QAction* action, QWidget* menu, qint32 parentID, int index, bool ownerDraw) {
    PopMenuItem& item = items_[index - 1];
    item.Menu = menu;
    item.ParentID = parentID;
    item.Checked = action->isChecked();
    item.Enabled = action->isEnabled();
    if (action->isSeparator()) item.Caption = QStringLiteral("-");
    // Without the mark the base style draws the item, which is how top-level menus are left alone
    // on request.
    if (ownerDraw) {
        action->setData(index);
        MenuMessages::SetOwnerDrawRecord(action, index);
    }
}

void PopMenu::SubClassMenu(QWidget* form, bool bLeaveTopLevelMenus) {
    items_.clear();
    leaveTopLevel_ = bLeaveTopLevelMenus;
    QMenuBar* bar = menuBar();
    if (!host_ || !bar) return;
    // The form's menu controls, depth first in their order: name (with its
    // array index), tag, visibility.
    struct Control { QString Key, Tag; bool Visible; };
    QList<Control> controls;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            // For an action with a submenu the name, index and tag are taken from the menu object,
            // not from the action.
            QObject* named = a->menu() ? static_cast<QObject*>(a->menu()) : a;
            // An action without a name is passed over together with everything below it.
            if (named->objectName().isEmpty()) continue;
            QString key = named->objectName();
            const QVariant arrayIndex = named->property("Index");
            // A control named mnuFile with Index 2 gets the key "mnuFile(2)".
            if (arrayIndex.isValid()) key += QStringLiteral("(%1)").arg(arrayIndex.toInt());
            controls << Control{key, named->property("Tag").toString(), a->isVisible()};
            if (a->menu()) walk(a->menu()->actions());
        }
    };
    if (form) walk(bar->actions());

    // Only the bar's own actions get records here; CheckForNewItems records the levels below. An
    // action that has an ID from an earlier call keeps it.
    for (QAction* a : bar->actions()) {
        if (!idOf(a)) a->setProperty(IdProperty, NewMenuID());
        PopMenuItem item;
        item.ID = idOf(a);
        SetItemCaption(item, a->isSeparator() ? QStringLiteral("-") : a->text());
        item.Mnemonic = MnemonicOf(item.Caption);
        items_.append(item);
        recordAction(a, bar, 0, int(items_.size()), !bLeaveTopLevelMenus);
    }
    int next = 0;
    for (int i = 0; i < items_.size(); ++i) {
        while (next < controls.size() && !controls[next].Visible) ++next;
        if (next >= controls.size()) break;
        items_[i].Key = controls[next].Key;
        items_[i].Tag = controls[next].Tag;
        ++next;
    }
    MenuMessages::WatchMenuBar(bar);
    bar->update();
}

// Goes through the menus depth first, marking the records it meets and adding one for each action
// that has none. A known record is only marked; its caption and state are not read again.
void PopMenu::CheckMenuLevel(QWidget* menu, qint32 parentID) {
    for (QAction* a : menu->actions()) {
        qint32 id = idOf(a);
        int index = id ? IndexForID(id) : 0;
        if (index) {
            items_[index - 1].PresentMark = true;
        } else {
            QString caption = a->isSeparator() ? QStringLiteral("-") : a->text(), key, help, tag;
            int icon = -1, data = 0;
            // The handlers may change these values in place before the record is made. The key is
            // checked afterwards, so a duplicate supplied by a handler raises an error.
            emit RequestNewMenuDetails(caption, key, icon, data, help, tag);
            ValidateKey(key);
            // An action can carry an ID while its record is gone, for instance after the list was
            // cleared; the ID is then used again.
            if (!id) {
                id = NewMenuID();
                a->setProperty(IdProperty, id);
            }
            PopMenuItem item;
            item.ID = id;
            SetItemCaption(item, caption);
            item.Mnemonic = MnemonicOf(caption);
            item.Key = key;
            item.Tag = tag;
            item.HelpText = help;
            item.IconIndex = icon;
            item.ItemData = data;
            item.PresentMark = true;
            items_.append(item);
            index = int(items_.size());
            // Goes by index because the append may have moved the records. Top-level actions are
            // left to the base style when SubClassMenu was told so.
            recordAction(a, menu, parentID, index, !(menu == menuBar() && leaveTopLevel_));
        }
        if (a->menu()) CheckMenuLevel(a->menu(), items_[index - 1].ID);
    }
}

// Brings the list in line with the bar by mark and sweep. Records whose action can no longer be
// reached from the bar are dropped, and without a bar the list ends up empty.
void PopMenu::CheckForNewItems() {
    for (PopMenuItem& item : items_) item.PresentMark = false;
    if (QMenuBar* bar = menuBar()) CheckMenuLevel(bar, 0);
    QList<PopMenuItem> kept;
    for (const PopMenuItem& item : items_)
        if (item.PresentMark) kept << item;
    items_ = kept;
}

int PopMenu::MenuItemsPerScreen() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int height = screen ? screen->availableGeometry().height() : 768;
    // The lower limit of 1 keeps the division defined when no item height is set.
    return height / qMax(1, itemHeight_);
}

void PopMenu::UnsubclassMenu() {
    // The records stay in the list, but their menu pointers become null, so they have no action
    // from here on.
    for (const QPointer<QMenu>& m : createdMenus_) delete m.data();
    createdMenus_.clear();
}

// ---------------------------------------------------------------- measuring and painting

bool PopMenu::MeasureMenuItem(qint32 id, int& width, int& height, int barHeight) {
    const int index = IndexForID(id);
    // An unknown ID leaves width and height alone, and WindowProc then leaves the measuring to the
    // base style.
    if (!index) return false;
    PopMenuItem& item = items_[index - 1];
    const bool bar = item.Menu && item.Menu == menuBar();
    QFont font = Font();
    if (item.Default) font.setBold(true);
    const QFontMetrics metrics(font);
    // Ampersands are removed before measuring, so "&File" is as wide as "File".
    auto textWidth = [&metrics](const QString& t) { return metrics.horizontalAdvance(QString(t).remove(QLatin1Char('&'))); };
    if (bar) {
        height = barHeight > 0 ? barHeight : QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        if (item.Caption == QLatin1String("-") || item.Caption.trimmed().isEmpty()) {
            width = 4;
            return true;
        }
        // 18 pixels for an icon if there is one, then the text, then 4: a text 30 wide takes 34
        // without an icon and 52 with one.
        width = (item.IconIndex > -1 ? 18 : 0) + textWidth(item.Caption) + 4;
        return true;
    }
    height = itemHeight_ + 2;
    if (item.Caption == QLatin1String("-")) {
        height = 3;
        width = 32;
        return true;
    }
    width = item.Caption.isEmpty() ? iconHeight_ - 6 : 32;
    // Every item of the menu as wide as the captions with the most characters.
    const PopMenuItem* longestCaption = &item;
    const PopMenuItem* longestShortcut = nullptr;
    for (const PopMenuItem& other : items_) {
        if (other.Menu != item.Menu) continue;
        if (other.Caption.size() > longestCaption->Caption.size()) longestCaption = &other;
        if (!other.ShortcutText.isEmpty() && (!longestShortcut || other.ShortcutText.size() > longestShortcut->ShortcutText.size()))
            longestShortcut = &other;
    }
    width += textWidth(longestCaption->Caption);
    // With no accelerator text in the menu, a caption 100 wide gives 32 + 100 + 8 = 140.
    if (!longestShortcut) {
        width += 8;
        return true;
    }
    width += 16;
    // PaintMenuItem places the accelerator text by this column, so all records of the menu get the
    // same value. A caption of 100 and a text of 40 give a column of 32 + 100 + 16 = 148 and a
    // width of 148 + 40 + 8 = 196.
    for (PopMenuItem& other : items_)
        if (other.Menu == item.Menu) other.ShortcutColumn = width;
    width += textWidth(longestShortcut->ShortcutText) + 8;
    return true;
}

// Paints one item on an image of its own and returns it. The state bits are 1 pressed, 4 disabled,
// 8 checked, 0x40 selected on the bar and 0x80 selected in a popup. The image is one pixel larger
// each way than the size passed in, so the caller passes the item's size less one.
QImage PopMenu::PaintMenuItem(int index, QSize size, int state) {
    const PopMenuItem& item = Item(index);
    const bool bar = item.Menu && item.Menu == menuBar();
    const int w = size.width(), h = size.height();
    QImage surface(w + 1, h + 1, QImage::Format_RGB32);
    QPainter p(&surface);
    QFont font = Font();
    if (item.Default) font.setBold(true);
    p.setFont(font);
    // A new QImage holds undefined pixels, so the whole surface is filled first.
    p.fillRect(surface.rect(), colour(bar ? BarBack : 0xFFFFFF));
    const bool highColour = MenuDrawing::HighColourDisplay();
    auto frame = [&p](const QRect& r) {
        p.setPen(colour(r.bottom() <= r.top() ? ButtonShadow : Highlight));
        p.setBrush(Qt::NoBrush);
        // An outline drawn by drawRect covers one pixel more than the width and height given,
        // hence the minus 1 to stay inside the rectangle.
        p.drawRect(r.left(), r.top(), r.width() - 1, r.height() - 1);
    };
    auto highlight = [&](const QRect& r) {
        // 80 of 255 parts of the highlight over white give a pale tint; with few colours a dither
        // stands in for it.
        if (highColour) p.fillRect(r, colour(MenuDrawing::BlendColor(Highlight, 0xFFFFFF, 80)));
        else {
            // A one-pixel checkerboard of white and the highlight-text colour.
            p.fillRect(r, Qt::white);
            p.fillRect(r, QBrush(colour(qint32(0x80000014)), Qt::Dense4Pattern));
        }
    };
    // The record or the option's state can disable an item on its own; text, icon and highlight
    // all go by this one flag.
    const bool disabled = !item.Enabled || (state & 4);
    auto text = [&](const QString& t, const QRect& r, int flags) {
        p.setPen(colour(disabled ? ButtonShadow : MenuText));
        p.drawText(r, flags | Qt::TextShowMnemonic, t);
    };
    auto icon = [&](int image, int x, int y, QIcon::Mode mode) {
        // An index outside the image list draws nothing.
        if (image < 0 || image >= images_.size()) return;
        p.drawPixmap(x, y, QIcon(images_[image]).pixmap(iconHeight_, iconHeight_, mode));
    };
    if (item.Caption == QLatin1String("-")) {
        // At the measured height of 3, h is 2 and y0 is 1, so the line falls on row 2, the last
        // one. It starts to the right of the icon column.
        const int y0 = 1 + ((h - 1) - 2) / 2;
        p.setPen(colour(ButtonShadow));
        p.drawLine(itemHeight_ + 8, y0 + 1, surface.width(), y0 + 1);
        return surface;
    }
    if (bar) {
        QRect s(QPoint(2, 1), QPoint(w - 1, h - 1));
        // Selection is tested before the pressed state, so an item that is both gets the
        // highlight.
        if (state & 0x40) {
            highlight(s);
            frame(s);
        } else if ((state & 1) && highColour) {
            // Pressed: a shadow outline open at the bottom and three fading lines on the right.
            p.setPen(colour(ButtonShadow));
            p.drawLine(s.left() - 2, s.bottom(), s.left() - 2, s.top());
            p.drawLine(s.left() - 2, s.top(), s.right() - 3, s.top());
            p.drawLine(s.right() - 3, s.top(), s.right() - 3, s.bottom());
            const int amounts[3] = {128, 64, 32};
            for (int k = 0; k < 3; ++k) {
                p.setPen(colour(MenuDrawing::BlendColor(0, qint32(0x8000000F), amounts[k])));
                p.drawLine(s.right() - 2 + k, s.top() + 4 + k, s.right() - 2 + k, s.bottom());
            }
        } else if (state & 1) {
            frame(s);
        }
        text(item.Caption, s.adjusted(5, 1, -1, -1), Qt::AlignVCenter | Qt::TextSingleLine);
        return surface;
    }
    // Popup item: icon column, highlight, check box, icon and texts.
    const QRect columnRect(0, 0, itemHeight_ + 4, surface.height());
    if (highColour) {
        QLinearGradient column(0, 0, itemHeight_ + 4, 0);
        column.setColorAt(0, colour(0xF0E8E4));
        column.setColorAt(1, colour(0xA99183));
        p.fillRect(columnRect, column);
    } else {
        highlight(columnRect);
    }
    // A disabled item gets no highlight under the pointer.
    if ((state & 0x80) && !disabled) {
        const QRect s(QPoint(1, 1), QPoint(w - 3, h - 1));
        highlight(s);
        frame(s);
    }
    const QRect b(QPoint(1, 1), QPoint(h - 2, h - 1));
    // Centres the icon in the square b: with h = 24 and icons 16 high, b is 22 wide and x is 1 +
    // (23 - 16) / 2 = 4.
    const int x = b.left() + ((b.width() + 1) - iconHeight_) / 2, y = b.top() + ((b.height() + 1) - iconHeight_) / 2;
    if (item.Checked || (state & 8)) {
        const QRect box = b.adjusted(1, 1, -1, -1);
        // The box has to stand out from what lies under it, so a selected item gets a stronger
        // share of the highlight, 128 of 255 against 40.
        p.fillRect(box, colour((state & 0x80) ? MenuDrawing::BlendColor(Highlight, 0xFFFFFF, 128)
                                              : MenuDrawing::BlendColor(Highlight, MenuDrawing::BlendColor(0xFFFFFF, qint32(0x8000000F), 128), 40)));
        frame(box);
        // A checked item that has an icon shows it inside the box; the check mark is drawn only
        // for an item without one.
        if (item.IconIndex != -1) icon(item.IconIndex, x, y, disabled ? QIcon::Disabled : QIcon::Normal);
        else text(QStringLiteral("\u2713"), b, Qt::AlignCenter);
    } else if (item.IconIndex >= 0) {
        // A disabled item takes its picture 19 places further on in the image list; if the list is
        // shorter, no icon is drawn.
        if (disabled) icon(item.IconIndex + 19, x + 2, y, QIcon::Normal);
        else icon(item.IconIndex, x + 2, y, QIcon::Normal);
    }
    text(item.Caption, QRect(QPoint(h + 10, 1), QPoint(w - 1, h - 1)), Qt::AlignVCenter | Qt::TextSingleLine);
    // ShortcutColumn is set by MeasureMenuItem, so the menu must have been measured before this
    // text has its place.
    if (!item.ShortcutText.isEmpty())
        text(item.ShortcutText, QRect(QPoint(item.ShortcutColumn - 8, 1), QPoint(w - 17, h - 1)),
             Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine);
    return surface;
}

// ---------------------------------------------------------------- messages

long PopMenu::MsgResponse() {
    const int m = MSubclass::CurrentMessage();
    return m == OrvMessages::DrawItem || m == OrvMessages::MeasureItem ? 0 : 2;
}

// The Action of draw, measure, select and command events is mapped to a record through its ID, and
// an action without a record is handled apart in each case. For draw and measure events, Drawn or
// Measured tells the menu style whether to do the work itself.
qintptr PopMenu::WindowProc(QObject* window, QEvent* message) {
    switch (int(message->type())) {
    case QEvent::ApplicationFontChange: emit WinIniChange(); return 0;
    case OrvMessages::DrawItem: {
        auto* e = static_cast<DrawItemEvent*>(message);
        const int index = IndexForID(idOf(e->Action));
        // The action belongs to no record here, so the message goes on to the previous handler and
        // Drawn is left alone.
        if (!index || !e->Option) return MSubclass::CallOldWindowProc(window, message);
        int state = 0;
        if (e->Option->state & QStyle::State_Sunken) state |= 1;
        if (!(e->Option->state & QStyle::State_Enabled)) state |= 4;
        // A selected item uses a different bit on the bar than in a popup, because the two are
        // painted differently.
        if (e->Option->state & QStyle::State_Selected) state |= qobject_cast<QMenuBar*>(e->Menu) ? 0x40 : 0x80;
        const QRect r = e->Option->rect;
        // PaintMenuItem returns an image one pixel larger than the size it gets, so taking 1 off
        // each side makes it cover the item's rectangle exactly.
        e->Painter->drawImage(r.topLeft(), PaintMenuItem(index, r.size() - QSize(1, 1), state), QRect(0, 0, r.width(), r.height()));
        e->Drawn = true;
        return 0;
    }
    case OrvMessages::MeasureItem: {
        auto* e = static_cast<MeasureItemEvent*>(message);
        int width = e->Size.width(), height = e->Size.height();
        if (MeasureMenuItem(idOf(e->Action), width, height, e->Size.height())) {
            e->Size = QSize(width, height);
            e->Measured = true;
        }
        return 1;
    }
    case OrvMessages::Command: {
        // A popup shown here answers with its choice, not with a command.
        if (inPopup_) return 0;
        const int index = IndexForID(idOf(static_cast<CommandEvent*>(message)->Action));
        // The host's own handler of the command runs first (it may be connected
        // after the menu's own), so Click follows once the command is done.
        if (index) QMetaObject::invokeMethod(this, [this, index] { emit Click(index); }, Qt::QueuedConnection);
        return 0;
    }
    case OrvMessages::InitMenuPopup: {
        QMenu* popup = static_cast<InitMenuPopupEvent*>(message)->Popup;
        // Finds a record that sits in the popup, then the record whose ID is its parent, and
        // reports the parent's index. A popup that holds no records is not reported.
        for (int i = int(items_.size()); i >= 1; --i)
            if (items_[i - 1].Menu == popup) {
                const qint32 parent = items_[i - 1].ParentID;
                for (int j = i; j >= 1; --j)
                    if (items_[j - 1].ID == parent) {
                        emit InitPopupMenu(j);
                        break;
                    }
                break;
            }
        return 0;
    }
    case OrvMessages::MenuSelect: {
        QAction* a = static_cast<MenuSelectEvent*>(message)->Action;
        // An item that opens a submenu has no command of its own.
        if (!a || a->menu()) {
            emit MenuExit();
            return 0;
        }
        const int index = IndexForID(idOf(a));
        // The index goes out with the record's stored state; an action without a record is
        // reported by its ID, 0 if it has none.
        if (index) emit ItemHighlight(index, items_[index - 1].Enabled, items_[index - 1].Caption == QLatin1String("-"));
        else emit SystemMenuItemHighlight(idOf(a), true, false);
        return 0;
    }
    case OrvMessages::MenuChar: {
        auto* e = static_cast<MenuCharEvent*>(message);
        const QString c = QString(e->Character).toUpper();
        const QList<QAction*> actions = e->Popup->actions();
        // The first record of this popup with the typed mnemonic wins. Its position plus 0x20000
        // tells the key filter to run it: the third action gives 0x20002. Without a match, 0
        // leaves the key to the menu.
        for (const PopMenuItem& item : items_)
            if (item.Menu == e->Popup && item.Mnemonic == c)
                for (int p = 0; p < actions.size(); ++p)
                    if (idOf(actions[p]) == item.ID) return p + 0x20000;
        return 0;
    }
    default: return 0;
    }
}

// Shows the submenu of an item at a point in objTo's coordinates and waits until it closes. An
// item without a submenu, or a null target, shows nothing.
int PopMenu::ShowPopupMenu(QWidget* objTo, const QVariant& vKeyParent, float x, float y, int) {
    QMenu* menu = hPopupMenu(vKeyParent);
    if (!menu || !objTo) return 0;
    QPoint local;
    if (const auto* scaled = dynamic_cast<const IScaleTarget*>(objTo)) {
        const int mode = scaled->ScaleMode();
        local = QPoint(int(std::lround(scaled->ScaleX(x, mode, 3))), int(std::lround(scaled->ScaleY(y, mode, 3))));
    } else {
        // A target without a scale of its own is taken to measure in twips: at 15 twips per pixel,
        // 1500 becomes 100. The lower limit of 1 rules out a division by zero.
        const int tx = qMax<int>(1, Constants::TwipsPerPixelX), ty = qMax<int>(1, Constants::TwipsPerPixelY);
        local = QPoint(int(std::lround(x)) / tx, int(std::lround(y)) / ty);
    }
    const QPoint at = objTo->mapToGlobal(local);
    // While this is set, WindowProc ignores the command the menu sends for the choice, so Click is
    // emitted once, below, and not a second time from the queue.
    inPopup_ = true;
    QAction* chosen = ExecMenu() ? ExecMenu()(menu, at) : menu->exec(at);
    // Reset before Click is emitted, so commands that a handler sets off are reported as usual.
    inPopup_ = false;
    if (!chosen) return 0;
    // Click goes out directly here, before the function returns, unlike the queued one for a menu
    // command.
    const int index = IndexForID(idOf(chosen));
    if (index) emit Click(index);
    return 0;
}
