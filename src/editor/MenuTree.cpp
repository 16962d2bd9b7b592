/*
 * Keeps an ordered tree of nodes that can be found by key, by number or by walking, and reports
 * changes to an optional observer. nodes_ owns the nodes in the order they were added; roots_, the
 * children_ lists, byKey_ and selected_ hold plain pointers to them, so adding and removing must
 * keep all of these in step. Arguments are checked before anything changes, so a raised error
 * leaves the tree as it was. The observer hears of an added node once it is in place, but of a
 * removed one while it is still there. Node pointers stay valid until Remove or Clear.
 */
#include "editor/MenuTree.h"

#include "base/OrvError.h"

#include <QSet>
#include <algorithm>
#include <vector>

// ---------------------------------------------------------------- node

void MenuTreeNode::SetText(const QString& text) {
    // An equal value is not reported, here and in the other setters, so an observer that writes
    // the same value back does not start an endless round.
    if (text_ == text) return;
    text_ = text;
    tree_->changed(this);
}

void MenuTreeNode::SetImage(const QString& image) {
    if (image_ == image) return;
    image_ = image;
    tree_->changed(this);
}

void MenuTreeNode::SetExpanded(bool expanded) {
    if (expanded_ == expanded) return;
    expanded_ = expanded;
    tree_->changed(this);
}

void MenuTreeNode::SetBackColor(const QColor& color) {
    if (backColor_ == color) return;
    backColor_ = color;
    tree_->changed(this);
}

void MenuTreeNode::SetForeColor(const QColor& color) {
    if (foreColor_ == color) return;
    foreColor_ = color;
    tree_->changed(this);
}

bool MenuTreeNode::Selected() const { return tree_->selected_ == this; }

void MenuTreeNode::EnsureVisible() {
    // Expands the ancestors only, not the node itself; each one that was closed reports its own
    // change before the observer is asked to bring the node into view.
    for (MenuTreeNode* up = parent_; up; up = up->parent_) up->SetExpanded(true);
    if (tree_->observer_) tree_->observer_->NodeEnsureVisible(this);
}

const QList<MenuTreeNode*>& MenuTreeNode::siblings() const {
    return parent_ ? parent_->children_ : tree_->roots_;
}

MenuTreeNode* MenuTreeNode::Next() const {
    const auto& list = siblings();
    const qsizetype i = list.indexOf(const_cast<MenuTreeNode*>(this));
    // The last sibling has none after it: in a list of three it has i = 2, and 3 < 3 fails, so the
    // result is nullptr.
    return i + 1 < list.size() ? list.at(i + 1) : nullptr;
}

MenuTreeNode* MenuTreeNode::Previous() const {
    const auto& list = siblings();
    const qsizetype i = list.indexOf(const_cast<MenuTreeNode*>(this));
    return i > 0 ? list.at(i - 1) : nullptr;
}

// The list holds at least this node, so first() and last() are not called on an empty list.
MenuTreeNode* MenuTreeNode::FirstSibling() const { return siblings().first(); }
MenuTreeNode* MenuTreeNode::LastSibling() const { return siblings().last(); }

int MenuTreeNode::Index() const {
    const auto& nodes = tree_->nodes_;
    // Counts from 1 in the order of adding, not by place in the tree, and matches Item(int).
    // Removing an earlier node lowers the number, so it is no lasting name for a node.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].get() == this) return int(i) + 1;
    return 0;
}

// ---------------------------------------------------------------- tree

MenuTree::MenuTree() = default;
MenuTree::~MenuTree() = default;

void MenuTree::Reserve(qsizetype count) {
    byKey_.reserve(count);
    nodes_.reserve(static_cast<std::size_t>(count));
}

MenuTreeNode* MenuTree::Add(const QString& relativeKey, int relationship, const QString& key, const QString& text,
                            const QString& image) {
    MenuTreeNode* relative = nullptr;
    // An empty key means no relative and gives a root; a key that is not in the tree raises an
    // error.
    if (!relativeKey.isEmpty()) relative = Item(relativeKey);
    return Add(relative, relationship, key, text, image);
}

MenuTreeNode* MenuTree::Add(MenuTreeNode* relative, int relationship, const QString& key, const QString& text,
                            const QString& image) {
    // The new node goes into the relative's own sibling or child list, so a relative of another
    // tree would mix the two.
    if (relative && relative->tree_ != this) RaiseError(TreeErr::ElementNotFound, QStringLiteral("Element not found"));
    if (relationship < TreeRelation::tvwFirst || relationship > TreeRelation::tvwChild)
        RaiseError(ErrNo::InvalidArgument);
    // Several nodes may have an empty key. They are not entered in byKey_, so Find and Item(key)
    // do not reach them.
    if (!key.isEmpty() && byKey_.contains(key))
        RaiseError(TreeErr::KeyNotUnique, QStringLiteral("Key is not unique in collection"));

    QList<MenuTreeNode*>* list = &roots_;
    MenuTreeNode* parent = nullptr;
    // Without a relative the node goes after the last root, whatever the relationship, except that
    // tvwFirst puts it before the first.
    qsizetype at = roots_.size();
    if (relative) {
        if (relationship == TreeRelation::tvwChild) {
            parent = relative;
            list = &relative->children_;
            at = list->size();
        } else {
            parent = relative->parent_;
            list = parent ? &parent->children_ : &roots_;
            // With siblings A, B, C and B as relative, pos is 1: tvwFirst gives 0, tvwLast 3,
            // tvwNext 2 and tvwPrevious 1, which pushes B back.
            const qsizetype pos = list->indexOf(relative);
            switch (relationship) {
            case TreeRelation::tvwFirst: at = 0; break;
            case TreeRelation::tvwLast: at = list->size(); break;
            case TreeRelation::tvwNext: at = pos + 1; break;
            default: at = pos; break;  // tvwPrevious
            }
        }
    } else if (relationship == TreeRelation::tvwFirst) {
        at = 0;
    }

    auto owned = std::unique_ptr<MenuTreeNode>(new MenuTreeNode(this, key, text, image));
    MenuTreeNode* node = owned.get();
    node->parent_ = parent;
    list->insert(at, node);
    nodes_.push_back(std::move(owned));
    if (!key.isEmpty()) byKey_.insert(key, node);
    // Told last, so the observer can already find the node by key, parent and position.
    if (observer_) observer_->NodeAdded(node);
    return node;
}

MenuTreeNode* MenuTree::Find(const QString& key) const {
    if (key.isEmpty()) return nullptr;
    return byKey_.value(key, nullptr);
}

MenuTreeNode* MenuTree::Item(const QString& key) const {
    MenuTreeNode* node = Find(key);
    if (!node) RaiseError(TreeErr::ElementNotFound, QStringLiteral("Element not found"));
    return node;
}

MenuTreeNode* MenuTree::Item(int index) const {
    if (index < 1 || index > Count()) RaiseError(TreeErr::ElementNotFound, QStringLiteral("Element not found"));
    return nodes_[size_t(index - 1)].get();
}

QList<MenuTreeNode*> MenuTreeNode::Branch() const {
    QList<MenuTreeNode*> out;
    std::vector<MenuTreeNode*> pending{const_cast<MenuTreeNode*>(this)};
    while (!pending.empty()) {
        MenuTreeNode* node = pending.back();
        pending.pop_back();
        out.append(node);
        // Children are pushed in reverse because the last one pushed is taken first. A node with
        // children A and B, where A has a child A1, gives node, A, A1, B: parents come before
        // their children, in display order.
        for (auto it = node->children_.crbegin(); it != node->children_.crend(); ++it) pending.push_back(*it);
    }
    return out;
}

void MenuTree::SetSelectedItem(MenuTreeNode* node) {
    if (node && node->tree_ != this) RaiseError(TreeErr::ElementNotFound, QStringLiteral("Element not found"));
    if (selected_ == node) return;
    selected_ = node;
    if (observer_) observer_->SelectionChanged(node);
}

void MenuTree::Remove(const QString& key) { Remove(Item(key)); }

void MenuTree::Remove(MenuTreeNode* node) {
    if (!node || node->tree_ != this) RaiseError(TreeErr::ElementNotFound, QStringLiteral("Element not found"));
    // Sent once, for the top node of the branch, while its parent, children and key can still be
    // read.
    if (observer_) observer_->NodeRemoving(node);
    const QList<MenuTreeNode*> gone = node->Branch();
    (node->parent_ ? node->parent_->children_ : roots_).removeOne(node);
    const QSet<MenuTreeNode*> goneSet(gone.begin(), gone.end());
    // The selection is dropped without a SelectionChanged; the observer has only NodeRemoving to
    // go by.
    if (goneSet.contains(selected_)) selected_ = nullptr;
    for (MenuTreeNode* n : gone)
        if (!n->key_.isEmpty()) byKey_.remove(n->key_);
    // The nodes are destroyed here, after the last use of their keys and links. The remaining ones
    // keep their order.
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                                [&](const std::unique_ptr<MenuTreeNode>& n) { return goneSet.contains(n.get()); }),
                 nodes_.end());
}

void MenuTree::Clear() {
    roots_.clear();
    byKey_.clear();
    selected_ = nullptr;
    // Destroys the nodes once nothing points to them any more. The observer gets a single
    // TreeCleared and no NodeRemoving.
    nodes_.clear();
    if (observer_) observer_->TreeCleared();
}

QList<MenuTreeNode*> MenuTree::Nodes() const {
    // The list is a copy, so the tree may change during a loop over it, but entries for nodes
    // removed meanwhile no longer point to anything.
    QList<MenuTreeNode*> out;
    out.reserve(qsizetype(nodes_.size()));
    for (const auto& n : nodes_) out.append(n.get());
    return out;
}
