/*
 * Finds the first renderer displacement modifier in a node's stack and writes its settings as JSON
 * object text. BuildDisplacementModJson walks the derived objects from the top down. It asks
 * KindOf to classify each modifier by a lowercase substring match on its class name, and it hands
 * the first match to VRayRecord or CoronaRecord. Both records use ParamRow tables through
 * WriteParamRows.
 */
#include "materials/displacement_record.h"

#include "materials/mtl_node_tree.h"
#include "materials/writer_table.h"

#include "hostparams/class_names.h"
#include "hostparams/param_access.h"
#include "json/json_text.h"

#include <cwctype>

namespace zv {

namespace {

enum class DisplacementKind { None, VRay, Corona };

DisplacementKind KindOf(Modifier* modifier)
{
    std::wstring name = GetClassNameString(modifier);
    // The name is lowercased so that any capitalization of the searched parts matches.
    for (wchar_t& c : name)
        c = static_cast<wchar_t>(std::towlower(c));
    const auto has = [&name](const wchar_t* part) { return name.find(part) != std::wstring::npos; };
    // This is checked first, so a name containing both kinds' parts is taken as VRay.
    if (has(L"vraydisplacement") || has(L"vray_displacement"))
        return DisplacementKind::VRay;
    if (has(L"coronadisplacement") || has(L"corona_displacement"))
        return DisplacementKind::Corona;
    return DisplacementKind::None;
}

std::wstring VRayRecord(Modifier* modifier)
{
    static const ParamRow rows[] = {
        Constant(L"vray_disp", L"true"),
        Plain(L"amount", L"vray_disp_amount"),
        Plain(L"shift", L"vray_disp_shift"),
        Plain(L"relativeToBBox", L"vray_disp_relative_bbox"),
        Plain(L"waterLevelOn", L"vray_disp_water_level_on"),
        Plain(L"waterLevelValue", L"vray_disp_water_level"),
        Plain(L"texmap_min", L"vray_disp_texmap_min"),
        Plain(L"texmap_max", L"vray_disp_texmap_max"),
    };
    JsonMemberList members = WriteParamRows(modifier, rows);
    ReferenceTarget* map = GetRefParamByName(modifier, L"texmap");
    // This reports any referenced map, but the map is walked only when it is a texture map.
    members.Add(L"vray_disp_has_texmap", FormatJsonBool(map != nullptr));
    if (map && map->SuperClassID() == TEXMAP_CLASS_ID) {
        ResetVisitedMtlNodes();
        members.Add(L"vray_disp_texmap", BuildMtlNodeJson(map, 2));
    }
    return JoinJsonObjectRaw(members);
}

// Several parameter names feed one key; each one the modifier has writes its own member.
std::wstring CoronaRecord(Modifier* modifier)
{
    static const ParamRow rows[] = {
        Plain(L"maxDisplace", L"displacement_max"),       Plain(L"amount", L"displacement_max"),
        Plain(L"displacementMax", L"displacement_max"),   Plain(L"minDisplace", L"displacement_min"),
        Plain(L"displacementMin", L"displacement_min"),   Plain(L"waterLevel", L"displacement_water_level"),
        Plain(L"screenSize", L"displacement_screen_px"),  Plain(L"pixelSize", L"displacement_screen_px"),
        Plain(L"displacementType", L"displacement_type"), Plain(L"enabled", L"displacement_enabled"),
    };
    const JsonMemberList members = WriteParamRows(modifier, rows);
    // A matching modifier with none of these names still yields an object, so the caller can tell
    // it apart from "null".
    return members.empty() ? L"{\"displacement_found\":true}" : JoinJsonObjectRaw(members);
}

}  // namespace

std::wstring BuildDisplacementModJson(INode* node)
{
    if (!node)
        return L"null";
    Object* object = node->GetObjectRef();
    // Each derived object holds modifiers from the top of the stack down. GetObjRef steps to the
    // object below, and the walk ends at the base object.
    while (object && object->SuperClassID() == GEN_DERIVOB_CLASS_ID) {
        IDerivedObject* derived = static_cast<IDerivedObject*>(object);
        const int count = derived->NumModifiers();
        for (int j = 0; j < count; ++j) {
            Modifier* modifier = derived->GetModifier(j);
            if (!modifier)
                continue;
            // The first match wins, even if a lower modifier also matches.
            switch (KindOf(modifier)) {
            case DisplacementKind::VRay: return VRayRecord(modifier);
            case DisplacementKind::Corona: return CoronaRecord(modifier);
            case DisplacementKind::None: break;
            }
        }
        object = derived->GetObjRef();
    }
    return L"null";
}

}  // namespace zv
