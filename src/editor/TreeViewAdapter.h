#pragma once
// Shows a MenuTree in a QTreeWidget and keeps the two in step: every change
// of the tree (nodes added and removed, texts, images, colours, expanded
// state, selection, scrolling into view) reaches the widget, and the user's
// selecting, expanding and collapsing in the widget reach the tree.  The
// node's image key picks its icon from the adapter's image list.
#include "model/MenuTree.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <utility>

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

    // Shows the subtrees below node that were added to the tree while the
    // adapter was not its observer (node itself is shown already and had no
    // children): their rows are built apart from the view and go into it
    // together, and the nodes' expanded states follow.
    void ShowAddedChildren(MenuTreeNode* node);

    // The old control's codes of a mouse button and of the modifier keys.
    static int ButtonCode(Qt::MouseButton button);
    static int ShiftBits(Qt::KeyboardModifiers modifiers);

    // The node at a viewport position, or nullptr.
    MenuTreeNode* HitTest(int x, int y) const;
    // Whether a viewport position lies on a node's text (not on its expand
    // arrow, its icon or the empty part of its row).
    bool OnLabel(int x, int y) const;
    // Opens the label editor on the selected node.
    void StartLabelEdit();
    bool LabelEditing() const;

signals:
    // The user clicked a node or moved to it with the keyboard.
    void NodeClick(MenuTreeNode* node);
    // A label edit was committed with that text.
    void LabelEdited(MenuTreeNode* node, const QString& text);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    // Shift+F10 or the Menu key: the keyboard's right click, at `at` (global),
    // the selected node's row.
    void ContextMenuKey(const QPoint& at);
    void DblClick();
    // The user collapsed or expanded a node.
    void Collapse(MenuTreeNode* node);
    void Expand(MenuTreeNode* node);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NodeAdded(MenuTreeNode* node) override;
    void NodeRemoving(MenuTreeNode* node) override;
    void NodeChanged(MenuTreeNode* node) override;
    void TreeCleared() override;
    void AdoptBegins() override;
    void AdoptEnded() override;
    void SelectionChanged(MenuTreeNode* node) override;
    void NodeEnsureVisible(MenuTreeNode* node) override;

    void addSubtree(MenuTreeNode* node);
    void paint(const MenuTreeNode* node, QTreeWidgetItem* item);
    void forget(const MenuTreeNode* node);
    // The column is as wide as the widest row on screen, so that a long text
    // scrolls the tree across instead of being cut short.  It is fitted once
    // after a run of changes or a scroll, from widths kept for each row until
    // its text or picture changes: no other row's text is measured.
    void fitLater();
    void fitColumn();
    int rowWidth(QTreeWidgetItem* item);

    MenuTree& tree_;
    QTreeWidget* view_;
    QHash<QString, QIcon> images_;
    std::pair<QString, QIcon> lastImage_;  // the picture found last
    QIcon imageOf(const QString& imageKey);
    QHash<const MenuTreeNode*, QTreeWidgetItem*> items_;
    QHash<const QTreeWidgetItem*, MenuTreeNode*> nodes_;
    QHash<const QTreeWidgetItem*, int> widths_;
    bool updatingView_ = false;
    bool fitPending_ = false;
    // The mouse moved the highlight to a node not yet reported by NodeClick.
    bool mouseMoved_ = false;
    // While a whole tree arrives its rows are built apart from the view and
    // go into it together: a row added to the view one at a time makes the
    // view update for each.
    bool adopting_ = false;
    QList<QTreeWidgetItem*> adoptedRoots_;
};
