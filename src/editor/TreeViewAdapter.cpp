#include "editor/TreeViewAdapter.h"

#include "platform/TreeNodes.h"
#include "toolkit/StandardIcons.h"

#include <QApplication>
#include <QHeaderView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <utility>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {
// Runs a change of the widget without feeding it back into the tree.
struct Guard {
    bool& flag;
    bool old;
    explicit Guard(bool& f) : flag(f), old(f) { flag = true; }
    ~Guard() { flag = old; }
};
// Hands a committed label on instead of writing it into the widget.
class LabelDelegate : public QStyledItemDelegate {
public:
    LabelDelegate(std::function<void(const QModelIndex&, const QString&)> committed, QObject* parent)
        : QStyledItemDelegate(parent), committed_(std::move(committed)) {}
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) committed_(index, line->text());
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        ++Open;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        --Open;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    // Where the row's text is painted, in the view's viewport.
    QRect TextRect(const QTreeWidget* view, const QModelIndex& index) const {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(index);
        const QSize iconSize = view->iconSize();
        const int side = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        option.decorationSize = iconSize.isValid() ? iconSize : QSize(side, side);
        initStyleOption(&option, index);
        QStyle* style = option.widget ? option.widget->style() : view->style();
        return style->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    }
    mutable int Open = 0;

private:
    std::function<void(const QModelIndex&, const QString&)> committed_;
};

int keyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_F2:
        return 113;
    case Qt::Key_Delete:
        return 46;
    default:
        return qtKey;
    }
}
} // namespace

TreeViewAdapter::TreeViewAdapter(MenuTree& tree, QTreeWidget* view, QObject* parent)
    : QObject(parent), tree_(tree), view_(view) {
    QStyle* style = QApplication::style();
    for (const char* key : {"mainmenu", "menu", "item"})
        images_.insert(QLatin1String(key), StandardIcons::MenuTreeImage(style, QLatin1String(key)));

    view_->setHeaderHidden(true);
    view_->setColumnCount(1);
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is one line beside an icon of one size.
    view_->setUniformRowHeights(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setItemDelegate(new LabelDelegate(
        [this](const QModelIndex& index, const QString& text) {
            if (MenuTreeNode* node = NodeOf(view_->itemFromIndex(index))) emit LabelEdited(node, text);
        },
        view_));
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fitLater(); });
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
        // change made by a mouse button is reported when the button is let go.
        if (QApplication::mouseButtons() == Qt::NoButton)
            emit NodeClick(node);
        else
            mouseMoved_ = true;
    });
    connect(view_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!updatingView_) {
            if (MenuTreeNode* node = NodeOf(item)) {
                node->SetExpanded(true);
                emit Expand(node);
            }
        }
        fitLater();
    });
    connect(view_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!updatingView_) {
            if (MenuTreeNode* node = NodeOf(item)) {
                node->SetExpanded(false);
                emit Collapse(node);
            }
        }
        fitLater();
    });
    connect(view_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (MenuTreeNode* node = NodeOf(item)) {
            mouseMoved_ = false;
            emit NodeClick(node);
        }
    });
}

int TreeViewAdapter::ShiftBits(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int TreeViewAdapter::ButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

TreeViewAdapter::~TreeViewAdapter() {
    if (tree_.Observer() == this) tree_.SetObserver(nullptr);
    view_->removeEventFilter(this);
    view_->viewport()->removeEventFilter(this);
}

MenuTreeNode* TreeViewAdapter::HitTest(int x, int y) const { return NodeOf(view_->itemAt(x, y)); }

void TreeViewAdapter::StartLabelEdit() {
    QTreeWidgetItem* item = ItemOf(tree_.SelectedItem());
    if (!item) return;
    view_->editItem(item, 0);
}

bool TreeViewAdapter::LabelEditing() const {
    const auto* delegate = dynamic_cast<const LabelDelegate*>(view_->itemDelegate());
    return delegate && delegate->Open > 0;
}

bool TreeViewAdapter::OnLabel(int x, int y) const {
    const auto* delegate = dynamic_cast<const LabelDelegate*>(view_->itemDelegate());
    const QModelIndex index = view_->indexAt(QPoint(x, y));
    return delegate && index.isValid() && delegate->TextRect(view_, index).contains(x, y);
}

bool TreeViewAdapter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (!k->isAutoRepeat()) emit KeyUp(keyCode(k->key()), ShiftBits(k->modifiers()));
    } else if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        if ((k->key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
            (k->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
            QPoint at = view_->viewport()->rect().topLeft();
            if (QTreeWidgetItem* item = ItemOf(tree_.SelectedItem())) {
                const QRect row = view_->visualItemRect(item);
                at = QPoint(row.left() + row.height(), row.bottom());
            }
            emit ContextMenuKey(view_->viewport()->mapToGlobal(at));
            return true;
        }
    } else if (watched == view_ && event->type() == QEvent::ContextMenu &&
               static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        // The desktop may report the Menu key as a context-menu request as
        // well as a key: the key press has opened the node's popup already.
        return true;
    } else if (watched == view_->viewport()) {
        switch (event->type()) {
        case QEvent::Paint:
            // Rows are never painted in a column of an earlier width.
            if (fitPending_) fitColumn();
            break;
        case QEvent::Resize:
            fitColumn();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(event);
            const QPoint p = m->position().toPoint();
            const int button = ButtonCode(m->button());
            const int shift = ShiftBits(m->modifiers());
            // After the widget has handled the press (selection) or release (click).
            const bool press = event->type() == QEvent::MouseButtonPress;
            QMetaObject::invokeMethod(
                this,
                [this, press, button, shift, p] {
                    if (press) {
                        emit MouseDown(button, shift, p.x(), p.y());
                        return;
                    }
                    // A press on one node and a release elsewhere (a drag
                    // moves the highlight) is no click of the widget: the
                    // node highlighted at the end becomes current all the
                    // same, as a click makes it.
                    if (mouseMoved_) {
                        mouseMoved_ = false;
                        if (MenuTreeNode* node = NodeOf(view_->currentItem())) emit NodeClick(node);
                    }
                    emit MouseUp(button, shift, p.x(), p.y());
                },
                Qt::QueuedConnection);
            // Only the left button selects: a right click shows the current
            // node's popup and leaves the highlight where the current node is.
            if (m->button() != Qt::LeftButton) return true;
            break;
        }
        case QEvent::MouseButtonDblClick:
            QMetaObject::invokeMethod(this, [this] { emit DblClick(); }, Qt::QueuedConnection);
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TreeViewAdapter::SetImage(const QString& imageKey, const QIcon& icon) {
    images_.insert(imageKey, icon);
    lastImage_ = {};
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        if (it.key()->Image() == imageKey) paint(it.key(), it.value());
}

namespace {
// The picture's key, kept on the row to tell when its icon changes.
constexpr int ImageKeyRole = Qt::UserRole + 101;

// Changes one value of a row only when it differs: every change makes the
// view lay out and repaint the row.
void setIfChanged(QTreeWidgetItem* item, int role, const QVariant& value) {
    if (item->data(0, role) != value) item->setData(0, role, value);
}
} // namespace

QIcon TreeViewAdapter::imageOf(const QString& imageKey) {
    // Rows mostly come in runs of one kind, with the same picture.
    if (imageKey.isEmpty()) return {};
    if (!lastImage_.first.isNull() && lastImage_.first == imageKey) return lastImage_.second;
    lastImage_ = {imageKey, images_.value(imageKey)};
    return lastImage_.second;
}

void TreeViewAdapter::paint(const MenuTreeNode* node, QTreeWidgetItem* item) {
    const bool textChanged = item->text(0) != node->Text();
    if (textChanged) item->setText(0, node->Text());
    if (textChanged || item->data(0, ImageKeyRole).toString() != node->Image() || !item->data(0, ImageKeyRole).isValid()) {
        item->setData(0, ImageKeyRole, node->Image());
        item->setIcon(0, imageOf(node->Image()));
        widths_.remove(item);
        fitLater();
    }
    setIfChanged(item, TreeNodes::KeyRole, node->Key());
    setIfChanged(item, Qt::BackgroundRole, node->BackColor().isValid() ? QVariant(node->BackColor()) : QVariant());
    setIfChanged(item, Qt::ForegroundRole, node->ForeColor().isValid() ? QVariant(node->ForeColor()) : QVariant());
    if (!(item->flags() & Qt::ItemIsEditable)) item->setFlags(item->flags() | Qt::ItemIsEditable);
}

void TreeViewAdapter::fitLater() {
    if (fitPending_) return;
    fitPending_ = true;
    // Until then a row shown takes at least the width on screen, where a click finds it.
    if (view_->isVisible() && view_->header()->sectionSize(0) < view_->viewport()->width())
        view_->header()->resizeSection(0, view_->viewport()->width());
    QTimer::singleShot(0, this, [this] { fitColumn(); });
}

int TreeViewAdapter::rowWidth(QTreeWidgetItem* item) {
    auto it = widths_.find(item);
    if (it == widths_.end()) it = widths_.insert(item, view_->sizeHintForIndex(view_->indexFromItem(item)).width());
    return *it;
}

void TreeViewAdapter::fitColumn() {
    fitPending_ = false;
    // The rows on screen, each indented by its depth.
    const int indentation = view_->indentation();
    const int rootLevel = view_->rootIsDecorated() ? 1 : 0;
    const int bottom = view_->viewport()->height();
    int widest = 0;
    for (QTreeWidgetItem* item = view_->itemAt(0, 0); item; item = view_->itemBelow(item)) {
        int level = rootLevel;
        for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) ++level;
        widest = qMax(widest, rowWidth(item) + level * indentation);
        if (view_->visualItemRect(item).bottom() >= bottom) break;
    }
    if (view_->header()->sectionSize(0) != widest) view_->header()->resizeSection(0, widest);
}

void TreeViewAdapter::addSubtree(MenuTreeNode* node) {
    const QList<MenuTreeNode*> branch = node->Branch();
    for (MenuTreeNode* n : branch) NodeAdded(n);
    // The expanded state, now that the children are there.
    for (auto it = branch.crbegin(); it != branch.crend(); ++it) NodeChanged(*it);
}

void TreeViewAdapter::ShowAddedChildren(MenuTreeNode* node) {
    QTreeWidgetItem* parentItem = ItemOf(node);
    if (!parentItem) return;
    Guard guard(updatingView_);
    QList<QTreeWidgetItem*> tops;
    QList<MenuTreeNode*> added;
    for (MenuTreeNode* child : node->ChildNodes()) {
        if (ItemOf(child)) continue;
        // Parents come before their children in a branch.
        for (MenuTreeNode* n : child->Branch()) {
            auto* item = new QTreeWidgetItem;
            paint(n, item);
            items_.insert(n, item);
            nodes_.insert(item, n);
            if (n == child)
                tops.append(item);
            else
                ItemOf(n->Parent())->addChild(item);
            added.append(n);
        }
    }
    parentItem->insertChildren(parentItem->childCount(), tops);
    // Children first, as a subtree added expands; then node and its ancestors.
    for (auto it = added.crbegin(); it != added.crend(); ++it)
        if ((*it)->Expanded()) ItemOf(*it)->setExpanded(true);
    for (MenuTreeNode* up = node; up; up = up->Parent()) NodeChanged(up);
    fitLater();
}

void TreeViewAdapter::NodeAdded(MenuTreeNode* node) {
    Guard guard(updatingView_);
    auto* item = new QTreeWidgetItem;
    paint(node, item);
    items_.insert(node, item);
    nodes_.insert(item, node);
    if (MenuTreeNode* parent = node->Parent()) {
        QTreeWidgetItem* parentItem = ItemOf(parent);
        // An arriving tree's nodes come in order, each after its elder siblings.
        const int at = adopting_ ? parentItem->childCount() : int(parent->ChildNodes().indexOf(node));
        parentItem->insertChild(at, item);
    } else if (adopting_) {
        adoptedRoots_.append(item);
    } else {
        view_->insertTopLevelItem(int(tree_.Roots().indexOf(node)), item);
    }
}

void TreeViewAdapter::forget(const MenuTreeNode* node) {
    for (const MenuTreeNode* n : node->Branch()) {
        QTreeWidgetItem* item = items_.take(n);
        nodes_.remove(item);
        widths_.remove(item);
    }
    fitLater();
}

void TreeViewAdapter::NodeRemoving(MenuTreeNode* node) {
    Guard guard(updatingView_);
    QTreeWidgetItem* item = ItemOf(node);
    forget(node);
    delete item;  // takes its children with it
}

void TreeViewAdapter::NodeChanged(MenuTreeNode* node) {
    QTreeWidgetItem* item = ItemOf(node);
    // An arriving node was painted just now; it expands once in the view.
    if (!item || adopting_) return;
    Guard guard(updatingView_);
    paint(node, item);
    if (item->isExpanded() != node->Expanded()) {
        item->setExpanded(node->Expanded());
        fitLater();
    }
}

void TreeViewAdapter::TreeCleared() {
    Guard guard(updatingView_);
    items_.clear();
    nodes_.clear();
    widths_.clear();
    view_->clear();
    fitLater();
}

void TreeViewAdapter::AdoptBegins() {
    adopting_ = true;
    adoptedRoots_.clear();
}

void TreeViewAdapter::AdoptEnded() {
    adopting_ = false;
    Guard guard(updatingView_);
    view_->insertTopLevelItems(view_->topLevelItemCount(), std::exchange(adoptedRoots_, {}));
    // Children first, as a subtree added expands.
    const QList<MenuTreeNode*> nodes = tree_.Nodes();
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it)
        if ((*it)->Expanded())
            if (QTreeWidgetItem* item = ItemOf(*it)) item->setExpanded(true);
    fitLater();
}

void TreeViewAdapter::SelectionChanged(MenuTreeNode* node) {
    Guard guard(updatingView_);
    view_->setCurrentItem(ItemOf(node));
}

void TreeViewAdapter::NodeEnsureVisible(MenuTreeNode* node) {
    if (QTreeWidgetItem* item = ItemOf(node)) view_->scrollToItem(item);
}
