#pragma once
// The main window's menus, popups and commands, found by name ("mnuApplyPopup",
// "mnuStylePickStyle", "mnuToolsCompileMenu"): the other windows show a popup,
// set an entry's caption or state, or run a command without holding the
// window's menu members.  The main window fills its registry once its menus
// exist; the MainActions calls ask the main window's registry and do nothing
// when there is no main window.
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QPoint;

class ActionRegistry {
public:
    // Shows a popup menu at the pointer without blocking.
    using PopupShower = std::function<void(QMenu*)>;
    // Takes a popup shown at a point in place of showing it (tests).
    using PopupAt = std::function<void(QMenu*, const QPoint&)>;

    void AddAction(const QString& name, QAction* action);
    void AddMenu(const QString& name, QMenu* menu);
    void AddCommand(const QString& name, std::function<void()> command);
    void SetPopupShower(PopupShower shower);

    // The named action, or the named menu's own action; null when unknown.
    QAction* Find(const QString& name) const;
    // Runs the named command; false when unknown.
    bool Run(const QString& name) const;
    // Shows the named popup at the pointer; whenClosed runs once it has
    // closed (at once when it did not stay open).  False when unknown.
    bool ShowPopup(const QString& name, const std::function<void()>& whenClosed = {}) const;
    // Shows the named popup at a point, waiting for the choice or not;
    // `instead` (when set) takes it in place of showing.
    bool ShowPopupAt(const QString& name, const QPoint& at, bool wait, const PopupAt& instead = {}) const;

private:
    QHash<QString, QPointer<QAction>> actions_;
    QHash<QString, QPointer<QMenu>> menus_;
    QHash<QString, std::function<void()>> commands_;
    PopupShower shower_;
};

namespace MainActions {
QAction* Find(const QString& name);
bool Run(const QString& name);
bool ShowPopup(const QString& name, const std::function<void()>& whenClosed = {});
bool ShowPopupAt(const QString& name, const QPoint& at, bool wait, const ActionRegistry::PopupAt& instead = {});
} // namespace MainActions
