// Reads host parameters by internal name (never by id). Every call reads at the
// current scene time; a name is found by walking all blocks and definitions
// again, or, inside a ParamNameIndexScope of the object, in that scope's index
// of its names (param_name_index.h), with the same answers.
#pragma once

#include "hostparams/param_value.h"

#include <max.h>

#include <string>
#include <vector>

namespace zv {

ParamValue GetParamValueByName(Animatable* anim, const wchar_t* name);
ParamValue ReadParamValue(IParamBlock2* block, const ParamDef& def, TimeValue t);
// Entries outside the table answer kind None.
ParamValue GetTabParamValueByName(Animatable* anim, const wchar_t* name, int32_t entry);
int32_t GetTabParamCount(Animatable* anim, const wchar_t* name);
ReferenceTarget* GetRefParamByName(Animatable* anim, const wchar_t* name);
// Writes `value` only when found; callers preset their default.
bool GetBoolParamByName(Animatable* anim, const std::wstring& name, bool& value);
void CollectBoolParamNames(Animatable* anim, std::vector<std::wstring>& names);
void CollectBoolTabParamNames(Animatable* anim, std::vector<std::wstring>& names);
std::vector<std::wstring> FindTexmapParamNames(Animatable* anim, Texmap* map);
std::wstring FindTexmapTabParam(Animatable* anim, Texmap* map, int* entry);

// Where every map sits among one owner's texture-map parameters, read in one
// walk at one time: a caller asking about many children of the same owner then
// reads each table once instead of once per child. Never keep it past the
// caller's step; the host's values may change between steps.
struct TexmapParamIndex {
    // As FindTexmapParamNames at the time of the walk.
    std::vector<std::wstring> ParamNames(Texmap* map) const;
    // As FindTexmapTabParam at the time of the walk.
    std::wstring TabParam(Texmap* map, int* entry) const;

    struct Holder {
        const ReferenceTarget* map;
        size_t name;  // in `names`
        int entry;    // the table entry; -1 for a single texture-map parameter
    };
    // Of the texture-map definitions, in walk order: the host's own texts,
    // which live as long as the object's blocks (the index lives for one step).
    std::vector<const MCHAR*> names;
    // Sorted by map and, for one map, in walk order. Two flat arrays rather than
    // a block per map: a table of thousands of maps would otherwise leave that
    // many holes in the heap for the writes that follow.
    std::vector<Holder> holders;
};
TexmapParamIndex IndexTexmapParams(Animatable* anim);
bool IsNodeParamSet(Animatable* anim, const wchar_t* name);
// The first definition named `name` (in any case) whose type is `type`, in walk
// order, for reads the by-name readers do not make (node tables).
bool FindParamDefByName(Animatable* anim, const wchar_t* name, ParamType2 type, IParamBlock2*& block, ParamID& id);

// Reads of a whole time line: the host's smallest and largest time.
Interval AllTime();
// The host's current scene time; 0 when the core interface is unavailable.
TimeValue CurrentSceneTime();

}  // namespace zv
