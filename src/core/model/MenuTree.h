#pragma once
// A keyed, ordered tree of menu nodes without any widget: the menu tree, the
// style previews' sample tree and the hidden copy, move and undo trees are
// instances of it, and a view mirrors one through MenuTreeObserver.
//
// Two orders are kept: each node's children in display order, and the node
// collection in the order the nodes were added (a node removed and added
// again goes to its end).  Walks that number things "in the order the nodes
// were made" use the collection; walks of the menu's shape use the children.
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Where a new node goes relative to an existing one.
namespace TreeRelation {
enum : int {
    tvwFirst = 0,     // first sibling of the relative
    tvwLast = 1,      // last sibling of the relative
    tvwNext = 2,      // right after the relative
    tvwPrevious = 3,  // right before the relative
    tvwChild = 4      // last child of the relative
};
}

// Error numbers of a tree operation with a bad key.
namespace TreeErr {
constexpr int ElementNotFound = 35601;
constexpr int KeyNotUnique = 35602;
}

class MenuTree;

class MenuTreeNode {
public:
    const QString& Key() const { return key_; }
    const QString& Text() const { return text_; }
    void SetText(const QString& text);
    const QString& Image() const { return image_; }
    void SetImage(const QString& image);
    const QVariant& Tag() const { return tag_; }
    void SetTag(const QVariant& tag) { tag_ = tag; }
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    // Colours the view paints the node with; invalid: the view's own.
    const QColor& BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);
    const QColor& ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color);
    // True for the tree's selected node.
    bool Selected() const;
    // Expands every node above this one and asks the view to scroll to it.
    void EnsureVisible();

    MenuTreeNode* Parent() const { return parent_; }
    // Number of children.
    int Children() const { return int(children_.size()); }
    // The first child, or nullptr.
    MenuTreeNode* Child() const { return children_.isEmpty() ? nullptr : children_.first(); }
    const QList<MenuTreeNode*>& ChildNodes() const { return children_; }
    MenuTreeNode* Next() const;
    MenuTreeNode* Previous() const;
    MenuTreeNode* FirstSibling() const;
    MenuTreeNode* LastSibling() const;
    // 1-based position in the tree's node collection.
    int Index() const;
    MenuTree* Tree() const { return tree_; }
    // This node and every node below it in tree order (a node before its
    // children, children in order); built without recursion, so a deep
    // branch costs no stack.
    QList<MenuTreeNode*> Branch() const;

private:
    friend class MenuTree;
    MenuTreeNode(MenuTree* tree, const QString& key, const QString& text, const QString& image)
        : tree_(tree), key_(key), text_(text), image_(image) {}
    const QList<MenuTreeNode*>& siblings() const;
    // Sets a shown field and tells the tree's view, when the value is new.
    template <class T>
    void show(T& field, const T& value);

    MenuTree* tree_;
    MenuTreeNode* parent_ = nullptr;
    QList<MenuTreeNode*> children_;
    QString key_;
    QString text_;
    QString image_;
    QVariant tag_;
    bool expanded_ = false;
    QColor backColor_;
    QColor foreColor_;
};

// Told about every change of a tree, so that a view can follow it.
class MenuTreeObserver {
public:
    virtual ~MenuTreeObserver() = default;
    virtual void NodeAdded(MenuTreeNode* /*node*/) {}
    // Called for the node before it and its subtree go.
    virtual void NodeRemoving(MenuTreeNode* /*node*/) {}
    // Text, image, colours or expanded state changed.
    virtual void NodeChanged(MenuTreeNode* /*node*/) {}
    virtual void TreeCleared() {}
    // A whole tree arrives (MenuTree::Adopt): its nodes are told as added,
    // each then given its expanded state, between these two calls.
    virtual void AdoptBegins() {}
    virtual void AdoptEnded() {}
    // Another node (or none) became the selected node.
    virtual void SelectionChanged(MenuTreeNode* /*node*/) {}
    // The node should be scrolled into view (its ancestors are expanded already).
    virtual void NodeEnsureVisible(MenuTreeNode* /*node*/) {}
};

// The nodes of a tree by key, keys compared exactly: open addressing over
// (hash, node) pairs, so that indexing a node allocates nothing.  The keys
// stay in the nodes.
class MenuTreeKeys {
public:
    MenuTreeNode* Find(const QString& key) const;
    // Indexes a node whose key is not indexed (and not empty).
    void Insert(MenuTreeNode* node);
    void Remove(const QString& key);
    // Room for `count` keys without growing.
    void Reserve(qsizetype count);
    // Forgets every key; the room is kept.
    void Clear();

private:
    struct Bucket {
        std::uint32_t Hash;
        MenuTreeNode* Node;  // nullptr: empty
    };
    static std::uint32_t hashOf(const QString& key);
    void resize(std::size_t buckets);
    void place(std::uint32_t hash, MenuTreeNode* node);

    std::vector<Bucket> buckets_;  // a power of two in size, at most three quarters used
    std::size_t count_ = 0;
};

class MenuTree {
public:
    MenuTree();
    ~MenuTree();
    MenuTree(const MenuTree&) = delete;
    MenuTree& operator=(const MenuTree&) = delete;

    // Adds a node.  Without a relative (nullptr or an empty key) it becomes the
    // last top-level node (the first with tvwFirst).  A key already in the tree
    // raises KeyNotUnique, an unknown relative ElementNotFound, an unknown
    // relationship InvalidArgument; nothing changes then.  An empty key leaves
    // the node without one (it cannot be found by key).
    MenuTreeNode* Add(MenuTreeNode* relative, int relationship, const QString& key, const QString& text,
                      const QString& image = QString());
    MenuTreeNode* Add(const QString& relativeKey, int relationship, const QString& key, const QString& text,
                      const QString& image = QString());

    // The node of that key, or nullptr.
    MenuTreeNode* Find(const QString& key) const;
    // The node of that key; raises ElementNotFound when there is none.
    MenuTreeNode* Item(const QString& key) const;
    // The node at a 1-based position of the node collection; raises
    // ElementNotFound outside 1..Count().
    MenuTreeNode* Item(int index) const;

    // The selected node, or nullptr.  Removing the selected node (or a node
    // above it) leaves no node selected.
    MenuTreeNode* SelectedItem() const { return selected_; }
    void SetSelectedItem(MenuTreeNode* node);

    // Removes the node with its whole subtree; ElementNotFound for an unknown key.
    void Remove(const QString& key);
    void Remove(MenuTreeNode* node);
    void Clear();
    // Empties this tree and takes every node of another, which is left
    // empty.  The nodes keep their addresses, keys, texts, images, tags,
    // colours and expanded state, and are not made again.  The observer is
    // told as if each were added in the order of the other tree's collection,
    // as the last child of its parent (the last top-level node without one),
    // and then given its expanded state; children so end in the order they
    // were added.  The other tree's selection is dropped.
    void Adopt(MenuTree& other);
    // Room for `count` nodes in all, so that filling a tree of known size
    // does not grow its key table again and again.
    void Reserve(qsizetype count);

    int Count() const { return int(nodes_.size()); }
    // Every node in the order it was added.
    QList<MenuTreeNode*> Nodes() const;
    // The first node of the collection (the main menu of a menu tree), or nullptr.
    MenuTreeNode* First() const { return nodes_.empty() ? nullptr : nodes_.front().get(); }
    // The top-level nodes in display order.
    const QList<MenuTreeNode*>& Roots() const { return roots_; }

    void SetObserver(MenuTreeObserver* observer) { observer_ = observer; }
    MenuTreeObserver* Observer() const { return observer_; }

private:
    friend class MenuTreeNode;
    void changed(MenuTreeNode* node) {
        if (observer_) observer_->NodeChanged(node);
    }

    std::vector<std::unique_ptr<MenuTreeNode>> nodes_;
    MenuTreeKeys byKey_;
    QList<MenuTreeNode*> roots_;
    MenuTreeNode* selected_ = nullptr;
    MenuTreeObserver* observer_ = nullptr;
};
