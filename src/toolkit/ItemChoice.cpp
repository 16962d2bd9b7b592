#include "toolkit/ItemChoice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QTreeWidget>

namespace ItemChoice {

namespace {
// Lives as long as its view; watches the view's viewport for the start of
// each press.
class Follower : public QObject {
public:
    Follower(QAbstractItemView* view, std::function<void(const QModelIndex&)> chosen)
        : QObject(view), view_(view), chosen_(std::move(chosen)) {
        view->viewport()->installEventFilter(this);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) {
                    // A view whose signals its owner blocks (while filling it)
                    // reports no choice, as its own signals would not.
                    if (!current.isValid() || view_->signalsBlocked()) return;
                    // A press that makes its item current has chosen it; the
                    // click that follows is the same choice.
                    if (QApplication::mouseButtons() != Qt::NoButton) pressMadeCurrent_ = true;
                    chosen_(current);
                });
        connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
            if (pressMadeCurrent_) {
                pressMadeCurrent_ = false;
                return;
            }
            if (index.isValid()) chosen_(index);
        });
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            pressMadeCurrent_ = false;
        return QObject::eventFilter(watched, e);
    }

private:
    QAbstractItemView* view_;
    std::function<void(const QModelIndex&)> chosen_;
    bool pressMadeCurrent_ = false;
};
} // namespace

void Follow(QAbstractItemView* view, std::function<void(const QModelIndex&)> chosen) {
    new Follower(view, std::move(chosen));
}

void Follow(QListWidget* list, std::function<void(QListWidgetItem*)> chosen) {
    Follow(static_cast<QAbstractItemView*>(list), [list, chosen = std::move(chosen)](const QModelIndex& index) {
        if (QListWidgetItem* item = list->item(index.row())) chosen(item);
    });
}

void Follow(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> chosen) {
    Follow(static_cast<QAbstractItemView*>(tree), [tree, chosen = std::move(chosen)](const QModelIndex& index) {
        if (QTreeWidgetItem* item = tree->itemFromIndex(index)) chosen(item);
    });
}

} // namespace ItemChoice
