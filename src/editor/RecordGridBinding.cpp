/*
 * Keeps bare grid pointers in two tables indexed by RecordGrid and routes record transfers through
 * them. A transfer finds out whether the record is an item or a group, looks up the registered
 * grid, and lets the record's own routine move the values. The header-and-footer item grid comes
 * from a registered function instead of the table. Registration has to come before the first
 * transfer, which raises an error where the plain lookups return nullptr.
 */
#include "editor/RecordGridBinding.h"

#include "base/OrvError.h"
#include "grids/group/IGroupGrid.h"
#include "grids/item/IItemGrid.h"
#include "model/GroupRecord.h"
#include "model/ItemObj.h"
#include "model/MenuObj.h"
#include "styles/StyleCollection.h"

#include <cstddef>

namespace RecordGridBinding {
namespace {

// HeaderFooter has to be the highest RecordGrid value, because the tables are indexed by the value
// without a range check.
constexpr std::size_t kKinds = std::size_t(RecordGrid::HeaderFooter) + 1;
IGroupGrid* groupGrids[kKinds] = {};
IItemGrid* itemGrids[kKinds] = {};
ItemGridSource headerFooterSource = nullptr;

IGroupGrid& requiredGroupGrid(RecordGrid kind) {
    IGroupGrid* grid = GroupGrid(kind);
    if (!grid) RaiseError(ErrNo::ObjectRequired);
    return *grid;
}

IItemGrid& requiredItemGrid(const ItemObj& item) {
    IItemGrid* grid = GridOf(item);
    if (!grid) RaiseError(ErrNo::ObjectRequired, QStringLiteral("The item is not bound to a property grid."));
    return *grid;
}

// Runs the item or the group form of a transfer on the record's grid.
template <class OnItem, class OnGroup>
void transfer(RecordObj& record, OnItem onItem, OnGroup onGroup) {
    // The item form gets its grid looked up here; the group form looks up its own, because
    // PutImages may choose a kind other than RefObj.
    if (auto* item = dynamic_cast<ItemObj*>(&record)) return onItem(*item, requiredItemGrid(*item));
    if (auto* group = dynamic_cast<GroupRecord*>(&record)) return onGroup(*group);
    RaiseError(ErrNo::NotSupported);
}

} // namespace

// The table keeps the bare pointer, so nullptr has to be passed here before a registered grid is
// destroyed.
void SetGroupGrid(RecordGrid kind, IGroupGrid* grid) { groupGrids[std::size_t(kind)] = grid; }
void SetItemGrid(RecordGrid kind, IItemGrid* grid) { itemGrids[std::size_t(kind)] = grid; }
void SetStyleGrids(IGroupGrid* group, IItemGrid* item) {
    SetGroupGrid(RecordGrid::GroupStyle, group);
    SetItemGrid(RecordGrid::ItemStyle, item);
    // One grid of the two is enough to count as shown; only nullptr for both clears the flag.
    StyleEditorFrame::StylesShown = group || item;
}

void SetHeaderFooterSource(ItemGridSource source) { headerFooterSource = source; }

IGroupGrid* GroupGrid(RecordGrid kind) { return groupGrids[std::size_t(kind)]; }

IItemGrid* ItemGrid(RecordGrid kind) {
    // This kind never reaches the table, so a grid given to SetItemGrid for HeaderFooter is not
    // returned.
    if (kind == RecordGrid::HeaderFooter) return headerFooterSource ? headerFooterSource() : nullptr;
    return itemGrids[std::size_t(kind)];
}

IGroupGrid* GridOf(const GroupRecord& record) { return GroupGrid(record.RefObj); }
IItemGrid* GridOf(const ItemObj& record) { return ItemGrid(record.RefObj); }

void Put(RecordObj& record) {
    transfer(
        record, [](ItemObj& item, IItemGrid& grid) { item.PutValuesToPropertyControl(grid); },
        [](GroupRecord& group) { group.PutValuesToPropertyControl(requiredGroupGrid(group.RefObj)); });
}

void PutNew(RecordObj& record, qint16 row) {
    transfer(
        record, [row](ItemObj& item, IItemGrid& grid) { item.PutValuesToPropertyControlNew(grid, row); },
        [row](GroupRecord& group) { group.PutValuesToPropertyControlNew(requiredGroupGrid(group.RefObj), row); });
}

void PutImages(RecordObj& record) {
    transfer(
        record, [](ItemObj& item, IItemGrid& grid) { item.PutImageValuesToPropertyControl(grid); },
        [](GroupRecord& group) {
            // Here the record's type outranks its RefObj; Put, PutNew and Get follow RefObj even
            // for a MenuObj.
            const RecordGrid kind = dynamic_cast<MenuObj*>(&group) ? RecordGrid::Menu : group.RefObj;
            group.PutImageValuesToPropertyControl(requiredGroupGrid(kind));
        });
}

void Get(RecordObj& record, qint16 row) {
    transfer(
        record, [row](ItemObj& item, IItemGrid& grid) { item.GetValueFromPropertyControl(grid, row); },
        [row](GroupRecord& group) { group.GetValueFromPropertyControl(requiredGroupGrid(group.RefObj), row); });
}

} // namespace RecordGridBinding
