/*
 * Turns the renderer's main material into one flat JSON member list, whichever generation of
 * parameter names the material carries. Static ParamRow tables map each known name to an output
 * key, so older and newer names for one setting feed the same key. CollectCoronaMtlParams appends
 * the tables in a fixed order. Between them it adds values that depend on two mode switches:
 * roughness mode decides whether roughness-like floats are flipped with 1 - v, and IOR mode
 * decides whether IOR floats pass through IorFromSpecular. Both modes are read before any
 * converted float, because the lambdas capture them by value.
 */
#include "materials/corona_material_writers.h"

#include "hostparams/param_access.h"
#include "hostparams/unit_scale.h"
#include "materials/writer_table.h"

#include <algorithm>
#include <cmath>

namespace zv {

// Uses the relation n = (1 + sqrt(F0)) / (1 - sqrt(F0)) with F0 = 0.08 × specular. For example, a
// specular of 0.5 gives F0 = 0.04, a root of 0.2 and an IOR of 1.2 / 0.8 = 1.5.
float IorFromSpecular(float specular)
{
    // The test is a negated comparison, so NaN also returns 1 along with zero and negative levels.
    if (!(specular > 0.0f))
        return 1.0f;
    // Clamped so that the root stays below 1 and the quotient finite.
    const float f = std::min(12.4f, specular) * 0.08f;
    const float a = std::sqrt(f);
    return (1.0f + a) / (1.0f - a);
}

namespace {

// A mode switch stored as an integer or a flag. Writes the member and returns
// the mode; a missing switch writes nothing and means mode 0.
int AppendModeMember(JsonMemberList& members, Animatable* mtl, const wchar_t* name, const wchar_t* key)
{
    // Only Int and Bool count. A Float or missing switch returns 0 without writing, so the mode
    // key appears only when the switch exists in one of those two kinds.
    const ParamValue value = GetParamValueByName(mtl, name);
    int mode = 0;
    // An Int passes through unchanged. Mode 2 is written as 2, but callers test for 1, so it
    // converts like mode 0.
    if (value.kind == ParamValueKind::Int)
        mode = value.intValue;
    else if (value.kind == ParamValueKind::Bool)
        mode = value.boolValue ? 1 : 0;
    else
        return 0;
    // The key is written before any value that depends on the mode, which keeps the mode ahead of
    // those values in the output.
    members.Add(key, std::to_wstring(mode));
    return mode;
}

// A float parameter turned into the value the key stands for; other kinds add nothing.
template <class Convert>
void AppendConvertedFloat(JsonMemberList& members, Animatable* mtl, const wchar_t* name, const wchar_t* key,
                          Convert convert)
{
    // convert runs only on a Float. For example, with toGlossiness in roughness mode 0, a
    // baseRoughness of 0.3 is written as 0.7.
    const ParamValue value = GetParamValueByName(mtl, name);
    if (value.kind == ParamValueKind::Float)
        members.Add(key, FormatJsonFloat(convert(value.floatValue)));
}

void AppendMetalnessMode(JsonMemberList& members, Animatable* mtl)
{
    // A Bool is written as it is. An Int counts as true only when it is exactly 1, so 2 gives
    // false. Any other kind writes nothing.
    const ParamValue value = GetParamValueByName(mtl, L"metalnessMode");
    if (value.kind == ParamValueKind::Bool)
        members.Add(L"metalness_mode", FormatJsonBool(value.boolValue));
    else if (value.kind == ParamValueKind::Int)
        members.Add(L"metalness_mode", FormatJsonBool(value.intValue == 1));
}

// Written in centimetres whatever the scene's unit; the older name is the fallback.
void AppendAbsorptionDistance(JsonMemberList& members, Animatable* mtl)
{
    // The newer name is tried first. The older one is read only when the newer one is missing or
    // not a Float.
    ParamValue value = GetParamValueByName(mtl, L"absorptionDistance");
    if (value.kind != ParamValueKind::Float)
        value = GetParamValueByName(mtl, L"attenuationDistance");
    // The value is multiplied by CentimetresPerSystemUnit. If that returns 2.54, a stored 2.5 is
    // written as 6.35.
    if (value.kind == ParamValueKind::Float)
        members.push_back(
            MakeJsonMember(L"absorption_distance", FormatJsonFloat(value.floatValue * CentimetresPerSystemUnit())));
}

}  // namespace

// Every naming the renderer has given its main material maps onto one key set:
// the older names, the physical-style names (whose roughness and IOR depend on
// their modes) and further names.
JsonMemberList CollectCoronaMtlParams(Animatable* mtl)
{
    // Older mapamount* names and physical-style *MapAmount names land on the same amt_ keys. For
    // example, mapamountOpacity and opacityMapAmount both feed amt_opacity. baseColor and
    // baseLevel ride along at the end under the diffuse keys.
    static const ParamRow mapAmounts[] = {
        Times100(L"mapAmountDiffuse", L"amt_diffuse"),
        Times100(L"mapamountReflect", L"amt_reflect"),
        Times100(L"mapamountRefract", L"amt_refract"),
        Times100(L"mapamountReflectGlossiness", L"amt_reflect_glossiness"),
        Times100(L"mapamountRefractGlossiness", L"amt_refract_glossiness"),
        Times100(L"mapamountOpacity", L"amt_opacity"),
        // Kept as stored, unlike every other map amount: the reader expects it so.
        Plain(L"mapamountBump", L"amt_bump"),
        Times100(L"mapamountTranslucency", L"amt_translucency"),
        Times100(L"mapamountAnisotropy", L"amt_anisotropy"),
        Times100(L"mapamountAnisotropyRotation", L"amt_anisotropy_rotation"),
        Times100(L"mapamountIor", L"amt_ior"),
        Times100(L"mapamountFresnelIor", L"amt_fresnel_ior"),
        Times100(L"mapamountSelfIllum", L"amt_self_illum"),
        Times100(L"mapamountTranslucencyFraction", L"amt_translucency_fraction"),
        Times100(L"mapamountAbsorption", L"amt_absorption"),
        Times100(L"mapamountScatterColor", L"amt_scatter_color"),
        Times100(L"mapamountSssAmount", L"amt_sss_amount"),
        Times100(L"mapamountSssRadius", L"amt_sss_radius"),
        Times100(L"mapamountSssScatterColor", L"amt_sss_scatter_color"),
        Times100(L"baseMapAmount", L"amt_diffuse"),
        Times100(L"baseRoughnessMapAmount", L"amt_reflect_glossiness"),
        Times100(L"baseIorMapAmount", L"amt_fresnel_ior"),
        Times100(L"baseAnisotropyMapAmount", L"amt_anisotropy"),
        Times100(L"baseAnisoRotationMapAmount", L"amt_anisotropy_rotation"),
        Times100(L"opacityMapAmount", L"amt_opacity"),
        Times100(L"refractionAmountMapAmount", L"amt_refract"),
        Times100(L"selfillumMapAmount", L"amt_self_illum"),
        Times100(L"clearcoatAmountMapAmount", L"amt_clearcoat_amount"),
        Times100(L"clearcoatIorMapAmount", L"amt_clearcoat_ior"),
        Times100(L"clearcoatRoughnessMapAmount", L"amt_clearcoat_roughness"),
        Times100(L"volumetricAbsorptionMapAmount", L"amt_absorption"),
        Times100(L"volumetricScatteringMapAmount", L"amt_scatter_color"),
        Times100(L"sssAmountMapAmount", L"amt_sss_amount"),
        Times100(L"sssRadiusMapAmount", L"amt_sss_radius"),
        Times100(L"sssScatterMapAmount", L"amt_sss_scatter_color"),
        Plain(L"baseColor", L"diffuse_color"),
        Plain(L"baseLevel", L"diffuse_level"),
    };
    // These physical-style names need no mode conversion. edgeColor feeds reflect_color and the
    // selfIllum names feed the emission keys, the same keys the older names in otherNames use.
    static const ParamRow physicalBase[] = {
        Plain(L"edgeColor", L"reflect_color"),       Plain(L"refractionAmount", L"refract_level"),
        Plain(L"useThinMode", L"thin_walled"),       Plain(L"selfIllumColor", L"emission_color"),
        Plain(L"selfIllumLevel", L"emission_level"), Plain(L"clearcoatAmount", L"clearcoat_amount"),
    };
    // sheen_roughness is written between this table and the next, so the sheen settings stay
    // together in the output.
    static const ParamRow sheen[] = {
        Plain(L"sheenAmount", L"sheen_amount"),
        Plain(L"sheenColor", L"sheen_color"),
    };
    static const ParamRow sheenAndSss[] = {
        Times100(L"sheenAmountMapAmount", L"amt_sheen_amount"),
        Times100(L"sheenColorMapAmount", L"amt_sheen_color"),
        Times100(L"sheenRoughnessMapAmount", L"amt_sheen_roughness"),
        Plain(L"sssAmount", L"sss_amount"),
        Plain(L"sssScatterColor", L"sss_color"),
        Plain(L"sssRadius", L"sss_radius"),
    };
    // Alternative spellings of one setting share a key. useThinMode appears here under
    // use_thin_mode and in physicalBase under thin_walled, so it writes both.
    // mapamountTranslucency likewise appears in mapAmounts and here.
    static const ParamRow otherNames[] = {
        Plain(L"colorDiffuse", L"diffuse_color"),
        Plain(L"diffuseColor", L"diffuse_color"),
        Plain(L"levelDiffuse", L"diffuse_level"),
        Plain(L"diffuseLevel", L"diffuse_level"),
        Plain(L"colorReflect", L"reflect_color"),
        Plain(L"reflectColor", L"reflect_color"),
        Plain(L"levelReflect", L"reflect_level"),
        Plain(L"reflectGlossiness", L"reflect_glossiness"),
        Plain(L"fresnelIor", L"fresnel_ior"),
        Plain(L"reflectIOR", L"reflect_ior"),
        Plain(L"metalness", L"metalness"),
        Plain(L"baseMetalness", L"metalness"),
        Plain(L"metalnessAmount", L"metalness"),
        Plain(L"metalAmount", L"metalness"),
        Plain(L"pbrMode", L"pbr_mode"),
        Plain(L"colorRefract", L"refract_color"),
        Plain(L"refractColor", L"refract_color"),
        Plain(L"levelRefract", L"refract_level"),
        Plain(L"refractGlossiness", L"refract_glossiness"),
        Plain(L"ior", L"refraction_ior"),
        Plain(L"refractionIOR", L"refraction_ior"),
        Plain(L"thin", L"thin_walled"),
        Plain(L"colorOpacity", L"opacity_color"),
        Plain(L"levelOpacity", L"opacity_level"),
        Plain(L"opacityColor", L"opacity_color"),
        Plain(L"opacityLevel", L"opacity_level"),
        Plain(L"alphaMode", L"alpha_mode"),
        Plain(L"colorSelfIllum", L"emission_color"),
        Plain(L"selfIllumination", L"emission_color"),
        Plain(L"levelSelfIllum", L"emission_level"),
        Plain(L"selfIlluminationMultiplier", L"emission_multiplier"),
        Plain(L"levelSss", L"sss_amount"),
        Plain(L"useSss", L"use_sss"),
        Plain(L"sssColor", L"sss_color"),
        Plain(L"anisotropy", L"anisotropy"),
        Plain(L"baseAnisotropy", L"anisotropy"),
        Plain(L"anisotropyAmount", L"anisotropy"),
        Plain(L"anisotropyRotation", L"anisotropy_rotation"),
        Plain(L"baseAnisotropyRotation", L"anisotropy_rotation"),
        Plain(L"levelTranslucency", L"translucency_level"),
        Plain(L"colorTranslucency", L"translucency_color"),
        Times100(L"mapamountTranslucency", L"translucency_map_amount"),
        Plain(L"translucencyFraction", L"translucency_level"),
        Plain(L"translucencyColor", L"translucency_color"),
        Times100(L"translucencyFractionMapAmount", L"translucency_map_amount"),
        Plain(L"useThinMode", L"use_thin_mode"),
        Plain(L"mapamountBump", L"bump_amount"),
        Plain(L"baseBumpMapAmount", L"bump_amount"),
        Plain(L"clearcoatBumpMapAmount", L"clearcoat_bump_amount"),
        Plain(L"absorptionColor", L"absorption_color"),
        Plain(L"volumetricAbsorptionColor", L"absorption_color"),
    };
    // The baseDisplacement names map onto the same displacement keys as the displacement names.
    // Only the older naming has a water-level switch.
    static const ParamRow volumeAndMore[] = {
        Plain(L"scatterColor", L"volume_scatter_color"),
        Plain(L"volumetricScatteringColor", L"volume_scatter_color"),
        Plain(L"scatterDirectionality", L"volume_scatter_directionality"),
        Plain(L"scatterSingleBounce", L"volume_scatter_single_bounce"),
        Plain(L"displacementMinimum", L"displacement_min"),
        Plain(L"displacementMaximum", L"displacement_max"),
        Plain(L"displacementWaterLevel", L"displacement_water_level"),
        Plain(L"displacementWaterLevelOn", L"displacement_water_level_on"),
        Plain(L"baseDisplacementMin", L"displacement_min"),
        Plain(L"baseDisplacementMax", L"displacement_max"),
        Plain(L"baseDisplacementWaterLevel", L"displacement_water_level"),
        Plain(L"npEnable", L"np_enable"),
        Plain(L"npReflectionLevel", L"np_reflection_level"),
        Plain(L"npReflectionColor", L"np_reflection_color"),
        Plain(L"npRefractionLevel", L"np_refraction_level"),
        Plain(L"npRefractionColor", L"np_refraction_color"),
    };

    JsonMemberList members;
    AppendParamRows(members, mtl, mapAmounts);
    // Roughness mode 1: the roughness-like values hold glossiness.
    const bool glossy = AppendModeMember(members, mtl, L"roughnessMode", L"roughness_mode") == 1;
    // In mode 0, a baseRoughness of 0.2 becomes a glossiness of 0.8. In mode 1 the value passes
    // through unchanged.
    const auto toGlossiness = [glossy](float v) { return glossy ? v : 1.0f - v; };
    // This is the opposite direction, for keys that hold roughness. In mode 1 a stored 0.8 becomes
    // 0.2.
    const auto toRoughness = [glossy](float v) { return glossy ? 1.0f - v : v; };
    AppendConvertedFloat(members, mtl, L"baseRoughness", L"reflect_glossiness", toGlossiness);
    AppendConvertedFloat(members, mtl, L"clearcoatRoughness", L"coat_roughness", toRoughness);
    // IOR mode 1: the IOR values hold a specular level.
    const bool specular = AppendModeMember(members, mtl, L"iorMode", L"ior_mode") == 1;
    // In mode 1, a baseIor of 0.5 is written as a fresnel_ior of 1.5 through IorFromSpecular.
    // Otherwise it is unchanged.
    const auto toIor = [specular](float v) { return specular ? IorFromSpecular(v) : v; };
    AppendConvertedFloat(members, mtl, L"baseIor", L"fresnel_ior", toIor);
    AppendParamRows(members, mtl, physicalBase);
    // The clearcoat IOR shares the base IOR mode rather than having a switch of its own.
    AppendConvertedFloat(members, mtl, L"clearcoatIor", L"clearcoat_ior", toIor);
    AppendParamRows(members, mtl, sheen);
    AppendConvertedFloat(members, mtl, L"sheenRoughness", L"sheen_roughness", toRoughness);
    AppendParamRows(members, mtl, sheenAndSss);
    AppendMetalnessMode(members, mtl);
    AppendParamRows(members, mtl, otherNames);
    // This has its own writer because of the unit scaling and the fallback name. It sits between
    // otherNames and volumeAndMore in the output.
    AppendAbsorptionDistance(members, mtl);
    AppendParamRows(members, mtl, volumeAndMore);
    return members;
}

}  // namespace zv
