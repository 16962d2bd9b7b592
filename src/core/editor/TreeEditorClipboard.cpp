// Subtrees taken out of the menu tree and put back: copies into a hidden
// tree (with clones of the records, for the structure clipboard; without,
// for a move), pasting with new keys, and restoring with the same keys.
#include "editor/TreeEditor.h"

#include "base/Constants.h"
#include "base/OrvError.h"
#include "model/GroupRecord.h"

#include <QHash>

namespace {

// Adds a node with the key, text and image of source to a hidden tree: at
// the top when parent is nullptr, else as the last child of parent's key.
void addCopyOf(MenuTree& tree, const MenuTreeNode* source, const MenuTreeNode* parent) {
    if (parent)
        tree.Add(parent->Key(), TreeRelation::tvwChild, source->Key(), source->Text(), source->Image());
    else
        tree.Add(nullptr, TreeRelation::tvwLast, source->Key(), source->Text(), source->Image());
}

} // namespace

namespace TreeEditor {
using namespace Detail;

void CopyBranch(const MenuTreeNode* node, const MenuTreeNode* parent, MenuTree& into, RecordColl* records) {
    for (const MenuTreeNode* n : node->Branch()) {
        addCopyOf(into, n, n == node ? parent : n->Parent());
        if (records) records->Add(Constants::ElementColl.Item(n->Key())->clone(), n->Key());
    }
}

void PasteBranch(MenuTreeNode* target, int relationship, const MenuTreeNode* source, const RecordColl& copied) {
    // The copied branch in tree order; each pasted node's children go below
    // its new node.
    QHash<const MenuTreeNode*, MenuTreeNode*> pasted;
    for (const MenuTreeNode* from : source->Branch()) {
        MenuTreeNode* under = from == source ? target : pasted.value(from->Parent());
        const RecordPtr record = copied.Item(from->Key())->clone();
        const QString key = NewKey(from->Key().at(0));
        QString text = from->Text();
        if (!key.startsWith(u'I')) {
            auto* group = dynamic_cast<GroupRecord*>(record.get());
            if (!group) RaiseError(ErrNo::TypeMismatch);
            // Clones of groups carry no group name: every pasted group gets a new one.
            if (group->GroupName.isEmpty()) group->GroupName = GetUniqueGroupName();
            text = GroupNodeText(*group);
        }
        MenuTreeNode* node = AddNodeWithRecord(under, from == source ? relationship : int(TreeRelation::tvwChild), key,
                                               text, from->Image(), record);
        node->EnsureVisible();
        pasted.insert(from, node);
    }
}

MenuTreeNode* RestoreBranch(MenuTreeNode* relative, const MenuTreeNode* source, int relationship) {
    QHash<const MenuTreeNode*, MenuTreeNode*> restored;
    for (const MenuTreeNode* from : source->Branch()) {
        MenuTreeNode* node = from == source
                                 ? tvTreeView().Add(relative, relationship, from->Key(), from->Text(), from->Image())
                                 : tvTreeView().Add(restored.value(from->Parent()), TreeRelation::tvwChild, from->Key(),
                                                    from->Text(), from->Image());
        node->EnsureVisible();
        restored.insert(from, node);
    }
    return restored.value(source);
}

} // namespace TreeEditor
