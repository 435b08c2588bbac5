// The parameter definitions that the by-name reads visit: the walk of an
// object's blocks, and the same visit through an open name index.
#pragma once

#include "hostparams/param_name_index.h"
#include "json/text_utils.h"

#include <max.h>

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace zv {

// What the reads use of one named definition of one block.
struct NamedParamDef {
    IParamBlock2* block;
    ParamID id;
    ParamType2 type;
    const MCHAR* name;  // never null
};

// Visits every named definition of every usable block in walk order (blocks
// by index, skipping null blocks and blocks without a descriptor, then the
// definitions by index) until `visit` answers true.
template <class Visit> void WalkParamDefs(Animatable* anim, Visit visit)
{
    const int blockCount = anim->NumParamBlocks();
    for (int i = 0; i < blockCount; ++i) {
        IParamBlock2* block = anim->GetParamBlock(i);
        ParamBlockDesc2* desc = block ? block->GetDesc() : nullptr;
        if (!desc)
            continue;
        const int defCount = desc->Count();
        for (int d = 0; d < defCount; ++d) {
            const ParamDef& def = desc->GetParamDefByIndex(static_cast<unsigned short>(d));
            if (def.int_name && visit(NamedParamDef{block, def.ID, def.type, def.int_name}))
                return;
        }
    }
}

// The named definitions of one object in walk order, with their names hashed
// without case for lookup.
class ParamNameIndex {
public:
    // Forgets what it held and reads `anim`'s definitions in one walk.
    void Read(Animatable* anim);
    // Forgets what it held, keeping its room.
    void Clear()
    {
        defs_.clear();
        slots_.clear();
    }

    // Visits the definitions in walk order until `visit` answers true.
    template <class Visit> void VisitAll(Visit visit) const
    {
        for (const NamedParamDef& def : defs_)
            if (visit(def))
                return;
    }
    // Visits the definitions named `name` (in any case, as EqualsNoCase) in
    // walk order until `visit` answers true.
    template <class Visit> void VisitNamed(const wchar_t* name, Visit visit) const
    {
        const std::wstring_view wanted(name);
        const Slot key{HashNoCase(wanted), 0, 0};
        const auto range = std::equal_range(slots_.begin(), slots_.end(), key, HashBefore);
        for (auto slot = range.first; slot != range.second; ++slot) {
            const NamedParamDef& def = defs_[slot->def];
            if (EqualsNoCase(std::wstring_view(def.name, slot->length), wanted) && visit(def))
                return;
        }
    }

private:
    struct Slot {
        size_t hash;
        size_t def;     // in defs_
        size_t length;  // of the definition's name
    };
    static bool HashBefore(const Slot& a, const Slot& b) { return a.hash < b.hash; }
    std::vector<NamedParamDef> defs_;
    std::vector<Slot> slots_;  // by hash, and for one hash in walk order
};

// Every named definition of `anim` in walk order, from its open index when
// there is one, else by walking its blocks.
template <class Visit> void VisitParamDefs(Animatable* anim, Visit visit)
{
    if (const ParamNameIndex* index = ParamNameIndexScope::IndexOf(anim))
        index->VisitAll(visit);
    else
        WalkParamDefs(anim, visit);
}

// The definitions named `name` (in any case) in walk order, the same way.
template <class Visit> void VisitParamDefsNamed(Animatable* anim, const wchar_t* name, Visit visit)
{
    if (const ParamNameIndex* index = ParamNameIndexScope::IndexOf(anim))
        index->VisitNamed(name, visit);
    else
        WalkParamDefs(anim, [&](const NamedParamDef& def) { return EqualsNoCase(def.name, name) && visit(def); });
}

}  // namespace zv
