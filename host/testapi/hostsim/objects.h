// Test-facing setters of what the stand-in's objects answer: sub-animatables,
// references, names, sub-maps and sub-materials, node trees and bitmap files.
#pragma once

#include <max.h>

#include <string>
#include <vector>

namespace hostsim {

// Entries may be null, as the host's may.
HOSTAPI void SetSubs(Animatable* anim, std::vector<Animatable*> subs);
HOSTAPI void SetRefs(ReferenceMaker* maker, std::vector<ReferenceTarget*> refs);

HOSTAPI void SetName(MtlBase* mtl, const std::wstring& name);
HOSTAPI void SetSubTexmaps(MtlBase* mtl, std::vector<Texmap*> maps);
// The slot names GetSubTexmapSlotName answers (unlocalised).
HOSTAPI void SetSlotNames(MtlBase* mtl, std::vector<std::wstring> names);
HOSTAPI void SetSubMtls(Mtl* mtl, std::vector<Mtl*> mtls);

// A null name makes GetName answer null.
HOSTAPI void SetName(INode* node, const wchar_t* name);
// The child may be null (an empty child slot); the material too (none).
HOSTAPI void AddChild(INode* parent, INode* child);
HOSTAPI void SetMtl(INode* node, Mtl* mtl);

// A null name makes GetMapName answer null.
HOSTAPI void SetMapName(BitmapTex* bitmap, const wchar_t* name);

}  // namespace hostsim
