/*
 * Tests the Corona map writers, each of which reads named parameters from a map and writes only
 * those present, under its own keys and in a fixed order. The first test gives each writer a table
 * of ParamCase entries in output order and compares the result against Expected of the same table,
 * which joins the expected texts and skips entries without one. The other tests cover writers with
 * nothing to read, the AO slot flags, the normal writer's choice between two names for strength,
 * and the sky's sun-node flag. That flag is the one member here written even when its parameter is
 * absent.
 */
#include "materials/corona_map_writers.h"

#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;

class CoronaMapWritersTest : public WriterTest {};

// Every parameter of each writer present, with values that tell them apart.
TEST_F(CoronaMapWritersTest, EveryParameterIsWrittenUnderItsKeyInOrder)
{
    // Two child maps fill the AO slots and a node fills the sky's sun slot, so each presence flag
    // sees a non-null reference.
    Texmap* occluded = hostsim::MakeClass<Texmap>(L"CoronaBitmap");
    Texmap* unoccluded = hostsim::MakeClass<Texmap>(L"CoronaBitmap");
    INode* sun = hostsim::Make<INode>();
    // Keys need not match parameter names: maxDistance becomes max_distance and quality becomes
    // samples. In the normal table, strength has no expected text because multiplier is present
    // and wins. In the triplanar table, aliases each write their own line: useMapXForAll and
    // useXForAll both write use_map_x_for_all, blend, blendingAmount and blending each write
    // blend_amount, and uvwScale and scale each write scale. So duplicate keys can appear in one
    // output.
    const FullCase cases[] = {
        {"ao",
         CollectCoronaAoParams,
         {
             Rgb(L"colorOccluded", 0.1f, 0.2f, 0.3f, R"("occluded_color":[0.1,0.2,0.3])"),
             Rgb(L"colorUnoccluded", 0.9f, 0.8f, 0.7f, R"("unoccluded_color":[0.9,0.8,0.7])"),
             Fl(L"maxDistance", 12.5f, R"("max_distance":12.5)"),
             Int(L"quality", 16, R"("samples":16)"),
             Int(L"normalMode", 2, R"("normal_mode":2)"),
             Int(L"occlusionFrom", 1, R"("occlusion_from":1)"),
             {L"texmapOccluded", TYPE_TEXMAP, hostsim::R(occluded), R"("has_occluded_map":true)"},
             {L"texmapUnoccluded", TYPE_TEXMAP, hostsim::R(unoccluded), R"("has_unoccluded_map":true)"},
         }},
        {"bump converter",
         CollectCoronaBumpConverterParams,
         {
             Fl(L"strength", 1.5f, R"("strength":1.5)"),
             Fl(L"blur", 0.25f, R"("blur":0.25)"),
         }},
        {"bump",
         CollectCoronaBumpTexParams,
         {
             Fl(L"strength", 2.5f, R"("strength":2.5)"),
             Int(L"bumpType", 1, R"("bump_type":1)"),
         }},
        {"color correct",
         CollectCoronaColorCorrectParams,
         {
             Fl(L"brightness", 0.1f, R"("brightness":0.1)"),
             Fl(L"contrast", 0.2f, R"("contrast":0.2)"),
             Fl(L"saturation", 0.3f, R"("saturation":0.3)"),
             Fl(L"hue", 0.4f, R"("hue":0.4)"),
             Fl(L"gamma", 2.2f, R"("gamma":2.2)"),
             Fl(L"temperature", 6500.0f, R"("temperature":6500)"),
             Fl(L"greenMagentaTint", -0.5f, R"("green_magenta_tint":-0.5)"),
             Bool(L"invert", true, R"("invert_colors":true)"),
             Fl(L"exposure", 1.25f, R"("exposure":1.25)"),
             Rgb(L"tint", 1, 0.5f, 0.25f, R"("tint":[1,0.5,0.25])"),
             Bool(L"lutEnable", false, R"("lut_enabled":false)"),
             Fl(L"lutOpacity", 0.75f, R"("lut_opacity":0.75)"),
             Bool(L"curveEnabled", true, R"("curves_enabled":true)"),
             Int(L"additionalOutputs", 3, R"("additional_outputs":3)"),
         }},
        {"curvature",
         CollectCoronaCurvatureParams,
         {
             Int(L"samplesCount", 32, R"("samples":32)"),
             Fl(L"rayDirectionality", 0.5f, R"("ray_directionality":0.5)"),
             Fl(L"distanceMultiplier", 3.0f, R"("distance_multiplier":3)"),
             Rgb(L"baseColor", 0.5f, 0.5f, 0.5f, R"("base_color":[0.5,0.5,0.5])"),
             Rgb(L"convexColor", 1, 1, 1, R"("convex_color":[1,1,1])"),
             Rgb(L"concaveColor", 0, 0, 0, R"("concave_color":[0,0,0])"),
             Fl(L"colorSpread", 0.6f, R"("color_spread":0.6)"),
             Bool(L"affectedBump", true, R"("affected_bump":true)"),
             Bool(L"baseTexmapOn", false, R"("base_map_on":false)"),
             Bool(L"convexTexmapOn", true, R"("convex_map_on":true)"),
             Bool(L"concaveTexmapOn", false, R"("concave_map_on":false)"),
             Bool(L"distanceTexmapOn", true, R"("distance_map_on":true)"),
         }},
        {"front back",
         CollectCoronaFrontBackParams,
         {
             Rgb(L"frontColor", 1, 0, 0, R"("frontColor":[1,0,0])"),
             Rgb(L"backColor", 0, 0, 1, R"("backColor":[0,0,1])"),
             Bool(L"frontTexmapOn", true, R"("front_on":true)"),
             Bool(L"backTexmapOn", false, R"("back_on":false)"),
         }},
        {"mix",
         CollectCoronaMixParams,
         {
             Int(L"mixOperation", 4, R"("mix_operation":4)"),
             Fl(L"mixAmount", 0.35f, R"("mix_amount":0.35)"),
             Bool(L"mixInSRgb", true, R"("mix_in_srgb":true)"),
             Rgb(L"colorTop", 0.1f, 0.1f, 0.1f, R"("color_top":[0.1,0.1,0.1])"),
             Rgb(L"colorBottom", 0.2f, 0.2f, 0.2f, R"("color_bottom":[0.2,0.2,0.2])"),
             Rgb(L"color1", 0.3f, 0.3f, 0.3f, R"("color1":[0.3,0.3,0.3])"),
             Rgb(L"color2", 0.4f, 0.4f, 0.4f, R"("color2":[0.4,0.4,0.4])"),
             Fl(L"multiplierTop", 1.5f, R"("mult_top":1.5)"),
             Fl(L"multiplierBottom", 2.5f, R"("mult_bottom":2.5)"),
             Fl(L"offsetTop", -0.1f, R"("offset_top":-0.1)"),
             Fl(L"offsetBottom", -0.2f, R"("offset_bottom":-0.2)"),
             Bool(L"texmapTopOn", true, R"("texmap_top_on":true)"),
             Bool(L"texmapBottomOn", false, R"("texmap_bottom_on":false)"),
             Bool(L"texmapMixOn", true, R"("texmap_mix_on":true)"),
         }},
        {"normal",
         CollectCoronaNormalParams,
         {
             Fl(L"multiplier", 0.8f, R"("strength":0.8)"),
             Fl(L"strength", 5.0f, nullptr),  // shadowed by the newer name
             Bool(L"flipred", true, R"("flip_red":true)"),
             Bool(L"flipgreen", false, R"("flip_green":false)"),
             Bool(L"swapRedGreen", true, R"("swap_rg":true)"),
             Bool(L"addGamma", false, R"("add_gamma":false)"),
             Bool(L"additionalBumpOn", true, R"("additional_bump_on":true)"),
             Fl(L"additionalBumpStrength", 0.3f, R"("additional_bump_strength":0.3)"),
         }},
        {"round edge",
         CollectCoronaRoundEdgeParams,
         {
             Fl(L"radius", 0.05f, R"("radius":0.05)"),
             Int(L"mode", 1, R"("mode":1)"),
             Int(L"samples", 12, R"("samples":12)"),
         }},
        {"select",
         CollectCoronaSelectParams,
         {
             Int(L"selected", 3, R"("selected":3)"),
             Int(L"mapCount", 8, R"("map_count":8)"),
         }},
        {"sky",
         CollectCoronaSkyParams,
         {
             Fl(L"turbidity", 2.5f, R"("turbidity":2.5)"),
             Fl(L"intensityMultiplier", 1.1f, R"("intensity_multiplier":1.1)"),
             Rgb(L"GroundColor", 0.3f, 0.25f, 0.2f, R"("ground_color":[0.3,0.25,0.2])"),
             Fl(L"HorizonBlur", 0.15f, R"("horizon_blur":0.15)"),
             Int(L"skyModel", 2, R"("sky_model":2)"),
             Bool(L"affectGround", true, R"("affect_ground":true)"),
             Int(L"sunSelectionMode", 1, R"("sun_selection_mode":1)"),
             Fl(L"altitude", 100.0f, R"("altitude":100)"),
             Rgb(L"rawafakeHorizonColor", 0.7f, 0.8f, 0.9f, R"("rawafake_horizon_color":[0.7,0.8,0.9])"),
             Rgb(L"rawafakeZenithColor", 0.1f, 0.2f, 0.6f, R"("rawafake_zenith_color":[0.1,0.2,0.6])"),
             Fl(L"rawafakeSundiskAmount", 4.0f, R"("rawafake_sundisk_amount":4)"),
             Fl(L"rawafakeSunsideAmount", 0.45f, R"("rawafake_sunside_amount":0.45)"),
             {L"selectedSun", TYPE_INODE, hostsim::N(sun), R"("has_sun_node":true)"},
         }},
        {"tile map",
         CollectCoronaTileMapParams,
         {
             Int(L"tilePattern", 2, R"("tile_pattern":2)"),
             Rgb(L"tileColor", 0.6f, 0.3f, 0.1f, R"("tile_color":[0.6,0.3,0.1])"),
             Rgb(L"gapColor", 0.9f, 0.9f, 0.9f, R"("gap_color":[0.9,0.9,0.9])"),
             Fl(L"tileWidth", 20.0f, R"("tile_width":20)"),
             Fl(L"tileHeight", 10.0f, R"("tile_height":10)"),
             Fl(L"tileWidthVariance", 0.1f, R"("tile_width_variance":0.1)"),
             Fl(L"tileHeightVariance", 0.2f, R"("tile_height_variance":0.2)"),
             Fl(L"gapThickness", 0.5f, R"("gap_thickness":0.5)"),
             Fl(L"cornerRadius", 0.25f, R"("corner_radius":0.25)"),
             Bool(L"tileTexmapOn", true, R"("tile_texmap_on":true)"),
             Bool(L"gapTexmapOn", false, R"("gap_texmap_on":false)"),
         }},
        {"tonemap control",
         CollectCoronaTonemapControlParams,
         {
             Bool(L"exposureAffected", true, R"("exposure_affected":true)"),
             Bool(L"lutAffected", false, R"("lut_affected":false)"),
             Bool(L"toneMappingAffected", true, R"("tone_mapping_affected":true)"),
         }},
        {"triplanar",
         CollectCoronaTriplanarParams,
         {
             Bool(L"useMapXForAll", true, R"("use_map_x_for_all":true)"),
             Bool(L"useXForAll", false, R"("use_map_x_for_all":false)"),
             Fl(L"blend", 0.1f, R"("blend_amount":0.1)"),
             Int(L"space", 1, R"("corona_space":1)"),
             Fl(L"blendingAmount", 0.2f, R"("blend_amount":0.2)"),
             Fl(L"blending", 0.3f, R"("blend_amount":0.3)"),
             Fl(L"uvwScale", 2.0f, R"("scale":2)"),
             Fl(L"scale", 3.0f, R"("scale":3)"),
             Fl(L"uvwOffsetX", 0.5f, R"("offset_x":0.5)"),
             Fl(L"uvwOffsetY", 0.6f, R"("offset_y":0.6)"),
             Fl(L"uvwOffsetZ", 0.7f, R"("offset_z":0.7)"),
             Fl(L"uvwRotateX", 10.0f, R"("rotate_x":10)"),
             Fl(L"uvwRotateY", 20.0f, R"("rotate_y":20)"),
             Fl(L"uvwRotateZ", 30.0f, R"("rotate_z":30)"),
             Int(L"mappingSpace", 2, R"("mapping_space":2)"),
         }},
        {"wire",
         CollectCoronaWireParams,
         {
             Rgb(L"baseColor", 0.2f, 0.2f, 0.2f, R"("base_color":[0.2,0.2,0.2])"),
             Rgb(L"edgeColor", 1, 1, 0, R"("edge_color":[1,1,0])"),
             Fl(L"edgeWidthPixels", 1.5f, R"("edge_width_pixels":1.5)"),
             Fl(L"edgeWidthWorld", 0.02f, R"("edge_width_world":0.02)"),
             Int(L"widthMode", 1, R"("width_mode":1)"),
             Bool(L"alledges", true, R"("all_edges":true)"),
             Bool(L"edgesOn", true, R"("edges_on":true)"),
             Bool(L"verticesOn", false, R"("vertices_on":false)"),
             Bool(L"baseMapOn", true, R"("base_map_on":true)"),
         }},
    };
    for (const FullCase& c : cases) {
        // The writers are called directly rather than through the dispatcher, so the shared class
        // name CoronaMap chooses nothing here.
        Texmap* map = MakeObject<Texmap>(L"CoronaMap", c.params);
        // Expected lists exactly the table's expected texts in table order, so any wrong key,
        // value format or order in a writer shows up as a mismatch.
        EXPECT_EQ(Text(c.writer(map)), Expected(c.params)) << c.what;
    }
}

TEST_F(CoronaMapWritersTest, AMapWithNoneOfTheParametersWritesNothingButTheSunNode)
{
    Texmap* bare = hostsim::MakeClass<Texmap>(L"CoronaMap");
    // The block holds only a parameter none of these writers reads, so every member lookup fails.
    hostsim::Block(bare).Float(L"unrelated", 1.0f);
    // Every writer from the first test except the sky writer, which is checked separately below.
    const Writer plainWriters[] = {
        CollectCoronaAoParams,           CollectCoronaBumpConverterParams, CollectCoronaBumpTexParams,
        CollectCoronaColorCorrectParams, CollectCoronaCurvatureParams,     CollectCoronaFrontBackParams,
        CollectCoronaMixParams,          CollectCoronaNormalParams,        CollectCoronaRoundEdgeParams,
        CollectCoronaSelectParams,       CollectCoronaTileMapParams,       CollectCoronaTonemapControlParams,
        CollectCoronaTriplanarParams,    CollectCoronaWireParams,
    };
    for (const Writer& writer : plainWriters)
        EXPECT_TRUE(writer(bare).empty());
    // With no selectedSun parameter at all, the sky writer still writes has_sun_node as false.
    EXPECT_EQ(Text(CollectCoronaSkyParams(bare)), Lines({R"("has_sun_node":false)"}));
}

TEST_F(CoronaMapWritersTest, AoMapPresenceIsWrittenOnlyForAFilledSlot)
{
    Texmap* child = hostsim::MakeClass<Texmap>(L"CoronaBitmap");
    Texmap* ao = hostsim::MakeClass<Texmap>(L"CoronaAO");
    // The filled slot writes true, while the null slot writes no line at all rather than false.
    hostsim::Block(ao).Ref(L"texmapOccluded", child).Ref(L"texmapUnoccluded", nullptr);
    EXPECT_EQ(Text(CollectCoronaAoParams(ao)), Lines({R"("has_occluded_map":true)"}));
}

TEST_F(CoronaMapWritersTest, NormalStrengthFallsBackToTheOlderName)
{
    Texmap* older = hostsim::MakeClass<Texmap>(L"CoronaNormal");
    // With no multiplier parameter, strength is read and written under the same strength key.
    hostsim::Block(older).Float(L"strength", 2.0f);
    EXPECT_EQ(Text(CollectCoronaNormalParams(older)), Lines({R"("strength":2)"}));

    // A parameter of that name that cannot be read does not count as present.
    Texmap* unreadable = hostsim::MakeClass<Texmap>(L"CoronaNormal");
    // The null reference under multiplier is the unreadable case, so strength 3 is written
    // instead.
    hostsim::Block(unreadable).Ref(L"multiplier", nullptr).Float(L"strength", 3.0f);
    EXPECT_EQ(Text(CollectCoronaNormalParams(unreadable)), Lines({R"("strength":3)"}));
}

TEST_F(CoronaMapWritersTest, SkyReportsWhetherASunNodeIsPicked)
{
    Texmap* sky = hostsim::MakeClass<Texmap>(L"CoronaSky");
    // A sun slot that exists but holds a null node reports false, just like a missing slot,
    // whereas an empty AO slot writes nothing.
    hostsim::Block(sky).Add(L"selectedSun", TYPE_INODE, hostsim::N(nullptr));
    EXPECT_EQ(Text(CollectCoronaSkyParams(sky)), Lines({R"("has_sun_node":false)"}));
}

}  // namespace
