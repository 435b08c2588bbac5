/*
 * Checks the V-Ray material writers the same way as the map writers. Each case builds a Mtl in the
 * simulated host from ParamCase entries and compares the writer's output with the members expected
 * from that same list. One test runs every writer over a full parameter list, and one pins how a
 * map amount is written for each host value type. A third drops parameters to show that absent
 * members are skipped without disturbing the order of the rest. FullVRayMtl is shared, so the full
 * and missing-parameter tests start from one list.
 */
#include "materials/vray_material_writers.h"

#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;

// Adds nothing to WriterTest; it only groups the material tests under their own fixture name.
class VRayMaterialWritersTest : public WriterTest {};

// Map amounts are stored as percent fractions here, so each amt_ member shows the x100.
std::vector<ParamCase> FullVRayMtl()
{
    // Most keys are snake_case forms of the host names, but several renames must hold exactly as
    // listed. refraction_ior becomes ior, and translucency_on, an int (3 here), becomes
    // translucency_mode. texmap_refractionIOR_multiplier becomes amt_ior while
    // texmap_reflectionIOR_multiplier becomes amt_fresnel_ior, and option_opacityMode becomes
    // opacity_mode. Each Pct amount has a distinct value from 0.01 to 0.16, so two swapped amt_
    // members would show as wrong numbers.
    return {
        Rgb(L"Diffuse", 0.5f, 0.4f, 0.3f, R"("diffuse":[0.5,0.4,0.3])"),
        Fl(L"diffuse_roughness", 0.1f, R"("diffuse_roughness":0.1)"),
        Rgb(L"selfIllumination", 0, 0, 0, R"("self_illumination":[0,0,0])"),
        Fl(L"selfIllumination_multiplier", 1.5f, R"("self_illumination_multiplier":1.5)"),
        Bool(L"selfIllumination_gi", true, R"("self_illumination_gi":true)"),
        Rgb(L"Reflection", 0.9f, 0.9f, 0.9f, R"("reflection":[0.9,0.9,0.9])"),
        Fl(L"reflection_glossiness", 0.85f, R"("reflection_glossiness":0.85)"),
        Fl(L"hilight_glossiness", 0.8f, R"("hilight_glossiness":0.8)"),
        Bool(L"reflection_fresnel", true, R"("reflection_fresnel":true)"),
        Fl(L"reflection_IOR", 1.6f, R"("reflection_ior":1.6)"),
        Fl(L"reflection_metalness", 0.2f, R"("reflection_metalness":0.2)"),
        Bool(L"reflection_lockGlossiness", true, R"("reflection_lock_glossiness":true)"),
        Bool(L"reflection_lockIOR", false, R"("reflection_lock_ior":false)"),
        Rgb(L"Refraction", 0.1f, 0.1f, 0.1f, R"("refraction":[0.1,0.1,0.1])"),
        Fl(L"refraction_glossiness", 0.95f, R"("refraction_glossiness":0.95)"),
        Fl(L"refraction_ior", 1.33f, R"("ior":1.33)"),
        Rgb(L"refraction_fogColor", 0.7f, 0.9f, 1, R"("refraction_fog_color":[0.7,0.9,1])"),
        Fl(L"refraction_fogMult", 0.3f, R"("refraction_fog_mult":0.3)"),
        Fl(L"refraction_fogDepth", 12.0f, R"("refraction_fog_depth":12)"),
        Fl(L"refraction_fogBias", -0.25f, R"("refraction_fog_bias":-0.25)"),
        Bool(L"refraction_fogUnitsScale_on", true, R"("refraction_fog_units_scale_on":true)"),
        Bool(L"refraction_thinWalled", false, R"("refraction_thin_walled":false)"),
        Fl(L"refraction_dispersion", 50.0f, R"("refraction_dispersion":50)"),
        Bool(L"refraction_dispersion_on", true, R"("refraction_dispersion_on":true)"),
        Bool(L"refraction_affectShadows", false, R"("refraction_affect_shadows":false)"),
        Int(L"translucency_on", 3, R"("translucency_mode":3)"),
        Fl(L"translucency_amount", 0.6f, R"("translucency_amount":0.6)"),
        Fl(L"translucency_thickness", 1000.0f, R"("translucency_thickness":1000)"),
        Fl(L"translucency_scatterCoeff", 0.05f, R"("translucency_scatter_coeff":0.05)"),
        Fl(L"translucency_fbCoeff", 0.75f, R"("translucency_fb_coeff":0.75)"),
        Fl(L"translucency_multiplier", 2.0f, R"("translucency_multiplier":2)"),
        Rgb(L"translucency_color", 1, 0.9f, 0.8f, R"("translucency_color":[1,0.9,0.8])"),
        Fl(L"translucency_surfaceLighting", 0.0f, R"("translucency_surface_lighting":0)"),
        Rgb(L"coat_color", 0.95f, 0.95f, 1, R"("coat_color":[0.95,0.95,1])"),
        Fl(L"coat_amount", 0.4f, R"("coat_amount":0.4)"),
        Fl(L"coat_glossiness", 0.98f, R"("coat_glossiness":0.98)"),
        Fl(L"coat_ior", 1.5f, R"("coat_ior":1.5)"),
        Bool(L"coat_bump_lock", true, R"("coat_bump_lock":true)"),
        Rgb(L"sheen_color", 0.2f, 0.1f, 0.3f, R"("sheen_color":[0.2,0.1,0.3])"),
        Fl(L"sheen_glossiness", 0.7f, R"("sheen_glossiness":0.7)"),
        Bool(L"thinFilm_on", true, R"("thin_film_on":true)"),
        Fl(L"thinFilm_thickness_min", 250.0f, R"("thin_film_thickness_min":250)"),
        Fl(L"thinFilm_thickness_max", 400.0f, R"("thin_film_thickness_max":400)"),
        Fl(L"thinFilm_ior", 1.47f, R"("thin_film_ior":1.47)"),
        Int(L"brdf_type", 4, R"("brdf_type":4)"),
        Fl(L"gtr_gamma", 2.25f, R"("gtr_gamma":2.25)"),
        Bool(L"brdf_useRoughness", false, R"("brdf_use_roughness":false)"),
        Fl(L"anisotropy", 0.35f, R"("anisotropy":0.35)"),
        Fl(L"anisotropy_rotation", 45.0f, R"("anisotropy_rotation":45)"),
        Int(L"anisotropy_derivation", 1, R"("anisotropy_derivation":1)"),
        Fl(L"Soften", 0.01f, R"("soften":0.01)"),
        Int(L"option_opacityMode", 2, R"("opacity_mode":2)"),
        Bool(L"option_glossyFresnel", true, R"("option_glossy_fresnel":true)"),
        Bool(L"option_doubleSided", false, R"("option_double_sided":false)"),
        Bool(L"option_reflectOnBack", true, R"("option_reflect_on_back":true)"),
        Bool(L"option_traceReflection", false, R"("option_trace_reflection":false)"),
        Bool(L"option_traceRefraction", true, R"("option_trace_refraction":true)"),
        Pct(L"texmap_diffuse_multiplier", 0.01f, R"("amt_diffuse":1)"),
        Pct(L"texmap_reflection_multiplier", 0.02f, R"("amt_reflect":2)"),
        Pct(L"texmap_refraction_multiplier", 0.03f, R"("amt_refract":3)"),
        Pct(L"texmap_bump_multiplier", 0.04f, R"("amt_bump":4)"),
        Pct(L"texmap_reflectionGlossiness_multiplier", 0.05f, R"("amt_reflect_glossiness":5)"),
        Pct(L"texmap_refractionGlossiness_multiplier", 0.06f, R"("amt_refract_glossiness":6)"),
        Pct(L"texmap_refractionIOR_multiplier", 0.07f, R"("amt_ior":7)"),
        Pct(L"texmap_reflectionIOR_multiplier", 0.08f, R"("amt_fresnel_ior":8)"),
        Pct(L"texmap_opacity_multiplier", 0.09f, R"("amt_opacity":9)"),
        Pct(L"texmap_metalness_multiplier", 0.1f, R"("amt_metalness":10)"),
        Pct(L"texmap_self_multiplier", 0.11f, R"("amt_self_illum":11)"),
        Pct(L"texmap_translucent_multiplier", 0.12f, R"("amt_translucency":12)"),
        Pct(L"texmap_anisotropy_multiplier", 0.13f, R"("amt_anisotropy":13)"),
        Pct(L"texmap_displacement_multiplier", 0.14f, R"("amt_displacement":14)"),
        Pct(L"texmap_coat_multiplier", 0.15f, R"("amt_coat_amount":15)"),
        Pct(L"texmap_sheen_multiplier", 0.16f, R"("amt_sheen_color":16)"),
    };
}

// One case per material writer. Any member the writer adds, drops or reorders relative to its list
// makes the compared text differ.
TEST_F(VRayMaterialWritersTest, EveryParameterIsWrittenUnderItsKeyInOrder)
{
    // Points to watch: alSurface's bump_texture_multiplier is a Pct of 0.3 yet is expected as
    // bump_amount 0.3, not scaled, while the two-sided, car paint and fast sss2 amounts are
    // expected x100. alSurface's opacity becomes opacity_color. Fast sss2 reads
    // texmap_spec__glossiness_multiplier, with two underscores, but writes amt_spec_glossiness,
    // and its sub_surface_color becomes sss_color.
    const FullCase cases[] = {
        {"standard", CollectVRayMtlParams, FullVRayMtl()},
        {"two-sided",
         CollectVRay2SidedMtlParams,
         {
             Rgb(L"translucency", 0.5f, 0.5f, 0.5f, R"("translucency":[0.5,0.5,0.5])"),
             Bool(L"backMtlOn", true, R"("back_mtl_on":true)"),
             Bool(L"force1SidedSubMtls", false, R"("force_1sided":false)"),
             Bool(L"mult_by_front_diffuse", true, R"("mult_by_front_diffuse":true)"),
             Pct(L"texmap_translucency_multiplier", 0.4f, R"("amt_translucency":40)"),
         }},
        {"alSurface",
         CollectVRayAlSurfaceMtlParams,
         {
             Rgb(L"diffuse_color", 0.8f, 0.6f, 0.4f, R"("diffuse_color":[0.8,0.6,0.4])"),
             Fl(L"diffuse_strength", 0.9f, R"("diffuse_strength":0.9)"),
             Rgb(L"opacity", 1, 1, 1, R"("opacity_color":[1,1,1])"),
             Rgb(L"reflect1_color", 0.1f, 0.2f, 0.3f, R"("reflect1_color":[0.1,0.2,0.3])"),
             Fl(L"reflect1_strength", 0.5f, R"("reflect1_strength":0.5)"),
             Fl(L"reflect1_roughness", 0.3f, R"("reflect1_roughness":0.3)"),
             Fl(L"reflect1_ior", 1.4f, R"("reflect1_ior":1.4)"),
             Rgb(L"reflect2_color", 0.4f, 0.5f, 0.6f, R"("reflect2_color":[0.4,0.5,0.6])"),
             Fl(L"reflect2_strength", 0.25f, R"("reflect2_strength":0.25)"),
             Fl(L"reflect2_roughness", 0.6f, R"("reflect2_roughness":0.6)"),
             Fl(L"reflect2_ior", 1.7f, R"("reflect2_ior":1.7)"),
             Fl(L"sss_mix", 0.45f, R"("sss_mix":0.45)"),
             Int(L"sss_mode", 1, R"("sss_mode":1)"),
             Fl(L"sss_density_scale", 2.5f, R"("sss_density_scale":2.5)"),
             Rgb(L"sss1_color", 1, 0, 0, R"("sss1_color":[1,0,0])"),
             Fl(L"sss1_weight", 0.7f, R"("sss1_weight":0.7)"),
             Fl(L"sss1_radius", 1.5f, R"("sss1_radius":1.5)"),
             Rgb(L"sss2_color", 0, 1, 0, R"("sss2_color":[0,1,0])"),
             Fl(L"sss2_weight", 0.2f, R"("sss2_weight":0.2)"),
             Fl(L"sss2_radius", 4.0f, R"("sss2_radius":4)"),
             Rgb(L"sss3_color", 0, 0, 1, R"("sss3_color":[0,0,1])"),
             Fl(L"sss3_weight", 0.1f, R"("sss3_weight":0.1)"),
             Fl(L"sss3_radius", 0.75f, R"("sss3_radius":0.75)"),
             Pct(L"bump_texture_multiplier", 0.3f, R"("bump_amount":0.3)"),
         }},
        {"blend",
         CollectVRayBlendMtlParams,
         {
             Bool(L"additiveMode", true, R"("additive_mode":true)"),
             Bool(L"additiveDispl", false, R"("additive_displacement":false)"),
         }},
        {"car paint",
         CollectVRayCarPaintMtlParams,
         {
             Rgb(L"base_color", 0.6f, 0, 0, R"("base_color":[0.6,0,0])"),
             Fl(L"base_reflection", 0.5f, R"("base_reflection":0.5)"),
             Fl(L"base_glossiness", 0.6f, R"("base_glossiness":0.6)"),
             Rgb(L"flake_color", 0.9f, 0.4f, 0.4f, R"("flake_color":[0.9,0.4,0.4])"),
             Fl(L"flake_glossiness", 0.8f, R"("flake_glossiness":0.8)"),
             Fl(L"flake_orientation", 0.3f, R"("flake_orientation":0.3)"),
             Fl(L"flake_density", 0.5f, R"("flake_density":0.5)"),
             Fl(L"flake_scale", 0.01f, R"("flake_scale":0.01)"),
             Fl(L"flake_size", 0.5f, R"("flake_size":0.5)"),
             Rgb(L"coat_color", 1, 1, 1, R"("coat_color":[1,1,1])"),
             Fl(L"coat_strength", 0.05f, R"("coat_strength":0.05)"),
             Fl(L"coat_glossiness", 1.0f, R"("coat_glossiness":1)"),
             Bool(L"double_sided", true, R"("double_sided":true)"),
             Pct(L"texmap_base_color_multiplier", 0.5f, R"("amt_base_color":50)"),
             Pct(L"texmap_base_reflection_multiplier", 0.6f, R"("amt_base_reflection":60)"),
             Pct(L"texmap_base_glossiness_multiplier", 0.7f, R"("amt_base_glossiness":70)"),
             Pct(L"texmap_base_bump_multiplier", 0.8f, R"("amt_bump":80)"),
         }},
        {"fast sss2",
         CollectVRayFastSss2Params,
         {
             Fl(L"ior", 1.3f, R"("ior":1.3)"),
             Fl(L"scale", 0.5f, R"("scale":0.5)"),
             Rgb(L"overall_color", 1, 1, 1, R"("overall_color":[1,1,1])"),
             Rgb(L"diffuse_color", 0.5f, 0.5f, 0.5f, R"("diffuse_color":[0.5,0.5,0.5])"),
             Fl(L"diffuse_amount", 0.2f, R"("diffuse_amount":0.2)"),
             Rgb(L"sub_surface_color", 0.9f, 0.5f, 0.4f, R"("sss_color":[0.9,0.5,0.4])"),
             Rgb(L"scatter_color", 0.6f, 0.2f, 0.1f, R"("scatter_color":[0.6,0.2,0.1])"),
             Fl(L"scatter_radius", 2.0f, R"("scatter_radius":2)"),
             Fl(L"phase_function", -0.3f, R"("phase_function":-0.3)"),
             Rgb(L"specular_color", 0.8f, 0.8f, 0.8f, R"("specular_color":[0.8,0.8,0.8])"),
             Fl(L"specular_amount", 0.9f, R"("specular_amount":0.9)"),
             Fl(L"specular_glossiness", 0.6f, R"("specular_glossiness":0.6)"),
             Int(L"color_mode", 1, R"("color_mode":1)"),
             Int(L"single_scatter", 2, R"("single_scatter":2)"),
             Bool(L"multiple_scattering", true, R"("multiple_scattering":true)"),
             Bool(L"front_lighting", false, R"("front_lighting":false)"),
             Bool(L"back_lighting", true, R"("back_lighting":true)"),
             Fl(L"max_distance", 10.0f, R"("max_distance":10)"),
             Pct(L"texmap_bump_multiplier", 0.21f, R"("amt_bump":21)"),
             Pct(L"texmap_opacity_multiplier", 0.22f, R"("amt_opacity":22)"),
             Pct(L"texmap_overall_color_multiplier", 0.23f, R"("amt_overall_color":23)"),
             Pct(L"texmap_diffuse_color_multiplier", 0.24f, R"("amt_diffuse_color":24)"),
             Pct(L"texmap_diffuse_amount_multiplier", 0.25f, R"("amt_diffuse_amount":25)"),
             Pct(L"texmap_specular_color_multiplier", 0.26f, R"("amt_specular_color":26)"),
             Pct(L"texmap_specular_amount_multiplier", 0.27f, R"("amt_specular_amount":27)"),
             Pct(L"texmap_spec__glossiness_multiplier", 0.28f, R"("amt_spec_glossiness":28)"),
             Pct(L"texmap_sss_color_multiplier", 0.29f, R"("amt_sss_color":29)"),
             Pct(L"texmap_scatter_color_multiplier", 0.3f, R"("amt_scatter_color":30)"),
             Pct(L"texmap_scatter_radius_multiplier", 0.31f, R"("amt_scatter_radius":31)"),
             Pct(L"texmap_displacement_multiplier", 0.32f, R"("amt_displacement":32)"),
         }},
        {"light",
         CollectVRayLightMtlParams,
         {
             Rgb(L"color", 1, 0.9f, 0.7f, R"("color":[1,0.9,0.7])"),
             Fl(L"multiplier", 20.0f, R"("multiplier":20)"),
             Bool(L"twoSided", true, R"("two_sided":true)"),
             Bool(L"compensate_exposure", false, R"("compensate_exposure":false)"),
             Bool(L"opacity_multiplyColor", true, R"("opacity_multiply_color":true)"),
             Fl(L"displacement_multiplier", 1.5f, R"("displacement_multiplier":1.5)"),
         }},
        {"override",
         CollectVRayOverrideMtlParams,
         {
             Bool(L"baseMtl_on", true, R"("base_on":true)"),
             Bool(L"giMtl_on", false, R"("gi_on":false)"),
             Bool(L"reflectMtl_on", true, R"("reflect_on":true)"),
             Bool(L"refractMtl_on", false, R"("refract_on":false)"),
             Bool(L"shadowMtl_on", true, R"("shadow_on":true)"),
         }},
        {"stochastic flakes",
         CollectVRayStochasticFlakesMtlParams,
         {
             Bool(L"enable_flakes", true, R"("enable_flakes":true)"),
             Int(L"num_flakes", 2000, R"("num_flakes":2000)"),
             Fl(L"hilight_glossiness", 0.9f, R"("hilight_glossiness":0.9)"),
             Rgb(L"reflection_filter", 0.8f, 0.8f, 0.8f, R"("reflection_filter":[0.8,0.8,0.8])"),
             Fl(L"flake_scale", 0.02f, R"("flake_scale":0.02)"),
             Int(L"brdf_type", 1, R"("brdf_type":1)"),
             Bool(L"colored_flakes", false, R"("colored_flakes":false)"),
             Fl(L"saturation", 0.5f, R"("saturation":0.5)"),
             Fl(L"lightness", 0.6f, R"("lightness":0.6)"),
             Fl(L"blur_angle", 5.0f, R"("blur_angle":5)"),
             Bool(L"white_average", true, R"("white_average":true)"),
         }},
    };
    // All materials are built under the same class name; only c.writer differs, and c.what names
    // the case in a failure message.
    for (const FullCase& c : cases) {
        Mtl* mtl = MakeObject<Mtl>(L"VRayMaterial", c.params);
        EXPECT_EQ(Text(c.writer(mtl)), Expected(c.params)) << c.what;
    }
}

// Only a value stored as a percent fraction is scaled. 0.75 as TYPE_PCNT_FRAC gives amt_diffuse
// 75, a plain float of 75 stays 75, an int 60 stays 60, and a TYPE_WORLD 0.75 is written unchanged
// as 0.75. The same key can therefore carry 75 whether the host stores a fraction or the
// percentage itself.
TEST_F(VRayMaterialWritersTest, MapAmountsAreWrittenAsPercentagesWhateverTheHostStores)
{
    // All four entries name the same host parameter and differ only in stored type and value.
    const ParamCase amounts[] = {
        Pct(L"texmap_diffuse_multiplier", 0.75f, R"("amt_diffuse":75)"),
        Fl(L"texmap_diffuse_multiplier", 75.0f, R"("amt_diffuse":75)"),
        {L"texmap_diffuse_multiplier", TYPE_WORLD, hostsim::F(0.75f), R"("amt_diffuse":0.75)"},
        Int(L"texmap_diffuse_multiplier", 60, R"("amt_diffuse":60)"),
    };
    for (const ParamCase& amount : amounts) {
        // Reset precedes each build because every pass defines the same parameter name on a newly
        // made material.
        hostsim::Reset();
        // Only the one amount is set, so the expected text is that single member. Every other
        // VRayMtl member is absent and must be left out rather than written with a default.
        Mtl* mtl = MakeObject<Mtl>(L"VRayMtl", {amount});
        EXPECT_EQ(Text(CollectVRayMtlParams(mtl)), Expected({amount})) << amount.member;
    }
}

// Removing the sheen and thin-film parameters from the full list must only delete their members.
// The rest still appear in FullVRayMtl order.
TEST_F(VRayMaterialWritersTest, MissingParametersLeaveTheOtherMembersInOrder)
{
    std::vector<ParamCase> params;
    for (const ParamCase& param : FullVRayMtl()) {
        const std::wstring name = param.name;
        // rfind(prefix, 0) == 0 is a starts-with test. texmap_sheen_multiplier is dropped by its
        // full name because it does not start with sheen_.
        if (name.rfind(L"sheen_", 0) != 0 && name.rfind(L"thinFilm_", 0) != 0 && name != L"texmap_sheen_multiplier")
            params.push_back(param);
    }
    // The 7 dropped are sheen_color, sheen_glossiness, the four thinFilm_ parameters and
    // texmap_sheen_multiplier. ASSERT stops the test here if the filter no longer removes exactly
    // these.
    ASSERT_EQ(params.size(), FullVRayMtl().size() - 7);
    Mtl* mtl = MakeObject<Mtl>(L"VRayMtl", params);
    const std::string text = Text(CollectVRayMtlParams(mtl));
    // Expected(params) already lacks the dropped members, so this checks both that they are gone
    // and that the remaining members keep their order.
    EXPECT_EQ(text, Expected(params));
    // The search includes the opening quote, so it matches a key starting with sheen_ but not
    // amt_sheen_color; that key's absence is covered by the comparison above.
    EXPECT_EQ(text.find("\"sheen_"), std::string::npos);
    EXPECT_EQ(text.find("\"thin_film_"), std::string::npos);
}

}  // namespace
