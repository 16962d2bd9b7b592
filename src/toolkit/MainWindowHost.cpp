/*
 * Finds the main window by calling a registered lookup function afresh each time, so a changed
 * window is seen at once and callers get null until a lookup is set.
 */
#include "toolkit/MainWindowHost.h"
#include "editor/TreeEditor.h"

namespace {
MainWindowHost* (*mainHostLookup)() = nullptr;
} // namespace

// A submenu is told by a key starting with a capital S.
bool MainWindowHost::NoSubmenus() {
    for (const MenuTreeNode* node : TreeEditor::tvTreeView().Nodes())
        if (node->Key().startsWith(u'S')) return false;
    return true;
}

MainWindowHost* MainHost() { return mainHostLookup ? mainHostLookup() : nullptr; }

QWidget* MainWindowParent() {
    MainWindowHost* host = MainHost();
    return host ? host->Window() : nullptr;
}

void SetMainHostLookup(MainWindowHost* (*lookup)()) { mainHostLookup = lookup; }
