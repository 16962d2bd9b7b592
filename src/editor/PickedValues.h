#pragma once
// What the value commands share: the picked group values in the form the
// target needs, and a style's rows reaching the elements that use the style.
#include "model/RecordObj.h"

#include <QList>
#include <QString>
#include <memory>

class MenuObj;
class SubmenuObj;

namespace PickedValues {
// What Pick all Property Values picked last, read by the Paste Values
// commands: CopiedElementKind 1 an item, 2 a group; ItemCopied and
// GroupCopied tell that the values of that kind are held; ValuePicked, one
// row rather than all values; where the picked item values came from (0 a
// menu-tree item, 1 an item style) and the picked group values (0 the main
// menu, 1 a submenu group, 2 a group style).  With ValuePicked, PickedRow is
// the one row picked: an item grid row for item values, a submenu grid row
// for group values (a main menu row is stored as the group row of the same
// property, 0 when it has none); 9 and 10 are the assigned style rows (Copy
// <Assigned Style> Value).  PickedRowIsStyle: that row is style-bound.
extern quint8 CopiedElementKind;
extern bool ItemCopied;
extern bool GroupCopied;
extern bool ValuePicked;
extern qint32 CopiedItemSource;
extern qint32 CopiedGroupSource;
extern quint8 PickedRow;
extern bool PickedRowIsStyle;

// PickedGroup with the values of the last group pick: a pick of the main
// menu (held by PickedMenu) is taken over first, with its style.
std::shared_ptr<SubmenuObj> GroupValues();
// PickedMenu with the values of the last group pick: a pick of a group or a
// group style (held by PickedGroup) is taken over first, without its style.
std::shared_ptr<MenuObj> MenuValues();
// An element's or a style's assigned style name.
QString SelectedStyleOf(const RecordObj& record);
// Every element of the menu tree that uses the style (items for an item
// style, groups and the main menu for a group style), in node order, takes
// the giver's value of each row it has not customised (a main menu through
// its own numbering: a group giver's rows are group rows).  Each element is
// kept for undo and redo under the style's name: every element of the style
// with saveAll, else only those that take a value.  skipKey is left alone.
void PropagateStyleRows(const QString& styleName, bool groupStyle, RecordObj& giver, const QList<qint16>& rows,
                        bool saveAll, const QString& skipKey = QString());
} // namespace PickedValues
