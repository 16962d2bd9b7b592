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
