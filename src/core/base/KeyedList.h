#pragma once
// An ordered collection keyed by text that compares without regard to case:
// the project's records by tree-node key, the styles by name, the images by
// file name.  The order of insertion is kept (it is the order of the project
// file and of the compiled menu); a key finds its entry in constant time, and
// removing one leaves the others where they are.
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace CaseBlind {

// Hashes agree with QString::compare(..., Qt::CaseInsensitive): two texts
// that compare equal fold to the same code points, and these are hashed.
std::size_t Hash(QStringView text);
std::size_t Hash(QLatin1StringView text);

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(QStringView s) const { return Hash(s); }
    std::size_t operator()(const QString& s) const { return Hash(QStringView(s)); }
    std::size_t operator()(QLatin1StringView s) const { return Hash(s); }
};

struct KeyEqual {
    using is_transparent = void;
    // Keys are mostly asked for as they were added: the exact match is tried first.
    bool operator()(QStringView a, QStringView b) const {
        if (a.size() == b.size() &&
            std::memcmp(a.data(), b.data(), static_cast<std::size_t>(a.size()) * sizeof(QChar)) == 0)
            return true;
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
    bool operator()(QStringView a, QLatin1StringView b) const { return a.compare(b, Qt::CaseInsensitive) == 0; }
    bool operator()(QLatin1StringView a, QStringView b) const { return b.compare(a, Qt::CaseInsensitive) == 0; }
    bool operator()(const QString& a, const QString& b) const { return (*this)(QStringView(a), QStringView(b)); }
    bool operator()(const QString& a, QStringView b) const { return (*this)(QStringView(a), b); }
    bool operator()(QStringView a, const QString& b) const { return (*this)(a, QStringView(b)); }
    bool operator()(const QString& a, QLatin1StringView b) const { return (*this)(QStringView(a), b); }
    bool operator()(QLatin1StringView a, const QString& b) const { return (*this)(QStringView(b), a); }
};

// A map from case-blind text to V, looked up without copying the text.
template <class V>
using Map = std::unordered_map<QString, V, KeyHash, KeyEqual>;

} // namespace CaseBlind

template <class T>
class KeyedList {
public:
    struct Entry {
        QString Key;
        T Item;
    };

private:
    struct Slot {
        Entry E;
        std::uint32_t Hash;  // the key's folded hash, to index it again without hashing
        bool Live;
    };
    using Slots = std::vector<Slot>;

    // The index: open addressing with linear probing over (hash, slot)
    // pairs, so adding an entry allocates nothing but the slot; the keys stay
    // in the slots.  An entry removed from it shifts the entries after it
    // back (no markers of removed entries are left), so lookups stay short.
    struct Bucket {
        std::uint32_t Hash;
        std::uint32_t Slot;  // kEmpty: no entry
    };
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Walks the live slots; yields the entries, or their items alone.
    template <bool ItemsOnly>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::conditional_t<ItemsOnly, T, Entry>;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        Iter() = default;
        Iter(typename Slots::const_iterator at, typename Slots::const_iterator end) : at_(at), end_(end) { skip(); }
        reference operator*() const {
            if constexpr (ItemsOnly) return at_->E.Item;
            else return at_->E;
        }
        pointer operator->() const { return &**this; }
        Iter& operator++() {
            ++at_;
            skip();
            return *this;
        }
        Iter operator++(int) {
            Iter old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iter& o) const { return at_ == o.at_; }

    private:
        void skip() {
            while (at_ != end_ && !at_->Live) ++at_;
        }
        typename Slots::const_iterator at_{}, end_{};
    };

public:
    using const_iterator = Iter<false>;
    using item_iterator = Iter<true>;

    // Adds an entry at the end; false (and nothing changes) when the key is used.
    bool Insert(const QString& key, T item) {
        const std::uint32_t hash = hashOf(key);
        if (bucketOf(key, hash) != kNone) return false;
        if ((static_cast<std::size_t>(Count()) + 1) * 4 > buckets_.size() * 3) grow();
        slots_.push_back(Slot{Entry{key, std::move(item)}, hash, true});
        place(hash, slots_.size() - 1);
        return true;
    }
    // The item of a key; nullptr when there is none.
    const T* Find(QStringView key) const {
        const std::size_t b = bucketOf(key, hashOf(key));
        return b == kNone ? nullptr : &slots_[buckets_[b].Slot].E.Item;
    }
    bool Contains(QStringView key) const { return bucketOf(key, hashOf(key)) != kNone; }
    // Removes the entry of a key; false when there is none.
    bool Remove(QStringView key) {
        const std::size_t b = bucketOf(key, hashOf(key));
        if (b == kNone) return false;
        const std::size_t slot = buckets_[b].Slot;
        unindex(b);
        kill(slot);
        return true;
    }
    // The entry at a position from 0; positions run over the live entries.
    const Entry& At(qsizetype position) const { return slots_[slotAt(position)].E; }
    void RemoveAt(qsizetype position) {
        const std::size_t slot = slotAt(position);
        unindex(bucketOf(QStringView(slots_[slot].E.Key), slots_[slot].Hash));
        kill(slot);
    }
    qsizetype Count() const { return static_cast<qsizetype>(slots_.size()) - dead_; }
    // Empties the list; the room of both the slots and the index is kept for
    // the entries that come next (a project opened in place of another).
    void Clear() {
        slots_.clear();
        std::fill(buckets_.begin(), buckets_.end(), Bucket{0, kEmpty});
        dead_ = 0;
    }
    const_iterator begin() const { return {slots_.cbegin(), slots_.cend()}; }
    const_iterator end() const { return {slots_.cend(), slots_.cend()}; }
    item_iterator itemsBegin() const { return {slots_.cbegin(), slots_.cend()}; }
    item_iterator itemsEnd() const { return {slots_.cend(), slots_.cend()}; }

private:
    // The case-blind hash, mixed so that its low bits (the home bucket) depend
    // on all of it.
    static std::uint32_t hashOf(QStringView key) {
        return static_cast<std::uint32_t>((CaseBlind::Hash(key) * 0x9E3779B97F4A7C15ull) >> 32);
    }
    std::size_t mask() const { return buckets_.size() - 1; }

    // The bucket that indexes the key, or kNone.
    std::size_t bucketOf(QStringView key, std::uint32_t hash) const {
        if (buckets_.empty()) return kNone;
        const std::size_t m = mask();
        for (std::size_t b = hash & m;; b = (b + 1) & m) {
            const Bucket& at = buckets_[b];
            if (at.Slot == kEmpty) return kNone;
            if (at.Hash == hash && CaseBlind::KeyEqual()(QStringView(slots_[at.Slot].E.Key), key)) return b;
        }
    }
    // Indexes a slot whose key is not indexed yet; there is room.
    void place(std::uint32_t hash, std::size_t slot) {
        const std::size_t m = mask();
        std::size_t b = hash & m;
        while (buckets_[b].Slot != kEmpty) b = (b + 1) & m;
        buckets_[b] = Bucket{hash, static_cast<std::uint32_t>(slot)};
    }
    // Takes a bucket out of the index: each later bucket of the same run
    // that may sit at the freed place moves there, so that every entry stays
    // reachable from its home bucket without gaps.
    void unindex(std::size_t hole) {
        const std::size_t m = mask();
        for (std::size_t b = (hole + 1) & m; buckets_[b].Slot != kEmpty; b = (b + 1) & m) {
            const std::size_t home = buckets_[b].Hash & m;
            // The entry may move when the hole lies cyclically in [home, b).
            if (((b - home) & m) >= ((b - hole) & m)) {
                buckets_[hole] = buckets_[b];
                hole = b;
            }
        }
        buckets_[hole] = Bucket{0, kEmpty};
    }
    // Doubles the index (16 buckets at first) and indexes the live slots again.
    void grow() {
        const std::size_t size = buckets_.empty() ? 16 : buckets_.size() * 2;
        buckets_.assign(size, Bucket{0, kEmpty});
        reindex();
    }
    void reindex() {
        std::fill(buckets_.begin(), buckets_.end(), Bucket{0, kEmpty});
        for (std::size_t s = 0; s < slots_.size(); ++s)
            if (slots_[s].Live) place(slots_[s].Hash, s);
    }

    std::size_t slotAt(qsizetype position) const {
        // Without removed entries a position is its slot.
        if (dead_ == 0) return static_cast<std::size_t>(position);
        for (std::size_t s = 0; s < slots_.size(); ++s)
            if (slots_[s].Live && position-- == 0) return s;
        return slots_.size();
    }
    // Marks a slot removed; the slots are packed again once half are removed,
    // so removing stays constant time on average and the order is kept.
    void kill(std::size_t slot) {
        slots_[slot].Live = false;
        slots_[slot].E = Entry{};
        ++dead_;
        if (dead_ * 2 <= static_cast<qsizetype>(slots_.size())) return;
        Slots packed;
        packed.reserve(slots_.size() - static_cast<std::size_t>(dead_));
        for (Slot& s : slots_)
            if (s.Live) packed.push_back(std::move(s));
        slots_ = std::move(packed);
        dead_ = 0;
        reindex();
    }

    Slots slots_;
    std::vector<Bucket> buckets_;  // a power of two in size, at most three quarters used
    qsizetype dead_ = 0;
};
