// Before the FBX export: the per-face or per-element choice of MultiTexture and
// CoronaMultiMap maps goes into the vertex colours of the objects that use
// them, and stays in the scene. Each object is reported in the host's log.
#pragma once

#include <max.h>

#include <cstdint>
#include <vector>

namespace zv {

// The number of objects baked successfully.
int32_t BakeMultiTextureVC();

// The first MultiTexture or CoronaMultiMap below `x`, depth first: a
// material's own maps before its sub-materials. `isCoronaMultiMap` tells
// which of the two was found.
Texmap* FindMultiTexmap(MtlBase* x, std::vector<MtlBase*>& visited, bool& isCoronaMultiMap);

}  // namespace zv
