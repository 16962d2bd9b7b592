#pragma once
// Gives a branch of the menu the look of the four permanent styles: groups
// take "Main Group Style" (the main menu) or "Sub Groups Style", items
// "Main Items Style" (items of the main menu) or "Sub Items Style"; items
// without a submenu lose their submenu arrows.
class MenuTreeNode;

namespace PlugInFP {
void ApplyThemeStylesToNode(MenuTreeNode* node);
} // namespace PlugInFP
