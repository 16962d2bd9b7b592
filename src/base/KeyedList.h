#pragma once
// An ordered collection keyed by text that compares without regard to case:
// the project's records by tree-node key, the styles by name, the images by
// file name.  The order of insertion is kept (it is the order of the project
// file and of the compiled menu); a key finds its entry in constant time, and
// removing one leaves the others where they are.
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <cstddef>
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
        bool Live;
    };
    using Slots = std::vector<Slot>;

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
        if (index_.find(QStringView(key)) != index_.end()) return false;
        index_.emplace(key, slots_.size());
        slots_.push_back(Slot{Entry{key, std::move(item)}, true});
        return true;
    }
    // The item of a key; nullptr when there is none.
    const T* Find(QStringView key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &slots_[it->second].E.Item;
    }
    bool Contains(QStringView key) const { return index_.find(key) != index_.end(); }
    // Removes the entry of a key; false when there is none.
    bool Remove(QStringView key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        const std::size_t slot = it->second;
        index_.erase(it);
        kill(slot);
        return true;
    }
    // The entry at a position from 0; positions run over the live entries.
    const Entry& At(qsizetype position) const { return slots_[slotAt(position)].E; }
    void RemoveAt(qsizetype position) {
        const std::size_t slot = slotAt(position);
        index_.erase(index_.find(QStringView(slots_[slot].E.Key)));
        kill(slot);
    }
    qsizetype Count() const { return static_cast<qsizetype>(slots_.size()) - dead_; }
    void Clear() {
        slots_.clear();
        index_.clear();
        dead_ = 0;
    }

    const_iterator begin() const { return {slots_.cbegin(), slots_.cend()}; }
    const_iterator end() const { return {slots_.cend(), slots_.cend()}; }
    item_iterator itemsBegin() const { return {slots_.cbegin(), slots_.cend()}; }
    item_iterator itemsEnd() const { return {slots_.cend(), slots_.cend()}; }

private:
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
            if (s.Live) {
                index_[s.E.Key] = packed.size();
                packed.push_back(std::move(s));
            }
        slots_ = std::move(packed);
        dead_ = 0;
    }

    Slots slots_;
    CaseBlind::Map<std::size_t> index_;
    qsizetype dead_ = 0;
};
