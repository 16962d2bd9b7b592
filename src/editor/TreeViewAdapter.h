#pragma once
// Shows a MenuTree in a QTreeWidget and keeps the two in step: every change
// of the tree (nodes added and removed, texts, images, colours, expanded
// state, selection, scrolling into view) reaches the widget, and the user's
// selecting, expanding and collapsing in the widget reach the tree.  The
// node's image key picks its icon from the adapter's image list.
#include "editor/MenuTree.h"

#include <QHash>
#include <QIcon>
#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;

class TreeViewAdapter : public QObject, public MenuTreeObserver {
    Q_OBJECT
public:
    // Becomes the tree's observer and shows the nodes it has already.
    TreeViewAdapter(MenuTree& tree, QTreeWidget* view, QObject* parent = nullptr);
    ~TreeViewAdapter() override;

    // The icon shown for an image key ("mainmenu", "menu", "item" have
    // defaults); changing one repaints the nodes that use it.
    void SetImage(const QString& imageKey, const QIcon& icon);

    QTreeWidgetItem* ItemOf(const MenuTreeNode* node) const { return items_.value(node, nullptr); }
    MenuTreeNode* NodeOf(const QTreeWidgetItem* item) const { return nodes_.value(item, nullptr); }
    QTreeWidget* View() const { return view_; }

signals:
    // The user clicked a node or moved to it with the keyboard.
    void NodeClick(MenuTreeNode* node);

private:
    void NodeAdded(MenuTreeNode* node) override;
    void NodeRemoving(MenuTreeNode* node) override;
    void NodeChanged(MenuTreeNode* node) override;
    void TreeCleared() override;
    void SelectionChanged(MenuTreeNode* node) override;
    void NodeEnsureVisible(MenuTreeNode* node) override;

    void addSubtree(MenuTreeNode* node);
    void paint(const MenuTreeNode* node, QTreeWidgetItem* item) const;
    void forget(const MenuTreeNode* node);

    MenuTree& tree_;
    QTreeWidget* view_;
    QHash<QString, QIcon> images_;
    QHash<const MenuTreeNode*, QTreeWidgetItem*> items_;
    QHash<const QTreeWidgetItem*, MenuTreeNode*> nodes_;
    bool updatingView_ = false;
};
