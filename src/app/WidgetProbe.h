#pragma once
// A read-only window probe for the desktop journey test.  Only when the
// environment variable ORV_WIDGET_PROBE names a local socket path does the
// program listen there; a driver that runs as the same user asks, one line per
// question, where widgets are on the screen and gets one JSON line back:
//
//   widget <path>          visible, enabled, global rectangle, class, window title,
//                          text (buttons, labels, text boxes, combo boxes)
//   action <name>          the action's rectangle in whichever visible menu,
//                          menu bar or tool bar shows it
//   item <view> <text> [n] the rectangle of the n-th (from 0) item with that text
//                          in an item view (or a combo box's list), how many items
//                          have that text and how many rows the view has
//   cell <grid> <text>     the row of a property grid whose caption is that text:
//                          the rectangles of the caption and of the value cell
//                          right of it, and the row's texts
//   rows <tree>            the rows a tree view shows: text, rectangle, depth,
//                          children, expanded, current, and the label editor
//                          open on a row with its text and selected text
//   undo                   the number of undo and redo steps, the newest caption
//   windows                the visible top-level windows and pop-ups
//   focus                  the focused widget, the active window and pop-up
//
// A <path> is an object name, optionally preceded by the names of ancestors
// ("frmFontSize/cmdOK").  Arguments are separated by tabs.  Nothing is changed.
#include <QObject>

class QLocalServer;
class QLocalSocket;

class WidgetProbe : public QObject {
public:
    // Starts the probe when ORV_WIDGET_PROBE is set; does nothing otherwise.
    static void StartFromEnvironment(QObject* owner);

    // The answer to one request line (a compact JSON object).
    static QByteArray Answer(const QByteArray& request);

private:
    explicit WidgetProbe(QObject* owner);
    bool listen(const QString& path);
    void serve(QLocalSocket* socket);

    QLocalServer* server_;
};
