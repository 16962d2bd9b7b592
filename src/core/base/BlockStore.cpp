/*
 * Recycles heap blocks through per-thread lists, one list for each block size. Take pops the
 * newest block of its size or falls back to operator new; Give pushes the block for reuse or
 * deletes it. Give must get the same size as Take did, since that number alone decides which list
 * receives the block.
 */
#include "base/BlockStore.h"

#include <new>
#include <vector>

namespace BlockStore {

namespace {

struct Store {
    static constexpr std::size_t kSizes = 12, kMostKept = 16384;
    struct Free {
        std::size_t Size = 0;
        std::vector<void*> Blocks;
    };
    Free Lists[kSizes];

    ~Store() {
        for (Free& f : Lists)
            for (void* b : f.Blocks) ::operator delete(b);
    }
    std::vector<void*>* listOf(std::size_t size) {
        for (Free& f : Lists) {
            if (f.Size == size) return &f.Blocks;
            // Slots are claimed in order and keep their size, so the first zero ends the claimed
            // ones; a thirteenth size gets nullptr.
            if (f.Size == 0) {
                f.Size = size;
                return &f.Blocks;
            }
        }
        return nullptr;
    }
};

// The store lives as long as its thread; a block released after it (an
// object of static storage at the program's end) goes straight back.
thread_local Store* store = nullptr;
thread_local bool storeGone = false;
struct StoreOwner {
    ~StoreOwner() {
        delete store;
        store = nullptr;
        storeGone = true;
    }
};
thread_local StoreOwner storeOwner;

std::vector<void*>* freeListOf(std::size_t size) {
    if (!store) {
        if (storeGone) return nullptr;
        // Naming the thread_local constructs it, which registers the destructor that deletes the
        // store.
        static_cast<void>(&storeOwner);  // its end frees the store
        store = new Store;
    }
    return store->listOf(size);
}

} // namespace

void* Take(std::size_t size) {
    std::vector<void*>* free = freeListOf(size);
    if (free && !free->empty()) {
        void* p = free->back();
        free->pop_back();
        return p;
    }
    return ::operator new(size);
}

void Give(void* p, std::size_t size) noexcept {
    if (!p) return;
    // Creating the store or growing a list may throw, and Give is noexcept: the block is then
    // deleted instead.
    try {
        std::vector<void*>* free = freeListOf(size);
        if (free && free->size() < Store::kMostKept) {
            free->push_back(p);
            return;
        }
    } catch (...) {
    }
    ::operator delete(p);
}

} // namespace BlockStore
