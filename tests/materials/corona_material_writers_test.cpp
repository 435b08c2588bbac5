/*
 * Tests the writers that turn Corona material parameters into "key":value lines. Each test builds
 * a material in the hostsim host, fills its parameter blocks, calls a Collect function and
 * compares the whole text. The main material maps several host namings onto one key set and
 * converts as it writes: map amounts ×100, roughness inverted according to roughnessMode, specular
 * levels turned into IORs, and absorption distance converted to centimetres from the system unit.
 * The layered, slicer, ray switch and table-driven writers are checked for array padding, node
 * lists, read times and key order.
 */
#include "materials/corona_material_writers.h"

#include <hostsim/units.h>

#include "writer_test_support.h"

#include <cmath>
#include <iterator>

using namespace zv;

namespace {

using namespace writertest;

// The shared WriterTest base supplies the helpers, such as MakeObject, Text, Lines and Expected,
// used by every test here.
class CoronaMaterialWritersTest : public WriterTest {};

// An object's parameters and the whole text its writer should make of them.
struct TextCase {
    // Names the case in failure messages.
    const char* what;
    // The only parameters the object has.
    std::vector<ParamCase> params;
    // One "key":value line per written parameter, each ending in a newline, in writer order.
    std::string expected;
};

// The main material under its three namings, in a scene measured in inches
// (2.54 centimetres a unit). Map amounts are fractions, so ×100 shows.
TEST_F(CoronaMaterialWritersTest, MainMaterialMapsEveryNamingOntoOneKeySet)
{
    // In the older naming every map amount is scaled ×100 (0.02 → 2), except mapamountBump, which
    // stays 0.5 as amt_bump and is written again as bump_amount. mapamountTranslucency is repeated
    // as translucency_map_amount 8, and absorptionDistance 10 inches becomes 25.4 cm.
    const TextCase cases[] = {
        {"older naming",
         {
             Fl(L"mapAmountDiffuse", 0.5f, nullptr),
             Fl(L"mapamountReflect", 0.02f, nullptr),
             Fl(L"mapamountRefract", 0.03f, nullptr),
             Fl(L"mapamountReflectGlossiness", 0.04f, nullptr),
             Fl(L"mapamountRefractGlossiness", 0.05f, nullptr),
             Fl(L"mapamountOpacity", 0.06f, nullptr),
             Fl(L"mapamountBump", 0.5f, nullptr),
             Fl(L"mapamountTranslucency", 0.08f, nullptr),
             Fl(L"mapamountAnisotropy", 0.09f, nullptr),
             Fl(L"mapamountAnisotropyRotation", 0.1f, nullptr),
             Fl(L"mapamountIor", 0.11f, nullptr),
             Fl(L"mapamountFresnelIor", 0.12f, nullptr),
             Fl(L"mapamountSelfIllum", 0.13f, nullptr),
             Fl(L"mapamountTranslucencyFraction", 0.14f, nullptr),
             Fl(L"mapamountAbsorption", 0.15f, nullptr),
             Fl(L"mapamountScatterColor", 0.16f, nullptr),
             Fl(L"mapamountSssAmount", 0.17f, nullptr),
             Fl(L"mapamountSssRadius", 0.18f, nullptr),
             Fl(L"mapamountSssScatterColor", 0.19f, nullptr),
             Rgb(L"colorDiffuse", 0.8f, 0.7f, 0.6f, nullptr),
             Fl(L"levelDiffuse", 0.9f, nullptr),
             Rgb(L"colorReflect", 1, 1, 1, nullptr),
             Fl(L"levelReflect", 0.6f, nullptr),
             Fl(L"reflectGlossiness", 0.85f, nullptr),
             Fl(L"fresnelIor", 1.52f, nullptr),
             Rgb(L"colorRefract", 0.1f, 0.2f, 0.3f, nullptr),
             Fl(L"levelRefract", 0.25f, nullptr),
             Fl(L"refractGlossiness", 0.95f, nullptr),
             Fl(L"ior", 1.33f, nullptr),
             Bool(L"thin", true, nullptr),
             Rgb(L"colorOpacity", 0.9f, 0.9f, 0.9f, nullptr),
             Fl(L"levelOpacity", 1.0f, nullptr),
             Rgb(L"colorSelfIllum", 1, 0.5f, 0, nullptr),
             Fl(L"levelSelfIllum", 2.0f, nullptr),
             Fl(L"levelSss", 0.3f, nullptr),
             Bool(L"useSss", false, nullptr),
             Rgb(L"sssColor", 1, 0.3f, 0.2f, nullptr),
             Fl(L"anisotropy", 0.4f, nullptr),
             Fl(L"anisotropyRotation", 30.0f, nullptr),
             Fl(L"levelTranslucency", 0.2f, nullptr),
             Rgb(L"colorTranslucency", 0.5f, 1, 0.5f, nullptr),
             Rgb(L"absorptionColor", 0.9f, 0.8f, 0.7f, nullptr),
             Fl(L"absorptionDistance", 10.0f, nullptr),
             Rgb(L"scatterColor", 0.2f, 0.2f, 0.2f, nullptr),
             Fl(L"scatterDirectionality", 0.5f, nullptr),
             Bool(L"scatterSingleBounce", true, nullptr),
             Fl(L"displacementMinimum", -1.0f, nullptr),
             Fl(L"displacementMaximum", 3.0f, nullptr),
             Fl(L"displacementWaterLevel", 0.1f, nullptr),
             Bool(L"displacementWaterLevelOn", false, nullptr),
         },
         R"("amt_diffuse":50
"amt_reflect":2
"amt_refract":3
"amt_reflect_glossiness":4
"amt_refract_glossiness":5
"amt_opacity":6
"amt_bump":0.5
"amt_translucency":8
"amt_anisotropy":9
"amt_anisotropy_rotation":10
"amt_ior":11
"amt_fresnel_ior":12
"amt_self_illum":13
"amt_translucency_fraction":14
"amt_absorption":15
"amt_scatter_color":16
"amt_sss_amount":17
"amt_sss_radius":18
"amt_sss_scatter_color":19
"diffuse_color":[0.8,0.7,0.6]
"diffuse_level":0.9
"reflect_color":[1,1,1]
"reflect_level":0.6
"reflect_glossiness":0.85
"fresnel_ior":1.52
"refract_color":[0.1,0.2,0.3]
"refract_level":0.25
"refract_glossiness":0.95
"refraction_ior":1.33
"thin_walled":true
"opacity_color":[0.9,0.9,0.9]
"opacity_level":1
"emission_color":[1,0.5,0]
"emission_level":2
"sss_amount":0.3
"use_sss":false
"sss_color":[1,0.3,0.2]
"anisotropy":0.4
"anisotropy_rotation":30
"translucency_level":0.2
"translucency_color":[0.5,1,0.5]
"translucency_map_amount":8
"bump_amount":0.5
"absorption_color":[0.9,0.8,0.7]
"absorption_distance":25.4
"volume_scatter_color":[0.2,0.2,0.2]
"volume_scatter_directionality":0.5
"volume_scatter_single_bounce":true
"displacement_min":-1
"displacement_max":3
"displacement_water_level":0.1
"displacement_water_level_on":false
)"},
        {"physical-style naming",
         {
             Fl(L"baseMapAmount", 0.2f, nullptr),
             Fl(L"baseRoughnessMapAmount", 0.21f, nullptr),
             Fl(L"baseIorMapAmount", 0.22f, nullptr),
             Fl(L"baseAnisotropyMapAmount", 0.23f, nullptr),
             Fl(L"baseAnisoRotationMapAmount", 0.24f, nullptr),
             Fl(L"opacityMapAmount", 0.25f, nullptr),
             Fl(L"refractionAmountMapAmount", 0.26f, nullptr),
             Fl(L"selfillumMapAmount", 0.27f, nullptr),
             Fl(L"clearcoatAmountMapAmount", 0.28f, nullptr),
             Fl(L"clearcoatIorMapAmount", 0.29f, nullptr),
             Fl(L"clearcoatRoughnessMapAmount", 0.3f, nullptr),
             Fl(L"volumetricAbsorptionMapAmount", 0.31f, nullptr),
             Fl(L"volumetricScatteringMapAmount", 0.32f, nullptr),
             Fl(L"sssAmountMapAmount", 0.33f, nullptr),
             Fl(L"sssRadiusMapAmount", 0.34f, nullptr),
             Fl(L"sssScatterMapAmount", 0.35f, nullptr),
             Rgb(L"baseColor", 0.7f, 0.5f, 0.3f, nullptr),
             Fl(L"baseLevel", 0.95f, nullptr),
             Int(L"roughnessMode", 0, nullptr),
             Fl(L"baseRoughness", 0.3f, nullptr),
             Fl(L"clearcoatRoughness", 0.2f, nullptr),
             Bool(L"iorMode", true, nullptr),
             Fl(L"baseIor", 0.5f, nullptr),
             Rgb(L"edgeColor", 1, 0.9f, 0.8f, nullptr),
             Fl(L"refractionAmount", 0.4f, nullptr),
             Bool(L"useThinMode", true, nullptr),
             Rgb(L"selfIllumColor", 0, 0, 1, nullptr),
             Fl(L"selfIllumLevel", 1.5f, nullptr),
             Fl(L"clearcoatAmount", 0.6f, nullptr),
             Fl(L"clearcoatIor", 1.0f, nullptr),
             Fl(L"sheenAmount", 0.45f, nullptr),
             Rgb(L"sheenColor", 0.3f, 0.3f, 0.3f, nullptr),
             Fl(L"sheenRoughness", 0.4f, nullptr),
             Fl(L"sheenAmountMapAmount", 0.53f, nullptr),
             Fl(L"sheenColorMapAmount", 0.54f, nullptr),
             Fl(L"sheenRoughnessMapAmount", 0.55f, nullptr),
             Fl(L"sssAmount", 0.15f, nullptr),
             Rgb(L"sssScatterColor", 0.9f, 0.4f, 0.3f, nullptr),
             Fl(L"sssRadius", 2.5f, nullptr),
             Bool(L"metalnessMode", true, nullptr),
             Fl(L"baseMetalness", 1.0f, nullptr),
             Fl(L"baseAnisotropy", 0.35f, nullptr),
             Fl(L"baseAnisotropyRotation", 0.125f, nullptr),
             Fl(L"translucencyFraction", 0.3f, nullptr),
             Rgb(L"translucencyColor", 1, 0.8f, 0.6f, nullptr),
             Fl(L"translucencyFractionMapAmount", 0.5f, nullptr),
             Fl(L"baseBumpMapAmount", 0.75f, nullptr),
             Fl(L"clearcoatBumpMapAmount", 0.25f, nullptr),
             Rgb(L"volumetricAbsorptionColor", 0.6f, 0.7f, 0.8f, nullptr),
             Fl(L"attenuationDistance", 2.0f, nullptr),
             Rgb(L"volumetricScatteringColor", 0.1f, 0.1f, 0.1f, nullptr),
             Fl(L"baseDisplacementMin", -2.0f, nullptr),
             Fl(L"baseDisplacementMax", 2.0f, nullptr),
             Fl(L"baseDisplacementWaterLevel", 0.5f, nullptr),
         },
         R"("amt_diffuse":20
"amt_reflect_glossiness":21
"amt_fresnel_ior":22
"amt_anisotropy":23
"amt_anisotropy_rotation":24
"amt_opacity":25
"amt_refract":26
"amt_self_illum":27
"amt_clearcoat_amount":28
"amt_clearcoat_ior":29
"amt_clearcoat_roughness":30
"amt_absorption":31
"amt_scatter_color":32
"amt_sss_amount":33
"amt_sss_radius":34
"amt_sss_scatter_color":35
"diffuse_color":[0.7,0.5,0.3]
"diffuse_level":0.95
"roughness_mode":0
"reflect_glossiness":0.7
"coat_roughness":0.2
"ior_mode":1
"fresnel_ior":1.5
"reflect_color":[1,0.9,0.8]
"refract_level":0.4
"thin_walled":true
"emission_color":[0,0,1]
"emission_level":1.5
"clearcoat_amount":0.6
"clearcoat_ior":1.78879
"sheen_amount":0.45
"sheen_color":[0.3,0.3,0.3]
"sheen_roughness":0.4
"amt_sheen_amount":53
"amt_sheen_color":54
"amt_sheen_roughness":55
"sss_amount":0.15
"sss_color":[0.9,0.4,0.3]
"sss_radius":2.5
"metalness_mode":true
"metalness":1
"anisotropy":0.35
"anisotropy_rotation":0.125
"translucency_level":0.3
"translucency_color":[1,0.8,0.6]
"translucency_map_amount":50
"use_thin_mode":true
"bump_amount":0.75
"clearcoat_bump_amount":0.25
"absorption_color":[0.6,0.7,0.8]
"absorption_distance":5.08
"volume_scatter_color":[0.1,0.1,0.1]
"displacement_min":-2
"displacement_max":2
"displacement_water_level":0.5
)"},
        {"newest naming",
         {
             Rgb(L"diffuseColor", 0.25f, 0.5f, 0.75f, nullptr),
             Fl(L"diffuseLevel", 0.8f, nullptr),
             Rgb(L"reflectColor", 0.9f, 0.9f, 0.9f, nullptr),
             Fl(L"reflectIOR", 1.6f, nullptr),
             Fl(L"metalness", 0.2f, nullptr),
             Fl(L"metalnessAmount", 0.3f, nullptr),
             Fl(L"metalAmount", 0.4f, nullptr),
             Bool(L"pbrMode", true, nullptr),
             Rgb(L"refractColor", 0.5f, 0.5f, 0.5f, nullptr),
             Fl(L"refractionIOR", 1.5f, nullptr),
             Rgb(L"opacityColor", 1, 1, 1, nullptr),
             Fl(L"opacityLevel", 0.9f, nullptr),
             Int(L"alphaMode", 1, nullptr),
             Rgb(L"selfIllumination", 1, 1, 0, nullptr),
             Fl(L"selfIlluminationMultiplier", 3.0f, nullptr),
             Fl(L"anisotropyAmount", 0.6f, nullptr),
             Bool(L"npEnable", true, nullptr),
             Fl(L"npReflectionLevel", 0.7f, nullptr),
             Rgb(L"npReflectionColor", 1, 0.5f, 0.25f, nullptr),
             Fl(L"npRefractionLevel", 0.2f, nullptr),
             Rgb(L"npRefractionColor", 0, 0.5f, 1, nullptr),
         },
         R"("diffuse_color":[0.25,0.5,0.75]
"diffuse_level":0.8
"reflect_color":[0.9,0.9,0.9]
"reflect_ior":1.6
"metalness":0.2
"metalness":0.3
"metalness":0.4
"pbr_mode":true
"refract_color":[0.5,0.5,0.5]
"refraction_ior":1.5
"opacity_color":[1,1,1]
"opacity_level":0.9
"alpha_mode":1
"emission_color":[1,1,0]
"emission_multiplier":3
"anisotropy":0.6
"np_enable":true
"np_reflection_level":0.7
"np_reflection_color":[1,0.5,0.25]
"np_refraction_level":0.2
"np_refraction_color":[0,0.5,1]
)"},
    };
    // In the physical naming, roughnessMode 0 inverts baseRoughness 0.3 to reflect_glossiness 0.7.
    // iorMode true turns baseIor 0.5 into 1.5 and clearcoatIor 1 into 1.78879, edgeColor becomes
    // reflect_color, attenuationDistance 2 inches gives 5.08, and both bump amounts stay unscaled.
    // In the newest naming, metalness, metalnessAmount and metalAmount each write a "metalness"
    // line, so a key may repeat.
    for (const TextCase& c : cases) {
        // Clears the previous case's object so only c.params exist.
        hostsim::Reset();
        Mtl* mtl = MakeObject<Mtl>(L"CoronaMtl", c.params);
        // Every naming goes through the same writer, CollectCoronaMtlParams.
        EXPECT_EQ(Text(CollectCoronaMtlParams(mtl)), c.expected) << c.what;
    }
}

// Runs each case through a fresh CoronaPhysicalMtl with the same CollectCoronaMtlParams used for
// CoronaMtl above.
void ExpectMainMaterialTexts(const TextCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        hostsim::Reset();
        Mtl* mtl = MakeObject<Mtl>(L"CoronaPhysicalMtl", cases[i].params);
        EXPECT_EQ(Text(CollectCoronaMtlParams(mtl)), cases[i].expected) << cases[i].what;
    }
}

TEST_F(CoronaMaterialWritersTest, RoughnessModeDecidesWhichValuesAreInverted)
{
    // All cases share the same three roughness values and differ only in the mode row. A case
    // without roughnessMode carries an unrelated string row instead.
    const auto with = [](ParamCase mode) {
        return std::vector<ParamCase>{mode, Fl(L"baseRoughness", 0.3f, nullptr),
                                      Fl(L"clearcoatRoughness", 0.2f, nullptr), Fl(L"sheenRoughness", 0.4f, nullptr)};
    };
    // Mode 1 or true means glossiness: baseRoughness 0.3 is written as is, while coat and sheen
    // become 1 − x (0.2 → 0.8, 0.4 → 0.6). Any other mode, or none, inverts only the base (0.3 →
    // 0.7).
    const std::string asRoughness = "\"reflect_glossiness\":0.7\n\"coat_roughness\":0.2\n\"sheen_roughness\":0.4\n";
    const std::string asGlossiness = "\"reflect_glossiness\":0.3\n\"coat_roughness\":0.8\n\"sheen_roughness\":0.6\n";
    // A float roughnessMode writes no roughness_mode line and counts as no mode. Int 2 counts like
    // 0, because only 1 selects glossiness. Roughness values that are not floats write nothing at
    // all.
    const TextCase cases[] = {
        {"no mode: roughness", with(Str(L"unrelated", L"", nullptr)), asRoughness},
        {"mode 0", with(Int(L"roughnessMode", 0, nullptr)), "\"roughness_mode\":0\n" + asRoughness},
        {"mode 1: glossiness", with(Int(L"roughnessMode", 1, nullptr)), "\"roughness_mode\":1\n" + asGlossiness},
        {"mode 2 is not 1", with(Int(L"roughnessMode", 2, nullptr)), "\"roughness_mode\":2\n" + asRoughness},
        {"flag on", with(Bool(L"roughnessMode", true, nullptr)), "\"roughness_mode\":1\n" + asGlossiness},
        {"flag off", with(Bool(L"roughnessMode", false, nullptr)), "\"roughness_mode\":0\n" + asRoughness},
        {"float mode: ignored", with(Fl(L"roughnessMode", 1.0f, nullptr)), asRoughness},
        {"values that are not floats write nothing",
         {Int(L"roughnessMode", 1, nullptr), Int(L"baseRoughness", 1, nullptr),
          Bool(L"clearcoatRoughness", true, nullptr)},
         "\"roughness_mode\":1\n"},
    };
    // Runs the cases on a CoronaPhysicalMtl.
    ExpectMainMaterialTexts(cases, std::size(cases));
}

TEST_F(CoronaMaterialWritersTest, IorModeTurnsSpecularLevelsIntoClampedIors)
{
    // Builds a material with only the mode row and baseIor.
    const auto ior = [](ParamCase mode, float base) {
        return std::vector<ParamCase>{mode, Fl(L"baseIor", base, nullptr)};
    };
    // With ior mode on, the expected values agree with ior = (1 + √(0.08·s)) / (1 − √(0.08·s)) for
    // level s. For example, s = 0.5 gives √0.04 = 0.2 and 1.2 / 0.8 = 1.5, and s = 2 gives 1.4 /
    // 0.6 = 2.33333. Levels at or below 0 give 1. Levels above 12.4 are clamped to 12.4 (497.995),
    // since 0.08·12.5 = 1 would zero the denominator. Mode 0 or no mode writes baseIor unchanged.
    const TextCase cases[] = {
        {"0.5", ior(Int(L"iorMode", 1, nullptr), 0.5f), "\"ior_mode\":1\n\"fresnel_ior\":1.5\n"},
        {"1", ior(Int(L"iorMode", 1, nullptr), 1.0f), "\"ior_mode\":1\n\"fresnel_ior\":1.78879\n"},
        {"2", ior(Int(L"iorMode", 1, nullptr), 2.0f), "\"ior_mode\":1\n\"fresnel_ior\":2.33333\n"},
        {"0 gives 1", ior(Int(L"iorMode", 1, nullptr), 0.0f), "\"ior_mode\":1\n\"fresnel_ior\":1\n"},
        {"negative gives 1", ior(Int(L"iorMode", 1, nullptr), -3.0f), "\"ior_mode\":1\n\"fresnel_ior\":1\n"},
        {"clamp at 12.4", ior(Int(L"iorMode", 1, nullptr), 12.4f), "\"ior_mode\":1\n\"fresnel_ior\":497.995\n"},
        {"20 is clamped", ior(Int(L"iorMode", 1, nullptr), 20.0f), "\"ior_mode\":1\n\"fresnel_ior\":497.995\n"},
        {"mode 0 keeps the value", ior(Int(L"iorMode", 0, nullptr), 20.0f), "\"ior_mode\":0\n\"fresnel_ior\":20\n"},
        {"no mode keeps the value", ior(Str(L"unrelated", L"", nullptr), 0.5f), "\"fresnel_ior\":0.5\n"},
        {"clear coat follows the mode",
         {Bool(L"iorMode", true, nullptr), Fl(L"clearcoatIor", 2.0f, nullptr)},
         "\"ior_mode\":1\n\"clearcoat_ior\":2.33333\n"},
    };
    // Runs the cases on a CoronaPhysicalMtl.
    ExpectMainMaterialTexts(cases, std::size(cases));
}

TEST_F(CoronaMaterialWritersTest, MetalnessModeIsOnForTrueOrTheIntegerOne)
{
    // A Bool mode is written as it is, an Int maps to true only for 1, and a float mode writes no
    // line at all.
    const TextCase cases[] = {
        {"flag on", {Bool(L"metalnessMode", true, nullptr)}, "\"metalness_mode\":true\n"},
        {"flag off", {Bool(L"metalnessMode", false, nullptr)}, "\"metalness_mode\":false\n"},
        {"integer 1", {Int(L"metalnessMode", 1, nullptr)}, "\"metalness_mode\":true\n"},
        {"integer 2", {Int(L"metalnessMode", 2, nullptr)}, "\"metalness_mode\":false\n"},
        {"integer 0", {Int(L"metalnessMode", 0, nullptr)}, "\"metalness_mode\":false\n"},
        {"float", {Fl(L"metalnessMode", 1.0f, nullptr)}, ""},
    };
    ExpectMainMaterialTexts(cases, std::size(cases));
}

TEST_F(CoronaMaterialWritersTest, AbsorptionDistanceIsWrittenInCentimetres)
{
    // One system unit setting, the material's parameters and the single line expected.
    struct UnitCase {
        const char* what;
        int unitType;
        // Length of one scene unit in unitType units: 2.0 with millimetres makes each unit 2 mm.
        double unitScale;
        std::vector<ParamCase> params;
        const char* expected;
    };
    // 10 units become 25.4 cm in inches, 1000 cm in metres, and 2 cm at 2 mm a unit (10 × 2 mm).
    // absorptionDistance wins when it is a float; otherwise attenuationDistance is used (4 m →
    // 400). When neither is a float, no line is written. A world-typed float converts like a plain
    // one.
    const UnitCase cases[] = {
        {"inches", UNITS_INCHES, 1.0, {Fl(L"absorptionDistance", 10.0f, nullptr)}, "\"absorption_distance\":25.4\n"},
        {"metres", UNITS_METERS, 1.0, {Fl(L"absorptionDistance", 10.0f, nullptr)}, "\"absorption_distance\":1000\n"},
        {"units of 2 mm",
         UNITS_MILLIMETERS,
         2.0,
         {Fl(L"absorptionDistance", 10.0f, nullptr)},
         "\"absorption_distance\":2\n"},
        {"world-typed",
         UNITS_INCHES,
         1.0,
         {{L"absorptionDistance", TYPE_WORLD, hostsim::F(10.0f), nullptr}},
         "\"absorption_distance\":25.4\n"},
        {"older name only",
         UNITS_INCHES,
         1.0,
         {Fl(L"attenuationDistance", 10.0f, nullptr)},
         "\"absorption_distance\":25.4\n"},
        {"newer name wins",
         UNITS_METERS,
         1.0,
         {Fl(L"absorptionDistance", 10.0f, nullptr), Fl(L"attenuationDistance", 99.0f, nullptr)},
         "\"absorption_distance\":1000\n"},
        {"newer name not a float",
         UNITS_METERS,
         1.0,
         {Int(L"absorptionDistance", 10, nullptr), Fl(L"attenuationDistance", 4.0f, nullptr)},
         "\"absorption_distance\":400\n"},
        {"neither a float",
         UNITS_METERS,
         1.0,
         {Int(L"absorptionDistance", 10, nullptr), Str(L"attenuationDistance", L"4", nullptr)},
         ""},
    };
    for (const UnitCase& c : cases) {
        hostsim::Reset();
        // Each case sets its unit after Reset, so no unit carries over from the previous case.
        hostsim::SetSystemUnit(c.unitType, c.unitScale);
        Mtl* mtl = MakeObject<Mtl>(L"CoronaMtl", c.params);
        EXPECT_EQ(Text(CollectCoronaMtlParams(mtl)), c.expected) << c.what;
    }
}

TEST_F(CoronaMaterialWritersTest, IorFromSpecularNeverDividesByZero)
{
    // Far above the 12.4 clamp and close to the largest float.
    const float huge = 3.0e38f;
    // Any level above the clamp gives the same value as 12.4.
    EXPECT_EQ(IorFromSpecular(huge), IorFromSpecular(12.4f)) << "clamped";
    // At 12.4 the denominator is still above zero.
    EXPECT_TRUE(std::isfinite(IorFromSpecular(12.4f))) << "finite at the clamp";
    // NaN fails every comparison, so it is not greater than 0 and gives 1.
    EXPECT_EQ(IorFromSpecular(std::nanf("")), 1.0f) << "not greater than 0";
}

// --- Layered, slicer and ray switch -----------------------------------------------

struct LayeredCase {
    const char* what;
    // Number of sub-materials; layer_count comes from this, not from the tables.
    int subMtls;
    // Adds this case's tables to the material's block.
    std::function<void(hostsim::Block&)> tables;
    std::string expected;
};

// The arrays follow the length of amounts. A short maskAmounts pads with 1, and missing layersOn
// or masksOn pad with true. An entry of another type is written as 1 or true in its slot. masksOn
// is an int table where 0 is false and any other value, such as 2, is true. Empty or missing
// amounts write only layer_count.
TEST_F(CoronaMaterialWritersTest, LayeredMaterialWritesFourArraysAsLongAsItsAmounts)
{
    using hostsim::F;
    using hostsim::I;
    const LayeredCase cases[] = {
        {"every table full", 3,
         [](hostsim::Block& b) {
             b.Add(L"amounts", TYPE_FLOAT_TAB, {F(0.5f), F(1), F(0.25f)})
                 .Add(L"maskAmounts", TYPE_FLOAT_TAB, {F(1), F(0.75f), F(0.5f)})
                 .Add(L"layersOn", TYPE_BOOL_TAB, {I(1), I(0), I(1)})
                 .Add(L"masksOn", TYPE_INT_TAB, {I(0), I(2), I(1)});
         },
         Lines({R"("layer_count":3)", R"("layer_amounts":[0.5,1,0.25])", R"("mask_amounts":[1,0.75,0.5])",
                R"("layers_on":[true,false,true])", R"("masks_on":[false,true,true])"})},
        {"switches missing, masks short", 3,
         [](hostsim::Block& b) {
             b.Add(L"amounts", TYPE_FLOAT_TAB, {F(0.1f), F(0.2f), F(0.3f)})
                 .Add(L"maskAmounts", TYPE_FLOAT_TAB, {F(0.5f)});
         },
         Lines({R"("layer_count":3)", R"("layer_amounts":[0.1,0.2,0.3])", R"("mask_amounts":[0.5,1,1])",
                R"("layers_on":[true,true,true])", R"("masks_on":[true,true,true])"})},
        {"entries of another kind", 1,
         [](hostsim::Block& b) {
             b.Add(L"amounts", TYPE_INT_TAB, {I(0)})
                 .Add(L"maskAmounts", TYPE_STRING_TAB, {hostsim::S(L"x")})
                 .Add(L"layersOn", TYPE_FLOAT_TAB, {F(0)})
                 .Add(L"masksOn", TYPE_STRING_TAB, {hostsim::S(L"off")});
         },
         Lines({R"("layer_count":1)", R"("layer_amounts":[1])", R"("mask_amounts":[1])", R"("layers_on":[true])",
                R"("masks_on":[true])"})},
        {"empty amounts", 2,
         [](hostsim::Block& b) { b.Add(L"amounts", TYPE_FLOAT_TAB, std::vector<hostsim::Entry>{}); },
         Lines({R"("layer_count":2)"})},
        {"no amounts", 0, [](hostsim::Block& b) { b.Add(L"layersOn", TYPE_BOOL_TAB, {I(1)}); },
         Lines({R"("layer_count":0)"})},
    };
    for (const LayeredCase& c : cases) {
        hostsim::Reset();
        // A Mtl of the layered class, with no parameters until the tables are added.
        Mtl* mtl = hostsim::MakeClass<Mtl>(L"CoronaLayeredMtl");
        // Null sub-materials still count toward layer_count.
        hostsim::SetSubMtls(mtl, std::vector<Mtl*>(c.subMtls, nullptr));
        // The tables added through this block are what the writer reads.
        hostsim::Block block(mtl);
        c.tables(block);
        EXPECT_EQ(Text(CollectCoronaLayeredMtlParams(mtl)), c.expected) << c.what;
        // Even where amounts is longer than maskAmounts or the switch tables, no read may go past
        // a table's end.
        EXPECT_TRUE(NoReadOutsideATable()) << c.what;
    }
}

TEST_F(CoronaMaterialWritersTest, LayeredCountIsZeroForAnObjectThatIsNoMaterial)
{
    // An object that is not a Mtl gets layer_count 0, while the arrays still follow its single
    // amount, padded with 1 and true.
    Texmap* map = hostsim::MakeClass<Texmap>(L"CoronaLayeredMtl");
    hostsim::Block(map).Add(L"amounts", TYPE_FLOAT_TAB, {hostsim::F(0.5f)});
    EXPECT_EQ(Text(CollectCoronaLayeredMtlParams(map)),
              Lines({R"("layer_count":0)", R"("layer_amounts":[0.5])", R"("mask_amounts":[1])", R"("layers_on":[true])",
                     R"("masks_on":[true])"}));
}

// Makes a scene node with the given name. Null leaves it without a name, and the slicer skips such
// nodes.
INode* Node(const wchar_t* name)
{
    INode* node = hostsim::Make<INode>();
    hostsim::SetName(node, name);
    return node;
}

struct SlicerCase {
    const char* what;
    std::function<void(Mtl*)> build;
    std::string expected;
};

TEST_F(CoronaMaterialWritersTest, SlicerListsTheNamesOfItsExcludedNodes)
{
    using hostsim::N;
    // The three slicer flags, written before exclude_list in every case that calls withFlags.
    const std::string flags =
        Lines({R"("cap_mtl_on":true)", R"("create_caps":false)", R"("exclude_include_mode":true)"});
    const auto withFlags = [](Mtl* m) {
        hostsim::Block(m).Bool(L"capMtlOn", true).Bool(L"createCaps", false).Bool(L"excludeListIncludeMode", true);
    };
    // Null node entries and nodes without a name are dropped, and names are written with their
    // quotes escaped. A list with no usable node still writes an empty array. A missing list, or a
    // single-node parameter of that name, writes no exclude_list line.
    const SlicerCase cases[] = {
        {"a deleted node between two",
         [&](Mtl* m) {
             withFlags(m);
             hostsim::Block(m).Add(L"excludeList", TYPE_INODE_TAB,
                                   {N(Node(L"Box001")), N(nullptr), N(Node(L"Wall \"A\""))});
         },
         flags + Lines({R"("exclude_list":["Box001","Wall \"A\""])"})},
        {"a node without a name",
         [&](Mtl* m) {
             withFlags(m);
             hostsim::Block(m).Add(L"excludeList", TYPE_INODE_TAB, {N(Node(nullptr)), N(Node(L"Floor"))});
         },
         flags + Lines({R"("exclude_list":["Floor"])"})},
        {"no valid node",
         [&](Mtl* m) {
             withFlags(m);
             hostsim::Block(m).Add(L"excludeList", TYPE_INODE_TAB, {N(nullptr), N(Node(nullptr))});
         },
         flags + Lines({R"("exclude_list":[])"})},
        {"empty list",
         [&](Mtl* m) {
             withFlags(m);
             hostsim::Block(m).Add(L"excludeList", TYPE_INODE_TAB, std::vector<hostsim::Entry>{});
         },
         flags + Lines({R"("exclude_list":[])"})},
        {"no list", withFlags, flags},
        {"a single node of that name is no list",
         [&](Mtl* m) {
             withFlags(m);
             hostsim::Block(m).Node(L"excludeList", Node(L"Box001"));
         },
         flags},
        {"found past null blocks and descriptors, in any case, first list only",
         [&](Mtl* m) {
             // Null blocks, a block with a null descriptor, a single-node parameter and a nameless
             // table are all passed over. The name matches regardless of case, so EXCLUDELIST is
             // taken and the later excludeList is never written. No flags are set in this case, so
             // only the list line appears.
             hostsim::AddNullBlock(m);
             hostsim::SetNullDesc(hostsim::Block(m).Add(L"excludeList", TYPE_INODE_TAB, {N(Node(L"Hidden"))}).get());
             hostsim::Block(m)
                 .Node(L"excludeList", Node(L"Single"))
                 .Add(nullptr, TYPE_INODE_TAB, {N(Node(L"Unnamed"))});
             hostsim::Block(m).Add(L"EXCLUDELIST", TYPE_INODE_TAB, {N(Node(L"First"))});
             hostsim::Block(m).Add(L"excludeList", TYPE_INODE_TAB, {N(Node(L"Second"))});
         },
         Lines({R"("exclude_list":["First"])"})},
    };
    // Each case starts from a fresh slicer material that its build function fills.
    for (const SlicerCase& c : cases) {
        hostsim::Reset();
        Mtl* mtl = hostsim::MakeClass<Mtl>(L"CoronaSlicerMtl");
        c.build(mtl);
        EXPECT_EQ(Text(CollectCoronaSlicerMtlParams(mtl)), c.expected) << c.what;
    }
}

TEST_F(CoronaMaterialWritersTest, SlicerReadsItsNodesAtTheSceneTimeOrZeroWithoutCore)
{
    // A nonzero tick count, so reads at the scene time can be told apart from reads at 0.
    const TimeValue sceneTime = 960;
    // SceneTimeCases gives each host setup with the time its reads should use.
    for (const TimeCase& c : SceneTimeCases(sceneTime)) {
        hostsim::Reset();
        Mtl* mtl = hostsim::MakeClass<Mtl>(L"CoronaSlicerMtl");
        hostsim::Block(mtl).Add(L"excludeList", TYPE_INODE_TAB, {hostsim::N(Node(L"A")), hostsim::N(Node(L"B"))});
        SetSceneTime(c, sceneTime);
        EXPECT_EQ(Text(CollectCoronaSlicerMtlParams(mtl)), Lines({R"("exclude_list":["A","B"])"})) << c.what;
        // One read is recorded per node. Each read must use its own table index and the case's
        // expected time, ask for an all-time validity interval, and stay inside the table.
        const std::vector<hostsim::ReadRecord>& reads = hostsim::Reads();
        ASSERT_EQ(reads.size(), 2u) << c.what;
        for (size_t k = 0; k < reads.size(); ++k) {
            EXPECT_EQ(reads[k].tabIndex, static_cast<int>(k)) << c.what;
            EXPECT_EQ(reads[k].t, c.expected) << c.what;
            EXPECT_TRUE(reads[k].ivalid == Interval(TIME_NegInfinity, TIME_PosInfinity)) << c.what << ": all time";
            EXPECT_FALSE(reads[k].outsideTable) << c.what;
        }
    }
}

TEST_F(CoronaMaterialWritersTest, RaySwitchAlwaysEndsWithItsFourIndexes)
{
    // The four indexes come last and are written whether or not any switch parameter exists.
    const std::string indexes =
        Lines({R"("direct_idx":1)", R"("gi_idx":2)", R"("reflect_idx":3)", R"("refract_idx":4)"});
    const std::vector<ParamCase> full = {
        Bool(L"directMtlOn", true, R"("direct_on":true)"),
        Bool(L"giMtlOn", false, R"("gi_on":false)"),
        Bool(L"reflectMtlOn", true, R"("reflect_on":true)"),
        Bool(L"refractMtlOn", false, R"("refract_on":false)"),
        Int(L"viewportSource", 2, R"("viewport_source":2)"),
        Int(L"displacementSource", 1, R"("displacement_source":1)"),
    };
    // Every switch parameter is present.
    Mtl* all = MakeObject<Mtl>(L"CoronaRaySwitchMtl", full);
    // No parameters at all.
    Mtl* none = MakeObject<Mtl>(L"CoronaRaySwitchMtl", {});
    // The switch rows come first, in the order of full, before the indexes.
    EXPECT_EQ(Text(CollectCoronaRaySwitchMtlParams(all)), Expected(full) + indexes) << "every switch";
    EXPECT_EQ(Text(CollectCoronaRaySwitchMtlParams(none)), indexes) << "no parameters";
}

TEST_F(CoronaMaterialWritersTest, TableWritersWriteEveryParameterUnderItsKeyInOrder)
{
    // Each writer gets its own parameters and must write every one under the listed key, in the
    // listed order. Some keys differ from the parameter names, such as colorReflect →
    // reflect_color and emitOnBothSides → emit_both_sides. The skin's mapamountBump 0.25 is
    // written as bump_amount 0.25, without the ×100 applied to most main-material map amounts.
    const FullCase cases[] = {
        {"blend",
         CollectCoronaBlendMtlParams,
         {
             Fl(L"mixAmount", 0.35f, R"("mix_amount":0.35)"),
             Bool(L"additive", true, R"("additive":true)"),
         }},
        {"light",
         CollectCoronaLightMtlParams,
         {
             Rgb(L"color", 1, 0.9f, 0.8f, R"("color":[1,0.9,0.8])"),
             Fl(L"intensity", 12.5f, R"("intensity":12.5)"),
             Bool(L"emitOnBothSides", false, R"("emit_both_sides":false)"),
         }},
        {"select",
         CollectCoronaSelectMtlParams,
         {
             Int(L"selected", 2, R"("selected":2)"),
             Int(L"mtlCount", 4, R"("mtl_count":4)"),
         }},
        {"shadow catcher",
         CollectCoronaShadowCatcherMtlParams,
         {
             Rgb(L"backplateColor", 0.5f, 0.5f, 0.5f, R"("backplate_color":[0.5,0.5,0.5])"),
             Int(L"alphaMode", 1, R"("alpha_mode":1)"),
             Fl(L"shadowAmount", 0.8f, R"("shadow_amount":0.8)"),
             Fl(L"reflectLevel", 0.3f, R"("reflect_level":0.3)"),
             Rgb(L"colorReflect", 1, 1, 1, R"("reflect_color":[1,1,1])"),
             Fl(L"reflectIor", 1.5f, R"("reflect_ior":1.5)"),
             Fl(L"reflectGlossiness", 0.9f, R"("reflect_glossiness":0.9)"),
             Int(L"projectionMode", 2, R"("projection_mode":2)"),
             Bool(L"preserveAspectRatio", true, R"("preserve_aspect_ratio":true)"),
             Bool(L"useEnviroOffscreen", false, R"("use_enviro_offscreen":false)"),
             Rgb(L"offscreenColor", 0, 0, 0, R"("offscreen_color":[0,0,0])"),
             Fl(L"bumpAmount", 1.5f, R"("bump_amount":1.5)"),
             Bool(L"backplateTexmapOn", true, R"("backplate_map_on":true)"),
         }},
        {"skin",
         CollectCoronaSkinMtlParams,
         {
             Rgb(L"skinColor", 0.9f, 0.7f, 0.6f, R"("skin_color":[0.9,0.7,0.6])"),
             Fl(L"skinLevel", 0.8f, R"("skin_level":0.8)"),
             Fl(L"sssAmount", 0.6f, R"("sss_amount":0.6)"),
             Fl(L"sssRadiusScale", 1.2f, R"("sss_radius_scale":1.2)"),
             Int(L"sssMode", 1, R"("sss_mode":1)"),
             Rgb(L"sss1Color", 1, 0.8f, 0.6f, R"("sss1_color":[1,0.8,0.6])"),
             Fl(L"sss1Radius", 0.5f, R"("sss1_radius":0.5)"),
             Fl(L"sss1Weight", 0.3f, R"("sss1_weight":0.3)"),
             Rgb(L"sss2Color", 1, 0.4f, 0.3f, R"("sss2_color":[1,0.4,0.3])"),
             Fl(L"sss2Radius", 1.5f, R"("sss2_radius":1.5)"),
             Fl(L"sss2Weight", 0.4f, R"("sss2_weight":0.4)"),
             Rgb(L"sss3Color", 0.8f, 0.1f, 0.1f, R"("sss3_color":[0.8,0.1,0.1])"),
             Fl(L"sss3Radius", 4.0f, R"("sss3_radius":4)"),
             Fl(L"sss3Weight", 0.3f, R"("sss3_weight":0.3)"),
             Rgb(L"reflection1Color", 1, 1, 1, R"("reflect1_color":[1,1,1])"),
             Fl(L"reflection1Level", 0.5f, R"("reflect1_level":0.5)"),
             Fl(L"reflection1Glossiness", 0.6f, R"("reflect1_glossiness":0.6)"),
             Fl(L"reflection1Ior", 1.4f, R"("reflect1_ior":1.4)"),
             Rgb(L"reflection2Color", 0.9f, 0.9f, 1, R"("reflect2_color":[0.9,0.9,1])"),
             Fl(L"reflection2Level", 0.2f, R"("reflect2_level":0.2)"),
             Fl(L"reflection2Glossiness", 0.85f, R"("reflect2_glossiness":0.85)"),
             Fl(L"reflection2Ior", 1.45f, R"("reflect2_ior":1.45)"),
             Rgb(L"opacityColor", 1, 1, 1, R"("opacity_color":[1,1,1])"),
             Fl(L"opacityLevel", 1.0f, R"("opacity_level":1)"),
             Fl(L"mapamountBump", 0.25f, R"("bump_amount":0.25)"),
             Fl(L"displaceMinimum", -0.5f, R"("displacement_min":-0.5)"),
             Fl(L"displaceMaximum", 0.5f, R"("displacement_max":0.5)"),
             Fl(L"displaceWaterLevel", 0.1f, R"("displacement_water_level":0.1)"),
             Bool(L"displaceWaterLevelOn", true, R"("displacement_water_level_on":true)"),
         }},
    };
    for (const FullCase& c : cases) {
        hostsim::Reset();
        // Every writer is given an object of the same class name; only the parameters differ.
        Mtl* mtl = MakeObject<Mtl>(L"CoronaMaterial", c.params);
        // Expected joins the expected key lines of c.params in order.
        EXPECT_EQ(Text(c.writer(mtl)), Expected(c.params)) << c.what;
    }
}

}  // namespace
