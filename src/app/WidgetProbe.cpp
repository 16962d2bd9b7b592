/*
 * Answers questions about the running program's widgets over a local socket, one line of JSON for
 * each request line. StartFromEnvironment opens the socket when an environment variable names one;
 * serve then passes each complete line to Answer, which splits it at tabs and picks one of the
 * answer functions by its first word. Those look up live widgets by object name, read their state
 * and build the reply, without keeping anything between requests. Rectangles are given in global
 * screen coordinates, and a failed lookup gives an object whose "found" is false. Everything here
 * touches widgets directly, so it has to run on the GUI thread.
 */
#include "app/WidgetProbe.h"

#include "editor/UndoFeature.h"
#include "grids/FlexGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QTreeView>
#include <QWidget>

#include <unistd.h>

namespace {

// An empty QRect gives four zeros, which is how cellAnswer reports a cell that has no place on the
// screen.
QJsonObject rectJson(const QRect& r) {
    return {{QStringLiteral("x"), r.x()}, {QStringLiteral("y"), r.y()}, {QStringLiteral("w"), r.width()},
            {QStringLiteral("h"), r.height()}};
}

// The local rectangle must be in w's own coordinates. For item views and grids that means passing
// the viewport, not the view, as cell and row positions are counted from the viewport's corner.
QRect globalRect(const QWidget* w, const QRect& local) { return QRect(w->mapToGlobal(local.topLeft()), local.size()); }

// Whether the widget is shown now: itself and its window visible, the window not minimised.
bool onScreen(const QWidget* w) { return w->isVisible() && !w->window()->isMinimized(); }

// Whether w's object name and its ancestors' match the path "a/b/name".
bool matchesPath(const QWidget* w, const QStringList& path) {
    // The last part must be the widget's own name. The earlier parts are then looked for from the
    // inside outwards, and ancestors with other names are passed over: "main/list" matches a
    // "list" inside an unnamed container inside "main". A path of one part starts with i at -1 and
    // matches at once. The path must not be empty, which findWidget sees to.
    if (w->objectName() != path.last()) return false;
    int i = int(path.size()) - 2;
    for (const QObject* p = w->parent(); p && i >= 0; p = p->parent())
        if (p->objectName() == path[i]) --i;
    return i < 0;
}

// The widget a path names: a shown one first, the most recently raised window winning.
QWidget* findWidget(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return nullptr;
    QWidget* hidden = nullptr;
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        if (!matchesPath(w, parts)) continue;
        // Hidden matches are kept only as a fallback, so that a request can still learn that the
        // widget exists and is not visible. The first one found is used.
        if (!onScreen(w)) {
            if (!hidden) hidden = w;
            continue;
        }
        // A modal dialog or pop-up over the main window holds the user's attention.
        if (!shown || w->window() == QApplication::activeModalWidget() || w->window() == QApplication::activePopupWidget())
            shown = w;
    }
    return shown ? shown : hidden;
}

// Gives the text a user would read in the widget. Kinds not listed here give an empty string, as
// does a list or tree without a current entry.
QString textOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    // A list or tree: its current entry.
    if (auto* v = qobject_cast<const QAbstractItemView*>(w)) return v->currentIndex().data(Qt::DisplayRole).toString();
    return {};
}

QJsonObject widgetJson(const QWidget* w) {
    QJsonObject o = rectJson(globalRect(w, w->rect()));
    o.insert(QStringLiteral("found"), true);
    o.insert(QStringLiteral("name"), w->objectName());
    o.insert(QStringLiteral("visible"), onScreen(w));
    o.insert(QStringLiteral("enabled"), w->isEnabled());
    o.insert(QStringLiteral("class"), QString::fromLatin1(w->metaObject()->className()));
    o.insert(QStringLiteral("window"), w->window()->windowTitle());
    o.insert(QStringLiteral("windowName"), w->window()->objectName());
    o.insert(QStringLiteral("text"), textOf(w));
    // Only buttons have this key, so its absence means that the widget is not a button rather than
    // that it is unchecked.
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) o.insert(QStringLiteral("checked"), b->isChecked());
    return o;
}

QJsonObject notFound() { return {{QStringLiteral("found"), false}}; }

QJsonObject widgetAnswer(const QString& path) {
    const QWidget* w = findWidget(path);
    return w ? widgetJson(w) : notFound();
}

// One action can be attached to several widgets, so the search goes on until it reaches a shown
// menu, menu bar or tool bar that gives the action a place. The rectangle is where a click would
// trigger it.
QJsonObject actionAnswer(const QString& name) {
    for (QWidget* w : QApplication::allWidgets()) {
        if (!onScreen(w)) continue;
        for (QAction* a : w->actions()) {
            // A menu bar's titles are named by their menus.
            const bool named = a->objectName() == name || (a->menu() && a->menu()->objectName() == name);
            if (!named || !a->isVisible()) continue;
            QRect r;
            if (auto* m = qobject_cast<QMenu*>(w)) r = m->actionGeometry(a);
            else if (auto* b = qobject_cast<QMenuBar*>(w)) r = b->actionGeometry(a);
            else if (auto* t = qobject_cast<QToolBar*>(w)) {
                // The tool bar lays its button out as a child, so the button's geometry is already
                // in the tool bar's coordinates, as globalRect needs.
                if (QWidget* button = t->widgetForAction(a)) r = button->geometry();
            }
            // Any other kind of widget leaves the rectangle empty, for example a window that holds
            // the action only for its shortcut. The search then moves on to the next place.
            if (r.isEmpty()) continue;
            QJsonObject o = rectJson(globalRect(w, r));
            o.insert(QStringLiteral("found"), true);
            o.insert(QStringLiteral("visible"), true);
            o.insert(QStringLiteral("enabled"), a->isEnabled());
            o.insert(QStringLiteral("text"), a->text());
            o.insert(QStringLiteral("checked"), a->isChecked());
            o.insert(QStringLiteral("window"), w->window()->windowTitle());
            return o;
        }
    }
    return notFound();
}

// Counts the rows under parent, all levels down.
int countRows(const QAbstractItemModel* model, const QModelIndex& parent) {
    int n = model->rowCount(parent);
    // Children are looked for under column 0 only. A top row with two children, one of which has a
    // child of its own, counts as 4.
    for (int r = model->rowCount(parent) - 1; r >= 0; --r) n += countRows(model, model->index(r, 0, parent));
    return n;
}

// Finds the entry whose text equals the given one, at any depth; which counts from 0 among equal
// texts. The number of matches and of all rows is reported even when which is out of range, so the
// caller can tell a missing text from a wrong count.
QJsonObject itemAnswer(const QString& path, const QString& text, int which) {
    QWidget* w = findWidget(path);
    auto* view = qobject_cast<QAbstractItemView*>(w);
    // A combo box keeps its entries in the view of its drop-down list. While that list is closed
    // the entry is found but reported as not visible.
    if (auto* combo = qobject_cast<QComboBox*>(w)) view = combo->view();
    if (!view || !view->model()) return notFound();
    // The -1 asks for all hits instead of the first. The search begins at the first top row and
    // goes down into children because of MatchRecursive.
    const QModelIndexList hits = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, -1,
                                                       Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchWrap);
    QJsonObject o = notFound();
    if (which >= 0 && which < hits.size()) {
        const QModelIndex hit = hits[which];
        const QRect r = view->visualRect(hit);
        o = rectJson(globalRect(view->viewport(), r));
        o.insert(QStringLiteral("found"), true);
        // A row scrolled out of the viewport still has a rectangle, so being on screen is not
        // enough. A row that is partly in view counts as visible.
        o.insert(QStringLiteral("visible"), onScreen(view) && view->viewport()->rect().intersects(r));
        o.insert(QStringLiteral("selected"), view->selectionModel() && view->selectionModel()->isSelected(hit));
        o.insert(QStringLiteral("current"), view->currentIndex() == hit);
    }
    o.insert(QStringLiteral("matches"), int(hits.size()));
    o.insert(QStringLiteral("rows"), countRows(view->model(), QModelIndex()));
    return o;
}

// The rows of a tree view as shown (children of collapsed rows left out),
// with the label editor open on a row, its text and its selected text.
QJsonObject rowsAnswer(const QString& path) {
    auto* view = qobject_cast<QTreeView*>(findWidget(path));
    if (!view || !view->model()) return notFound();
    QJsonArray rows;
    // indexBelow follows the order on the screen and steps over the children of collapsed rows.
    // Rows scrolled out of view are still listed, with rectangles outside the viewport.
    for (QModelIndex i = view->model()->index(0, 0); i.isValid(); i = view->indexBelow(i)) {
        int depth = 0;
        // Counts the parents up to the invisible root: a top row has depth 0, its child 1.
        for (QModelIndex up = i.parent(); up.isValid(); up = up.parent()) ++depth;
        QJsonObject row = rectJson(globalRect(view->viewport(), view->visualRect(i)));
        row.insert(QStringLiteral("text"), i.data(Qt::DisplayRole).toString());
        row.insert(QStringLiteral("depth"), depth);
        row.insert(QStringLiteral("children"), view->model()->hasChildren(i));
        row.insert(QStringLiteral("expanded"), view->isExpanded(i));
        row.insert(QStringLiteral("current"), view->currentIndex() == i);
        // An open label editor is the widget set on the row's index. Another kind of widget there,
        // or none, makes the cast null and the row counts as not being edited.
        const auto* editor = qobject_cast<const QLineEdit*>(view->indexWidget(i));
        row.insert(QStringLiteral("editing"), editor != nullptr);
        if (editor) {
            row.insert(QStringLiteral("editorText"), editor->text());
            row.insert(QStringLiteral("editorSelected"), editor->selectedText());
        }
        rows.append(row);
    }
    QJsonObject o = widgetJson(view);
    o.insert(QStringLiteral("indentation"), view->indentation());
    o.insert(QStringLiteral("rows"), rows);
    return o;
}

// The project's undo and redo steps.
QJsonObject undoAnswer() {
    return {{QStringLiteral("found"), true},
            {QStringLiteral("undo"), int(UndoFeature::UndoCount())},
            {QStringLiteral("redo"), int(UndoFeature::RedoCount())},
            {QStringLiteral("caption"), UndoFeature::UndoCount() ? UndoFeature::State().UndoCaption : QString()}};
}

// Takes the first row with a cell whose trimmed text equals the given one, and treats that cell as
// the caption of a value to its right. Columns less than 4 pixels wide in the viewport are passed
// over when looking for the value, so hidden ones and slivers do not count. The texts of the row
// are given even when it is scrolled out of view; only the rectangles are then zero.
QJsonObject cellAnswer(const QString& path, const QString& text) {
    auto* grid = qobject_cast<FlexGrid*>(findWidget(path));
    if (!grid) return notFound();
    for (int row = 0; row < grid->Rows(); ++row) {
        int col = 0;
        while (col < grid->Cols() && grid->TextMatrix(row, col).trimmed() != text) ++col;
        // No cell of this row matched: the inner loop ran past the last column.
        if (col == grid->Cols()) continue;
        // The grid's own hit test gives the cells' pixels, as a click finds them.
        const QSize area = grid->viewport()->size();
        QRect rows;
        // One rectangle per column, empty at first. Each pixel that the hit test assigns to a
        // column widens its rectangle, so hits from x 40 to 99 give x 40 and width 60. Columns
        // that are never hit stay empty.
        QVector<QRect> cols(grid->Cols());
        for (int y = 0; y < area.height(); ++y)
            if (grid->RowAt(y) == row) rows |= QRect(0, y, 1, 1);
        for (int x = 0; x < area.width(); ++x)
            if (const int c = grid->ColAt(x); c >= 0) cols[c] |= QRect(x, 0, 1, 1);
        const bool shown = !rows.isEmpty() && onScreen(grid);
        auto cellRect = [&](int c) {
            return shown && !cols[c].isEmpty()
                       ? globalRect(grid->viewport(), QRect(cols[c].x(), rows.y(), cols[c].width(), rows.height()))
                       : QRect();
        };
        // The value cell: the first shown column right of the caption.
        int value = col + 1;
        while (value < grid->Cols() && cols[value].width() < 4) ++value;
        QJsonArray texts;
        for (int c = 0; c < grid->Cols(); ++c) texts.append(grid->TextMatrix(row, c));
        return {{QStringLiteral("found"), true},
                {QStringLiteral("visible"), shown},
                {QStringLiteral("row"), row},
                {QStringLiteral("current"), grid->Row() == row},
                {QStringLiteral("currentRow"), grid->Row()},
                {QStringLiteral("currentCol"), grid->Col()},
                {QStringLiteral("label"), rectJson(cellRect(col))},
                {QStringLiteral("value"), rectJson(value < grid->Cols() ? cellRect(value) : QRect())},
                {QStringLiteral("valueText"), value < grid->Cols() ? grid->TextMatrix(row, value) : QString()},
                {QStringLiteral("texts"), texts}};
    }
    return notFound();
}

QJsonObject windowsAnswer() {
    QJsonArray list;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!onScreen(w)) continue;
        // For a top-level window geometry is already in screen coordinates. It leaves out the
        // frame and title bar.
        QJsonObject o = rectJson(w->geometry());
        o.insert(QStringLiteral("name"), w->objectName());
        o.insert(QStringLiteral("class"), QString::fromLatin1(w->metaObject()->className()));
        o.insert(QStringLiteral("title"), w->windowTitle());
        o.insert(QStringLiteral("popup"), w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip);
        o.insert(QStringLiteral("modal"), w->isModal());
        o.insert(QStringLiteral("maximized"), w->isMaximized());
        list.append(o);
    }
    return {{QStringLiteral("found"), true}, {QStringLiteral("windows"), list}};
}

QString nameOf(const QWidget* w) { return w ? w->objectName() : QString(); }

// The names of the widget and its parents, outermost first, joined by '/'.
QString pathOf(const QWidget* w) {
    QStringList names;
    // Unnamed parents add empty names, as in "main//list". findWidget drops empty parts, so such a
    // path can be sent back in a later request.
    for (; w; w = w->parentWidget()) names.prepend(w->objectName());
    return names.join(u'/');
}

// "found" is true even when nothing has the focus; the names are then empty strings.
QJsonObject focusAnswer() {
    const QWidget* f = QApplication::focusWidget();
    return {{QStringLiteral("found"), true},
            {QStringLiteral("focus"), nameOf(f)},
            {QStringLiteral("focusClass"), f ? QString::fromLatin1(f->metaObject()->className()) : QString()},
            {QStringLiteral("focusPath"), pathOf(f)},
            {QStringLiteral("activeWindow"), nameOf(QApplication::activeWindow())},
            {QStringLiteral("activeTitle"),
             QApplication::activeWindow() ? QApplication::activeWindow()->windowTitle() : QString()},
            {QStringLiteral("modal"), nameOf(QApplication::activeModalWidget())},
            {QStringLiteral("popup"), nameOf(QApplication::activePopupWidget())}};
}

} // namespace

QByteArray WidgetProbe::Answer(const QByteArray& request) {
    // Trimming removes the line end, and trailing tabs with it, so "widget" followed by a tab and
    // nothing else has one part and ends as an unknown request. split gives at least one part,
    // which makes first valid even for an empty line.
    const QStringList args = QString::fromUtf8(request).trimmed().split(QLatin1Char('\t'));
    const QString& verb = args.first();
    QJsonObject answer = notFound();
    if (verb == QLatin1String("widget") && args.size() == 2) answer = widgetAnswer(args[1]);
    else if (verb == QLatin1String("action") && args.size() == 2) answer = actionAnswer(args[1]);
    else if (verb == QLatin1String("item") && (args.size() == 3 || args.size() == 4))
        answer = itemAnswer(args[1], args[2], args.size() == 4 ? args[3].toInt() : 0);
    else if (verb == QLatin1String("cell") && args.size() == 3) answer = cellAnswer(args[1], args[2]);
    else if (verb == QLatin1String("rows") && args.size() == 2) answer = rowsAnswer(args[1]);
    else if (verb == QLatin1String("undo")) answer = undoAnswer();
    else if (verb == QLatin1String("windows")) answer = windowsAnswer();
    else if (verb == QLatin1String("focus")) answer = focusAnswer();
    else answer.insert(QStringLiteral("error"), QStringLiteral("unknown request"));
    // Compact JSON contains no line breaks, so the newline marks the end of the answer for the
    // reader.
    return QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
}

// Without the variable nothing is created. A probe that listens belongs to owner and ends with it;
// one that cannot listen is deleted at once, and the program goes on without it.
void WidgetProbe::StartFromEnvironment(QObject* owner) {
    const QString path = qEnvironmentVariable("ORV_WIDGET_PROBE");
    if (path.isEmpty()) return;
    auto* probe = new WidgetProbe(owner);
    if (!probe->listen(path)) {
        qWarning("Widget probe: cannot listen on %s", qPrintable(path));
        delete probe;
    }
}

WidgetProbe::WidgetProbe(QObject* owner) : QObject(owner), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) serve(socket);
    });
}

bool WidgetProbe::listen(const QString& path) {
    // Only the user who started the program may connect; the socket's folder
    // must be the user's own private one.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // The folder must belong to the user running the program and give nothing to group or others:
    // mode 0700 passes, 0755 does not. This comes before removeServer, so nothing is deleted in a
    // folder that is refused.
    if (!folder.isDir() || folder.ownerId() != ::getuid() ||
        (folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                 QFile::WriteOther | QFile::ExeOther)))
        return false;
    // The access option takes effect when the socket is created, so it has to be set before
    // listen.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a run that ended abruptly would make listen fail, so it is removed
    // first.
    QLocalServer::removeServer(path);
    return server_->listen(path);
}

void WidgetProbe::serve(QLocalSocket* socket) {
    // The socket deletes itself once the other side disconnects. It is also the context of the
    // connection below, which therefore ends with it.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Data may arrive in pieces or several lines at a time. An incomplete line stays in the
    // socket's buffer until its end arrives, and the loop answers all complete ones in order, as
    // no further signal is due for lines already received.
    connect(socket, &QLocalSocket::readyRead, socket, [socket] {
        while (socket->canReadLine()) socket->write(Answer(socket->readLine()));
    });
}
