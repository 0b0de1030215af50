#ifndef ORVANE_NAMETABLE_H
#define ORVANE_NAMETABLE_H

// Compact hash tables for walks over many named objects: a large repository's tables still fit
// the caches, where a node per name would not.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneNamespace {

// Open addressing over numbered items in one flat array of eight-byte slots (the upper half of
// the hash and the item's number + 1), so that a large repository's slots still fit the caches.
class CLHashSlots {
public:
    static constexpr std::size_t npos = std::size_t(-1);
    explicit CLHashSlots(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity < 2 * expected)
            capacity *= 2;
        Slots.assign(capacity, 0);
        Mask = capacity - 1;
    }
    // Asks the memory for the slot of a name that comes soon, so that a large table does not
    // stall at every name.
    void prefetch(std::size_t hash) const { __builtin_prefetch(&Slots[hash & Mask]); }
    // The number of the item with this hash for which `same(number)` holds, or npos after
    // placing `fresh` there.
    template <typename Same> std::size_t place(std::size_t hash, std::size_t fresh, const Same& same)
    {
        std::uint64_t& slot = Slots[probe(hash, same)];
        if (slot)
            return std::size_t(slot & 0xffffffffu) - 1;
        slot = (tag(hash) << 32) | std::uint64_t(fresh + 1);
        return npos;
    }
    template <typename Same> std::size_t find(std::size_t hash, const Same& same) const
    {
        const std::uint64_t slot = Slots[probe(hash, same)];
        return slot ? std::size_t(slot & 0xffffffffu) - 1 : npos;
    }

private:
    static std::uint64_t tag(std::size_t hash) { return std::uint32_t(hash >> 32); }
    // The slot holding the item, else the free slot where it belongs.
    template <typename Same> std::size_t probe(std::size_t hash, const Same& same) const
    {
        for (std::size_t i = hash & Mask;; i = (i + 1) & Mask) {
            const std::uint64_t slot = Slots[i];
            if (!slot || ((slot >> 32) == tag(hash) && same(std::size_t(slot & 0xffffffffu) - 1)))
                return i;
        }
    }
    std::vector<std::uint64_t> Slots;
    std::size_t Mask = 0;
};

// Names, each copied once into one buffer beside the others while a walk has it at hand, so that
// the later lookups never go back to the scattered objects the names came from.
template <typename V> class CLNameTable {
public:
    explicit CLNameTable(std::size_t expected) : Slots(expected)
    {
        Entries.reserve(expected);
        Chars.reserve(16 * expected);
    }
    // The value kept for `name`, and whether this call put it there.
    std::pair<V*, bool> emplace(const std::string& name, const V& value)
    {
        const std::size_t found = Slots.place(hashOf(name), Entries.size(), sameAs(name));
        if (found != CLHashSlots::npos)
            return {&Entries[found].Value, false};
        Entries.push_back(Entry{Chars.size(), name.size(), value});
        Chars.append(name);
        return {&Entries.back().Value, true};
    }
    const V* lookup(const std::string& name) const
    {
        const std::size_t found = Slots.find(hashOf(name), sameAs(name));
        return found != CLHashSlots::npos ? &Entries[found].Value : nullptr;
    }
    bool count(const std::string& name) const { return lookup(name) != nullptr; }
    bool empty() const { return Entries.empty(); }

private:
    struct Entry {
        std::size_t Offset;
        std::size_t Size;
        V Value;
    };
    static std::size_t hashOf(const std::string& name) { return std::hash<std::string>()(name); }
    auto sameAs(const std::string& name) const
    {
        return [this, &name](std::size_t i) {
            return Entries[i].Size == name.size() && Chars.compare(Entries[i].Offset, Entries[i].Size, name) == 0;
        };
    }
    CLHashSlots Slots;
    std::vector<Entry> Entries;
    std::string Chars;
};

} // namespace OrvaneNamespace

#endif
