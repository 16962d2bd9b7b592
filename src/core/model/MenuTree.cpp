/*
 * Keeps a tree's nodes in three structures that have to agree: nodes_ owns them in the order
 * added, the child lists (roots_ at the top level) hold display order, and byKey_ finds those that
 * have a key. Add checks its arguments first, then enters the node in all three and tells the
 * observer. Remove tells the observer first, then takes a whole branch out of each. Adopt moves
 * ownership from another tree and rebuilds the child lists from the parent pointers. Links between
 * nodes are plain pointers, so a node lives exactly as long as its entry in nodes_.
 */
#include "model/MenuTree.h"

#include "base/OrvError.h"

#include <QSet>
#include <algorithm>
#include <vector>

// ---------------------------------------------------------------- key index

std::uint32_t MenuTreeKeys::hashOf(const QString& key) {
    // Mixed so that the low bits (the home bucket) depend on the whole hash.
    return static_cast<std::uint32_t>((std::uint64_t(qHash(QStringView(key), 0)) * 0x9E3779B97F4A7C15ull) >> 32);
}

MenuTreeNode* MenuTreeKeys::Find(const QString& key) const {
    // Without buckets the mask below would wrap round to the largest size_t and index outside the
    // vector.
    if (buckets_.empty()) return nullptr;
    const std::uint32_t hash = hashOf(key);
    const std::size_t mask = buckets_.size() - 1;
    // Probes from the home bucket onwards, wrapping at the end: with 16 buckets the mask is 15, so
    // hash 35 starts at 3, and 15 is followed by 0. The loop ends because Insert keeps at least a
    // quarter of the buckets empty.
    for (std::size_t b = hash & mask;; b = (b + 1) & mask) {
        const Bucket& at = buckets_[b];
        if (!at.Node) return nullptr;
        if (at.Hash == hash && at.Node->Key() == key) return at.Node;
    }
}

// Checks neither for a duplicate nor for room, and leaves count_ alone; the caller must ensure a
// free bucket, or the search would not end.
void MenuTreeKeys::place(std::uint32_t hash, MenuTreeNode* node) {
    const std::size_t mask = buckets_.size() - 1;
    std::size_t b = hash & mask;
    while (buckets_[b].Node) b = (b + 1) & mask;
    buckets_[b] = Bucket{hash, node};
}

void MenuTreeKeys::resize(std::size_t buckets) {
    std::vector<Bucket> old(buckets, Bucket{0, nullptr});
    old.swap(buckets_);
    // The stored hashes are reused, so no key is hashed again; only the home buckets change with
    // the new mask.
    for (const Bucket& b : old)
        if (b.Node) place(b.Hash, b.Node);
}

// Finds the smallest size that stays within three quarters: 12 keys fit 16 buckets (48 > 48
// fails), 13 need 32. An existing table is never shrunk.
void MenuTreeKeys::Reserve(qsizetype count) {
    std::size_t size = 16;
    while (static_cast<std::size_t>(count) * 4 > size * 3) size *= 2;
    if (size > buckets_.size()) resize(size);
}

void MenuTreeKeys::Insert(MenuTreeNode* node) {
    // Grows before placing, so that an empty bucket is left to end every probe. The first key
    // makes 16 buckets, the 13th doubles them to 32.
    if ((count_ + 1) * 4 > buckets_.size() * 3) resize(buckets_.empty() ? 16 : buckets_.size() * 2);
    place(hashOf(node->Key()), node);
    ++count_;
}

// Compares keys through the node pointers, so the indexed nodes must still be alive when this is
// called.
void MenuTreeKeys::Remove(const QString& key) {
    if (buckets_.empty()) return;
    const std::uint32_t hash = hashOf(key);
    const std::size_t mask = buckets_.size() - 1;
    std::size_t hole = hash & mask;
    for (;; hole = (hole + 1) & mask) {
        const Bucket& at = buckets_[hole];
        if (!at.Node) return;
        if (at.Hash == hash && at.Node->Key() == key) break;
    }
    // Each later entry of the run that may sit at the freed place moves
    // there (when the hole lies cyclically between its home and itself), so
    // every entry stays reachable from its home without a gap.
    for (std::size_t b = (hole + 1) & mask; buckets_[b].Node; b = (b + 1) & mask) {
        const std::size_t home = buckets_[b].Hash & mask;
        // Both distances are taken modulo the table size. With 16 buckets, hole 3 and b 5, an
        // entry with home 4 stays (1 >= 2 fails) and one with home 3 moves (2 >= 2). Across the
        // end, hole 15, b 1 and home 14 give 3 >= 2, so it moves.
        if (((b - home) & mask) >= ((b - hole) & mask)) {
            buckets_[hole] = buckets_[b];
            hole = b;
        }
    }
    buckets_[hole] = Bucket{0, nullptr};
    --count_;
}

void MenuTreeKeys::Clear() {
    if (count_ == 0) return;
    std::fill(buckets_.begin(), buckets_.end(), Bucket{0, nullptr});
    count_ = 0;
}

// ---------------------------------------------------------------- node

template <class T>
void MenuTreeNode::show(T& field, const T& value) {
    // An equal value is not reported, so an observer that sets the same value again starts no
    // endless round of notifications.
    if (field == value) return;
    field = value;
    tree_->changed(this);
}

void MenuTreeNode::SetText(const QString& text) { show(text_, text); }
void MenuTreeNode::SetImage(const QString& image) { show(image_, image); }
void MenuTreeNode::SetExpanded(bool expanded) { show(expanded_, expanded); }
void MenuTreeNode::SetBackColor(const QColor& color) { show(backColor_, color); }
void MenuTreeNode::SetForeColor(const QColor& color) { show(foreColor_, color); }

bool MenuTreeNode::Selected() const { return tree_->selected_ == this; }

void MenuTreeNode::EnsureVisible() {
    // Starts at the parent: the node's own expanded state is left alone.
    for (MenuTreeNode* up = parent_; up; up = up->parent_) up->SetExpanded(true);
    if (tree_->observer_) tree_->observer_->NodeEnsureVisible(this);
}

const QList<MenuTreeNode*>& MenuTreeNode::siblings() const {
    return parent_ ? parent_->children_ : tree_->roots_;
}

MenuTreeNode* MenuTreeNode::Next() const {
    const auto& list = siblings();
    // A linear search among the siblings, so stepping through a long list with Next costs
    // quadratic time; ChildNodes or Roots walks it directly.
    const qsizetype i = list.indexOf(const_cast<MenuTreeNode*>(this));
    return i + 1 < list.size() ? list.at(i + 1) : nullptr;
}

MenuTreeNode* MenuTreeNode::Previous() const {
    const auto& list = siblings();
    const qsizetype i = list.indexOf(const_cast<MenuTreeNode*>(this));
    return i > 0 ? list.at(i - 1) : nullptr;
}

MenuTreeNode* MenuTreeNode::FirstSibling() const { return siblings().first(); }
MenuTreeNode* MenuTreeNode::LastSibling() const { return siblings().last(); }

int MenuTreeNode::Index() const {
    const auto& nodes = tree_->nodes_;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].get() == this) return int(i) + 1;
    // 0 lies outside the positions that MenuTree::Item accepts.
    return 0;
}

// ---------------------------------------------------------------- tree

MenuTree::MenuTree() = default;
MenuTree::~MenuTree() = default;

void MenuTree::Reserve(qsizetype count) {
    byKey_.Reserve(count);
    nodes_.reserve(static_cast<std::size_t>(count));
}

MenuTreeNode* MenuTree::Add(const QString& relativeKey, int relationship, const QString& key, const QString& text,
                            const QString& image) {
    MenuTreeNode* relative = nullptr;
    if (!relativeKey.isEmpty()) relative = Item(relativeKey);
    return Add(relative, relationship, key, text, image);
}

MenuTreeNode* MenuTree::Add(MenuTreeNode* relative, int relationship, const QString& key, const QString& text,
                            const QString& image) {
    if (relative && relative->tree_ != this) RaiseError(TreeErr::ElementNotFound, QStringLiteral("Element not found"));
    if (relationship < TreeRelation::tvwFirst || relationship > TreeRelation::tvwChild)
        RaiseError(ErrNo::InvalidArgument);
    if (!key.isEmpty() && byKey_.Find(key))
        RaiseError(TreeErr::KeyNotUnique, QStringLiteral("Key is not unique in collection"));

    QList<MenuTreeNode*>* list = &roots_;
    MenuTreeNode* parent = nullptr;
    // Without a relative every relationship but tvwFirst, even tvwChild, appends at the top level.
    qsizetype at = roots_.size();
    if (relative) {
        if (relationship == TreeRelation::tvwChild) {
            parent = relative;
            list = &relative->children_;
            at = list->size();
        } else {
            parent = relative->parent_;
            list = parent ? &parent->children_ : &roots_;
            // Among siblings A, B, C with B as the relative, pos is 1: tvwNext inserts at 2,
            // before C, and tvwPrevious at 1, which pushes B to 2.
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
    if (!key.isEmpty()) byKey_.Insert(node);
    // Told last, so the observer already finds the node by key, by position and among its
    // siblings.
    if (observer_) observer_->NodeAdded(node);
    return node;
}

MenuTreeNode* MenuTree::Find(const QString& key) const {
    if (key.isEmpty()) return nullptr;
    return byKey_.Find(key);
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
        // Pushed in reverse so that the first child is popped first. For A with children B and C,
        // and D below B, the result is A, B, D, C.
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
    // Told while the branch is still linked and indexed, so the observer can walk it.
    if (observer_) observer_->NodeRemoving(node);
    const QList<MenuTreeNode*> gone = node->Branch();
    (node->parent_ ? node->parent_->children_ : roots_).removeOne(node);
    const QSet<MenuTreeNode*> goneSet(gone.begin(), gone.end());
    // The observer gets no SelectionChanged for this, only the NodeRemoving above.
    if (goneSet.contains(selected_)) selected_ = nullptr;
    // Has to come before the erase below, which destroys the nodes whose keys the index reads.
    for (MenuTreeNode* n : gone)
        if (!n->key_.isEmpty()) byKey_.Remove(n->key_);
    nodes_.erase(std::remove_if(nodes_.begin(), nodes_.end(),
                                [&](const std::unique_ptr<MenuTreeNode>& n) { return goneSet.contains(n.get()); }),
                 nodes_.end());
}

void MenuTree::Clear() {
    roots_.clear();
    byKey_.Clear();
    selected_ = nullptr;
    nodes_.clear();
    // The nodes are already destroyed here, so an observer must drop its pointers to them without
    // following them.
    if (observer_) observer_->TreeCleared();
}

void MenuTree::Adopt(MenuTree& other) {
    // Adopting itself would clear the tree and lose its nodes.
    if (&other == this) return;
    Clear();
    std::vector<std::unique_ptr<MenuTreeNode>> taken;
    // From here on taken owns the nodes, which keeps them alive while the other tree is emptied
    // and its observer told.
    taken.swap(other.nodes_);
    // Without an observer nobody sees the nodes arrive one by one: the key
    // index moves whole.
    if (!observer_) std::swap(byKey_, other.byKey_);
    other.roots_.clear();
    other.byKey_.Clear();
    other.selected_ = nullptr;
    if (other.observer_) other.observer_->TreeCleared();

    // Parents come before their children in a collection (a node is added
    // below an existing one, and goes with its subtree), so each child list
    // is built again in the order of the collection.
    for (const auto& n : taken) n->children_.clear();
    nodes_.reserve(taken.size());
    if (observer_) {
        // With an observer the index fills node by node, so a lookup from NodeAdded finds only
        // nodes already announced.
        byKey_.Reserve(qsizetype(taken.size()));
        observer_->AdoptBegins();
    }
    for (auto& owned : taken) {
        MenuTreeNode* node = owned.get();
        // Set before any notification, as SetExpanded reports through tree_.
        node->tree_ = this;
        (node->parent_ ? node->parent_->children_ : roots_).append(node);
        nodes_.push_back(std::move(owned));
        if (!observer_) continue;
        // Told as a node added, then given its expanded state.
        const bool expanded = node->expanded_;
        // Reset directly, without a notification, so that SetExpanded(true) below counts as a
        // change and is reported; a collapsed node causes no NodeChanged.
        node->expanded_ = false;
        if (!node->key_.isEmpty()) byKey_.Insert(node);
        observer_->NodeAdded(node);
        node->SetExpanded(expanded);
    }
    if (observer_) observer_->AdoptEnded();
}

QList<MenuTreeNode*> MenuTree::Nodes() const {
    QList<MenuTreeNode*> out;
    out.reserve(qsizetype(nodes_.size()));
    // The list is a copy, so the tree may change while a caller walks it, but pointers to nodes
    // removed meanwhile dangle.
    for (const auto& n : nodes_) out.append(n.get());
    return out;
}
