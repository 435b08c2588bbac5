// What the stand-in keeps per object or descriptor, found by the address. A
// benchmark scene holds tens of thousands of objects and leaves them cold in
// memory: a lookup here touches one slot of a flat table, where a node-based
// map walks a bucket and a chain of nodes first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace hostsim {

// Spreads addresses over the table: objects of one size sit at regular
// distances, which the multiplication scatters.
struct AddressHash {
    size_t operator()(const void* key) const
    {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32);
    }
};

// `Hash` gives a key's home slot, taken modulo the table's size (a power of two).
template <class Key, class Value, class Hash = AddressHash> class PointerTable {
public:
    // The value kept for `key`, made on first use. Its address holds until it
    // is erased.
    Value& operator[](const Key* key)
    {
        if (2 * (count_ + 1) > slots_.size())
            Grow();
        size_t at = Home(key);
        for (; slots_[at].key; at = Next(at))
            if (slots_[at].key == key)
                return *slots_[at].value;
        slots_[at] = {key, std::make_unique<Value>()};
        ++count_;
        return *slots_[at].value;
    }

    void erase(const Key* key)
    {
        if (slots_.empty())
            return;
        size_t at = Home(key);
        while (slots_[at].key != key) {
            if (!slots_[at].key)
                return;
            at = Next(at);
        }
        // Destroyed once the table is whole again: a value's destructor may
        // erase other entries.
        const std::unique_ptr<Value> gone = std::move(slots_[at].value);
        --count_;
        // Moves later entries of the run back into the hole, so that every
        // entry stays reachable from its home slot without markers.
        for (size_t next = Next(at); slots_[next].key; next = Next(next)) {
            const size_t home = Home(slots_[next].key);
            const bool homeAfterHole = at <= next ? (at < home && home <= next) : (at < home || home <= next);
            if (homeAfterHole)
                continue;
            slots_[at] = std::move(slots_[next]);
            at = next;
        }
        slots_[at].key = nullptr;
    }

    PointerTable() = default;
    PointerTable(const PointerTable&) = delete;
    PointerTable& operator=(const PointerTable&) = delete;
    ~PointerTable() { clear(); }

    void clear()
    {
        // Emptied first, for destructors that erase their own entries.
        const std::vector<Slot> old = std::move(slots_);
        slots_.clear();
        count_ = 0;
    }

private:
    struct Slot {
        const Key* key = nullptr;
        std::unique_ptr<Value> value;
    };

    size_t Home(const Key* key) const { return Hash()(key) & (slots_.size() - 1); }
    size_t Next(size_t at) const { return (at + 1) & (slots_.size() - 1); }

    void Grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_ = std::vector<Slot>(old.empty() ? 1024 : 2 * old.size());
        for (Slot& slot : old) {
            if (!slot.key)
                continue;
            size_t at = Home(slot.key);
            while (slots_[at].key)
                at = Next(at);
            slots_[at] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace hostsim
