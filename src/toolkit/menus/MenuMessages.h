#pragma once
// The menu messages of a window.  Qt has no events for drawing, measuring,
// opening and leaving menus, so one shared menu style and the menus' own
// signals send them to the window that owns the menus, as events of the
// program's own types, through the subclassing dispatcher.  Only items that
// a handler has made owner-drawn (the OwnerDrawMark property holds their
// record number) are drawn and measured through the window; for any other
// item, and when no handler draws, the base style does it.
#include "toolkit/MSubclass.h"

#include <QSize>

class QAction;
class QMenu;
class QPainter;
class QStyleOptionMenuItem;
class QWidget;

namespace MenuMessages {
// The action property that makes an item owner-drawn: its record number.
inline constexpr const char* OwnerDrawMark = "orvOwnerDraw";
int OwnerDrawRecord(const QAction* action);   // 0 when not owner-drawn
void SetOwnerDrawRecord(QAction* action, int record);   // 0 removes the mark

// Sends the menu messages of every menu under the window to the window (and
// of menus added later, once their parent menu opens).
void Watch(QWidget* window);
// Sends the drawing and measuring of the bar's owner-drawn items to the
// window that owns the bar (as for its menus).
void WatchMenuBar(QWidget* menuBar);
// The watched window that owns the menu, or nullptr.
QWidget* WindowOf(const QWidget* menu);
// The text of the item as its menu shows it: the caption, a tab and the
// accelerator text (the action's own text after a tab, else its shortcut).
QString ItemText(const QAction* action);
// The width QMenu adds to its column for accelerator texts (the widest one).
int MenuShortcutWidth(const QMenu* menu);
} // namespace MenuMessages

// WM_INITMENUPOPUP: a popup is about to open.
class InitMenuPopupEvent : public MessageEvent {
public:
    explicit InitMenuPopupEvent(QMenu* popup) : MessageEvent(OrvMessages::InitMenuPopup), Popup(popup) {}
    QMenu* Popup;
};

// WM_EXITMENULOOP: every menu of the window has closed.
class ExitMenuLoopEvent : public MessageEvent {
public:
    ExitMenuLoopEvent() : MessageEvent(OrvMessages::ExitMenuLoop) {}
};

// WM_MENUCHAR: a character typed in an open popup.  A result of position Or
// &H20000 runs that item and closes the menu, &H10000 selects it, &H30000
// closes the menu; 0 leaves the key to the menu.
class MenuCharEvent : public MessageEvent {
public:
    MenuCharEvent(QMenu* popup, QChar character)
        : MessageEvent(OrvMessages::MenuChar), Popup(popup), Character(character) {}
    QMenu* Popup;
    QChar Character;
};

// WM_MEASUREITEM: the size of an owner-drawn item.  A handler sets Size and Measured.
class MeasureItemEvent : public MessageEvent {
public:
    MeasureItemEvent(QWidget* menu, QAction* action, const QStyleOptionMenuItem* option, QSize size)
        : MessageEvent(OrvMessages::MeasureItem), Menu(menu), Action(action), Option(option), Size(size) {}
    QWidget* Menu;      // a QMenu, or another owner-drawn control
    QAction* Action;
    const QStyleOptionMenuItem* Option;
    QSize Size;
    bool Measured = false;
};

// WM_DRAWITEM: an owner-drawn item to paint.  A handler that painted sets Drawn.
class DrawItemEvent : public MessageEvent {
public:
    DrawItemEvent(QWidget* menu, QAction* action, const QStyleOptionMenuItem* option, QPainter* painter)
        : MessageEvent(OrvMessages::DrawItem), Menu(menu), Action(action), Option(option), Painter(painter) {}
    QWidget* Menu;
    QAction* Action;
    const QStyleOptionMenuItem* Option;
    QPainter* Painter;
    bool Drawn = false;
};

// WM_MENUSELECT: the item under the pointer or keyboard changed.
class MenuSelectEvent : public MessageEvent {
public:
    MenuSelectEvent(QMenu* popup, QAction* action)
        : MessageEvent(OrvMessages::MenuSelect), Popup(popup), Action(action) {}
    QMenu* Popup;
    QAction* Action;
};

// WM_COMMAND: an item was chosen.
class CommandEvent : public MessageEvent {
public:
    explicit CommandEvent(QAction* action) : MessageEvent(OrvMessages::Command), Action(action) {}
    QAction* Action;
};
