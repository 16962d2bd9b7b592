#pragma once
// The windows' half of the records' grid binding.  A record only names the
// kind of grid that shows it (its RefObj); the windows register the live grid
// of each kind here (the main window its three grids, the style editor its
// two, the header-and-footer window its one), and these calls fill or read a
// record through the grid its RefObj names.  A grid that is none of these (a
// dialog's own grid) is handed to the record's routines directly.
#include "grids/RecordGrid.h"

#include <QtGlobal>

class GroupRecord;
class IGroupGrid;
class IItemGrid;
class ItemObj;
class RecordObj;

namespace RecordGridBinding {

// Registers (or, with nullptr, forgets) the grid of a kind.
void SetGroupGrid(RecordGrid kind, IGroupGrid* grid);
void SetItemGrid(RecordGrid kind, IItemGrid* grid);
// The style editor's two grids, both at once (nullptr for both: no style
// editor).  While they are set, the style records made name them.
void SetStyleGrids(IGroupGrid* group, IItemGrid* item);
// The header-and-footer window makes its grid (and itself, hidden) on first
// use: it registers where the grid is found, asked each time it is needed.
using ItemGridSource = IItemGrid* (*)();
void SetHeaderFooterSource(ItemGridSource source);

// The registered grid of a kind; nullptr when there is none.
IGroupGrid* GroupGrid(RecordGrid kind);
IItemGrid* ItemGrid(RecordGrid kind);
// The grid that shows a record; nullptr when its kind has none.
IGroupGrid* GridOf(const GroupRecord& record);
IItemGrid* GridOf(const ItemObj& record);

// A record's values into its grid (PutValuesToPropertyControl), one row's
// value (PutValuesToPropertyControlNew), the image rows
// (PutImageValuesToPropertyControl; a main menu record's always go to the
// main menu grid), and one row's value back into the record
// (GetValueFromPropertyControl).  Error 424 when the grid is missing, 438
// for a record that is neither an item nor a group.
void Put(RecordObj& record);
void PutNew(RecordObj& record, qint16 row);
void PutImages(RecordObj& record);
void Get(RecordObj& record, qint16 row);

} // namespace RecordGridBinding
