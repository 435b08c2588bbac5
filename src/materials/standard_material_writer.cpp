/*
 * Writes a standard material's node members. Colours, scalar values and flags are read at the
 * current scene time through the StdMat2 interface, and the shader name is read as a parameter.
 * MapSlotItems gives one item for each slot that holds a map, and these fill the map_slots array,
 * which is left out when no slot holds a map.
 */
#include "materials/host_material_writers.h"

#include "hostparams/param_access.h"
#include "hostparams/param_members.h"
#include "materials/writer_table.h"

#include <stdmat.h>

namespace zv {

namespace {

std::wstring ColorText(const Color& c) { return FormatJsonColor(c.r, c.g, c.b); }

// One item per slot that holds a map, in slot order.
std::vector<std::wstring> MapSlotItems(StdMat2* mtl, TimeValue t)
{
    std::vector<std::wstring> items;
    const int count = mtl->NumSubTexmaps();
    for (int i = 0; i < count; ++i) {
        // Empty slots are skipped, so an item's place in the array is not its slot index: maps in
        // slots 0 and 3 give two items, at positions 0 and 1.
        if (!mtl->GetSubTexmap(i))
            continue;
        const MSTR name = mtl->GetSubTexmapSlotName(i, false);
        items.push_back(JoinJsonObjectRaw({
            MakeJsonMember(L"name", L"\"" + EscapeJsonString(name.data()) + L"\""),
            MakeJsonMember(L"amount", FormatJsonFloat(mtl->GetTexmapAmt(i, t))),
            MakeJsonMember(L"enabled", FormatJsonBool(mtl->MapEnabled(i) != 0)),
        }));
    }
    return items;
}

}  // namespace

// Read through the standard-material interface itself; only the shader name
// is a parameter read by name.
JsonMemberList CollectStandardMtlParams(Animatable* anim)
{
    JsonMemberList members;
    // The superclass is checked first because the static_cast to Mtl* is valid only for materials;
    // the dynamic_cast then turns away materials that are not StdMat2, which get no members.
    if (anim->SuperClassID() != MATERIAL_CLASS_ID)
        return members;
    StdMat2* mtl = dynamic_cast<StdMat2*>(static_cast<Mtl*>(anim));
    if (!mtl)
        return members;
    // One time value serves every read, so all members, map amounts included, describe the same
    // moment of the scene.
    const TimeValue t = CurrentSceneTime();
    members.Add(L"diffuse_color", ColorText(mtl->GetDiffuse(t)));
    members.Add(L"specular_color", ColorText(mtl->GetSpecular(t)));
    members.Add(L"filter_color", ColorText(mtl->GetFilter(t)));
    members.Add(L"glossiness", FormatJsonFloat(mtl->GetShininess(t)));
    members.Add(L"specular_level", FormatJsonFloat(mtl->GetShinStr(t)));
    members.Add(L"opacity", FormatJsonFloat(mtl->GetOpacity(t)));
    members.Add(L"self_illum", FormatJsonFloat(mtl->GetSelfIllum(t)));
    members.Add(L"ior", FormatJsonFloat(mtl->GetIOR(t)));
    members.Add(L"two_sided", FormatJsonBool(mtl->GetTwoSided() != 0));
    members.Add(L"wire", FormatJsonBool(mtl->GetWire() != 0));
    AppendParamMember(members, mtl, L"shaderByName", L"shader_name");
    const std::vector<std::wstring> slots = MapSlotItems(mtl, t);
    if (!slots.empty())
        members.Add(L"map_slots", JoinJsonArrayRaw(slots));
    return members;
}

}  // namespace zv
