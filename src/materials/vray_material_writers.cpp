/*
 * Turns the parameters of each material class into an ordered JSON member list. Every writer here
 * is only a static row table passed to WriteParamRows, which walks it on each call and appends
 * members in row order. No writer shares state with another or depends on call order. Plain rows
 * go to the plain writer, and Percent rows, the map amounts under amt_ keys, go to the percent
 * writer. Renaming a key or moving a row changes the JSON that comes out.
 */
#include "materials/vray_material_writers.h"

#include "materials/writer_table.h"

namespace zv {

// The IOR amounts cross names: texmap_refractionIOR_multiplier is written as amt_ior, and
// texmap_reflectionIOR_multiplier as amt_fresnel_ior.
JsonMemberList CollectVRayMtlParams(Animatable* mtl)
{
    // This is the largest table. Plain values come first and map amounts last, so every amt_
    // member follows all the plain ones. Some keys differ from the host name by more than case:
    // refraction_ior becomes ior, translucency_on becomes translucency_mode, and
    // option_opacityMode becomes opacity_mode.
    static const ParamRow rows[] = {
        Plain(L"Diffuse", L"diffuse"),
        Plain(L"diffuse_roughness", L"diffuse_roughness"),
        Plain(L"selfIllumination", L"self_illumination"),
        Plain(L"selfIllumination_multiplier", L"self_illumination_multiplier"),
        Plain(L"selfIllumination_gi", L"self_illumination_gi"),
        Plain(L"Reflection", L"reflection"),
        Plain(L"reflection_glossiness", L"reflection_glossiness"),
        Plain(L"hilight_glossiness", L"hilight_glossiness"),
        Plain(L"reflection_fresnel", L"reflection_fresnel"),
        Plain(L"reflection_IOR", L"reflection_ior"),
        Plain(L"reflection_metalness", L"reflection_metalness"),
        Plain(L"reflection_lockGlossiness", L"reflection_lock_glossiness"),
        Plain(L"reflection_lockIOR", L"reflection_lock_ior"),
        Plain(L"Refraction", L"refraction"),
        Plain(L"refraction_glossiness", L"refraction_glossiness"),
        Plain(L"refraction_ior", L"ior"),
        Plain(L"refraction_fogColor", L"refraction_fog_color"),
        Plain(L"refraction_fogMult", L"refraction_fog_mult"),
        Plain(L"refraction_fogDepth", L"refraction_fog_depth"),
        Plain(L"refraction_fogBias", L"refraction_fog_bias"),
        Plain(L"refraction_fogUnitsScale_on", L"refraction_fog_units_scale_on"),
        Plain(L"refraction_thinWalled", L"refraction_thin_walled"),
        Plain(L"refraction_dispersion", L"refraction_dispersion"),
        Plain(L"refraction_dispersion_on", L"refraction_dispersion_on"),
        Plain(L"refraction_affectShadows", L"refraction_affect_shadows"),
        Plain(L"translucency_on", L"translucency_mode"),
        Plain(L"translucency_amount", L"translucency_amount"),
        Plain(L"translucency_thickness", L"translucency_thickness"),
        Plain(L"translucency_scatterCoeff", L"translucency_scatter_coeff"),
        Plain(L"translucency_fbCoeff", L"translucency_fb_coeff"),
        Plain(L"translucency_multiplier", L"translucency_multiplier"),
        Plain(L"translucency_color", L"translucency_color"),
        Plain(L"translucency_surfaceLighting", L"translucency_surface_lighting"),
        Plain(L"coat_color", L"coat_color"),
        Plain(L"coat_amount", L"coat_amount"),
        Plain(L"coat_glossiness", L"coat_glossiness"),
        Plain(L"coat_ior", L"coat_ior"),
        Plain(L"coat_bump_lock", L"coat_bump_lock"),
        Plain(L"sheen_color", L"sheen_color"),
        Plain(L"sheen_glossiness", L"sheen_glossiness"),
        Plain(L"thinFilm_on", L"thin_film_on"),
        Plain(L"thinFilm_thickness_min", L"thin_film_thickness_min"),
        Plain(L"thinFilm_thickness_max", L"thin_film_thickness_max"),
        Plain(L"thinFilm_ior", L"thin_film_ior"),
        Plain(L"brdf_type", L"brdf_type"),
        Plain(L"gtr_gamma", L"gtr_gamma"),
        Plain(L"brdf_useRoughness", L"brdf_use_roughness"),
        Plain(L"anisotropy", L"anisotropy"),
        Plain(L"anisotropy_rotation", L"anisotropy_rotation"),
        Plain(L"anisotropy_derivation", L"anisotropy_derivation"),
        Plain(L"Soften", L"soften"),
        Plain(L"option_opacityMode", L"opacity_mode"),
        Plain(L"option_glossyFresnel", L"option_glossy_fresnel"),
        Plain(L"option_doubleSided", L"option_double_sided"),
        Plain(L"option_reflectOnBack", L"option_reflect_on_back"),
        Plain(L"option_traceReflection", L"option_trace_reflection"),
        Plain(L"option_traceRefraction", L"option_trace_refraction"),
        Percent(L"texmap_diffuse_multiplier", L"amt_diffuse"),
        Percent(L"texmap_reflection_multiplier", L"amt_reflect"),
        Percent(L"texmap_refraction_multiplier", L"amt_refract"),
        Percent(L"texmap_bump_multiplier", L"amt_bump"),
        Percent(L"texmap_reflectionGlossiness_multiplier", L"amt_reflect_glossiness"),
        Percent(L"texmap_refractionGlossiness_multiplier", L"amt_refract_glossiness"),
        Percent(L"texmap_refractionIOR_multiplier", L"amt_ior"),
        Percent(L"texmap_reflectionIOR_multiplier", L"amt_fresnel_ior"),
        Percent(L"texmap_opacity_multiplier", L"amt_opacity"),
        Percent(L"texmap_metalness_multiplier", L"amt_metalness"),
        Percent(L"texmap_self_multiplier", L"amt_self_illum"),
        Percent(L"texmap_translucent_multiplier", L"amt_translucency"),
        Percent(L"texmap_anisotropy_multiplier", L"amt_anisotropy"),
        Percent(L"texmap_displacement_multiplier", L"amt_displacement"),
        Percent(L"texmap_coat_multiplier", L"amt_coat_amount"),
        Percent(L"texmap_sheen_multiplier", L"amt_sheen_color"),
    };
    // AppendParamRows reserves room for the whole row count before the walk, so a table this long
    // is not regrown member by member.
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectVRay2SidedMtlParams(Animatable* mtl)
{
    // backMtlOn goes out as back_mtl_on and force1SidedSubMtls as force_1sided; the translucency
    // map amount is the one Percent row.
    static const ParamRow rows[] = {
        Plain(L"translucency", L"translucency"),
        Plain(L"backMtlOn", L"back_mtl_on"),
        Plain(L"force1SidedSubMtls", L"force_1sided"),
        Plain(L"mult_by_front_diffuse", L"mult_by_front_diffuse"),
        Percent(L"texmap_translucency_multiplier", L"amt_translucency"),
    };
    return WriteParamRows(mtl, rows);
}

// Nothing in this writer goes through the percent writer, so no value here is rescaled.
JsonMemberList CollectVRayAlSurfaceMtlParams(Animatable* mtl)
{
    // opacity goes out as opacity_color; the three sss layers each give a colour, a weight and a
    // radius under matching numbered keys.
    static const ParamRow rows[] = {
        Plain(L"diffuse_color", L"diffuse_color"),
        Plain(L"diffuse_strength", L"diffuse_strength"),
        Plain(L"opacity", L"opacity_color"),
        Plain(L"reflect1_color", L"reflect1_color"),
        Plain(L"reflect1_strength", L"reflect1_strength"),
        Plain(L"reflect1_roughness", L"reflect1_roughness"),
        Plain(L"reflect1_ior", L"reflect1_ior"),
        Plain(L"reflect2_color", L"reflect2_color"),
        Plain(L"reflect2_strength", L"reflect2_strength"),
        Plain(L"reflect2_roughness", L"reflect2_roughness"),
        Plain(L"reflect2_ior", L"reflect2_ior"),
        Plain(L"sss_mix", L"sss_mix"),
        Plain(L"sss_mode", L"sss_mode"),
        Plain(L"sss_density_scale", L"sss_density_scale"),
        Plain(L"sss1_color", L"sss1_color"),
        Plain(L"sss1_weight", L"sss1_weight"),
        Plain(L"sss1_radius", L"sss1_radius"),
        Plain(L"sss2_color", L"sss2_color"),
        Plain(L"sss2_weight", L"sss2_weight"),
        Plain(L"sss2_radius", L"sss2_radius"),
        Plain(L"sss3_color", L"sss3_color"),
        Plain(L"sss3_weight", L"sss3_weight"),
        Plain(L"sss3_radius", L"sss3_radius"),
        // A bump strength, not a map amount: written as stored.
        Plain(L"bump_texture_multiplier", L"bump_amount"),
    };
    // Returns by value; each call builds the list anew from the table and carries nothing over
    // between calls.
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectVRayBlendMtlParams(Animatable* mtl)
{
    // Only the two additive flags are written; additiveDispl is shortened differently, to
    // additive_displacement.
    static const ParamRow rows[] = {
        Plain(L"additiveMode", L"additive_mode"),
        Plain(L"additiveDispl", L"additive_displacement"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectVRayCarPaintMtlParams(Animatable* mtl)
{
    // The base bump amount goes out as amt_bump, the key the VRayMtl and FastSss2 writers also use
    // for their bump amounts.
    static const ParamRow rows[] = {
        Plain(L"base_color", L"base_color"),
        Plain(L"base_reflection", L"base_reflection"),
        Plain(L"base_glossiness", L"base_glossiness"),
        Plain(L"flake_color", L"flake_color"),
        Plain(L"flake_glossiness", L"flake_glossiness"),
        Plain(L"flake_orientation", L"flake_orientation"),
        Plain(L"flake_density", L"flake_density"),
        Plain(L"flake_scale", L"flake_scale"),
        Plain(L"flake_size", L"flake_size"),
        Plain(L"coat_color", L"coat_color"),
        Plain(L"coat_strength", L"coat_strength"),
        Plain(L"coat_glossiness", L"coat_glossiness"),
        Plain(L"double_sided", L"double_sided"),
        Percent(L"texmap_base_color_multiplier", L"amt_base_color"),
        Percent(L"texmap_base_reflection_multiplier", L"amt_base_reflection"),
        Percent(L"texmap_base_glossiness_multiplier", L"amt_base_glossiness"),
        Percent(L"texmap_base_bump_multiplier", L"amt_bump"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectVRayFastSss2Params(Animatable* mtl)
{
    // sub_surface_color is written as sss_color, which lines up with amt_sss_color below; twelve
    // map amounts follow as Percent rows.
    static const ParamRow rows[] = {
        Plain(L"ior", L"ior"),
        Plain(L"scale", L"scale"),
        Plain(L"overall_color", L"overall_color"),
        Plain(L"diffuse_color", L"diffuse_color"),
        Plain(L"diffuse_amount", L"diffuse_amount"),
        Plain(L"sub_surface_color", L"sss_color"),
        Plain(L"scatter_color", L"scatter_color"),
        Plain(L"scatter_radius", L"scatter_radius"),
        Plain(L"phase_function", L"phase_function"),
        Plain(L"specular_color", L"specular_color"),
        Plain(L"specular_amount", L"specular_amount"),
        Plain(L"specular_glossiness", L"specular_glossiness"),
        Plain(L"color_mode", L"color_mode"),
        Plain(L"single_scatter", L"single_scatter"),
        Plain(L"multiple_scattering", L"multiple_scattering"),
        Plain(L"front_lighting", L"front_lighting"),
        Plain(L"back_lighting", L"back_lighting"),
        Plain(L"max_distance", L"max_distance"),
        Percent(L"texmap_bump_multiplier", L"amt_bump"),
        Percent(L"texmap_opacity_multiplier", L"amt_opacity"),
        Percent(L"texmap_overall_color_multiplier", L"amt_overall_color"),
        Percent(L"texmap_diffuse_color_multiplier", L"amt_diffuse_color"),
        Percent(L"texmap_diffuse_amount_multiplier", L"amt_diffuse_amount"),
        Percent(L"texmap_specular_color_multiplier", L"amt_specular_color"),
        Percent(L"texmap_specular_amount_multiplier", L"amt_specular_amount"),
        // The host class spells this one with two underscores.
        Percent(L"texmap_spec__glossiness_multiplier", L"amt_spec_glossiness"),
        Percent(L"texmap_sss_color_multiplier", L"amt_sss_color"),
        Percent(L"texmap_scatter_color_multiplier", L"amt_scatter_color"),
        Percent(L"texmap_scatter_radius_multiplier", L"amt_scatter_radius"),
        Percent(L"texmap_displacement_multiplier", L"amt_displacement"),
    };
    // Plain and Percent are the only row kinds any writer in this file uses.
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectVRayLightMtlParams(Animatable* mtl)
{
    // displacement_multiplier is a Plain row, so it goes through the plain writer rather than the
    // percent writer used for amt_ rows elsewhere.
    static const ParamRow rows[] = {
        Plain(L"color", L"color"),
        Plain(L"multiplier", L"multiplier"),
        Plain(L"twoSided", L"two_sided"),
        Plain(L"compensate_exposure", L"compensate_exposure"),
        Plain(L"opacity_multiplyColor", L"opacity_multiply_color"),
        Plain(L"displacement_multiplier", L"displacement_multiplier"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectVRayOverrideMtlParams(Animatable* mtl)
{
    // Five switches, with Mtl dropped from each key: baseMtl_on becomes base_on and shadowMtl_on
    // becomes shadow_on.
    static const ParamRow rows[] = {
        Plain(L"baseMtl_on", L"base_on"),       Plain(L"giMtl_on", L"gi_on"),
        Plain(L"reflectMtl_on", L"reflect_on"), Plain(L"refractMtl_on", L"refract_on"),
        Plain(L"shadowMtl_on", L"shadow_on"),
    };
    return WriteParamRows(mtl, rows);
}

JsonMemberList CollectVRayStochasticFlakesMtlParams(Animatable* mtl)
{
    // Every key equals its host name, so these rows only choose and order the members.
    static const ParamRow rows[] = {
        Plain(L"enable_flakes", L"enable_flakes"),
        Plain(L"num_flakes", L"num_flakes"),
        Plain(L"hilight_glossiness", L"hilight_glossiness"),
        Plain(L"reflection_filter", L"reflection_filter"),
        Plain(L"flake_scale", L"flake_scale"),
        Plain(L"brdf_type", L"brdf_type"),
        Plain(L"colored_flakes", L"colored_flakes"),
        Plain(L"saturation", L"saturation"),
        Plain(L"lightness", L"lightness"),
        Plain(L"blur_angle", L"blur_angle"),
        Plain(L"white_average", L"white_average"),
    };
    return WriteParamRows(mtl, rows);
}

}  // namespace zv
