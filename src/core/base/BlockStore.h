#pragma once
// Storage of released blocks, kept by size for the next block of the same
// size: objects that are made and released by the thousand (a project's
// records when another opens in its place, the nodes of its tree) take the
// storage the last ones left instead of going to the general heap each time.
// The store is per thread; a few sizes are kept, each up to a bound, and any
// other block goes straight back to the heap.
#include <cstddef>

namespace BlockStore {
void* Take(std::size_t size);
void Give(void* p, std::size_t size) noexcept;
} // namespace BlockStore
