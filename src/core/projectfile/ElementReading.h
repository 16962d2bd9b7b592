#pragma once
// The reading of single "menuel" elements into records, shared by opening a
// project and importing one.  Each raises error 5 with a reason for a fault
// of the document (a missing attribute, a group not followed by its header
// and footer elements).
#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <vector>

class ItemObj;
class MenuObj;
class SubmenuObj;
struct Project;

namespace ProjectFile {

// The attribute holding a node's text by the element key's letter ("i011",
// "m01", "s01"); nullptr for a key that is not a menu key.
const char* NodeTextCode(const QString& ke);
// NodeTextCode of the key of an element met as a tree node; raises for a
// key that is no menu key, and for a header's or footer's ("HE", "FO"),
// whose element is read with its group's and is never met alone.
const char* NodeElementTextCode(const QString& ke);
// An attribute that must be there.
QString RequiredAttribute(pugi::xml_node el, const char* name);
// The group element els[at] with its header and footer (els[at + 1] and
// els[at + 2]), bound to the main window's grids; the images it names go
// into the project's image list (a main menu's position into its settings).
std::shared_ptr<MenuObj> ReadMenuElement(const std::vector<pugi::xml_node>& els, std::size_t at, Project& project);
std::shared_ptr<SubmenuObj> ReadSubmenuElement(const std::vector<pugi::xml_node>& els, std::size_t at,
                                               Project& project);
// A new main menu record with its default values twice over (as made, then
// reset), which set the position values of the project read.
std::shared_ptr<MenuObj> NewMainMenu(Project& project);
// An item element, bound to the main window's item grid.
std::shared_ptr<ItemObj> ReadItemElement(pugi::xml_node el, Project& project);

} // namespace ProjectFile
