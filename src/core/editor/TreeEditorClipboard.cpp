// The structure clipboard (copy and paste of subtrees with their records)
// and the move primitive that takes a subtree out and puts it back with its
// keys.  The clipboard lives inside the program, apart from the system's.
#include "editor/TreeEditor.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"
#include "base/OrvError.h"
#include "model/GroupRecord.h"

#include <QHash>

namespace {

using namespace APIsConstants;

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

void CopyNodeBranch(MenuTreeNode* node, MenuTreeNode* parent) {
    if (!node) RaiseError(ErrNo::ObjectRequired);
    if (node->Key().startsWith(u'M')) {
        ShowMessageBox(QStringLiteral("You cannot cut or copy the entire menu."), vbExclamation,
                       QStringLiteral("Cannot copy"));
        return;
    }
    if (!parent) {
        tvCopyTree().Clear();
        CopiedObjects.Clear();
    }
    for (const MenuTreeNode* n : node->Branch()) {
        addCopyOf(tvCopyTree(), n, n == node ? parent : n->Parent());
        CopiedObjects.Add(Constants::ElementColl.Item(n->Key())->clone(), n->Key());
    }
}

void PasteNodeBranch(MenuTreeNode* target, MenuTreeNode* source) {
    if (tvCopyTree().Count() == 0) return;
    if (!target) RaiseError(ErrNo::ObjectRequired);
    int relationship = TreeRelation::tvwChild;
    if (!source) {
        const QString copied = tvCopyTree().First()->Key();
        const QString targetKey = target->Key();
        const bool group = copied.startsWith(u'S');
        if (group && (targetKey.startsWith(u'S') || targetKey.startsWith(u'M'))) {
            ShowMessageBox(QStringLiteral("You cannot paste a submenu on the Main Menu or on another submenu.") +
                               u'\r' + QStringLiteral("Submenus are linked to items."),
                           vbExclamation, QStringLiteral("Cannot paste submenu"));
            return;
        }
        if (group && targetKey.startsWith(u'I') && target->Children() > 0) {
            ShowMessageBox(QStringLiteral("You cannot paste a submenu on an item that already has a submenu."),
                           vbExclamation, QStringLiteral("Cannot paste submenu"));
            return;
        }
        // Items pasted on an item come right after it; anything else goes below the target.
        if (targetKey.startsWith(u'I') && !group) relationship = TreeRelation::tvwNext;
        source = tvCopyTree().First();
    }

    // The copied branch in tree order; each pasted node's children go below
    // its new node.
    QHash<const MenuTreeNode*, MenuTreeNode*> pasted;
    for (const MenuTreeNode* from : source->Branch()) {
        MenuTreeNode* under = from == source ? target : pasted.value(from->Parent());
        const RecordPtr record = CopiedObjects.Item(from->Key())->clone();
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

void CopyBranchToMoveTree(MenuTreeNode* node, MenuTreeNode* parent) {
    if (!node) RaiseError(ErrNo::ObjectRequired);
    if (!parent) tvMoveCopyTree().Clear();
    for (const MenuTreeNode* n : node->Branch()) addCopyOf(tvMoveCopyTree(), n, n == node ? parent : n->Parent());
}

MenuTreeNode* RestoreBranchFromMoveTree(MenuTreeNode* relative, MenuTreeNode* source,
                                                    int relationship) {
    if (!source) source = tvMoveCopyTree().First();
    if (!source) RaiseError(ErrNo::ObjectRequired);
    QHash<const MenuTreeNode*, MenuTreeNode*> restored;
    for (const MenuTreeNode* from : source->Branch()) {
        MenuTreeNode* node = from == source
                                 ? tvTreeView().Add(relative, relationship, from->Key(), from->Text(), from->Image())
                                 : tvTreeView().Add(restored.value(from->Parent()), TreeRelation::tvwChild, from->Key(),
                                                    from->Text(), from->Image());
        node->EnsureVisible();
        restored.insert(from, node);
    }
    SetIsDirty();
    return restored.value(source);
}

} // namespace TreeEditor
