#pragma once
// Keeps the menu tree's own scroll bars of the main window in step with the
// tree: whenever the tree scrolls or its ranges change, the window's bars are
// sized and placed again, with TreeScrollEnabled off meanwhile so that the
// bars' change events do not scroll the tree back.
#include <QPointer>

// While true, a change of a tree scroll bar scrolls the menu tree.
extern bool TreeScrollEnabled;

class QTreeWidget;

// The tree that Hook follows.
extern QPointer<QTreeWidget> HookedWindow;

// Follows HookedWindow; false when a hook is in place already.
bool Hook();
// Stops following it.
void Unhook();
bool IsHooked();
