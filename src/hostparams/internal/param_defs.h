// The parameter definitions that the by-name reads visit: the walk of an
// object's blocks, and the same visit through an open name index.
#pragma once

#include "hostparams/param_name_index.h"
#include "json/text_utils.h"

#include <max.h>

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

// The named definitions of one object in walk order, with their names keyed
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
        if (slots_.empty())
            return;
        size_t length = 0;
        const size_t hash = SampledKeyNoCase(name, length);
        const std::wstring_view wanted(name, length);
        const size_t mask = slots_.size() - 1;
        for (size_t at = hash & mask; slots_[at].def != kFree; at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.hash != hash || slot.length != length)
                continue;
            const NamedParamDef& def = defs_[slot.def];
            if (EqualsNoCase(std::wstring_view(def.name, slot.length), wanted) && visit(def))
                return;
        }
    }

private:
    static constexpr size_t kFree = static_cast<size_t>(-1);
    struct Slot {
        size_t hash;
        size_t def;     // in defs_; kFree for a free slot
        size_t length;  // of the definition's name
    };
    std::vector<NamedParamDef> defs_;
    // Open addressing, a power of two in size and at most half full. Names are
    // placed in walk order, so the definitions of one name follow one another
    // in walk order along a probe.
    std::vector<Slot> slots_;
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
