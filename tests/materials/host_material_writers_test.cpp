/*
 * Tests the material parameter writers against expected text. A table-driven test gives each plain
 * writer every parameter and expects the lines in row order, resetting the simulated host before
 * each case. The standard-material tests build a StdMat2 from sample values, sub-maps and slot
 * names. They check the fixed base members, the optional shader name and the slot list, which
 * holds only filled slots. They also check that only a real standard material is written and at
 * which time its values are read. Further tests cover how the composite material treats short,
 * missing or wrongly typed tables, and the index the morpher writes.
 */
#include "materials/host_material_writers.h"

#include <hostsim/stdmat.h>

#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;

// Adds nothing of its own; every helper and all setup come from WriterTest.
class HostMaterialWritersTest : public WriterTest {};

// Same pattern as the map writer test: one object per writer holding every parameter, with output
// expected in row order.
TEST_F(HostMaterialWritersTest, EveryParameterIsWrittenUnderItsKeyInOrder)
{
    // The xref rows check string escaping. The path C:\lib\mats.max must come out with doubled
    // backslashes, and the quotes around red must come out as \" inside the JSON string. Whole
    // floats lose their fraction: metalness 1.0f is written as 1.
    const FullCase cases[] = {
        {"blend",
         CollectBlendMtlParams,
         {
             Fl(L"mixAmount", 35.0f, R"("mix_amount":35)"),
             Bool(L"useCurve", true, R"("use_curve":true)"),
             Fl(L"upper", 0.75f, R"("curve_upper":0.75)"),
             Fl(L"lower", 0.25f, R"("curve_lower":0.25)"),
         }},
        {"double sided",
         CollectDoubleSidedMtlParams,
         {
             Fl(L"translucency", 20.0f, R"("translucency":20)"),
             Bool(L"map1Enabled", true, R"("map1_enabled":true)"),
             Bool(L"map2Enabled", false, R"("map2_enabled":false)"),
         }},
        {"glTF",
         CollectGltfMtlParams,
         {
             Rgb(L"baseColor", 0.8f, 0.2f, 0.1f, R"("base_color":[0.8,0.2,0.1])"),
             Fl(L"metalness", 0.9f, R"("metalness":0.9)"),
             Fl(L"roughness", 0.3f, R"("roughness":0.3)"),
             Rgb(L"emissionColor", 0, 0.5f, 1, R"("emit_color":[0,0.5,1])"),
             Int(L"alphaMode", 2, R"("alpha_mode":2)"),
             Fl(L"alphaCutoff", 0.5f, R"("alpha_cutoff":0.5)"),
             Fl(L"normal", 1.25f, R"("normal_amount":1.25)"),
             Fl(L"ambientOcclusion", 0.6f, R"("ao_amount":0.6)"),
             Bool(L"DoubleSided", true, R"("two_sided":true)"),
             Bool(L"unlit", false, R"("unlit":false)"),
             Bool(L"enableClearCoat", true, R"("coat_enabled":true)"),
             Fl(L"clearcoat", 0.4f, R"("coat_amount":0.4)"),
             Fl(L"clearcoatRoughness", 0.15f, R"("coat_roughness":0.15)"),
             Bool(L"enableSheen", false, R"("sheen_enabled":false)"),
         }},
        {"map to material",
         CollectMapToMaterialParams,
         {
             Bool(L"shader_on", true, R"("shader_on":true)"),
         }},
        {"output selector",
         CollectMaterialOutputSelectorParams,
         {
             Int(L"outputChannelIndex", 3, R"("output_channel_index":3)"),
             Int(L"numInputs", 4, R"("num_inputs":4)"),
         }},
        {"switcher",
         CollectMaterialSwitcherParams,
         {
             Int(L"selection", 2, R"("selection":2)"),
             Int(L"nummats", 5, R"("num_mats":5)"),
         }},
        {"PBR",
         CollectPbrMtlParams,
         {
             Rgb(L"baseColor", 0.5f, 0.5f, 0.5f, R"("base_color":[0.5,0.5,0.5])"),
             Fl(L"metalness", 1.0f, R"("metalness":1)"),
             Fl(L"roughness", 0.45f, R"("roughness":0.45)"),
             Bool(L"useGlossiness", false, R"("use_glossiness":false)"),
             Rgb(L"specular", 0.04f, 0.04f, 0.04f, R"("specular_color":[0.04,0.04,0.04])"),
             Fl(L"glossiness", 0.55f, R"("glossiness":0.55)"),
             Rgb(L"emit_color", 1, 0.5f, 0, R"("emit_color":[1,0.5,0])"),
             Fl(L"bump_map_amt", 0.7f, R"("bump_amount":0.7)"),
             Fl(L"displacement_amt", 2.5f, R"("displacement_amount":2.5)"),
             Bool(L"normal_flip_red", true, R"("normal_flip_red":true)"),
             Bool(L"normal_flip_green", false, R"("normal_flip_green":false)"),
             Bool(L"ao_affects_diffuse", true, R"("ao_affects_diffuse":true)"),
         }},
        {"physical",
         CollectPhysicalMtlParams,
         {
             Fl(L"base_weight", 0.9f, R"("base_weight":0.9)"),
             Rgb(L"base_color", 0.6f, 0.3f, 0.2f, R"("base_color":[0.6,0.3,0.2])"),
             Fl(L"reflectivity", 0.8f, R"("reflectivity":0.8)"),
             Rgb(L"refl_color", 1, 1, 1, R"("refl_color":[1,1,1])"),
             Fl(L"roughness", 0.35f, R"("roughness":0.35)"),
             Bool(L"roughness_inv", false, R"("roughness_inv":false)"),
             Fl(L"metalness", 0.1f, R"("metalness":0.1)"),
             Fl(L"diff_roughness", 0.05f, R"("diff_roughness":0.05)"),
             Fl(L"anisotropy", 0.2f, R"("anisotropy":0.2)"),
             Fl(L"anisoangle", 0.25f, R"("aniso_angle":0.25)"),
             Fl(L"transparency", 0.3f, R"("transparency":0.3)"),
             Rgb(L"trans_color", 0.9f, 1, 0.9f, R"("trans_color":[0.9,1,0.9])"),
             Fl(L"trans_depth", 12.5f, R"("trans_depth":12.5)"),
             Fl(L"trans_roughness", 0.15f, R"("trans_roughness":0.15)"),
             Bool(L"trans_roughness_inv", true, R"("trans_roughness_inv":true)"),
             Fl(L"trans_ior", 1.45f, R"("trans_ior":1.45)"),
             Bool(L"thin_walled", false, R"("thin_walled":false)"),
             Fl(L"scattering", 0.4f, R"("scattering":0.4)"),
             Rgb(L"sss_color", 1, 0.4f, 0.3f, R"("sss_color":[1,0.4,0.3])"),
             Fl(L"sss_depth", 8.0f, R"("sss_depth":8)"),
             Fl(L"sss_scale", 1.5f, R"("sss_scale":1.5)"),
             Rgb(L"sss_scatter_color", 0.8f, 0.2f, 0.1f, R"("sss_scatter_color":[0.8,0.2,0.1])"),
             Fl(L"emission", 0.6f, R"("emission":0.6)"),
             Rgb(L"emit_color", 1, 0.9f, 0.7f, R"("emit_color":[1,0.9,0.7])"),
             Fl(L"emit_luminance", 1500.0f, R"("emit_luminance":1500)"),
             Fl(L"coating", 0.7f, R"("coating":0.7)"),
             Rgb(L"coat_color", 0.95f, 0.95f, 0.95f, R"("coat_color":[0.95,0.95,0.95])"),
             Fl(L"coat_roughness", 0.02f, R"("coat_roughness":0.02)"),
             Bool(L"coat_roughness_inv", false, R"("coat_roughness_inv":false)"),
             Fl(L"coat_ior", 1.6f, R"("coat_ior":1.6)"),
             Fl(L"sheen", 0.25f, R"("sheen":0.25)"),
             Rgb(L"sheen_color", 0.3f, 0.3f, 0.6f, R"("sheen_color":[0.3,0.3,0.6])"),
             Fl(L"sheen_roughness", 0.5f, R"("sheen_roughness":0.5)"),
             Fl(L"thin_film", 0.1f, R"("thin_film":0.1)"),
             Fl(L"thin_film_thickness", 400.0f, R"("thin_film_thickness":400)"),
             Fl(L"thin_film_ior", 1.33f, R"("thin_film_ior":1.33)"),
             Int(L"material_mode", 1, R"("material_mode":1)"),
         }},
        {"shell",
         CollectShellMtlParams,
         {
             Int(L"renderMtlIndex", 1, R"("render_mtl_index":1)"),
             Int(L"viewportMtlIndex", 0, R"("viewport_mtl_index":0)"),
         }},
        {"shellac",
         CollectShellacMtlParams,
         {
             Fl(L"shellacColorBlend", 60.0f, R"("shellac_color_blend":60)"),
         }},
        {"top/bottom",
         CollectTopBottomMtlParams,
         {
             Fl(L"position", 40.0f, R"("position":40)"),
             Fl(L"Blend", 15.0f, R"("blend":15)"),
             Int(L"Coordinates", 1, R"("coordinates":1)"),
             Bool(L"map1Enabled", false, R"("map1_enabled":false)"),
             Bool(L"map2Enabled", true, R"("map2_enabled":true)"),
         }},
        {"xref",
         CollectXRefMtlParams,
         {
             Bool(L"enableOverride", true, R"("enable_override":true)"),
             Bool(L"unresolved", false, R"("unresolved":false)"),
             Str(L"srcFileName", L"C:\\lib\\mats.max", R"("src_file_name":"C:\\lib\\mats.max")"),
             Str(L"srcItemName", L"Brick \"red\"", R"("src_item_name":"Brick \"red\"")"),
         }},
    };
    for (const FullCase& c : cases) {
        // Reset before each case so objects and recorded state from earlier cases cannot affect
        // this one.
        hostsim::Reset();
        // No row here lacks a name, so the rows go onto the object unfiltered.
        Mtl* mtl = MakeObject<Mtl>(L"HostMaterial", c.params);
        EXPECT_EQ(Text(c.writer(mtl)), Expected(c.params)) << c.what;
    }
}

// --- Standard material ------------------------------------------------------------

StdMat2* MakeStandard(const hostsim::StdMatValues& values, std::vector<Texmap*> maps, std::vector<std::wstring> slots)
{
    // The class name Standard together with the StdMat2 type is what the writer accepts; see the
    // test below that fails either one.
    StdMat2* mtl = hostsim::MakeClass<StdMat2>(L"Standard");
    hostsim::SetStdMatValues(mtl, values);
    // Sub-maps and slot names are matched by position. In the first standard test, index 1 holds
    // the diffuse map and is named diffuseMap.
    hostsim::SetSubTexmaps(mtl, std::move(maps));
    // The slot names must line up with the maps list; a null map at some index means that slot is
    // left out of the output.
    hostsim::SetSlotNames(mtl, std::move(slots));
    return mtl;
}

// One set of values shared by the standard tests, chosen so that each output member differs from
// the others.
hostsim::StdMatValues SampleValues()
{
    hostsim::StdMatValues v;
    v.diffuse = Color(0.5f, 0.25f, 0.125f);
    v.specular = Color(0.9f, 0.9f, 0.9f);
    v.filter = Color(0.5f, 0.5f, 0.5f);
    // Shininess is written as "glossiness" and shinStr as "specular_level", as kSampleBase shows.
    v.shininess = 0.25f;
    v.shinStr = 0.75f;
    v.opacity = 80.0f;
    v.selfIllum = 0.1f;
    v.ior = 1.5f;
    v.twoSided = 2;  // any non-zero host value is on
    v.wire = 0;
    // Indexed like the sub-maps. Slot 1 has amount 0.5 and is enabled; slot 3 has amount 0.3 and
    // is disabled, so the bump slot is written with "enabled":false.
    v.mapAmounts = {1.0f, 0.5f, 1.0f, 0.3f};
    v.mapEnabled = {1, 1, 1, 0};
    return v;
}

// The ten members every standard material writes, in this order and each ending in a newline.
// twoSided 2 becomes true and wire 0 becomes false.
const char* const kSampleBase = R"("diffuse_color":[0.5,0.25,0.125]
"specular_color":[0.9,0.9,0.9]
"filter_color":[0.5,0.5,0.5]
"glossiness":0.25
"specular_level":0.75
"opacity":80
"self_illum":0.1
"ior":1.5
"two_sided":true
"wire":false
)";

// Checks the full output when the material has a shader name and some filled map slots.
TEST_F(HostMaterialWritersTest, StandardMaterialWritesItsValuesShaderAndFilledSlots)
{
    Texmap* diffuse = hostsim::MakeClass<Texmap>(L"Bitmap");
    Texmap* bump = hostsim::MakeClass<Texmap>(L"Noise");
    // Slots 0 and 2 are null, so only diffuseMap (amount 0.5, enabled) and bumpMap (amount 0.3,
    // disabled) appear in map_slots.
    StdMat2* mtl = MakeStandard(SampleValues(), {nullptr, diffuse, nullptr, bump},
                                {L"ambientMap", L"diffuseMap", L"specularMap", L"bumpMap"});
    // The shader name is read from the block's shaderByName text and written after the base
    // members.
    hostsim::Block(mtl).Text(L"shaderByName", L"Blinn");
    // Output order is the base members, then shader_name, then map_slots as a single JSON array
    // line.
    EXPECT_EQ(Text(CollectStandardMtlParams(mtl)),
              std::string(kSampleBase) +
                  R"("shader_name":"Blinn")"
                  "\n" +
                  R"("map_slots":[{"name":"diffuseMap","amount":0.5,"enabled":true},)"
                  R"({"name":"bumpMap","amount":0.3,"enabled":false}])"
                  "\n");
}

// Checks that neither optional member appears when nothing fills it.
TEST_F(HostMaterialWritersTest, StandardMaterialWithoutMapsOrShaderHasNeitherMember)
{
    // Slot names exist but every map is null, and there is no shaderByName, so the output must
    // equal the base text exactly.
    StdMat2* mtl = MakeStandard(SampleValues(), {nullptr, nullptr}, {L"ambientMap", L"diffuseMap"});
    EXPECT_EQ(Text(CollectStandardMtlParams(mtl)), kSampleBase);
}

// Checks that the writer rejects objects that merely look like a standard material.
TEST_F(HostMaterialWritersTest, OnlyAStandardMaterialObjectGetsStandardMembers)
{
    // Both carry the shader parameter, which only a standard material may write.
    Mtl* other = MakeObject<Mtl>(L"Standard", {Str(L"shaderByName", L"Blinn", nullptr)});
    // A texture map of the same class name holding the same parameter.
    Texmap* map = MakeObject<Texmap>(L"Standard", {Str(L"shaderByName", L"Blinn", nullptr)});
    // Both objects are named Standard and both hold shaderByName, yet the output is empty. So a
    // matching class name alone does not make the writer write anything.
    EXPECT_TRUE(CollectStandardMtlParams(other).empty()) << "a material of another class";
    EXPECT_TRUE(CollectStandardMtlParams(map).empty()) << "a texture map";
}

// Checks the time at which each value of a standard material is read.
TEST_F(HostMaterialWritersTest, StandardMaterialIsReadAtTheSceneTimeOrZeroWithoutCore)
{
    // An arbitrary non-zero time, so a read at time zero can be told apart from a read at the
    // scene time.
    const TimeValue sceneTime = 4800;
    // Each case sets up the host its own way. c.expected is the time every read must use: per the
    // test name, the scene time, or zero when there is no core.
    for (const TimeCase& c : SceneTimeCases(sceneTime)) {
        hostsim::Reset();
        Texmap* map = hostsim::MakeClass<Texmap>(L"Bitmap");
        // One filled slot, so exactly one slot amount is read besides the material's values.
        StdMat2* mtl = MakeStandard(SampleValues(), {map}, {L"diffuseMap"});
        SetSceneTime(c, sceneTime);
        CollectStandardMtlParams(mtl);
        // Records the time of each timed read made on this material during the call above.
        const std::vector<TimeValue>& times = hostsim::StdMatReadTimes(mtl);
        // Nine reads are expected: eight values plus the amount of the single filled slot.
        EXPECT_EQ(times.size(), 9u) << c.what << ": eight values and one slot amount";
        for (TimeValue t : times)
            EXPECT_EQ(t, c.expected) << c.what;
    }
}

// --- Composite and Morpher ------------------------------------------------------

struct TableCase {
    // Labels the case in failure messages.
    const char* what;
    // Fills the material's parameter block with the tables under test.
    std::function<void(hostsim::Block&)> tables;
    // The full text the writer must produce.
    std::string expected;
};

// Checks how the composite material writer turns its tables into layers.
TEST_F(HostMaterialWritersTest, CompositeWritesOneItemPerAmountEntry)
{
    using hostsim::F;
    using hostsim::I;
    // The amount table sets the layer count even when its entries are of another type. In that
    // case there are still two layers, but each amount falls back to 100. Layer indices start at
    // 1. Mix type defaults to 0 and enabled defaults to true.
    const TableCase cases[] = {
        {"every table full",
         [](hostsim::Block& b) {
             // All three tables have three entries, so each layer takes its values straight from
             // them.
             b.Add(L"mixType", TYPE_INT_TAB, {I(0), I(1), I(2)})
                 .Add(L"amount", TYPE_FLOAT_TAB, {F(50), F(100), F(25.5f)})
                 .Add(L"mapEnables", TYPE_BOOL_TAB, {I(1), I(0), I(1)});
         },
         Lines({R"("num_layers":3)", R"("layers":[{"index":1,"mix_type":0,"amount":50,"enabled":true},)"
                                     R"({"index":2,"mix_type":1,"amount":100,"enabled":false},)"
                                     R"({"index":3,"mix_type":2,"amount":25.5,"enabled":true}])"})},
        {"mix types missing",
         [](hostsim::Block& b) {
             // Only amounts are given, so every layer gets mix type 0 and enabled true.
             b.Add(L"amount", TYPE_FLOAT_TAB, {F(50), F(60), F(70)});
         },
         Lines({R"("num_layers":3)", R"("layers":[{"index":1,"mix_type":0,"amount":50,"enabled":true},)"
                                     R"({"index":2,"mix_type":0,"amount":60,"enabled":true},)"
                                     R"({"index":3,"mix_type":0,"amount":70,"enabled":true}])"})},
        {"shorter tables give their defaults past their end",
         [](hostsim::Block& b) {
             // mixType has one entry, so layers 2 and 3 get 0. mapEnables has two false entries,
             // so layer 3 falls back to true.
             b.Add(L"amount", TYPE_FLOAT_TAB, {F(10), F(20), F(30)})
                 .Add(L"mixType", TYPE_INT_TAB, {I(3)})
                 .Add(L"mapEnables", TYPE_BOOL_TAB, {I(0), I(0)});
         },
         Lines({R"("num_layers":3)", R"("layers":[{"index":1,"mix_type":3,"amount":10,"enabled":false},)"
                                     R"({"index":2,"mix_type":0,"amount":20,"enabled":false},)"
                                     R"({"index":3,"mix_type":0,"amount":30,"enabled":true}])"})},
        {"entries of another kind give the defaults",
         [](hostsim::Block& b) {
             // amount given as ints, mixType as floats and mapEnables as ints are each of the
             // wrong kind, so every value takes its default. The count of two still comes from the
             // amount table.
             b.Add(L"amount", TYPE_INT_TAB, {I(40), I(50)})
                 .Add(L"mixType", TYPE_FLOAT_TAB, {F(1), F(2)})
                 .Add(L"mapEnables", TYPE_INT_TAB, {I(0), I(0)});
         },
         Lines({R"("num_layers":2)", R"("layers":[{"index":1,"mix_type":0,"amount":100,"enabled":true},)"
                                     R"({"index":2,"mix_type":0,"amount":100,"enabled":true}])"})},
        {"no amount table",
         [](hostsim::Block& b) {
             // Without an amount table there are no layers, and no layers member, even though
             // mixType has two entries.
             b.Add(L"mixType", TYPE_INT_TAB, {I(1), I(2)});
         },
         Lines({R"("num_layers":0)"})},
        {"empty amount table",
         [](hostsim::Block& b) { b.Add(L"amount", TYPE_FLOAT_TAB, std::vector<hostsim::Entry>{}); },
         Lines({R"("num_layers":0)"})},
    };
    // Each case gets a fresh host and a new material whose block holds only that case's tables.
    for (const TableCase& c : cases) {
        hostsim::Reset();
        Mtl* mtl = hostsim::MakeClass<Mtl>(L"Composite");
        hostsim::Block block(mtl);
        c.tables(block);
        EXPECT_EQ(Text(CollectCompositeMtlParams(mtl)), c.expected) << c.what;
        // Fails if the writer read an entry past the end of any table while building the layers.
        EXPECT_TRUE(NoReadOutsideATable()) << c.what;
    }
}

// Checks the index the morpher writer writes, and that it writes nothing without sub-materials.
TEST_F(HostMaterialWritersTest, MorpherPointsAtItsLastSubMaterial)
{
    Mtl* morpher = hostsim::MakeClass<Mtl>(L"Morpher");
    // 101 null sub-materials; only the count matters to the writer.
    hostsim::SetSubMtls(morpher, std::vector<Mtl*>(101, nullptr));
    Mtl* empty = hostsim::MakeClass<Mtl>(L"Morpher");
    Texmap* map = hostsim::MakeClass<Texmap>(L"Morpher");
    // The index written equals the sub-material count, 101 here, even though every entry is null.
    EXPECT_EQ(Text(CollectMorpherMtlParams(morpher)), Lines({R"("base_mtl_index":101)"})) << "101 sub-materials";
    // With no sub-materials the writer writes nothing at all.
    EXPECT_TRUE(CollectMorpherMtlParams(empty).empty()) << "no sub-materials";
    // A texture map with the class name Morpher also gets nothing.
    EXPECT_TRUE(CollectMorpherMtlParams(map).empty()) << "not a material";
}

}  // namespace
