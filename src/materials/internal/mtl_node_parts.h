// The pieces of one node's text, shared by the node writer's files.
#pragma once

#include <max.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zv {

// The node text of `object`, nested `level` nodes below the tree's root.
std::wstring WriteMtlNode(Animatable* object, int depth, int level);

// The keys given out in one node's "children" object, every one also to
// slots that write nothing. A material has dozens of slots, mostly empty: the
// keys are held in one text rather than one string each.
class MtlNodeKeys {
public:
    bool Has(std::wstring_view key) const;
    // Adds a key not yet given out; the text returned is valid until the next Add.
    std::wstring_view Add(std::wstring_view key);
    // Room for `keys` more keys of `characters` characters in all.
    void Reserve(size_t keys, size_t characters);

private:
    size_t SlotOf(std::wstring_view key) const;
    std::wstring chars_;                           // the keys one after another
    std::vector<std::pair<size_t, size_t>> keys_;  // where each stands in chars_, and its length
    std::vector<size_t> slots_;                    // open addressing: an index into keys_ + 1; 0 is free
};

// The keys and texts of one node's "children" object. Keys stay unique: a JSON
// reader keeps only one of two equal keys, and the other map would be lost.
struct MtlNodeChildren {
    MtlNodeKeys keys;
    // The child texts joined as they come: a map with thousands of sub-maps
    // would otherwise hold thousands of texts until the node is assembled.
    std::wstring joined;
    bool empty = true;
    void Add(const std::wstring& text);
    // The same for a text that follows `head` (its key): added without first
    // joining the two, as a child's text holds its whole subtree.
    void Add(const std::wstring& head, const std::wstring& text);
    bool HasKey(std::wstring_view key) const { return keys.Has(key); }
    // prefix + number, or with the next number that gives a key not yet used.
    std::wstring FreeNumberedKey(const wchar_t* prefix, int number) const;
};

// One child layer per sub-material of a material, after its slot children.
void AppendLayerChildren(Mtl* mtl, int depth, int level, MtlNodeChildren& children);
// A Material Output Selector with no other child shows its source material as layer 1.
void AppendOutputSelectorLayer(Mtl* mtl, int depth, int level, MtlNodeChildren& children);

}  // namespace zv
