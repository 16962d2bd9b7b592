/*
 * Keeps named actions, menus and commands for a main window and lets other windows use them by
 * name. The MainActions functions look the main window up at each call and pass the request to its
 * registry, answering null or false without one. Actions and menus are held by QPointer, so a
 * destroyed one is the same as an unknown name.
 */
#include "toolkit/MainActions.h"

#include "toolkit/MainWindowHost.h"

#include <QAction>
#include <QMenu>

// A name added again replaces the earlier entry; menus and commands do the same.
void ActionRegistry::AddAction(const QString& name, QAction* action) { actions_.insert(name, action); }

void ActionRegistry::AddMenu(const QString& name, QMenu* menu) { menus_.insert(name, menu); }

void ActionRegistry::AddCommand(const QString& name, std::function<void()> command) {
    commands_.insert(name, std::move(command));
}

void ActionRegistry::SetPopupShower(PopupShower shower) { shower_ = std::move(shower); }

QAction* ActionRegistry::Find(const QString& name) const {
    // An action wins over a menu registered under the same name.
    if (QAction* action = actions_.value(name)) return action;
    const QMenu* menu = menus_.value(name);
    return menu ? menu->menuAction() : nullptr;
}

bool ActionRegistry::Run(const QString& name) const {
    const auto it = commands_.constFind(name);
    // An empty std::function would throw when called, so it counts as unknown.
    if (it == commands_.cend() || !*it) return false;
    (*it)();
    return true;
}

bool ActionRegistry::ShowPopup(const QString& name, const std::function<void()>& whenClosed) const {
    QMenu* menu = menus_.value(name);
    // whenClosed does not run when this returns false.
    if (!menu || !shower_) return false;
    shower_(menu);
    if (!whenClosed) return true;
    // A real popup stays open after the call.
    if (menu->isVisible())
        QObject::connect(menu, &QMenu::aboutToHide, menu, whenClosed, Qt::SingleShotConnection);
    else
        whenClosed();
    return true;
}

bool ActionRegistry::ShowPopupAt(const QString& name, const QPoint& at, bool wait, const PopupAt& instead) const {
    QMenu* menu = menus_.value(name);
    if (!menu) return false;
    // This way needs no popup shower; exec returns once the menu has closed, popup at once.
    if (instead)
        instead(menu, at);
    else if (wait)
        menu->exec(at);
    else
        menu->popup(at);
    return true;
}

namespace MainActions {

QAction* Find(const QString& name) { return MainHost() ? MainHost()->Actions().Find(name) : nullptr; }

bool Run(const QString& name) { return MainHost() && MainHost()->Actions().Run(name); }

bool ShowPopup(const QString& name, const std::function<void()>& whenClosed) {
    return MainHost() && MainHost()->Actions().ShowPopup(name, whenClosed);
}

bool ShowPopupAt(const QString& name, const QPoint& at, bool wait, const ActionRegistry::PopupAt& instead) {
    return MainHost() && MainHost()->Actions().ShowPopupAt(name, at, wait, instead);
}

} // namespace MainActions
