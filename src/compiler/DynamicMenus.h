#pragma once
// The add-in menu variants: a server-side menu (whose pages hand server-made
// data to ProduceMenu) and an Actinic menu.  The program keeps its compile
// checks, folders, library files, header and image copies; the add-in
// component writes the menu-building body and its own library files.
#include "compiler/DynamicMenuPaths.h"

#include <QStringList>
#include <QtGlobal>

namespace DynamicMenus {

// The distinct image file names of the last add-in compile, in the order
// found (exact names: "a.gif" and "A.gif" are two files).
extern QStringList UsedImageNames;

// Add-ins > server-side compile; content is the project's ServerSideContent.
void CompileServerSideMenu(qint16& content);
// Add-ins > Actinic compile.
void CompileActinicMenu();

// "Corrupted or missing installation of Add-in", naming the add-in
// ("Server-Side Menus", "Actinic Menus").
void ReportMissingAddIn(const QString& addInName);

} // namespace DynamicMenus
