// Reads host parameters by internal name (never by id). Every call walks all
// blocks and definitions again at the current scene time; nothing is cached.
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
bool IsNodeParamSet(Animatable* anim, const wchar_t* name);
// The first definition named `name` (in any case) whose type is `type`, in walk
// order, for reads the by-name readers do not make (node tables).
bool FindParamDefByName(Animatable* anim, const wchar_t* name, ParamType2 type, IParamBlock2*& block, ParamID& id);

// Reads of a whole time line: the host's smallest and largest time.
Interval AllTime();
// The host's current scene time; 0 when the core interface is unavailable.
TimeValue CurrentSceneTime();

}  // namespace zv
