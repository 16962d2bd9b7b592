#pragma once
// A list or tree whose choice does something (shows a page, writes a value,
// fills a box).  The user chooses an item with the mouse or with the
// keyboard (arrows, Home/End, Page keys, type-ahead), and either way
// `chosen` runs once: when the current item changes, and on a click of an
// item that the click did not make current (the current one clicked again).
// A click that makes its item current runs it once, not twice.  A change the
// program makes runs it too, so callers keep their filling guarded (or the
// view's signals blocked).  A
// double-click is left to the view and its own handler.
#include <QModelIndex>

#include <functional>

class QAbstractItemView;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

namespace ItemChoice {

void Follow(QAbstractItemView* view, std::function<void(const QModelIndex&)> chosen);
void Follow(QListWidget* list, std::function<void(QListWidgetItem*)> chosen);
void Follow(QTreeWidget* tree, std::function<void(QTreeWidgetItem*)> chosen);

} // namespace ItemChoice
