#pragma once
// Filling the menu project from a host web.  In plug-in mode a menu stored in
// the web ("menu.orv" beside "menu.js") is loaded, and one stored without its
// menu file is offered first (frmExistingOrv); otherwise, and always outside
// plug-in mode, the web's navigation structure becomes the menu tree: the top
// pages the main menu's items (below the home page when it is the only top
// page), every page with child pages a group of their items, to any depth.
// Items take the pages' navigation labels as texts and the host's links.
//
// On an error the user is told, the result says it failed, and the project
// stays as it was when the error came before the tree was emptied.
#include <QString>

struct NavigationImport {
    // The web's stored menu was opened as the project.
    bool StoredMenuLoaded = false;
    // The import gave up (the user has been told).
    bool Failed = false;
};

// checkStoredMenu false: the navigation is imported even in plug-in mode
// where the web stores a menu, without the wait window's text.
NavigationImport ImportHostNavigation(const QString& webUrl, bool checkStoredMenu = true);

namespace PlugInFP {
// The answer of the "Existing menu found" window: open the web's old menu.
extern bool OpenExistingMenu;
} // namespace PlugInFP
