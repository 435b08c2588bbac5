#include "world.h"

using hostsim::StateOf;
using hostsim::TheWorld;

namespace {

// Null when i is below 0 or at or past the size; with three items, At(items, 3) is null. Comparing
// as int keeps a negative i from being compared as a huge unsigned number.
template <class T> T* At(const std::vector<T*>& items, int i)
{
    return i >= 0 && i < static_cast<int>(items.size()) ? items[i] : nullptr;
}

}  // namespace

Animatable::Animatable()
{
    auto& w = TheWorld();
    const AnimHandle handle = w.nextHandle++;
    // operator[] creates the state entry that every later StateOf for this object reads.
    hostsim::ObjectState& state = w.objects[this];
    state.handle = handle;
    // An object freed at this address before is forgotten already; this one
    // takes its place among the recent ones at once.
    hostsim::RecentSlot(this) = {this, &state};
    w.handles[handle] = this;
}

Animatable::~Animatable()
{
    auto& w = TheWorld();
    // The handle may since have been given to another object through SetHandle. Erasing only when
    // it still maps to this object keeps that other object findable.
    auto it = w.handles.find(StateOf(this).handle);
    if (it != w.handles.end() && it->second == this)
        w.handles.erase(it);
    hostsim::World::RecentObject& recent = hostsim::RecentSlot(this);
    // Another object at an address that shares this slot may have taken it; only this object's own
    // entry is cleared.
    if (recent.anim == this)
        recent = {};
    // Erased last because the steps above still read this object's state.
    w.objects.erase(this);
}

void Animatable::GetClassName(MSTR& s, bool localized) const
{
    hostsim::MaybeThrow("GetClassName");
    const std::wstring& className = StateOf(this).className;
    // The localised name differs on purpose, so a plug-in that asks for it shows.
    s = localized ? MSTR(L"Localised " + className) : MSTR(className);
}

Class_ID Animatable::ClassID() { return StateOf(this).classId; }
SClass_ID Animatable::SuperClassID() { return 0; }
int Animatable::NumSubs() { return static_cast<int>(StateOf(this).subs.size()); }

Animatable* Animatable::SubAnim(int i)
{
    hostsim::MaybeThrow("SubAnim");
    return At(StateOf(this).subs, i);
}

int Animatable::NumParamBlocks() { return static_cast<int>(StateOf(this).blocks.size()); }
IParamBlock2* Animatable::GetParamBlock(int i) { return At(StateOf(this).blocks, i); }

// A null object gives handle 0.
AnimHandle Animatable::GetHandleByAnim(Animatable* anim) { return anim ? StateOf(anim).handle : 0; }

Animatable* Animatable::GetAnimByHandle(AnimHandle handle)
{
    auto& handles = TheWorld().handles;
    auto it = handles.find(handle);
    // Handle 0 never resolves to an object, even if something was mapped to it.
    return handle != 0 && it != handles.end() ? it->second : nullptr;
}

int ReferenceMaker::NumRefs() { return static_cast<int>(StateOf(this).refs.size()); }
ReferenceTarget* ReferenceMaker::GetReference(int i) { return At(StateOf(this).refs, i); }

MSTR MtlBase::GetName() { return MSTR(StateOf(this).name); }
void MtlBase::SetName(const MSTR& name)
{
    hostsim::MaybeThrow("MtlBase::SetName");
    StateOf(this).name = name.data();
}
int MtlBase::NumSubTexmaps() { return static_cast<int>(StateOf(this).subTexmaps.size()); }
Texmap* MtlBase::GetSubTexmap(int i) { return At(StateOf(this).subTexmaps, i); }

MSTR MtlBase::GetSubTexmapSlotName(int i, bool localized)
{
    const auto& names = StateOf(this).slotNames;
    const std::wstring name = i >= 0 && i < static_cast<int>(names.size()) ? names[i] : L"";
    // An index out of range gives an empty name, which stays empty even when localised. "Diffuse"
    // would come back as "Localised Diffuse".
    return localized && !name.empty() ? MSTR(L"Localised " + name) : MSTR(name);
}

int Mtl::NumSubMtls() { return static_cast<int>(StateOf(this).subMtls.size()); }
Mtl* Mtl::GetSubMtl(int i) { return At(StateOf(this).subMtls, i); }

const MCHAR* INode::GetName()
{
    const auto& state = StateOf(this);
    // nullName lets a node report a null name apart from an empty one. Only hostsim::SetName with
    // a null text sets it.
    return state.nullName ? nullptr : state.name.c_str();
}

void INode::SetName(const MCHAR* name)
{
    hostsim::MaybeThrow("INode::SetName");
    auto& state = StateOf(this);
    // A null name is stored as empty and nullName is cleared, so GetName then returns "" rather
    // than null, unlike hostsim::SetName.
    state.name = name ? name : L"";
    state.nullName = false;
}

int INode::NumberOfChildren() { return static_cast<int>(StateOf(this).children.size()); }
INode* INode::GetChildNode(int i) { return At(StateOf(this).children, i); }
Mtl* INode::GetMtl() { return StateOf(this).mtl; }

namespace hostsim {

void SetClass(Animatable* anim, const wchar_t* className, Class_ID id)
{
    auto& state = StateOf(anim, "SetClass");
    state.className = className ? className : L"";
    state.classId = id;
}

void SetHandle(Animatable* anim, AnimHandle handle)
{
    Require(anim, "SetHandle");
    auto& handles = TheWorld().handles;
    auto& state = StateOf(anim);
    // Drops the old handle's mapping only if it still names this object, then maps the new one.
    // Handle 0 leaves the object unmapped, and a handle already in use is taken over from its
    // previous object.
    auto it = handles.find(state.handle);
    if (it != handles.end() && it->second == anim)
        handles.erase(it);
    state.handle = handle;
    if (handle != 0)
        handles[handle] = anim;
}

void SetSubs(Animatable* anim, std::vector<Animatable*> subs) { StateOf(anim, "SetSubs").subs = std::move(subs); }

void SetRefs(ReferenceMaker* maker, std::vector<ReferenceTarget*> refs)
{
    StateOf(maker, "SetRefs").refs = std::move(refs);
}

void SetName(MtlBase* mtl, const std::wstring& name) { StateOf(mtl, "SetName").name = name; }

void SetSubTexmaps(MtlBase* mtl, std::vector<Texmap*> maps)
{
    StateOf(mtl, "SetSubTexmaps").subTexmaps = std::move(maps);
}

void SetSlotNames(MtlBase* mtl, std::vector<std::wstring> names)
{
    StateOf(mtl, "SetSlotNames").slotNames = std::move(names);
}

void SetSubMtls(Mtl* mtl, std::vector<Mtl*> mtls) { StateOf(mtl, "SetSubMtls").subMtls = std::move(mtls); }

void SetName(INode* node, const wchar_t* name)
{
    auto& state = StateOf(node, "SetName");
    state.name = name ? name : L"";
    state.nullName = name == nullptr;
}

// Appends without checking, so adding a child twice lists it twice.
void AddChild(INode* parent, INode* child) { StateOf(parent, "AddChild").children.push_back(child); }

void SetMtl(INode* node, Mtl* mtl) { StateOf(node, "SetMtl").mtl = mtl; }

}  // namespace hostsim
