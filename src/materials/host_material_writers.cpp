/*
 * Writes the parameters of the host's own material classes as JSON members, one writer per class.
 * Most writers pass a static table of rows to WriteParamRows with the material. Each row pairs a
 * host parameter name with an output key. The composite writer instead walks its per-layer tables
 * entry by entry. Its helpers fall back to a layer default whenever an entry does not read as the
 * expected kind. The morpher writer reads no parameter at all: it counts sub-materials, and only
 * after checking that the object is a material.
 */
#include "materials/host_material_writers.h"

#include "hostparams/param_access.h"
#include "materials/writer_table.h"

#include <algorithm>

namespace zv {

namespace {

// A value of one table entry, or the layer's default when the entry does not
// read as the kind it should.
int EntryInt(Animatable* mtl, const wchar_t* table, int32_t i, int fallback)
{
    // The kind check is exact: an entry of any other kind, such as a float or bool in this table,
    // gives `fallback` rather than a converted number.
    const ParamValue value = GetTabParamValueByName(mtl, table, i);
    return value.kind == ParamValueKind::Int ? value.intValue : fallback;
}

float EntryFloat(Animatable* mtl, const wchar_t* table, int32_t i, float fallback)
{
    // Same rule for floats: an Int entry is not widened, so a table holding ints would write the
    // caller's fallback for every layer.
    const ParamValue value = GetTabParamValueByName(mtl, table, i);
    return value.kind == ParamValueKind::Float ? value.floatValue : fallback;
}

bool EntryBool(Animatable* mtl, const wchar_t* table, int32_t i, bool fallback)
{
    const ParamValue value = GetTabParamValueByName(mtl, table, i);
    return value.kind == ParamValueKind::Bool ? value.boolValue : fallback;
}

}  // namespace

// Each layer becomes an object with its 1-based index, mix type, amount and enable flag,
// defaulting to 0, 100 and true. Example: amount has 3 entries and mapEnables only 2, so
// num_layers is 3 and layer 3 writes enabled true from the default.
JsonMemberList CollectCompositeMtlParams(Animatable* mtl)
{
    JsonMemberList members;
    // The amount table sets the layer count; the other tables may be shorter,
    // and a layer past their end takes their default.
    const int32_t count = std::max<int32_t>(GetTabParamCount(mtl, L"amount"), 0);
    // num_layers is written even at 0; std::max above turns a negative count into 0, so the loop
    // then never runs.
    members.Add(L"num_layers", std::to_wstring(count));
    std::vector<std::wstring> layers;
    for (int32_t i = 0; i < count; ++i) {
        layers.push_back(JoinJsonObjectRaw({
            MakeJsonMember(L"index", std::to_wstring(i + 1)),
            MakeJsonMember(L"mix_type", std::to_wstring(EntryInt(mtl, L"mixType", i, 0))),
            MakeJsonMember(L"amount", FormatJsonFloat(EntryFloat(mtl, L"amount", i, 100.0f))),
            MakeJsonMember(L"enabled", FormatJsonBool(EntryBool(mtl, L"mapEnables", i, true))),
        }));
    }
    // With zero layers no layers member is written at all, not an empty array.
    if (!layers.empty())
        members.Add(L"layers", JoinJsonArrayRaw(layers));
    return members;
}

JsonMemberList CollectMorpherMtlParams(Animatable* mtl)
{
    JsonMemberList members;
    // Returns no members for an object outside the material superclass, since the cast to Mtl
    // below is only valid for materials.
    if (mtl->SuperClassID() != MATERIAL_CLASS_ID)
        return members;
    // The base material is the last sub-material, counted from 1.
    const int count = static_cast<Mtl*>(mtl)->NumSubMtls();
    // Example: 4 sub-materials give base_mtl_index 4; a material with none writes nothing.
    if (count > 0)
        members.Add(L"base_mtl_index", std::to_wstring(count));
    return members;
}

JsonMemberList CollectBlendMtlParams(Animatable* mtl)
{
    // upper and lower gain the curve_ prefix in their keys, which ties them to use_curve in the
    // output.
    static const ParamRow rows[] = {
        Plain(L"mixAmount", L"mix_amount"),
        Plain(L"useCurve", L"use_curve"),
        Plain(L"upper", L"curve_upper"),
        Plain(L"lower", L"curve_lower"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectDoubleSidedMtlParams(Animatable* mtl)
{
    static const ParamRow rows[] = {
        Plain(L"translucency", L"translucency"),
        Plain(L"map1Enabled", L"map1_enabled"),
        Plain(L"map2Enabled", L"map2_enabled"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectGltfMtlParams(Animatable* mtl)
{
    // emissionColor writes as emit_color, the key the PBR and physical writers also use, and
    // DoubleSided becomes two_sided.
    static const ParamRow rows[] = {
        Plain(L"baseColor", L"base_color"),
        Plain(L"metalness", L"metalness"),
        Plain(L"roughness", L"roughness"),
        Plain(L"emissionColor", L"emit_color"),
        Plain(L"alphaMode", L"alpha_mode"),
        Plain(L"alphaCutoff", L"alpha_cutoff"),
        Plain(L"normal", L"normal_amount"),
        Plain(L"ambientOcclusion", L"ao_amount"),
        Plain(L"DoubleSided", L"two_sided"),
        Plain(L"unlit", L"unlit"),
        Plain(L"enableClearCoat", L"coat_enabled"),
        Plain(L"clearcoat", L"coat_amount"),
        Plain(L"clearcoatRoughness", L"coat_roughness"),
        Plain(L"enableSheen", L"sheen_enabled"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectMapToMaterialParams(Animatable* mtl)
{
    static const ParamRow rows[] = {
        Plain(L"shader_on", L"shader_on"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectMaterialOutputSelectorParams(Animatable* mtl)
{
    // numInputs is read like any other parameter here; it is not counted from the material's
    // inputs.
    static const ParamRow rows[] = {
        Plain(L"outputChannelIndex", L"output_channel_index"),
        Plain(L"numInputs", L"num_inputs"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectMaterialSwitcherParams(Animatable* mtl)
{
    static const ParamRow rows[] = {
        Plain(L"selection", L"selection"),
        Plain(L"nummats", L"num_mats"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectPbrMtlParams(Animatable* mtl)
{
    // Both the roughness and glossiness rows are listed, so a material holding both parameters
    // writes both alongside use_glossiness.
    static const ParamRow rows[] = {
        Plain(L"baseColor", L"base_color"),
        Plain(L"metalness", L"metalness"),
        Plain(L"roughness", L"roughness"),
        Plain(L"useGlossiness", L"use_glossiness"),
        Plain(L"specular", L"specular_color"),
        Plain(L"glossiness", L"glossiness"),
        Plain(L"emit_color", L"emit_color"),
        Plain(L"bump_map_amt", L"bump_amount"),
        Plain(L"displacement_amt", L"displacement_amount"),
        Plain(L"normal_flip_red", L"normal_flip_red"),
        Plain(L"normal_flip_green", L"normal_flip_green"),
        Plain(L"ao_affects_diffuse", L"ao_affects_diffuse"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectPhysicalMtlParams(Animatable* mtl)
{
    // Each roughness has an _inv row beside it, and the two write under separate keys.
    static const ParamRow rows[] = {
        Plain(L"base_weight", L"base_weight"),
        Plain(L"base_color", L"base_color"),
        Plain(L"reflectivity", L"reflectivity"),
        Plain(L"refl_color", L"refl_color"),
        Plain(L"roughness", L"roughness"),
        Plain(L"roughness_inv", L"roughness_inv"),
        Plain(L"metalness", L"metalness"),
        Plain(L"diff_roughness", L"diff_roughness"),
        Plain(L"anisotropy", L"anisotropy"),
        Plain(L"anisoangle", L"aniso_angle"),
        Plain(L"transparency", L"transparency"),
        Plain(L"trans_color", L"trans_color"),
        Plain(L"trans_depth", L"trans_depth"),
        Plain(L"trans_roughness", L"trans_roughness"),
        Plain(L"trans_roughness_inv", L"trans_roughness_inv"),
        Plain(L"trans_ior", L"trans_ior"),
        Plain(L"thin_walled", L"thin_walled"),
        Plain(L"scattering", L"scattering"),
        Plain(L"sss_color", L"sss_color"),
        Plain(L"sss_depth", L"sss_depth"),
        Plain(L"sss_scale", L"sss_scale"),
        Plain(L"sss_scatter_color", L"sss_scatter_color"),
        Plain(L"emission", L"emission"),
        Plain(L"emit_color", L"emit_color"),
        Plain(L"emit_luminance", L"emit_luminance"),
        Plain(L"coating", L"coating"),
        Plain(L"coat_color", L"coat_color"),
        Plain(L"coat_roughness", L"coat_roughness"),
        Plain(L"coat_roughness_inv", L"coat_roughness_inv"),
        Plain(L"coat_ior", L"coat_ior"),
        Plain(L"sheen", L"sheen"),
        Plain(L"sheen_color", L"sheen_color"),
        Plain(L"sheen_roughness", L"sheen_roughness"),
        Plain(L"thin_film", L"thin_film"),
        Plain(L"thin_film_thickness", L"thin_film_thickness"),
        Plain(L"thin_film_ior", L"thin_film_ior"),
        Plain(L"material_mode", L"material_mode"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectShellMtlParams(Animatable* mtl)
{
    static const ParamRow rows[] = {
        Plain(L"renderMtlIndex", L"render_mtl_index"),
        Plain(L"viewportMtlIndex", L"viewport_mtl_index"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectShellacMtlParams(Animatable* mtl)
{
    static const ParamRow rows[] = {
        Plain(L"shellacColorBlend", L"shellac_color_blend"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectTopBottomMtlParams(Animatable* mtl)
{
    // The table holds two rows per line; its order, not its layout, is the order the rows are
    // passed to WriteParamRows.
    static const ParamRow rows[] = {
        Plain(L"position", L"position"),        Plain(L"Blend", L"blend"),
        Plain(L"Coordinates", L"coordinates"),  Plain(L"map1Enabled", L"map1_enabled"),
        Plain(L"map2Enabled", L"map2_enabled"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectXRefMtlParams(Animatable* mtl)
{
    // The file and item names go through the same rows as the flags; the table draws no line
    // between kinds of value.
    static const ParamRow rows[] = {
        Plain(L"enableOverride", L"enable_override"),
        Plain(L"unresolved", L"unresolved"),
        Plain(L"srcFileName", L"src_file_name"),
        Plain(L"srcItemName", L"src_item_name"),
    };
    return WriteParamRows(mtl, rows);
}

}  // namespace zv
