/*
 * Builds the JSON member lists for the renderer's secondary material classes. Most writers hand a
 * static table of ParamRow entries to WriteParamRows, and each entry pairs a host parameter name
 * with an output key. The layered writer also reads four indexed tables item by item through
 * GetTabParamValueByName and joins each into a raw JSON array. The slicer writer reads a node list
 * straight from its parameter block, because the by-name readers cannot reach it. Each writer
 * takes the material as an Animatable and returns its members, and the writers share no state.
 */
#include "materials/corona_material_writers.h"

#include "hostparams/param_access.h"
#include "materials/writer_table.h"

namespace zv {

namespace {

// A layer's amount: its float, else full.
std::wstring LayerAmountText(Animatable* mtl, const wchar_t* table, int32_t i)
{
    // A missing entry, or one of any kind other than Float, gives 1.0. For example, an index past
    // the table's end or an integer stored there both count as full.
    const ParamValue value = GetTabParamValueByName(mtl, table, i);
    return FormatJsonFloat(value.kind == ParamValueKind::Float ? value.floatValue : 1.0f);
}

// A layer's switch: a flag or a non-zero integer, else on.
std::wstring LayerSwitchText(Animatable* mtl, const wchar_t* table, int32_t i)
{
    const ParamValue value = GetTabParamValueByName(mtl, table, i);
    // Starts on, so a missing entry or one of another kind, such as a Float or a Color, reads as
    // enabled. An Int of 2 or -1 also gives true.
    bool on = true;
    if (value.kind == ParamValueKind::Bool)
        on = value.boolValue;
    else if (value.kind == ParamValueKind::Int)
        on = value.intValue != 0;
    return FormatJsonBool(on);
}

// The names of the listed nodes; deleted nodes and nodes without a name leave no gap.
std::wstring NodeNamesArray(IParamBlock2* block, ParamID id, TimeValue t)
{
    std::vector<std::wstring> names;
    // The count is the table's length, including slots whose node is gone.
    const int count = block->Count(id);
    for (int k = 0; k < count; ++k) {
        INode* node = nullptr;
        Interval valid = AllTime();
        // Reads slot k at time t into node. The call takes an interval by reference, and what it
        // leaves there is not used.
        block->GetValue(id, t, node, valid, k);
        const MCHAR* name = node ? node->GetName() : nullptr;
        if (name)
            names.push_back(L"\"" + EscapeJsonString(name) + L"\"");
    }
    // For example, three slots where the second is empty give a two-element array: the first and
    // third names, each quoted and escaped.
    return JoinJsonArrayRaw(names);
}

}  // namespace

JsonMemberList CollectCoronaLayeredMtlParams(Animatable* mtl)
{
    JsonMemberList members;
    // A non-material animatable reports 0 layers. The count comes from the sub-materials and not
    // from the tables below, so layer_count and the array lengths can differ.
    const int layerCount = mtl->SuperClassID() == MATERIAL_CLASS_ID ? static_cast<Mtl*>(mtl)->NumSubMtls() : 0;
    members.Add(L"layer_count", std::to_wstring(layerCount));
    // The amounts table sets the length of all four arrays; a shorter table
    // gives its default past its end.
    const int32_t count = GetTabParamCount(mtl, L"amounts");
    // A count of zero or less leaves just layer_count. The four arrays are either all written or
    // none is.
    if (count <= 0)
        return members;
    std::vector<std::wstring> amounts, maskAmounts, layersOn, masksOn;
    // For example, amounts of length 3 and masksOn of length 1 give masks_on entries for items 1
    // and 2 from LayerSwitchText's default, true.
    for (int32_t i = 0; i < count; ++i) {
        amounts.push_back(LayerAmountText(mtl, L"amounts", i));
        maskAmounts.push_back(LayerAmountText(mtl, L"maskAmounts", i));
        layersOn.push_back(LayerSwitchText(mtl, L"layersOn", i));
        masksOn.push_back(LayerSwitchText(mtl, L"masksOn", i));
    }
    members.Add(L"layer_amounts", JoinJsonArrayRaw(amounts));
    members.Add(L"mask_amounts", JoinJsonArrayRaw(maskAmounts));
    members.Add(L"layers_on", JoinJsonArrayRaw(layersOn));
    members.Add(L"masks_on", JoinJsonArrayRaw(masksOn));
    return members;
}

JsonMemberList CollectCoronaSlicerMtlParams(Animatable* mtl)
{
    static const ParamRow rows[] = {
        Plain(L"capMtlOn", L"cap_mtl_on"),
        Plain(L"createCaps", L"create_caps"),
        Plain(L"excludeListIncludeMode", L"exclude_include_mode"),
    };
    // The table rows come first, so exclude_list follows them in the output.
    JsonMemberList members = WriteParamRows(mtl, rows);
    // The node list is read at the current scene time.
    const TimeValue t = CurrentSceneTime();
    IParamBlock2* block = nullptr;
    // When no node table of that name is found, exclude_list is left out entirely rather than
    // written as an empty array.
    ParamID id = 0;
    // The by-name readers do not read node tables: the list is read here.
    if (FindParamDefByName(mtl, L"excludeList", TYPE_INODE_TAB, block, id))
        members.Add(L"exclude_list", NodeNamesArray(block, id, t));
    return members;
}

// The four sub-materials sit in a fixed order: the indexes are constants.
JsonMemberList CollectCoronaRaySwitchMtlParams(Animatable* mtl)
{
    // The Constant rows write the literals 1 to 4 whatever the material holds, paired in order
    // with the direct, GI, reflect and refract switches above.
    static const ParamRow rows[] = {
        Plain(L"directMtlOn", L"direct_on"),
        Plain(L"giMtlOn", L"gi_on"),
        Plain(L"reflectMtlOn", L"reflect_on"),
        Plain(L"refractMtlOn", L"refract_on"),
        Plain(L"viewportSource", L"viewport_source"),
        Plain(L"displacementSource", L"displacement_source"),
        Constant(L"direct_idx", L"1"),
        Constant(L"gi_idx", L"2"),
        Constant(L"reflect_idx", L"3"),
        Constant(L"refract_idx", L"4"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectCoronaBlendMtlParams(Animatable* mtl)
{
    static const ParamRow rows[] = {
        Plain(L"mixAmount", L"mix_amount"),
        Plain(L"additive", L"additive"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectCoronaLightMtlParams(Animatable* mtl)
{
    static const ParamRow rows[] = {
        Plain(L"color", L"color"),
        Plain(L"intensity", L"intensity"),
        Plain(L"emitOnBothSides", L"emit_both_sides"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectCoronaSelectMtlParams(Animatable* mtl)
{
    // mtl_count is copied as stored and is not checked against the material's actual number of
    // sub-materials.
    static const ParamRow rows[] = {
        Plain(L"selected", L"selected"),
        Plain(L"mtlCount", L"mtl_count"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectCoronaShadowCatcherMtlParams(Animatable* mtl)
{
    // colorReflect goes to reflect_color, the same key the main material writer uses for that
    // parameter name.
    static const ParamRow rows[] = {
        Plain(L"backplateColor", L"backplate_color"),
        Plain(L"alphaMode", L"alpha_mode"),
        Plain(L"shadowAmount", L"shadow_amount"),
        Plain(L"reflectLevel", L"reflect_level"),
        Plain(L"colorReflect", L"reflect_color"),
        Plain(L"reflectIor", L"reflect_ior"),
        Plain(L"reflectGlossiness", L"reflect_glossiness"),
        Plain(L"projectionMode", L"projection_mode"),
        Plain(L"preserveAspectRatio", L"preserve_aspect_ratio"),
        Plain(L"useEnviroOffscreen", L"use_enviro_offscreen"),
        Plain(L"offscreenColor", L"offscreen_color"),
        Plain(L"bumpAmount", L"bump_amount"),
        Plain(L"backplateTexmapOn", L"backplate_map_on"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectCoronaSkinMtlParams(Animatable* mtl)
{
    // The bump amount goes through Plain, as in the main material's otherNames table, so it is
    // written under bump_amount unscaled. The two reflection layers use reflect1_ and reflect2_
    // keys.
    static const ParamRow rows[] = {
        Plain(L"skinColor", L"skin_color"),
        Plain(L"skinLevel", L"skin_level"),
        Plain(L"sssAmount", L"sss_amount"),
        Plain(L"sssRadiusScale", L"sss_radius_scale"),
        Plain(L"sssMode", L"sss_mode"),
        Plain(L"sss1Color", L"sss1_color"),
        Plain(L"sss1Radius", L"sss1_radius"),
        Plain(L"sss1Weight", L"sss1_weight"),
        Plain(L"sss2Color", L"sss2_color"),
        Plain(L"sss2Radius", L"sss2_radius"),
        Plain(L"sss2Weight", L"sss2_weight"),
        Plain(L"sss3Color", L"sss3_color"),
        Plain(L"sss3Radius", L"sss3_radius"),
        Plain(L"sss3Weight", L"sss3_weight"),
        Plain(L"reflection1Color", L"reflect1_color"),
        Plain(L"reflection1Level", L"reflect1_level"),
        Plain(L"reflection1Glossiness", L"reflect1_glossiness"),
        Plain(L"reflection1Ior", L"reflect1_ior"),
        Plain(L"reflection2Color", L"reflect2_color"),
        Plain(L"reflection2Level", L"reflect2_level"),
        Plain(L"reflection2Glossiness", L"reflect2_glossiness"),
        Plain(L"reflection2Ior", L"reflect2_ior"),
        Plain(L"opacityColor", L"opacity_color"),
        Plain(L"opacityLevel", L"opacity_level"),
        Plain(L"mapamountBump", L"bump_amount"),
        Plain(L"displaceMinimum", L"displacement_min"),
        Plain(L"displaceMaximum", L"displacement_max"),
        Plain(L"displaceWaterLevel", L"displacement_water_level"),
        Plain(L"displaceWaterLevelOn", L"displacement_water_level_on"),
    };
    return WriteParamRows(mtl, rows);
}

}  // namespace zv
