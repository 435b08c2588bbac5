// The stand-in's flat table of per-object state: erasing a key moves later
// keys of its run back, and none may become unreachable from its home slot.
#include "pointer_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// A key that names its own home slot, so a case can lay out runs at will.
struct Key {
    size_t home;
};

struct KeyHome {
    size_t operator()(const Key* key) const { return key->home; }
};

// Homes are taken modulo the table's size: these are its last two slots at any size.
const size_t kLast = static_cast<size_t>(-1);
const size_t kLastButOne = kLast - 1;

TEST(PointerTable, ErasingAKeyLeavesEveryOtherKeyReachable)
{
    const struct {
        const char* what;
        std::vector<size_t> homes;  // in the order the keys are added
        size_t erased;              // index into homes
    } cases[] = {
        {"a run in the middle, its first key", {5, 5, 6}, 0},
        {"a run in the middle, a key at its home behind a moved one", {5, 5, 6}, 2},
        {"a run in the middle, a moved key", {5, 5, 6}, 1},
        {"homes last, last, last-but-one: the last-but-one's key", {kLast, kLast, kLastButOne}, 2},
        {"homes last, last, last-but-one: the first key at the last slot", {kLast, kLast, kLastButOne}, 0},
        {"homes last, last, last-but-one: the key wrapped to the first slot", {kLast, kLast, kLastButOne}, 1},
        {"homes last, last, first: the key at the last slot", {kLast, kLast, 0}, 0},
        {"homes last, last, first: the wrapped key", {kLast, kLast, 0}, 1},
        {"homes last-but-one, last, last: the key before the wrap", {kLastButOne, kLast, kLast}, 0},
        {"a key alone at the last slot", {kLast, 0}, 0},
    };
    for (const auto& c : cases) {
        std::vector<Key> keys;
        for (size_t home : c.homes)
            keys.push_back({home});
        hostsim::PointerTable<Key, int, KeyHome> table;
        for (size_t i = 0; i < keys.size(); ++i)
            table[&keys[i]] = static_cast<int>(i) + 1;
        table.erase(&keys[c.erased]);
        for (size_t i = 0; i < keys.size(); ++i) {
            const int expected = i == c.erased ? 0 : static_cast<int>(i) + 1;  // an erased key comes back new
            EXPECT_EQ(table[&keys[i]], expected) << c.what << ": key " << i;
        }
    }
}

}  // namespace
