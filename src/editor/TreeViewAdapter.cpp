#include "editor/TreeViewAdapter.h"

#include "platform/TreeNodes.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

namespace {
// Runs a change of the widget without feeding it back into the tree.
struct Guard {
    bool& flag;
    bool old;
    explicit Guard(bool& f) : flag(f), old(f) { flag = true; }
    ~Guard() { flag = old; }
};
} // namespace

TreeViewAdapter::TreeViewAdapter(MenuTree& tree, QTreeWidget* view, QObject* parent)
    : QObject(parent), tree_(tree), view_(view) {
    QStyle* style = QApplication::style();
    images_.insert(QStringLiteral("mainmenu"), style->standardIcon(QStyle::SP_DirHomeIcon));
    images_.insert(QStringLiteral("menu"), style->standardIcon(QStyle::SP_DirIcon));
    images_.insert(QStringLiteral("item"), style->standardIcon(QStyle::SP_FileIcon));

    view_->setHeaderHidden(true);
    view_->setColumnCount(1);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeCleared();
    for (MenuTreeNode* root : tree_.Roots()) addSubtree(root);
    SelectionChanged(tree_.SelectedItem());
    tree_.SetObserver(this);

    connect(view_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (updatingView_) return;
        MenuTreeNode* node = NodeOf(current);
        if (!node) return;
        tree_.SetSelectedItem(node);
        // A move by the keyboard makes the node current as a click does; a
        // change made by a mouse button is reported by the click that ends it.
        if (QApplication::mouseButtons() == Qt::NoButton) emit NodeClick(node);
    });
    connect(view_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!updatingView_) {
            if (MenuTreeNode* node = NodeOf(item)) node->SetExpanded(true);
        }
    });
    connect(view_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!updatingView_) {
            if (MenuTreeNode* node = NodeOf(item)) node->SetExpanded(false);
        }
    });
    connect(view_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (MenuTreeNode* node = NodeOf(item)) emit NodeClick(node);
    });
}

TreeViewAdapter::~TreeViewAdapter() {
    if (tree_.Observer() == this) tree_.SetObserver(nullptr);
}

void TreeViewAdapter::SetImage(const QString& imageKey, const QIcon& icon) {
    images_.insert(imageKey, icon);
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        if (it.key()->Image() == imageKey) paint(it.key(), it.value());
}

void TreeViewAdapter::paint(const MenuTreeNode* node, QTreeWidgetItem* item) const {
    item->setText(0, node->Text());
    item->setIcon(0, images_.value(node->Image()));
    item->setData(0, TreeNodes::KeyRole, node->Key());
    item->setData(0, Qt::BackgroundRole, node->BackColor().isValid() ? QVariant(node->BackColor()) : QVariant());
    item->setData(0, Qt::ForegroundRole, node->ForeColor().isValid() ? QVariant(node->ForeColor()) : QVariant());
}

void TreeViewAdapter::addSubtree(MenuTreeNode* node) {
    const QList<MenuTreeNode*> branch = node->Branch();
    for (MenuTreeNode* n : branch) NodeAdded(n);
    // The expanded state, now that the children are there.
    for (auto it = branch.crbegin(); it != branch.crend(); ++it) NodeChanged(*it);
}

void TreeViewAdapter::NodeAdded(MenuTreeNode* node) {
    Guard guard(updatingView_);
    auto* item = new QTreeWidgetItem;
    paint(node, item);
    items_.insert(node, item);
    nodes_.insert(item, node);
    if (MenuTreeNode* parent = node->Parent()) {
        QTreeWidgetItem* parentItem = ItemOf(parent);
        parentItem->insertChild(int(parent->ChildNodes().indexOf(node)), item);
    } else {
        view_->insertTopLevelItem(int(tree_.Roots().indexOf(node)), item);
    }
}

void TreeViewAdapter::forget(const MenuTreeNode* node) {
    for (const MenuTreeNode* n : node->Branch()) nodes_.remove(items_.take(n));
}

void TreeViewAdapter::NodeRemoving(MenuTreeNode* node) {
    Guard guard(updatingView_);
    QTreeWidgetItem* item = ItemOf(node);
    forget(node);
    delete item;  // takes its children with it
}

void TreeViewAdapter::NodeChanged(MenuTreeNode* node) {
    QTreeWidgetItem* item = ItemOf(node);
    if (!item) return;
    Guard guard(updatingView_);
    paint(node, item);
    item->setExpanded(node->Expanded());
}

void TreeViewAdapter::TreeCleared() {
    Guard guard(updatingView_);
    items_.clear();
    nodes_.clear();
    view_->clear();
}

void TreeViewAdapter::SelectionChanged(MenuTreeNode* node) {
    Guard guard(updatingView_);
    view_->setCurrentItem(ItemOf(node));
}

void TreeViewAdapter::NodeEnsureVisible(MenuTreeNode* node) {
    if (QTreeWidgetItem* item = ItemOf(node)) view_->scrollToItem(item);
}
