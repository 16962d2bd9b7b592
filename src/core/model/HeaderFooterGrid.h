#pragma once
// Where the records find the item grid of every group's header and footer
// item. The grid belongs to the header-and-footer window, which sits above
// the records; the window hands its grid's source in here, so the records
// and the project readers never reach the window itself.
class IItemGrid;

namespace HeaderFooterGrid {

using Source = IItemGrid* (*)();
// Set once by the header-and-footer window when the program loads.
void SetSource(Source source);
// The header-and-footer grid (the window creates it, hidden, when needed);
// null while no window has supplied its source.
IItemGrid* Grid();

} // namespace HeaderFooterGrid
