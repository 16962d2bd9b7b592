/*
 * Turns what Qt's menus do into events sent to the watched window above them. Watch records a
 * window and gives the menus under it the shared style, a key filter and signal connections. From
 * then on the style sends measure and draw events, the filter sends typed characters, and the
 * signals report opening, hovering, choosing and closing. The receiving window is looked up
 * through the parent chain for each event, so a menu must have a watched ancestor. The events are
 * sent synchronously, and the sender reads the handler's answer from the event object straight
 * afterwards.
 */
#include "toolkit/menus/MenuMessages.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QTimer>

namespace MenuMessages {

int OwnerDrawRecord(const QAction* action) {
    // A missing property reads as 0, the same as an item that is not owner-drawn.
    return action ? action->property(OwnerDrawMark).toInt() : 0;
}

void SetOwnerDrawRecord(QAction* action, int record) {
    if (!action) return;
    // Setting an invalid QVariant removes a dynamic property, so no stale mark stays behind.
    action->setProperty(OwnerDrawMark, record > 0 ? QVariant(record) : QVariant());
}

QString ItemText(const QAction* action) {
    if (!action) return QString();
    QString text = action->text();
    if (!text.contains(u'\t') && !action->shortcut().isEmpty())
        text += u'\t' + action->shortcut().toString(QKeySequence::NativeText);
    return text;
}

// Hidden items and separators are left out, and a menu without accelerator texts gives 0. The
// style subtracts this width from what the owner measured.
int MenuShortcutWidth(const QMenu* menu) {
    if (!menu) return 0;
    const QFontMetrics fm = menu->fontMetrics();
    int widest = 0;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QString text = ItemText(a);
        const qsizetype tab = text.indexOf(u'\t');
        if (tab >= 0) widest = std::max(widest, fm.horizontalAdvance(text.mid(tab + 1)));
    }
    return widest;
}

namespace {

// Guarded pointers, so a destroyed window turns into a null entry; Watch sweeps those out.
QList<QPointer<QWidget>>& watched() {
    static QList<QPointer<QWidget>> w;
    return w;
}

// The owner-drawn action an item option stands for: by the item's place
// when it has one (drawing), else by its text (measuring).
QAction* actionOf(const QMenu* menu, const QStyleOptionMenuItem* opt, bool byPlace) {
    // While drawing, the option's rectangle is the item's real place in the menu, so its centre
    // finds the action even when two items share a caption. Unlike the search by text, this can
    // return an item that is not owner-drawn, so drawControl checks the record itself.
    if (byPlace) return menu->actionAt(opt->rect.center());
    const bool separator = opt->menuItemType == QStyleOptionMenuItem::Separator;
    const QString caption = opt->text.section(u'\t', 0, 0);
    for (QAction* a : menu->actions())
        if (a->isVisible() && a->isSeparator() == separator && a->text().section(u'\t', 0, 0) == caption &&
            OwnerDrawRecord(a) > 0)
            return a;
    return nullptr;
}

// The arrow of a submenu item, which the menu draws beside an owner-drawn
// item: its side for an item that high, and its margin on either side.
int submenuArrowSide(int itemHeight) { return std::min(itemHeight, 16) / 2; }
constexpr int SubmenuArrowMargin = 6;

// One instance serves all watched menus and bars, so it keeps no state of its own and works out
// the menu, action and window from the arguments of each call.
class MenuStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_MenuItem) {
            const auto* menu = qobject_cast<const QMenu*>(widget);
            const auto* opt = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            // A widget that is not a QMenu, or an option of another kind, gives no action and
            // falls through to the base style.
            QAction* action = menu && opt ? actionOf(menu, opt, true) : nullptr;
            QWidget* window = WindowOf(menu);
            if (action && window && OwnerDrawRecord(action) > 0) {
                DrawItemEvent e(const_cast<QMenu*>(menu), action, opt, painter);
                QCoreApplication::sendEvent(window, &e);
                if (e.Drawn) {
                    // As with any owner-drawn item, the arrow of a submenu is the menu's own.
                    if (action->menu()) {
                        QStyleOption arrow(*opt);
                        const int size = submenuArrowSide(opt->rect.height());
                        // The arrow is centred vertically and kept off the right edge: for an item
                        // 22 high whose right edge is at 99, the side is 8 and the arrow starts at
                        // 99 - 8 - 6 = 85.
                        arrow.rect = QRect(opt->rect.right() - size - SubmenuArrowMargin,
                                           opt->rect.center().y() - size / 2, size, size);
                        // Without the selected state the arrow looks the same on a highlighted
                        // item as on any other.
                        arrow.state &= ~State_Selected;
                        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
                    }
                    return;
                }
            }
        }
        if (element == CE_MenuBarItem && drawBarItem(option, painter, widget)) return;
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // A bar item another object draws: the bar's action at the item's place.
    bool drawBarItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
        const auto* bar = qobject_cast<const QMenuBar*>(widget);
        const auto* opt = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        QAction* action = bar && opt ? bar->actionAt(opt->rect.center()) : nullptr;
        QWidget* window = WindowOf(bar);
        if (!action || !window || OwnerDrawRecord(action) <= 0) return false;
        DrawItemEvent e(const_cast<QMenuBar*>(bar), action, opt, painter);
        QCoreApplication::sendEvent(window, &e);
        return e.Drawn;
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_MenuItem) {
            const auto* menu = qobject_cast<const QMenu*>(widget);
            const auto* opt = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            QAction* action = menu && opt ? actionOf(menu, opt, false) : nullptr;
            QWidget* window = WindowOf(menu);
            if (action && window) {
                MeasureItemEvent e(const_cast<QMenu*>(menu), action, opt, size);
                QCoreApplication::sendEvent(window, &e);
                // QMenu widens its column by the accelerator texts itself; the
                // owner measures its caption, the arrow beside it needs room of its own.
                if (e.Measured) {
                    // The same side and margins as in drawControl, so the arrow fits: an item 22
                    // high gets 8 + 2 * 6 = 20 pixels more.
                    const int arrow = action->menu()
                                          ? submenuArrowSide(e.Size.height()) + 2 * SubmenuArrowMargin
                                          : 0;
                    // If the owner measured 200 and the widest accelerator text takes 40, 160 is
                    // returned and QMenu's own 40 makes up the 200.
                    return QSize(e.Size.width() - MenuShortcutWidth(menu) + arrow, e.Size.height());
                }
            }
        }
        if (type == CT_MenuBarItem) {
            const auto* bar = qobject_cast<const QMenuBar*>(widget);
            const auto* opt = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            QAction* action = nullptr;
            if (bar && opt)
                for (QAction* a : bar->actions())
                    if (a->isVisible() && OwnerDrawRecord(a) > 0 && a->text() == opt->text) action = a;
            QWidget* window = WindowOf(bar);
            if (action && window) {
                // The handler measures the contents; the bar adds its margins as for any item.
                MeasureItemEvent e(const_cast<QMenuBar*>(bar), action, opt, size);
                QCoreApplication::sendEvent(window, &e);
                if (e.Measured) return QProxyStyle::sizeFromContents(type, option, e.Size, widget);
            }
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

// A widget does not own the style set on it, so the application is made its parent. The guarded
// pointer becomes null when that application is destroyed, and the next call makes a new style.
MenuStyle* sharedStyle() {
    static QPointer<MenuStyle> style;
    if (!style) {
        style = new MenuStyle;
        style->setParent(qApp);
    }
    return style;
}

void watchMenu(QMenu* menu);

// Ends the window's menu loop once none of its menus is open any more.
void checkLoopEnd(QWidget* window) {
    // The property is set when a menu opens and marks a running loop; without it a late or
    // repeated check sends nothing.
    if (!window || !window->property("orvMenuLoop").toBool()) return;
    for (QMenu* m : window->findChildren<QMenu*>())
        if (m->isVisible()) return;
    // Cleared before the event goes out, so several queued checks give one exit event, and a
    // handler that opens a menu starts a new loop.
    window->setProperty("orvMenuLoop", QVariant());
    ExitMenuLoopEvent e;
    QCoreApplication::sendEvent(window, &e);
}

// One filter object for all watched menus. It offers typed characters to the window before the
// menu handles them, and returning true keeps the key from the menu.
class MenuKeys : public QObject {
public:
    static MenuKeys* Instance() {
        static QPointer<MenuKeys> k;
        if (!k) {
            k = new MenuKeys;
            k->setParent(qApp);
        }
        return k;
    }

    bool eventFilter(QObject* watchedObject, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* menu = qobject_cast<QMenu*>(watchedObject);
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only a single printable character counts. Arrow keys, Return and Escape carry no such
        // text and stay with the menu.
        if (!menu || text.size() != 1 || !text.at(0).isPrint() || text.at(0).isSpace()) return false;
        // Control and Meta combinations are shortcuts rather than typed characters, so they pass
        // through.
        if (key->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier)) return false;
        QWidget* window = WindowOf(menu);
        if (!window) return false;
        MenuCharEvent e(menu, text.at(0));
        QCoreApplication::sendEvent(window, &e);
        if (!e.Dispatched || e.Result <= 0) return false;
        // The high word holds the command and the low word a zero-based position among the menu's
        // actions: 0x20003 runs the action at position 3. Separators and hidden actions count in
        // that position.
        const int command = static_cast<int>((e.Result >> 16) & 0xFFFF);
        QAction* action = menu->actions().value(static_cast<int>(e.Result & 0xFFFF));
        switch (command) {
        case 1:
            if (action) menu->setActiveAction(action);
            return true;
        case 2: {
            if (!action) return true;
            menu->setActiveAction(action);
            // This key passes through the same filter again, but its text is empty, so it goes on
            // to the menu, which then triggers the active item and closes as it would for the
            // user.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &enter);
            return true;
        }
        case 3: menu->close(); return true;
        default: return false;
        }
    }
};

void watchChildren(QWidget* parent) {
    for (QMenu* m : parent->findChildren<QMenu*>()) watchMenu(m);
}

void watchMenu(QMenu* menu) {
    // The property keeps a second call from connecting the signals again, which would send each
    // message twice.
    if (!menu || menu->property("orvMenuWatched").toBool()) return;
    menu->setProperty("orvMenuWatched", true);
    menu->setStyle(sharedStyle());
    menu->installEventFilter(MenuKeys::Instance());
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        // Submenus added since the last look are hooked up now, before one of them can open.
        watchChildren(menu);
        QWidget* window = WindowOf(menu);
        if (!window) return;
        window->setProperty("orvMenuLoop", true);
        InitMenuPopupEvent e(menu);
        QCoreApplication::sendEvent(window, &e);
        // The items are measured again, as the handlers may have changed them.
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(menu, &styleChange);
    });
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu] {
        QPointer<QWidget> window = WindowOf(menu);
        // The check waits for the event loop to come round: when the user moves to a neighbouring
        // menu, that menu is open by then and the loop does not end in between. The window is the
        // timer's context, so nothing runs once it is gone.
        if (window) QTimer::singleShot(0, window, [window] { checkLoopEnd(window); });
    });
    QObject::connect(menu, &QMenu::hovered, menu, [menu](QAction* action) {
        if (QWidget* window = WindowOf(menu)) {
            MenuSelectEvent e(menu, action);
            QCoreApplication::sendEvent(window, &e);
        }
    });
    QObject::connect(menu, &QMenu::triggered, menu, [menu](QAction* action) {
        // A submenu passes its command on to its parent menu: one message per command.
        if (action->associatedObjects().contains(menu))
            if (QWidget* window = WindowOf(menu)) {
                CommandEvent e(action);
                QCoreApplication::sendEvent(window, &e);
            }
    });
}

} // namespace

// Calling this again for the same window is allowed and needed after adding a menu: the window
// stays listed once, and menus already watched are skipped.
void Watch(QWidget* window) {
    if (!window) return;
    if (!watched().contains(window)) watched().append(window);
    watched().removeAll(nullptr);
    watchChildren(window);
}

void WatchMenuBar(QWidget* menuBar) {
    // The bar's window is looked up at drawing time, so it must also be given to Watch; until then
    // the base style draws the items.
    if (menuBar && menuBar->style() != sharedStyle()) menuBar->setStyle(sharedStyle());
}

QWidget* WindowOf(const QWidget* menu) {
    if (!menu) return nullptr;
    // The search starts at the parent and goes upward, so the nearest watched ancestor gets the
    // messages.
    for (QWidget* w = menu->parentWidget(); w; w = w->parentWidget())
        if (watched().contains(w)) return w;
    return nullptr;
}

} // namespace MenuMessages
