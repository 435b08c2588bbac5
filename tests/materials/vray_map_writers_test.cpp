/*
 * Checks the V-Ray texture-map writers against a simulated host. Each test builds a Texmap in
 * hostsim with chosen parameter values, runs a Collect...Params writer on it, and compares the
 * rendered text with the expected JSON members, one per line. A ParamCase pairs a host parameter
 * name, type and value with the member text it must produce, so one list drives both the map's
 * setup and the expected output. The path, multi-sub slot and sky-node tests cover members whose
 * output depends on more than one stored value, or on a value being absent.
 */
#include "materials/vray_map_writers.h"

#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;

// Adds nothing to WriterTest; it only groups the tests below under their own fixture name.
class VRayMapWritersTest : public WriterTest {};

// Shared by the full-parameter test and the slot test. Both start from the same plain multi-sub
// members, and the slot test can then append its arrays after Expected(plain).
std::vector<ParamCase> MultiSubPlainParams()
{
    // Every multi-sub member keeps its host name as its JSON key. Floats print without a trailing
    // .0, so 80.0f is expected as 80.
    return {
        Int(L"from_id", 1, R"("from_id":1)"),
        Int(L"seed", 12345, R"("seed":12345)"),
        Int(L"texmap_num", 3, R"("texmap_num":3)"),
        Bool(L"blend_color_and_tex", true, R"("blend_color_and_tex":true)"),
        Bool(L"loop_texmaps", false, R"("loop_texmaps":false)"),
        Rgb(L"default_color", 0.5f, 0.5f, 0.5f, R"("default_color":[0.5,0.5,0.5])"),
        Bool(L"default_texmap_on", true, R"("default_texmap_on":true)"),
        Fl(L"default_texmap_mult", 80.0f, R"("default_texmap_mult":80)"),
        Bool(L"random_by_node_handle", true, R"("random_by_node_handle":true)"),
        Bool(L"random_by_render_id", false, R"("random_by_render_id":false)"),
        Bool(L"random_by_name", true, R"("random_by_name":true)"),
        Bool(L"random_by_particle_id", false, R"("random_by_particle_id":false)"),
        Bool(L"random_by_instance_id", true, R"("random_by_instance_id":true)"),
        Bool(L"random_by_face_mtl_id", false, R"("random_by_face_mtl_id":false)"),
        Bool(L"random_by_object_id", true, R"("random_by_object_id":true)"),
        Bool(L"random_by_element", false, R"("random_by_element":false)"),
        Int(L"random_by_user_id", 2, R"("random_by_user_id":2)"),
        Bool(L"random_by_tile", true, R"("random_by_tile":true)"),
    };
}

// Within each case the members must come out in list order, because the expected text is built
// from the same list. The cases also cover renamed keys, the x100 map amounts and the split of one
// bitmap path into two members.
TEST_F(VRayMapWritersTest, EveryParameterIsWrittenUnderItsKeyInOrder)
{
    // Created up front because the sky case's sun_node entry needs a real node to point at. A
    // non-null node is expected to yield only has_sun_node true; nothing else about the node is
    // written.
    INode* sun = hostsim::Make<INode>();
    // Mappings to watch: the bitmap's HDRIMapName produces two members. filepath holds only the
    // last path component and filepath_abs holds the full path, both with quotes and backslashes
    // escaped. Pct values stored as fractions are written x100, so 0.5 becomes amt_radius 50 and
    // 0.9 becomes amt_thickness 90. The comp operator is written under operator_raw.
    const FullCase cases[] = {
        {"bitmap",
         CollectVRayBitmapParams,
         {
             Str(L"HDRIMapName", L"D:\\maps/wood\\oak \"A\".exr",
                 R"("filepath":"oak \"A\".exr")"
                 "\n"
                 R"("filepath_abs":"D:\\maps/wood\\oak \"A\".exr")"),
             Fl(L"gamma", 2.2f, R"("bitmap_gamma":2.2)"),
             Int(L"mapChannel", 2, R"("uvw_channel":2)"),
             Fl(L"multiplier", 1.5f, R"("vray_multiplier":1.5)"),
             Fl(L"renderMultiplier", 3.0f, R"("vray_render_multiplier":3)"),
             Int(L"color_space", 1, R"("vray_color_space":1)"),
             Int(L"maptype", 4, R"("vray_map_type":4)"),
             Bool(L"horizontalFlip", true, R"("vray_flip_u":true)"),
             Bool(L"verticalFlip", false, R"("vray_flip_v":false)"),
         }},
        {"color",
         CollectVRayColorParams,
         {
             Rgb(L"color", 0.2f, 0.4f, 0.6f, R"("color":[0.2,0.4,0.6])"),
             Fl(L"rgb_multiplier", 1.25f, R"("multiplier":1.25)"),
             Fl(L"alpha", 0.5f, R"("alpha":0.5)"),
             Fl(L"color_gamma", 2.2f, R"("color_gamma":2.2)"),
             Int(L"color_mode", 1, R"("color_mode":1)"),
             Fl(L"temperature", 5000.0f, R"("temperature":5000)"),
         }},
        {"comp",
         CollectVRayCompTexParams,
         {
             Int(L"operator", 3, R"("operator_raw":3)"),
             Fl(L"multiplier", 0.5f, R"("multiplier":0.5)"),
         }},
        {"dirt",
         CollectVRayDirtParams,
         {
             Fl(L"radius", 10.0f, R"("radius":10)"),
             Rgb(L"occluded_color", 0, 0, 0, R"("occluded_color":[0,0,0])"),
             Rgb(L"unoccluded_color", 1, 1, 1, R"("unoccluded_color":[1,1,1])"),
             Fl(L"distribution", 1.5f, R"("distribution":1.5)"),
             Fl(L"falloff", 0.25f, R"("falloff":0.25)"),
             Int(L"mode", 2, R"("mode":2)"),
             Bool(L"thin_mode", true, R"("thin_mode":true)"),
             Bool(L"ignore_self_occlusion", false, R"("ignore_self_occlusion":false)"),
             Bool(L"double_sided", true, R"("double_sided":true)"),
             Int(L"subdivs", 16, R"("subdivs":16)"),
             Pct(L"texmap_radius_multiplier", 0.5f, R"("amt_radius":50)"),
         }},
        {"edges",
         CollectVRayEdgesTexParams,
         {
             Fl(L"thickness", 0.1f, R"("thickness":0.1)"),
             Fl(L"pixelWidth", 1.5f, R"("pixel_width":1.5)"),
             Rgb(L"edgesColor", 1, 1, 0, R"("edges_color":[1,1,0])"),
             Int(L"widthType", 1, R"("width_type":1)"),
             Bool(L"HiddenEdges", true, R"("hidden_edges":true)"),
             Int(L"roundedCorners_mode", 2, R"("rounded_corners_mode":2)"),
             Fl(L"roundedCorners_radius", 0.3f, R"("rounded_corners_radius":0.3)"),
             Pct(L"texmap_thickness_multiplier", 0.9f, R"("amt_thickness":90)"),
         }},
        {"multi-sub plain members", CollectVRayMultiSubTexParams, MultiSubPlainParams()},
        {"normal map",
         CollectVRayNormalMapParams,
         {
             Fl(L"normal_map_multiplier", 0.8f, R"("normal_multiplier":0.8)"),
             Fl(L"bump_map_multiplier", 0.3f, R"("bump_multiplier":0.3)"),
             Bool(L"flip_red", true, R"("flip_red":true)"),
             Bool(L"flip_green", false, R"("flip_green":false)"),
             Bool(L"swap_red_and_green", true, R"("swap_rg":true)"),
             Int(L"map_channel", 3, R"("uvw_channel":3)"),
             Fl(L"map_rotation", 90.0f, R"("map_rotation":90)"),
             Bool(L"apply_gamma", false, R"("apply_gamma":false)"),
             Int(L"blue2Z_mapping_method", 1, R"("blue2z_method":1)"),
         }},
        {"sky",
         CollectVRaySkyParams,
         {
             Fl(L"sun_turbidity", 3.0f, R"("sun_turbidity":3)"),
             Bool(L"manual_sun_node", true, R"("manual_sun_node":true)"),
             Fl(L"sun_intensity_multiplier", 0.05f, R"("sun_intensity_multiplier":0.05)"),
             Fl(L"sun_size_multiplier", 2.0f, R"("sun_size_multiplier":2)"),
             Fl(L"sun_ozone", 0.35f, R"("sun_ozone":0.35)"),
             Fl(L"sun_water", 2.5f, R"("sun_water":2.5)"),
             Bool(L"sun_invisible", false, R"("sun_invisible":false)"),
             Int(L"sky_model", 5, R"("sky_model":5)"),
             Fl(L"indirect_horiz_illum", 25000.0f, R"("indirect_horiz_illum":25000)"),
             Rgb(L"sun_filter_color", 1, 0.95f, 0.9f, R"("sun_filter_color":[1,0.95,0.9])"),
             Rgb(L"ground_albedo", 0.2f, 0.2f, 0.2f, R"("ground_albedo":[0.2,0.2,0.2])"),
             Fl(L"blend_angle", 5.74f, R"("blend_angle":5.74)"),
             Fl(L"horizon_offset", -1.5f, R"("horizon_offset":-1.5)"),
             {L"sun_node", TYPE_INODE, hostsim::N(sun), R"("has_sun_node":true)"},
         }},
    };
    // Every case builds its map under the same class name, so the writer under test is chosen only
    // by c.writer; c.what labels a failing case.
    for (const FullCase& c : cases) {
        Texmap* map = MakeObject<Texmap>(L"VRayMap", c.params);
        EXPECT_EQ(Text(c.writer(map)), Expected(c.params)) << c.what;
    }
}

// Pairs one HDRIMapName entry with the exact text expected ahead of the gamma member. Each case
// therefore checks both what is written for the file and that nothing more is written.
struct PathCase {
    ParamCase file;
    const char* members;  // what the file adds before the other members
};

// Empty, null and non-string names give no path members at all. Either slash or backslash ends a
// directory, so C:/maps\sky.hdr and C:\maps/sky.hdr both give sky.hdr. A name ending in a
// backslash gives an empty filepath, while filepath_abs keeps the whole string.
TEST_F(VRayMapWritersTest, BitmapNamesItsFileOnlyWhenThereIsOne)
{
    const PathCase cases[] = {
        {Str(L"HDRIMapName", L"", nullptr), ""},
        {Str(L"HDRIMapName", nullptr, nullptr), ""},
        {Int(L"HDRIMapName", 7, nullptr), ""},
        {Str(L"HDRIMapName", L"oak.exr", nullptr), "\"filepath\":\"oak.exr\"\n\"filepath_abs\":\"oak.exr\"\n"},
        {Str(L"HDRIMapName", L"C:/maps\\sky.hdr", nullptr),
         "\"filepath\":\"sky.hdr\"\n\"filepath_abs\":\"C:/maps\\\\sky.hdr\"\n"},
        {Str(L"HDRIMapName", L"C:\\maps/sky.hdr", nullptr),
         "\"filepath\":\"sky.hdr\"\n\"filepath_abs\":\"C:\\\\maps/sky.hdr\"\n"},
        {{L"HDRIMapName", TYPE_FILENAME, hostsim::S(L"C:\\maps\\"), nullptr},
         "\"filepath\":\"\"\n\"filepath_abs\":\"C:\\\\maps\\\\\"\n"},
    };
    for (const PathCase& c : cases) {
        hostsim::Reset();
        // A gamma of 1 always follows the file so every expected text ends with the same tail. The
        // file's ParamCase text is null because its expectation comes from c.members instead.
        const std::vector<ParamCase> params = {c.file, Fl(L"gamma", 1.0f, R"("bitmap_gamma":1)")};
        Texmap* map = MakeObject<Texmap>(L"VRayBitmap", params);
        EXPECT_EQ(Text(CollectVRayBitmapParams(map)), std::string(c.members) + "\"bitmap_gamma\":1\n") << c.members;
    }
}

// Each case fills the multi-sub's tab parameters through its own callback and gives the array
// members expected after the plain ones.
struct SlotCase {
    const char* what;
    std::function<void(hostsim::Block&)> tabs;
    const char* arrays;  // the members after the plain ones
};

// The arrays hold one entry per slot. A tab that is short, missing or of another type gives
// defaults for the slots it lacks: id is the 1-based slot index, on is true, color is white, mult
// is 100 and map-on is true. Without a usable id tab, no array members are written at all.
TEST_F(VRayMapWritersTest, MultiSubTexWritesOneArrayEntryPerIdSlot)
{
    using hostsim::C;
    using hostsim::F;
    using hostsim::I;
    using hostsim::S;
    const SlotCase cases[] = {
        {"every tab full",
         [](hostsim::Block& b) {
             // Ids are written as stored, negatives included. texmap_mapOn is an int tab, so any
             // non-zero entry (2 or 1) is written as true and 0 as false.
             b.Add(L"texmap_id", TYPE_INT_TAB, {I(4), I(-2), I(9)})
                 .Add(L"texmap_on", TYPE_BOOL_TAB, {I(1), I(0), I(1)})
                 .Add(L"texmap_color", TYPE_RGBA_TAB, {C(1, 0, 0), C(0, 0.5f, 0), C(0, 0, 0.25f)})
                 .Add(L"texmap_mult", TYPE_FLOAT_TAB, {F(50), F(100), F(25)})
                 .Add(L"texmap_mapOn", TYPE_INT_TAB, {I(0), I(2), I(1)});
         },
         "\"slot_ids\":[4,-2,9]\n"
         "\"slot_on\":[true,false,true]\n"
         "\"slot_colors\":[[1,0,0],[0,0.5,0],[0,0,0.25]]\n"
         "\"slot_mults\":[50,100,25]\n"
         "\"slot_map_on\":[false,true,true]\n"},
        {"short, missing and other-typed tabs take the defaults",
         [](hostsim::Block& b) {
             // The id tab here is a float tab, so the ids fall back to 1,2,3 even though it holds
             // 7,8,9. texmap_on has one entry, so only slot 1 reads false. The percent-fraction
             // mult tab is written as stored (0.5, not 50), and the string mapOn tab gives the
             // default true for every slot.
             b.Add(L"texmap_id", TYPE_FLOAT_TAB, {F(7), F(8), F(9)})
                 .Add(L"texmap_on", TYPE_INT_TAB, {I(0)})
                 .Add(L"texmap_mult", TYPE_PCNT_FRAC_TAB, {F(0.5f), F(0.25f)})
                 .Add(L"texmap_mapOn", TYPE_STRING_TAB, {S(L"x"), S(L"y"), S(L"z")});
         },
         "\"slot_ids\":[1,2,3]\n"
         "\"slot_on\":[false,true,true]\n"
         "\"slot_colors\":[[1,1,1],[1,1,1],[1,1,1]]\n"
         "\"slot_mults\":[0.5,0.25,100]\n"
         "\"slot_map_on\":[true,true,true]\n"},
        {"no id tab", [](hostsim::Block& b) { b.Add(L"texmap_on", TYPE_BOOL_TAB, {I(1)}); }, ""},
        {"an empty id tab", [](hostsim::Block& b) { b.Add(L"texmap_id", TYPE_INT_TAB, std::vector<hostsim::Entry>{}); },
         ""},
        {"an id that is not a tab", [](hostsim::Block& b) { b.Int(L"texmap_id", 3); }, ""},
    };
    for (const SlotCase& c : cases) {
        hostsim::Reset();
        const std::vector<ParamCase> plain = MultiSubPlainParams();
        Texmap* map = MakeObject<Texmap>(L"VRayMultiSubTex", plain);
        hostsim::Block tabs(map);
        c.tabs(tabs);
        EXPECT_EQ(Text(CollectVRayMultiSubTexParams(map)), Expected(plain) + c.arrays) << c.what;
        // Every tab access is recorded, and none may land outside its table. Defaults for short
        // tabs must therefore come without indexing past the last entry.
        for (const hostsim::ReadRecord& read : hostsim::Reads())
            EXPECT_FALSE(read.outsideTable) << c.what << ": entry " << read.tabIndex;
    }
}

// has_sun_node is the one sky member written when nothing else is set. A map with no sun_node
// parameter and one whose sun_node holds a null node both give false.
TEST_F(VRayMapWritersTest, SkyAlwaysSaysWhetherASunNodeIsPicked)
{
    Texmap* none = hostsim::MakeClass<Texmap>(L"VRaySky");
    Texmap* empty = hostsim::MakeClass<Texmap>(L"VRaySky");
    hostsim::Block(empty).Add(L"sun_node", TYPE_INODE, hostsim::N(nullptr));
    EXPECT_EQ(Text(CollectVRaySkyParams(none)), Lines({R"("has_sun_node":false)"}));
    EXPECT_EQ(Text(CollectVRaySkyParams(empty)), Lines({R"("has_sun_node":false)"}));
}

}  // namespace
