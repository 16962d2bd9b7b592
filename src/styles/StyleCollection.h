#pragma once
// The project's style records keyed by style name: item styles are ItemObj
// records, group styles SubmenuObj records.  The style editor owns this
// collection and the state of its style list; until its control exists they
// live here and are reached as StyleEditorFrame::MyStylesColl() and so on.
#include "model/RecordColl.h"

#include <QString>

class IGroupGrid;
class IItemGrid;

namespace StyleEditorFrame {
// Item(name) raises error 5 for a name that is not in the collection.
RecordColl& MyStylesColl();

// The style selected in the style list: SelectedType is 1 while a group
// style is selected, 0 while an item style is; SelectedGroup and
// SelectedItem name the group style and the item style selected last.
extern int SelectedType;
extern QString SelectedGroup;
extern QString SelectedItem;

// The style editor's group-style and item-style grids, which its style
// records fill; nullptr until the style editor has its grids.
extern IGroupGrid* GroupRefObj;
extern IItemGrid* ItemRefObj;

// Empties the style list and MyStylesColl, then adds the four permanent
// styles "Main Group Style", "Main Items Style", "Sub Groups Style" and
// "Sub Items Style" with their default values, bound to the style editor's
// grids; the main group style ends up selected.
void AddPermanentStyles();
} // namespace StyleEditorFrame
