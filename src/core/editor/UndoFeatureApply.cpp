// Undo and Redo: applying a level to the menu tree, the model and the style
// store.  A level is first turned into a plan of steps while a copy of the
// keys of ElementColl, of the menu tree and of MyStylesColl follows what each
// step would do; only a plan that fits all the way is carried out.  The style
// editor is told of each change of the style lists and asked for the
// selections after it.
#include "editor/UndoFeature.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "editor/TreeEditor.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"
#include "project/Project.h"
#include "styles/StyleCollection.h"

#include <QSet>
#include <functional>
#include <vector>

namespace UndoFeature {

namespace {

const QString kRoot = QStringLiteral("ROOT");
const QString kStyleRoot = QStringLiteral("STYLEROOT");
const QString kBefore = QStringLiteral("before");

bool isPermanentStyle(const QString& name) {
    return name == QLatin1String("Main Group Style") || name == QLatin1String("Sub Groups Style") ||
           name == QLatin1String("Main Items Style") || name == QLatin1String("Sub Items Style");
}

bool isStyleAfter(const QString& key) { return key.contains(StyleAfterPrefix); }
QString withoutStyleAfter(QString key) { return key.remove(StyleAfterPrefix); }
QString withoutBefore(QString key) { return key.remove(kBefore); }
// The level's record key of a style node: the after-copy under its node key,
// the before-copy apart from the element copies.
QString styleRecordKey(const QString& nodeKey) {
    return isStyleAfter(nodeKey) ? nodeKey : StyleBeforePrefix + nodeKey;
}

// Record collections compare keys without regard to case.
QString folded(const QString& key) { return key.toCaseFolded(); }

// Removes a node of the menu tree.  When the selection is inside the subtree,
// the node's next sibling, else its previous sibling, else its parent is
// selected first, so the tree never ends up without a selected node.
void removeMenuNode(MenuTreeNode* node) {
    MenuTree& tree = TreeEditor::tvTreeView();
    for (MenuTreeNode* up = tree.SelectedItem(); up; up = up->Parent()) {
        if (up != node) continue;
        MenuTreeNode* next = node->Next() ? node->Next() : node->Previous() ? node->Previous() : node->Parent();
        tree.SetSelectedItem(next);
        break;
    }
    tree.Remove(node);
}

class Plan {
public:
    Plan(const UndoLevel& level, IStyleListView& styles)
        : level_(level), tree_(TreeEditor::tvTreeView()), store_(CurrentProject().Styles),
          lists_(CurrentProject().StyleLists), styles_(styles) {
        for (const RecordColl::Entry& e : Constants::ElementColl) elements_.insert(folded(e.Key));
        for (const MenuTreeNode* n : tree_.Nodes()) nodes_.insert(n->Key());
        for (const RecordColl::Entry& e : store_) styleNames_.insert(folded(e.Key));
    }

    const UndoLevel& Level() const { return level_; }
    const MenuTreeNode* Top() {
        const MenuTreeNode* top = level_.Tree->First();
        if (!top) fail();
        return top;
    }
    // The level's node at a 1-based position of its node order.
    const MenuTreeNode* LevelNode(int index) {
        if (index > level_.Tree->Count()) {
            fail();
            return nullptr;
        }
        return level_.Tree->Item(index);
    }
    const MenuTreeNode* LevelNode(const QString& key) {
        const MenuTreeNode* node = level_.Tree->Find(key);
        if (!node) fail();
        return node;
    }
    // The sibling of the menu-tree node key on one side, the anchor of a move.
    QString Sibling(const QString& key, bool next) {
        const MenuTreeNode* node = nodes_.contains(key) ? tree_.Find(key) : nullptr;
        const MenuTreeNode* sibling = node ? (next ? node->Next() : node->Previous()) : nullptr;
        if (!sibling) {
            fail();
            return {};
        }
        return sibling->Key();
    }

    // ---- elements
    void RemoveElement(const QString& key) {
        take(elements_, folded(key));
        add([key] { Constants::ElementColl.Remove(key); });
    }
    void AddElement(const QString& key, const RecordPtr& record) {
        if (!record) return fail();
        put(elements_, folded(key));
        add([key, record] { Constants::ElementColl.Add(record, key); });
    }
    void AddElement(const QString& key, const QString& levelKey) { AddElement(key, Kept(levelKey)); }
    // The kept record itself becomes the live element.
    void ReplaceElement(const QString& key, const QString& levelKey) {
        const RecordPtr record = Kept(levelKey);
        if (!record || !elements_.contains(folded(key))) return fail();
        add([key, record] { replaceIn(Constants::ElementColl, key, record); });
    }
    // The live element keeps its identity and takes the kept record's values;
    // its node's text follows.
    void CopyElementInPlace(const QString& key, const QString& levelKey) {
        const RecordPtr record = Kept(levelKey);
        if (!record || !Constants::ElementColl.Contains(key) || !elements_.contains(folded(key)) ||
            !nodes_.contains(key))
            return fail();
        const RecordPtr live = Constants::ElementColl.Item(key);
        if (live->TypeName() != record->TypeName()) return fail();
        add([this, key, live, record] {
            live->CopyValuesFromObject(*record, true);
            MenuTreeNode* node = tree_.Item(key);
            const QString text = NodeTextOf(key, *live);
            if (node->Text() != text) node->SetText(text);
        });
    }
    void SetSelectedStyle(const QString& key, const QString& styleName) {
        const RecordPtr live = Constants::ElementColl.Item(key);
        add([live, styleName] { live->SetMember(QStringLiteral("SelectedStyle"), styleName); });
    }

    // ---- the menu tree
    void RemoveNode(const QString& key) {
        MenuTreeNode* node = nodes_.contains(key) ? tree_.Find(key) : nullptr;
        if (!node) return fail();
        forgetSubtree(node);
        add([this, key] { removeMenuNode(tree_.Item(key)); });
    }
    void RestoreBranch(const MenuTreeNode* source, const QString& relativeKey, qint32 relation) {
        if (!source || !nodes_.contains(relativeKey)) return fail();
        if (relation != RelationAfter && relation != RelationBefore && relation != RelationLastChild) return fail();
        claimSubtree(source);
        add([source, relativeKey, relation] { RestoreTreeBranch(source, relativeKey, relation); });
    }
    void AddNode(const QString& key, const QString& relativeKey, qint32 relation, const QString& text,
                 const QString& image) {
        if (!nodes_.contains(relativeKey) || key.isEmpty()) return fail();
        put(nodes_, key);
        add([this, key, relativeKey, relation, text, image] {
            tree_.Add(relativeKey, relation, key, text, image);
        });
    }

    // ---- styles (the four permanent styles are only ever replaced)
    void ReplaceStyle(const QString& name, const QString& styleNodeKey) {
        const RecordPtr record = Kept(styleRecordKey(styleNodeKey));
        if (!record || !styleNames_.contains(folded(name))) return fail();
        add([this, name, record] { replaceIn(store_, name, record); });
    }
    void DeleteStyle(const QString& name) {
        if (isPermanentStyle(name)) return;
        take(styleNames_, folded(name));
        add([this, name] {
            StyleEditorFrame::DeleteStyleDirect(store_, lists_, name);
            styles_.StyleDeleted(name);
        });
    }
    void AddStyle(const QString& name, bool groupStyle) {
        if (isPermanentStyle(name)) return;
        put(styleNames_, folded(name));
        add([this, name, groupStyle] {
            if (groupStyle) StyleEditorFrame::AddCustomGroupStyle(store_, lists_, name);
            else StyleEditorFrame::AddCustomItemStyle(store_, lists_, name);
            styles_.StyleAdded(name, groupStyle);
        });
    }
    void RemoveStyleRecord(const QString& name) {
        take(styleNames_, folded(name));
        add([this, name] { store_.Remove(name); });
    }
    void AddStyleRecord(const QString& name, const QString& levelKey) {
        const RecordPtr record = Kept(levelKey);
        if (!record) return fail();
        put(styleNames_, folded(name));
        add([this, name, record] { store_.Add(record, name); });
    }
    // Selects the style of the selected kind in the style editor again.
    void ReselectStyle() {
        add([this] { styles_.ClickListItem(styles_.SelectedStyle(styles_.SelectedType() == 1)); });
    }
    // Gives a custom style's list entry the new name.
    void RenameListEntry(const QString& from, const QString& to) {
        add([this, from, to] {
            StyleEditorFrame::ChangeLViewText(lists_, from, to);
            styles_.StyleRenamed(from, to);
        });
    }
    IStyleListView& Styles() { return styles_; }

    // A step with nothing to check.
    void Then(std::function<void()> step) { add(std::move(step)); }

    // The level's record of a key, or nullptr (and the plan does not fit).
    RecordPtr Kept(const QString& levelKey) {
        if (!level_.Objects->Contains(levelKey)) {
            fail();
            return nullptr;
        }
        return level_.Objects->Item(levelKey);
    }
    bool Fits() const { return fits_; }
    void Fail() { fail(); }

    // Carries the plan out when it fits; false otherwise (nothing changed).
    bool Run() {
        if (!fits_) return false;
        for (const auto& step : steps_) step();
        return true;
    }

private:
    void fail() { fits_ = false; }
    void add(std::function<void()> step) {
        if (fits_) steps_.push_back(std::move(step));
    }
    void take(QSet<QString>& keys, const QString& key) {
        if (!keys.remove(key)) fail();
    }
    void put(QSet<QString>& keys, const QString& key) {
        if (keys.contains(key)) fail();
        keys.insert(key);
    }
    void forgetSubtree(const MenuTreeNode* node) {
        nodes_.remove(node->Key());
        for (const MenuTreeNode* child : node->ChildNodes()) forgetSubtree(child);
    }
    void claimSubtree(const MenuTreeNode* node) {
        if (node->Key().isEmpty()) fail();
        put(nodes_, node->Key());
        for (const MenuTreeNode* child : node->ChildNodes()) claimSubtree(child);
    }
    static void replaceIn(RecordColl& records, const QString& key, const RecordPtr& record) {
        if (records.Contains(key)) records.Remove(key);
        records.Add(record, key);
    }

    const UndoLevel& level_;
    MenuTree& tree_;
    RecordColl& store_;
    StyleEditorFrame::StyleLists& lists_;
    IStyleListView& styles_;
    QSet<QString> elements_;
    QSet<QString> nodes_;
    QSet<QString> styleNames_;
    std::vector<std::function<void()>> steps_;
    bool fits_ = true;
};

// Every node of the level in node order.
QList<MenuTreeNode*> levelNodes(const Plan& plan) { return plan.Level().Tree->Nodes(); }

bool isTopKey(const QString& key) { return key == kRoot || key == kStyleRoot; }
bool isGroupTag(const MenuTreeNode* node) { return node->Tag().toString() == QLatin1String("G"); }

// ---------------------------------------------------------------- structural kinds
// Where a redone addition or paste goes: right after an item it was made on,
// else as the last child of the group or main menu it was made in.
qint32 placeOnRelative(const QString& key, const QString& relativeKey) {
    return key.startsWith(u'I') && relativeKey.startsWith(u'I') ? RelationAfter : RelationLastChild;
}

// The records and nodes of structural steps change only as a whole subtree:
// the level's subtree leaves the menu with its records, or comes back from
// the level with the kept records.
void planTreeStep(Plan& plan, quint8 kind, bool undo) {
    const MenuTreeNode* top = plan.Top();
    if (!top) return;
    const QString k = top->Key();
    const UndoLevel& level = plan.Level();
    auto takeOut = [&] {
        plan.RemoveNode(k);
        for (const MenuTreeNode* node : levelNodes(plan)) plan.RemoveElement(node->Key());
    };
    auto bringBack = [&](qint32 relation) {
        plan.RestoreBranch(top, level.RelativeKey, relation);
        for (const MenuTreeNode* node : levelNodes(plan)) plan.AddElement(node->Key(), node->Key());
    };
    switch (kind) {
    case Kind::ItemAdded:
        if (undo) return takeOut();
        // The new item's node as Add Item makes it, with the item kept after the add.
        plan.AddNode(k, level.RelativeKey, placeOnRelative(k, level.RelativeKey), QStringLiteral("Item"),
                     QStringLiteral("item"));
        if (level.Objects->Count() == 0) return plan.Fail();
        return plan.AddElement(k, level.Objects->Item(1));
    case Kind::GroupAdded:
    case Kind::Pasted:
        if (undo) return takeOut();
        return bringBack(kind == Kind::GroupAdded ? RelationLastChild : placeOnRelative(k, level.RelativeKey));
    case Kind::ItemDeleted:
    case Kind::GroupDeleted:
    case Kind::Cut:
        if (undo) return bringBack(level.Relation);
        return takeOut();
    case Kind::ItemMovedUp:
    case Kind::ItemMovedDown: {
        // Back after the node that is now next to it, or before the one now
        // in front of it; the anchor is read before the node goes.
        const bool after = (kind == Kind::ItemMovedUp) == undo;
        const QString anchor = plan.Sibling(k, after);
        plan.RemoveNode(k);
        return plan.RestoreBranch(top, anchor, after ? RelationAfter : RelationBefore);
    }
    default:
        return;
    }
}

// ---------------------------------------------------------------- element kinds
void planElementValues(Plan& plan, bool undo) {
    for (const MenuTreeNode* node : levelNodes(plan)) {
        const QString& key = node->Key();
        const bool afterCopy = key.contains(kBefore);
        if (key == kRoot || afterCopy == undo) continue;
        plan.ReplaceElement(undo ? key : withoutBefore(key), key);
    }
}

void planElementValue(Plan& plan, bool undo) {
    const MenuTreeNode* element = plan.LevelNode(2);
    const MenuTreeNode* after = undo ? element : plan.LevelNode(3);
    if (!element || !after) return;
    plan.CopyElementInPlace(element->Key(), after->Key());
}

// ---------------------------------------------------------------- style kinds
// Kind 10: the styles of one side (before or after) with their elements.
void planStylesAndElements(Plan& plan, bool undo) {
    const MenuTreeNode* top = plan.Top();
    if (!top) return;
    for (const MenuTreeNode* style : top->ChildNodes()) {
        if (isStyleAfter(style->Key()) == undo) continue;
        for (const MenuTreeNode* element : style->ChildNodes())
            plan.ReplaceElement(undo ? element->Key() : withoutBefore(element->Key()), element->Key());
        plan.ReplaceStyle(undo ? style->Key() : withoutStyleAfter(style->Key()), style->Key());
    }
    plan.ReselectStyle();
}

void planStyleValue(Plan& plan, bool undo) {
    const MenuTreeNode* root = plan.LevelNode(kRoot);
    if (!root) return;
    const QString name = root->Text();
    plan.ReplaceStyle(name, undo ? name : StyleAfterPrefix + name);
    for (const MenuTreeNode* node : levelNodes(plan)) {
        const QString& key = node->Key();
        if (isTopKey(key) || isStyleAfter(key) || key.contains(kBefore) == undo) continue;
        plan.ReplaceElement(undo ? key : withoutBefore(key), key);
    }
    plan.ReselectStyle();
}

void planThemeImported(Plan& plan, bool undo) {
    for (const MenuTreeNode* node : levelNodes(plan)) {
        const QString& key = node->Key();
        if (isTopKey(key)) continue;
        if (undo) {
            plan.DeleteStyle(key);
        } else {
            plan.AddStyle(key, isGroupTag(node));
            plan.ReplaceStyle(key, key);
        }
    }
    plan.Then([&styles = plan.Styles()] { styles.ClickNextAvailableListItem(QStringLiteral("G")); });
}

void planStyleRenamed(Plan& plan, bool undo) {
    const MenuTreeNode* root = plan.LevelNode(kRoot);
    if (!root) return;
    const QString oldName = root->Text();
    const QString newName = plan.Level().StyleName;
    const QString& from = undo ? newName : oldName;
    const QString& to = undo ? oldName : newName;
    plan.RemoveStyleRecord(from);
    plan.AddStyleRecord(to, StyleBeforePrefix + oldName);
    // Only the elements of the menu tree's nodes follow the name.
    for (const MenuTreeNode* node : TreeEditor::tvTreeView().Nodes()) {
        if (!Constants::ElementColl.Contains(node->Key())) return plan.Fail();
        const RecordPtr element = Constants::ElementColl.Item(node->Key());
        if (!element->HasMember(QStringLiteral("SelectedStyle"))) continue;
        if (element->GetMember(QStringLiteral("SelectedStyle")).toString() == from)
            plan.SetSelectedStyle(node->Key(), to);
    }
    plan.RenameListEntry(from, to);
    plan.Then([&styles = plan.Styles(), to] { styles.ClickListItem(to); });
}

void planThemeApplied(Plan& plan, bool undo) {
    const MenuTreeNode* top = plan.Top();
    if (!top) return;
    // The styles of the side being left go (the permanent ones stay) ...
    for (const MenuTreeNode* style : top->ChildNodes()) {
        if (isStyleAfter(style->Key()) != undo) continue;
        plan.DeleteStyle(undo ? withoutStyleAfter(style->Key()) : style->Key());
    }
    // ... and those of the other side come back with their elements.
    for (const MenuTreeNode* style : top->ChildNodes()) {
        if (isStyleAfter(style->Key()) == undo) continue;
        const QString name = undo ? style->Key() : withoutStyleAfter(style->Key());
        for (const MenuTreeNode* element : style->ChildNodes())
            plan.ReplaceElement(undo ? element->Key() : withoutBefore(element->Key()), element->Key());
        plan.AddStyle(name, isGroupTag(style));
        plan.ReplaceStyle(name, style->Key());
    }
    plan.Then([&styles = plan.Styles()] {
        styles.ClickListItem(QStringLiteral("Main Items Style"));
        styles.ClickListItem(QStringLiteral("Main Group Style"));
    });
    plan.ReselectStyle();
}

bool applyLevel(const UndoLevel& level, quint8 kind, bool undo, IStyleListView& styles) {
    Plan plan(level, styles);
    switch (kind) {
    case Kind::ItemAdded:
    case Kind::GroupAdded:
    case Kind::ItemMovedUp:
    case Kind::ItemMovedDown:
    case Kind::ItemDeleted:
    case Kind::GroupDeleted:
    case Kind::Pasted:
    case Kind::Cut:
        planTreeStep(plan, kind, undo);
        break;
    case Kind::ElementValues: planElementValues(plan, undo); break;
    case Kind::StylesAndElements: planStylesAndElements(plan, undo); break;
    case Kind::ElementValue: planElementValue(plan, undo); break;
    case Kind::StyleValue: planStyleValue(plan, undo); break;
    case Kind::ThemeImported: planThemeImported(plan, undo); break;
    case Kind::StyleRenamed: planStyleRenamed(plan, undo); break;
    case Kind::ThemeApplied: planThemeApplied(plan, undo); break;
    default: break;  // nothing recorded: nothing to do
    }
    try {
        return plan.Run();
    } catch (const OrvError&) {
        return false;
    }
}

} // namespace

bool ApplyUndoLevel(quint8 kind, IStyleListView& styles) { return applyLevel(State().Undo[1], kind, true, styles); }
bool ApplyRedoLevel(quint8 kind, IStyleListView& styles) { return applyLevel(State().Redo[1], kind, false, styles); }

void RestoreTreeBranch(const MenuTreeNode* branch, const QString& relativeKey, qint32 relation) {
    if (!branch) RaiseError(ErrNo::ObjectRequired);
    MenuTree& tree = TreeEditor::tvTreeView();
    for (const MenuTreeNode* source : branch->Branch()) {
        MenuTreeNode* node = source == branch
                                 ? tree.Add(relativeKey, relation, source->Key(), source->Text(), source->Image())
                                 : tree.Add(source->Parent()->Key(), RelationLastChild, source->Key(), source->Text(),
                                            source->Image());
        node->SetExpanded(true);
    }
}

QString NodeTextOf(const QString& key, const RecordObj& element) {
    if (key.startsWith(u'I'))
        if (const auto* item = dynamic_cast<const ItemObj*>(&element)) return TreeEditor::ItemNodeText(*item);
    if (const auto* group = dynamic_cast<const GroupRecord*>(&element)) return TreeEditor::GroupNodeText(*group);
    return element.GetMember(QStringLiteral("HeaderText")).toString() + QStringLiteral(" {") +
           element.GetMember(QStringLiteral("GroupName")).toString() + u'}';
}

} // namespace UndoFeature
