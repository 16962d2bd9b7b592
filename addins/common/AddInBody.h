#pragma once
// What both of our add-ins write into the menu-building function.  The
// project's own part is made by the program's text builder, so it reads
// exactly as an ordinary compiled menu; besides it, every style of the style
// editor becomes a look that the items the page adds later can name (the
// server's data for ProduceMenu, the shop's sections).
#include <QString>

class MenuTree;
class RecordColl;
struct Project;

namespace AddInBody {

// How much of the project the body builds.
enum class Part {
    WholeMenu,      // the main menu with all its items and submenus
    EmptyMainMenu,  // the main menu group alone (its header included)
    Nothing         // no menu: the page makes it
};

// The body for the tree and the records, settings and images of the project
// the compile lent: the tables and the statements, then the menu's
// registration with the library of the add-in ("orvserversidemenu.js"), which
// adds the page's items.  `menuName` names the menu for the page's code;
// `imagesFolder` receives the images the menu uses; `styles` is the style
// editor's collection.  `splitText` is the text of a
// main-menu item that is left out and marks where the page's items go: the
// items after it are added after the page's (empty: the page's items follow
// the project's).  With `pageBuilds` the menu is shown by the page's script
// once its items are in, else by the library at the end of the current script.
QString Build(Part part, const Project& project, const MenuTree& nodes, const RecordColl& styles,
              const QString& menuName, const QString& imagesFolder, const QString& splitText = QString(),
              bool pageBuilds = false);

// The add-in's about box.
void About(const QString& title, const QString& text);

// The library file shipped inside the add-in (a resource path), as bytes.
QByteArray LibraryBytes(const QString& resource);

} // namespace AddInBody
