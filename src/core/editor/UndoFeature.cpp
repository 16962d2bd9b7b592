// The history's levels, the two stacks and how they shift, the recording
// operations and the Undo and Redo commands' captions and states.
#include "editor/UndoFeature.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "model/SubmenuObj.h"
#include "project/Project.h"
#include "styles/StyleCollection.h"

#include <algorithm>
#include <utility>

namespace UndoFeature {

namespace {

const QString kRoot = QStringLiteral("ROOT");
const QString kStyleRoot = QStringLiteral("STYLEROOT");
const QString kBefore = QStringLiteral("before");

UndoLevel& checkedLevel(std::array<UndoLevel, MaxLevels + 1>& stack, int level) {
    if (level < 1 || level > MaxLevels) RaiseError(ErrNo::SubscriptOutOfRange);
    return stack[size_t(level)];
}

UndoLevel& undoLevel1() { return State().Undo[1]; }

IHistoryView* g_view = nullptr;

// The commands' captions as the history keeps them, told to the view.
void changeCaption(bool redo, const QString& caption) {
    UndoState& s = State();
    (redo ? s.RedoCaption : s.UndoCaption) = caption;
    if (g_view) g_view->CaptionChanged(redo, caption);
}

// A new record of the element's class (by the key's first letter) that takes
// every value of source, its grid and its assigned style; nullptr for a key
// that is not an element's.
RecordPtr elementCopy(const QString& key, RecordObj& source) {
    RecordPtr copy;
    if (key.startsWith(u'I')) copy = std::make_shared<ItemObj>();
    else if (key.startsWith(u'S')) copy = std::make_shared<SubmenuObj>();
    else if (key.startsWith(u'M')) copy = std::make_shared<MenuObj>();
    else return nullptr;
    copy->CopyValuesFromObject(source, true);
    return copy;
}

bool isElementKey(const QString& key) {
    return key.startsWith(u'I') || key.startsWith(u'S') || key.startsWith(u'M');
}

RecordPtr styleCopy(const QString& styleName, const QString& styleType) {
    RecordPtr source = StyleEditorFrame::MyStylesColl().Item(styleName);
    RecordPtr copy;
    if (styleType == QLatin1String("I")) copy = std::make_shared<ItemObj>();
    else copy = std::make_shared<SubmenuObj>();
    copy->CopyValuesFromObject(*source, true);
    return copy;
}

// Adds a node and its record to level 1 together: a failing record add takes
// the node out again.
void keep(const QString& parentKey, const QString& key, const QString& text, const RecordPtr& record,
          const QString& recordKey) {
    UndoLevel& level = undoLevel1();
    MenuTreeNode* node = level.Tree->Add(parentKey, TreeRelation::tvwChild, key, text);
    if (!record) return;
    try {
        level.Objects->Add(record, recordKey);
    } catch (...) {
        level.Tree->Remove(node);
        throw;
    }
}

// A copy of the record of every element node of level's tree, in node order.
void saveTreeObjects(UndoLevel& level) {
    auto objects = std::make_shared<RecordColl>();
    for (const MenuTreeNode* node : level.Tree->Nodes()) {
        const QString& key = node->Key();
        if (!isElementKey(key)) continue;
        objects->Add(elementCopy(key, *Constants::ElementColl.Item(key)), key);
    }
    level.Objects = std::move(objects);
}

template <class F>
void ignoringErrors(F&& f) {
    try {
        f();
    } catch (const OrvError&) {
    }
}

} // namespace

// ================================================================ levels and state
UndoLevel::UndoLevel() : Objects(std::make_shared<RecordColl>()), Tree(std::make_unique<MenuTree>()) {}

void UndoLevel::Clear() {
    Objects = std::make_shared<RecordColl>();
    Tree->Clear();
    Kind = 0;
    Relation = 0;
    RelativeKey.clear();
    StyleName.clear();
}

UndoState& State() { return CurrentProject().History; }
void SetHistoryView(IHistoryView* view) { g_view = view; }
IHistoryView* HistoryView() { return g_view; }

std::shared_ptr<RecordColl>& UndoObjects(int level) { return checkedLevel(State().Undo, level).Objects; }
quint8& UndoKinds(int level) { return checkedLevel(State().Undo, level).Kind; }
QString& UndoCaptions(int level) { return checkedLevel(State().Undo, level).Caption; }
qint32& UndoRelation(int level) { return checkedLevel(State().Undo, level).Relation; }
QString& UndoRelativeKey(int level) { return checkedLevel(State().Undo, level).RelativeKey; }
QString& UndoStyleName(int level) { return checkedLevel(State().Undo, level).StyleName; }
MenuTree& UndoTV(int level) { return *checkedLevel(State().Undo, level).Tree; }
QString& RedoCaptions(int level) { return checkedLevel(State().Redo, level).Caption; }
quint8 UndoCount() { return State().UndoCount; }
quint8 RedoCount() { return State().RedoCount; }

// ================================================================ commands
void SetUndoCaption(const QString& caption) { changeCaption(false, caption); }

void UpdateUndoRedoMenus() {
    UndoState& s = State();
    if (g_view) g_view->CountsChanged(s.UndoCount > 0, s.RedoCount > 0);
    if (s.RedoCount == 0) {
        changeCaption(true, QStringLiteral("Redo"));
        s.Redo[1].Caption = QStringLiteral("Redo");
    }
}

void ResetUndoRedo() {
    UndoState& s = State();
    s.UndoCount = 0;
    s.RedoCount = 0;
    // The levels beyond the counts are never read again; letting go of them
    // frees the old project's records at once.
    for (int i = 1; i <= MaxLevels; ++i) {
        s.Undo[size_t(i)].Clear();
        s.Redo[size_t(i)].Clear();
    }
    changeCaption(false, QStringLiteral("Undo"));
    changeCaption(true, QStringLiteral("Redo"));
    s.Undo[1].Caption = QStringLiteral("Undo");
    s.Redo[1].Caption = QStringLiteral("Redo");
    UpdateUndoRedoMenus();
}

// ================================================================ the two stacks
// Levels move as a whole (collection, tree, kind, relation, keys, caption):
// a shift rotates the stack, and the level that falls off the end comes
// back empty at the free place, so no two levels ever share a collection
// or a tree.
void PushUndoStep(bool fromRedo) {
    UndoState& s = State();
    if (fromRedo && s.RedoCount == 0) return;
    auto& undo = s.Undo;
    // Level i := level i - 1; the Undo command's caption names the step
    // that is now level 2.
    std::rotate(undo.begin() + 1, undo.begin() + MaxLevels, undo.end());
    undo[2].Caption = s.UndoCaption;
    s.UndoCount = quint8(std::min(s.UndoCount + 1, MaxLevels));

    if (!fromRedo) {
        s.RedoCount = 0;
        undo[1].Clear();  // the recorder fills an empty level
        UpdateUndoRedoMenus();
        return;
    }

    auto& redo = s.Redo;
    std::swap(undo[1], redo[1]);
    undo[1].Caption = QString(undo[1].Caption).replace(QStringLiteral("Redo "), QStringLiteral("Undo "));
    changeCaption(false, undo[1].Caption);
    std::rotate(redo.begin() + 1, redo.begin() + 2, redo.end());
    redo[MaxLevels].Clear();
    changeCaption(true, redo[1].Caption);
    s.RedoCount = quint8(s.RedoCount - 1);
    UpdateUndoRedoMenus();
}

void PushRedoStep() {
    UndoState& s = State();
    if (s.UndoCount == 0) return;
    auto& undo = s.Undo;
    auto& redo = s.Redo;
    s.RedoCount = quint8(std::min(s.RedoCount + 1, MaxLevels));
    std::rotate(redo.begin() + 1, redo.begin() + MaxLevels, redo.end());
    std::swap(redo[1], undo[1]);
    redo[1].Caption = QString(s.UndoCaption).replace(QStringLiteral("Undo "), QStringLiteral("Redo "));
    changeCaption(true, redo[1].Caption);
    std::rotate(undo.begin() + 1, undo.begin() + 2, undo.end());
    undo[MaxLevels].Clear();
    changeCaption(false, undo[1].Caption);
    s.UndoCount = quint8(s.UndoCount - 1);
    UpdateUndoRedoMenus();
}

// ================================================================ recording
void OpenStep(quint8 kind, const QString& caption) {
    PushUndoStep(false);
    const bool styleStep = kind != Kind::ElementValues && kind != Kind::ElementValue;
    const QString& top = styleStep ? kStyleRoot : kRoot;
    undoLevel1().Tree->Add(nullptr, TreeRelation::tvwLast, top, top);
    changeCaption(false, caption);
    undoLevel1().Kind = kind;
}

void OpenTreeStep(quint8 kind, const QString& caption, MenuTreeNode* node, const QString& selectedKey) {
    if (!node) RaiseError(ErrNo::ObjectRequired);
    // The level is made aside first: a record that cannot be copied leaves
    // the history as it was.
    UndoLevel level;
    switch (kind) {
    case Kind::ItemDeleted:
    case Kind::Cut:
        if (MenuTreeNode* previous = node->Previous()) {
            level.Relation = RelationAfter;
            level.RelativeKey = previous->Key();
        } else if (MenuTreeNode* next = node->Next()) {
            level.Relation = RelationBefore;
            level.RelativeKey = next->Key();
        } else if (MenuTreeNode* parent = node->Parent()) {
            level.Relation = RelationLastChild;
            level.RelativeKey = parent->Key();
        }
        break;
    case Kind::GroupDeleted:
    case Kind::GroupAdded:
        level.Relation = RelationLastChild;
        if (node->Parent()) level.RelativeKey = node->Parent()->Key();
        break;
    case Kind::ItemAdded:
    case Kind::Pasted:
        level.RelativeKey = selectedKey;
        break;
    default:
        break;
    }
    CopyTreeBranch(*level.Tree, node, nullptr);
    if (kind != Kind::ItemMovedUp && kind != Kind::ItemMovedDown) saveTreeObjects(level);
    level.Kind = kind;

    PushUndoStep(false);
    std::swap(undoLevel1(), level);
    changeCaption(false, caption);
}

void SaveObjectForUndo(const QString& key, const QString& parentKey) {
    RecordPtr copy;
    if (isElementKey(key)) copy = elementCopy(key, *Constants::ElementColl.Item(key));
    keep(parentKey.isEmpty() ? kRoot : parentKey, key, key, copy, key);
}

void SaveObjectForRedo(const QString& key, const QString& styleName) {
    const QString afterKey = kBefore + key;
    RecordPtr copy;
    bool copied = true;
    ignoringErrors([&] {
        copied = false;
        if (isElementKey(key)) copy = elementCopy(key, *Constants::ElementColl.Item(key));
        copied = true;
    });
    if (!copied) return;  // the earlier after-copy stays
    UndoLevel& level = undoLevel1();
    if (MenuTreeNode* old = level.Tree->Find(afterKey)) level.Tree->Remove(old);
    if (level.Objects->Contains(afterKey)) level.Objects->Remove(afterKey);
    if (copy) level.Objects->Add(copy, afterKey);
    const QString parent = styleName.isEmpty() ? kRoot : StyleAfterPrefix + styleName;
    ignoringErrors([&] { level.Tree->Add(parent, TreeRelation::tvwChild, afterKey, afterKey); });
}

void SaveStyleForUndo(const QString& styleName, const QString& styleType, bool asOwnNode) {
    const RecordPtr copy = styleCopy(styleName, styleType);
    keep(kStyleRoot, asOwnNode ? styleName : kRoot, styleName, copy, StyleBeforePrefix + styleName);
}

void SaveStyleForRedo(const QString& styleName, const QString& styleType) {
    const RecordPtr copy = styleCopy(styleName, styleType);
    const QString key = StyleAfterPrefix + styleName;
    keep(kStyleRoot, key, key, copy, key);
}

void CopyTreeBranch(MenuTree& destination, const MenuTreeNode* branch, const MenuTreeNode* parent) {
    if (!branch) RaiseError(ErrNo::ObjectRequired);
    if (!parent) destination.Clear();
    for (const MenuTreeNode* node : branch->Branch()) {
        const MenuTreeNode* above = node == branch ? parent : node->Parent();
        MenuTreeNode* copy =
            above ? destination.Add(above->Key(), TreeRelation::tvwChild, node->Key(), node->Text(), node->Image())
                  : destination.Add(nullptr, TreeRelation::tvwLast, node->Key(), node->Text(), node->Image());
        copy->SetTag(node->Tag());
        copy->SetExpanded(true);
    }
}

void SaveTreeObjectsForUndo() { saveTreeObjects(undoLevel1()); }

} // namespace UndoFeature
