/*
 * Keeps one callback pointer; Grid() calls it anew, caching no result.
 */
#include "model/HeaderFooterGrid.h"

namespace HeaderFooterGrid {

namespace {
Source source = nullptr;
} // namespace

void SetSource(Source s) { source = s; }

IItemGrid* Grid() { return source ? source() : nullptr; }

} // namespace HeaderFooterGrid
