/*
 * Keeps the project's style store and its two display lists in step: list 0 holds the permanent
 * styles, list 1 the custom ones. The store is the authority, and follow repairs the lists from
 * it, which the reading functions LView and ListOf trigger before they look. Adding and deleting
 * change store and lists together, while renaming touches the lists after the store has been
 * renamed. The order of the custom list lives in each entry's Position, a zero-padded number that
 * sortCustom compares as text, so positions must run from 1 to the count without gaps.
 */
#include "styles/StyleCollection.h"

#include "base/OrvError.h"
#include "model/ItemObj.h"
#include "model/SubmenuObj.h"
#include "project/Project.h"

#include <QSet>
#include <algorithm>

namespace StyleEditorFrame {

// Looks the project up at each call, so a reference kept from here still belongs to the project
// that was current then.
RecordColl& MyStylesColl() { return CurrentProject().Styles; }

// Read when a style record is created: it decides whether RefObj names a style grid or None.
// Changing it later does not touch existing records.
bool StylesShown = false;

namespace {

const QString kMainGroup = QStringLiteral("Main Group Style");
const QString kMainItems = QStringLiteral("Main Items Style");
const QString kSubGroups = QStringLiteral("Sub Groups Style");
const QString kSubItems = QStringLiteral("Sub Items Style");

using Lists = StyleLists;

Lists& lists() { return CurrentProject().StyleLists; }

// The permanent styles in the permanent list's order, with their icons.
const QList<std::pair<QString, int>>& permanentStyles() {
    // The place in this list is also the rank permanentIndex returns and follow sorts by, so
    // reordering it reorders the permanent list.
    static const QList<std::pair<QString, int>> styles = {
        {kMainGroup, GroupIcon}, {kMainItems, ItemIcon}, {kSubGroups, GroupIcon}, {kSubItems, ItemIcon}};
    return styles;
}

int permanentIndex(const QString& name) {
    const auto& p = permanentStyles();
    for (int i = 0; i < p.size(); ++i)
        if (p[i].first.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Whatever is not a SubmenuObj counts as an item style, a null record included.
int iconOf(const RecordPtr& record) { return dynamic_cast<const SubmenuObj*>(record.get()) ? GroupIcon : ItemIcon; }

void renumber(Lists& l = lists()) {
    QList<StyleListEntry>& custom = l.Entries[1];
    for (int i = 0; i < custom.size(); ++i) custom[i].Position = PadPosition(i + 1);
}

// The custom list is kept in the order of its position column.
void sortCustom(Lists& l = lists()) {
    QList<StyleListEntry>& custom = l.Entries[1];
    // Comparing as text gives number order because PadPosition fills up to five digits.
    std::stable_sort(custom.begin(), custom.end(),
                     [](const StyleListEntry& a, const StyleListEntry& b) { return a.Position < b.Position; });
}

// Matches the shown text with its exact letter case, unlike permanentIndex.
int entryIndex(int list, const QString& name, const Lists& l = lists()) {
    const QList<StyleListEntry>& entries = l.Entries[list];
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].Text == name) return i;
    return -1;
}

// For callers that use the index at once: a name missing from the custom list raises an error
// instead of giving -1.
int customIndexOrRaise(const QString& name, const Lists& l = lists()) {
    const int i = entryIndex(1, name, l);
    if (i < 0) RaiseError(ErrNo::InvalidArgument);
    return i;
}

// Some callers put a whole store back (a failed read, a theme that could not
// be applied, the plug-in's restore): the lists follow the store, entries of
// styles that left are dropped and styles the lists lack are added, the
// permanent ones in their places, the others last.  True when they changed.
bool follow(Lists& l, const RecordColl& store) {
    bool changed = false;
    QSet<QString> listed;
    for (QList<StyleListEntry>& entries : l.Entries) {
        const qsizetype before = entries.size();
        entries.removeIf([&](const StyleListEntry& e) { return !store.Contains(e.Key); });
        changed = changed || entries.size() != before;
        // Keys are folded so that a style listed in another letter case is not added a second
        // time.
        for (const StyleListEntry& e : entries) listed.insert(e.Key.toCaseFolded());
    }
    for (const RecordColl::Entry& e : store) {
        if (listed.contains(e.Key.toCaseFolded())) continue;
        changed = true;
        const int p = permanentIndex(e.Key);
        if (p < 0) {
            // The position stays empty until renumber fills it below. Sorting before that would
            // move the new entry to the front.
            l.Entries[1].append({e.Key, e.Key, iconOf(e.Item), QString()});
            continue;
        }
        QList<StyleListEntry>& permanent = l.Entries[0];
        // Finds the first listed style of a higher rank. If the list holds ranks 0 and 3 and rank
        // 2 is missing, the search stops at index 1 and the style goes between them.
        int at = 0;
        while (at < permanent.size() && permanentIndex(permanent[at].Key) < p) ++at;
        permanent.insert(at, {e.Key, e.Key, permanentStyles()[p].second, QString()});
    }
    if (!changed) return false;
    renumber(l);
    // A selection is dropped when its entry is gone. This is reached only after a change, so a
    // selection in unchanged lists is left alone.
    for (int i = 0; i < 2; ++i)
        if (entryIndex(i, l.Selected[i], l) < 0) l.Selected[i].clear();
    return true;
}

void addCustomTo(RecordColl& store, Lists& l, const QString& name, const RecordPtr& record) {
    // The store refuses a name some style holds in any letter case before
    // anything changes.
    store.Add(record, name);
    QList<StyleListEntry>& custom = l.Entries[1];
    custom.append({name, name, iconOf(record), QString()});
    // Taken after the append, so the third custom style gets "00003" and stays last when sorted.
    custom.last().Position = PadPosition(int(custom.size()));
    sortCustom(l);
}

} // namespace

QStringList StyleNamesInOrder(const RecordColl& store, const StyleLists& lists, int icon) {
    // Works on a copy, so the caller's lists stay as they are even when they lag behind the store.
    StyleLists followed = lists;
    follow(followed, store);
    QStringList out;
    for (const QList<StyleListEntry>& entries : followed.Entries)
        for (const StyleListEntry& e : entries)
            if (e.SmallIcon == icon) out << e.Text;
    return out;
}

namespace {

RecordPtr newGroupStyle() {
    auto style = std::make_shared<SubmenuObj>();
    style->SetDefaultValues();
    style->RefObj = StylesShown ? RecordGrid::GroupStyle : RecordGrid::None;
    return style;
}

RecordPtr newItemStyle() {
    auto style = std::make_shared<ItemObj>();
    style->SetDefaultValues();
    style->RefObj = StylesShown ? RecordGrid::ItemStyle : RecordGrid::None;
    return style;
}

} // namespace

RecordPtr NewStyleRecord(bool group) { return group ? newGroupStyle() : newItemStyle(); }

bool FollowStore() { return follow(lists(), MyStylesColl()); }

// The reference points into the project's own list, and each call may drop or add entries first,
// so an index from an earlier call may no longer fit.
const QList<StyleListEntry>& LView(int index) {
    if (index != 0 && index != 1) RaiseError(ErrNo::SubscriptOutOfRange);
    FollowStore();
    return lists().Entries[index];
}

QString SelectedEntry(int index) {
    if (index != 0 && index != 1) RaiseError(ErrNo::SubscriptOutOfRange);
    // Returned without following the store, so it may name a style that has left until the lists
    // are next matched.
    return lists().Selected[index];
}

void SetSelectedEntry(int index, const QString& name) {
    if (index != 0 && index != 1) RaiseError(ErrNo::SubscriptOutOfRange);
    lists().Selected[index] = name;
}

int ListOf(const QString& name) {
    FollowStore();
    for (int i = 0; i < 2; ++i)
        if (entryIndex(i, name) >= 0) return i;
    return -1;
}

int IconOf(const QString& name) {
    const int list = ListOf(name);
    if (list < 0) return 0;
    // ListOf has just found the name in this list, so the second search cannot give -1.
    return lists().Entries[list][entryIndex(list, name)].SmallIcon;
}

// 7 becomes "00007"; a number of five or more digits is returned as it is. Text order equals
// number order up to 99999.
QString PadPosition(int n) {
    const QString digits = QString::number(n);
    return digits.size() >= 5 ? digits : QString(5 - digits.size(), u'0') + digits;
}

// ---------------------------------------------------------------- adding and removing
void FillPermanentStyles(RecordColl& store, StyleLists& l) {
    // Starts both lists and the store afresh, so custom styles and selections are gone afterwards.
    l.Entries[0].clear();
    store.Clear();
    for (const auto& [name, icon] : permanentStyles()) l.Entries[0].append({name, name, icon, QString()});
    l.Entries[1].clear();
    l.Selected[0].clear();
    l.Selected[1].clear();
    store.Add(newGroupStyle(), kMainGroup);
    store.Add(newGroupStyle(), kSubGroups);
    store.Add(newItemStyle(), kMainItems);
    store.Add(newItemStyle(), kSubItems);
    // The cast holds because newGroupStyle made this record a few lines above.
    static_cast<SubmenuObj&>(*store.Item(kMainGroup)).AppearsHow(QStringLiteral("0,0"));
}

void AddCustomGroupStyle(RecordColl& store, StyleLists& l, const QString& name) {
    // Following first gives the new style its position in a complete list. Done after the store's
    // Add, it would list the style itself and addCustomTo would list it twice.
    follow(l, store);
    addCustomTo(store, l, name, newGroupStyle());
}
void AddCustomItemStyle(RecordColl& store, StyleLists& l, const QString& name) {
    follow(l, store);
    addCustomTo(store, l, name, newItemStyle());
}

void DeleteStyleDirect(RecordColl& store, StyleLists& l, const QString& name) {
    follow(l, store);
    // Searches the custom list alone, so the name of a permanent style raises an error and cannot
    // be deleted.
    const int i = customIndexOrRaise(name, l);
    l.Entries[1].removeAt(i);
    if (l.Selected[1] == name) l.Selected[1].clear();
    if (store.Contains(name)) store.Remove(name);
    renumber(l);
}

void ChangeLViewText(StyleLists& l, const QString& oldName, const QString& newName) {
    // The store has been renamed already: the lists are not matched with it here.
    StyleListEntry& e = l.Entries[1][customIndexOrRaise(oldName, l)];
    e.Text = newName;
    e.Key = newName;
    if (l.Selected[1] == oldName) l.Selected[1] = newName;
}

// Moves the style one neighbour at a time until it holds the wanted position. With A, B, C at 1,
// 2, 3, moving A down to "00003" swaps it with B and then with C, giving B, C, A. The position
// must lie in the given direction; otherwise the walk runs off the end and raises an error with
// the swaps already made.
void MoveTo(StyleLists& l, const QString& name, const QString& position, bool down) {
    QList<StyleListEntry>& custom = l.Entries[1];
    for (;;) {
        const int k = customIndexOrRaise(name, l);
        if (custom[k].Position == position) break;
        const int other = down ? k + 1 : k - 1;
        if (other < 0 || other >= custom.size()) RaiseError(ErrNo::SubscriptOutOfRange);
        const QString p = custom[k].Position;
        // Uses the neighbour's index as its position, which holds only while positions are
        // numbered from 1 without gaps.
        custom[k].Position = PadPosition(other + 1);
        custom[other].Position = p;
        // The sort brings the index back in line with the position, and the next round finds the
        // style again by name.
        sortCustom(l);
    }
}

} // namespace StyleEditorFrame
