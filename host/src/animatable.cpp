#include "world.h"

using hostsim::TheWorld;

Animatable::Animatable()
{
    auto& w = TheWorld();
    sim.handle = w.nextHandle++;
    w.handles[sim.handle] = this;
}

Animatable::~Animatable()
{
    auto& handles = TheWorld().handles;
    auto it = handles.find(sim.handle);
    if (it != handles.end() && it->second == this)
        handles.erase(it);
}

void Animatable::GetClassName(MSTR& s, bool localized) const
{
    hostsim::MaybeThrow("GetClassName");
    // The localised name differs on purpose, so a plug-in that asks for it shows.
    s = localized ? MSTR(L"Localised " + sim.className) : MSTR(sim.className);
}

Class_ID Animatable::ClassID() { return sim.classId; }
SClass_ID Animatable::SuperClassID() { return 0; }
int Animatable::NumSubs() { return static_cast<int>(sim.subs.size()); }

Animatable* Animatable::SubAnim(int i)
{
    hostsim::MaybeThrow("SubAnim");
    return i >= 0 && i < NumSubs() ? sim.subs[i] : nullptr;
}

int Animatable::NumParamBlocks() { return static_cast<int>(sim.blocks.size()); }

IParamBlock2* Animatable::GetParamBlock(int i)
{
    return i >= 0 && i < NumParamBlocks() ? sim.blocks[i] : nullptr;
}

AnimHandle Animatable::GetHandleByAnim(Animatable* anim)
{
    return anim ? anim->sim.handle : 0;
}

Animatable* Animatable::GetAnimByHandle(AnimHandle handle)
{
    auto& handles = TheWorld().handles;
    auto it = handles.find(handle);
    return handle != 0 && it != handles.end() ? it->second : nullptr;
}

int ReferenceMaker::NumRefs() { return static_cast<int>(simRefs.size()); }

ReferenceTarget* ReferenceMaker::GetReference(int i)
{
    return i >= 0 && i < NumRefs() ? simRefs[i] : nullptr;
}

Texmap* MtlBase::GetSubTexmap(int i)
{
    return i >= 0 && i < NumSubTexmaps() ? simSubTexmaps[i] : nullptr;
}

MSTR MtlBase::GetSubTexmapSlotName(int i, bool localized)
{
    const std::wstring name = i >= 0 && i < static_cast<int>(simSlotNames.size()) ? simSlotNames[i] : L"";
    return localized && !name.empty() ? MSTR(L"Localised " + name) : MSTR(name);
}

Mtl* Mtl::GetSubMtl(int i)
{
    return i >= 0 && i < NumSubMtls() ? simSubMtls[i] : nullptr;
}

INode* INode::GetChildNode(int i)
{
    return i >= 0 && i < NumberOfChildren() ? simChildren[i] : nullptr;
}

namespace hostsim {

void SetHandle(Animatable* anim, AnimHandle handle)
{
    auto& handles = TheWorld().handles;
    auto it = handles.find(anim->sim.handle);
    if (it != handles.end() && it->second == anim)
        handles.erase(it);
    anim->sim.handle = handle;
    if (handle != 0)
        handles[handle] = anim;
}

} // namespace hostsim
