/*
 * Tests the writers for maps whose layers or items come from parameter tables: composite, scatter
 * colour and multitexture. Each case is built by RunCases on a fresh host, as a map of the given
 * class with some number of Checker sub-maps. A callback fills its parameter block with the tables
 * under test. The writer's output is compared with the expected members, and the test also checks
 * that no table was read past its end. The cases cover full, missing, empty, short and wrongly
 * typed tables.
 */
#include "materials/host_map_writers.h"

#include <hostsim/objects.h>

#include "writer_test_support.h"

using namespace zv;

namespace {

using namespace writertest;
using hostsim::Block;
using hostsim::F;
using hostsim::I;

// Adds nothing of its own; every helper and all setup come from WriterTest.
class LayeredMapWritersTest : public WriterTest {};

struct TableCase {
    const char* what;
    // Fills the map's parameter block before the writer runs.
    std::function<void(Block&)> tables;
    int subMaps;          // texture maps in the map's sub-map slots
    const char* members;  // after the plain rows
};

// Bool tables are filled with int entries, 1 for true and 0 for false; this builds them from plain
// bools.
std::vector<hostsim::Entry> Bools(std::initializer_list<bool> values)
{
    std::vector<hostsim::Entry> entries;
    for (bool v : values)
        entries.push_back(I(v ? 1 : 0));
    return entries;
}

// Builds each map, runs the writer and checks that no table was read past its end.
void RunCases(const wchar_t* className, Writer writer, const std::vector<TableCase>& cases)
{
    // Each case starts from a reset host, so counts and recorded reads never carry over between
    // cases.
    for (const TableCase& c : cases) {
        hostsim::Reset();
        Texmap* map = hostsim::MakeClass<Texmap>(className);
        std::vector<Texmap*> subMaps;
        // The sub-maps are Checker maps only so that the slots are filled; for these writers only
        // their number matters.
        for (int i = 0; i < c.subMaps; ++i)
            subMaps.push_back(hostsim::MakeClass<Texmap>(L"Checker"));
        hostsim::SetSubTexmaps(map, subMaps);
        // The block is opened after the sub-maps are set, and the case's callback then adds its
        // tables to it.
        Block block(map);
        c.tables(block);
        EXPECT_EQ(Text(writer(map)), c.members) << c.what;
        EXPECT_TRUE(NoReadOutsideATable()) << c.what;
    }
}

// Checks how the composite texture writer turns its tables into layers.
TEST_F(LayeredMapWritersTest, CompositeWritesOneItemPerLayer)
{
    RunCases(
        L"Composite", CollectCompositeTexParams,
        {
            {"full tables",
             [](Block& b) {
                 // Two entries in every table; the enabled member follows mapEnabled, so layer 2
                 // is written with "enabled":false.
                 b.Add(L"blendMode", TYPE_INT_TAB, {I(3), I(5)})
                     .Add(L"opacity", TYPE_FLOAT_TAB, {F(50), F(75.5f)})
                     .Add(L"mapEnabled", TYPE_BOOL_TAB, Bools({true, false}))
                     .Add(L"maskEnabled", TYPE_BOOL_TAB, Bools({false, true}));
             },
             0,
             R"("num_layers":2)"
             "\n"
             R"("layers":[{"index":1,"blend_mode":3,"opacity":50,"layer_enabled":true,"mask_enabled":false,"enabled":true},)"
             R"({"index":2,"blend_mode":5,"opacity":75.5,"layer_enabled":false,"mask_enabled":true,"enabled":false}])"
             "\n"},
            {"no blend-mode table: one default layer per sub-map", [](Block& b) { b.Float(L"unrelated", 1); }, 3,
             R"("num_layers":3)"
             "\n"
             R"("layers":[{"index":1,"blend_mode":0,"opacity":100,"layer_enabled":true,"mask_enabled":true,"enabled":true},)"
             R"({"index":2,"blend_mode":0,"opacity":100,"layer_enabled":true,"mask_enabled":true,"enabled":true},)"
             R"({"index":3,"blend_mode":0,"opacity":100,"layer_enabled":true,"mask_enabled":true,"enabled":true}])"
             "\n"},
            {"an empty blend-mode table",
             [](Block& b) { b.Add(L"blendMode", TYPE_INT_TAB, std::vector<hostsim::Entry>{}); }, 3,
             R"("num_layers":0)"
             "\n"},
            {"short and other-typed tables take the defaults",
             [](Block& b) {
                 // opacity has one entry, so layers 2 and 3 get 100. mapEnabled as an int table is
                 // ignored, so it reads as true. maskEnabled has two entries, so layer 3 falls
                 // back to true.
                 b.Add(L"blendMode", TYPE_INT_TAB, {I(1), I(2), I(4)})
                     .Add(L"opacity", TYPE_FLOAT_TAB, {F(10)})
                     .Add(L"mapEnabled", TYPE_INT_TAB, {I(0), I(0), I(0)})
                     .Add(L"maskEnabled", TYPE_BOOL_TAB, Bools({false, false}));
             },
             0,
             R"("num_layers":3)"
             "\n"
             R"("layers":[{"index":1,"blend_mode":1,"opacity":10,"layer_enabled":true,"mask_enabled":false,"enabled":true},)"
             R"({"index":2,"blend_mode":2,"opacity":100,"layer_enabled":true,"mask_enabled":false,"enabled":true},)"
             R"({"index":3,"blend_mode":4,"opacity":100,"layer_enabled":true,"mask_enabled":true,"enabled":true}])"
             "\n"},
        });
}

// Unlike a texture map, a composite material with a filled sub-map but no blend-mode table gets no
// layers and no layers member.
TEST_F(LayeredMapWritersTest, CompositeMaterialWithoutTableHasNoLayers)
{
    Mtl* mtl = hostsim::MakeClass<Mtl>(L"Composite");
    hostsim::SetSubTexmaps(mtl, {hostsim::MakeClass<Texmap>(L"Checker")});
    EXPECT_EQ(Text(CollectCompositeTexParams(mtl)), Lines({R"("num_layers":0)"}));
}

// Item count comes from the switch list if present, otherwise from the probability list. Missing
// values default to enabled true and probability 1.
TEST_F(LayeredMapWritersTest, ScatterColourWritesOneItemPerListEntry)
{
    RunCases(
        L"Forest Color", CollectScatterColorParams,
        {
            {"switches only",
             [](Block& b) {
                 b.Add(L"maponlist", TYPE_BOOL_TAB, Bools({true, false}));
             },
             0,
             R"("map_count":2)"
             "\n"
             R"("map_items":[{"index":1,"enabled":true,"probability":1},{"index":2,"enabled":false,"probability":1}])"
             "\n"},
            {"probabilities only",
             [](Block& b) {
                 // No switch list, so the probability list sets the count of three. Values are
                 // written as given, 75 included.
                 b.Add(L"problist", TYPE_FLOAT_TAB, {F(0.25f), F(0.5f), F(75)});
             },
             0,
             R"("map_count":3)"
             "\n"
             R"("map_items":[{"index":1,"enabled":true,"probability":0.25},{"index":2,"enabled":true,"probability":0.5},)"
             R"({"index":3,"enabled":true,"probability":75}])"
             "\n"},
            {"integer probabilities",
             [](Block& b) {
                 // Int probabilities are accepted and written unchanged, -3 included.
                 b.Add(L"problist", TYPE_INT_TAB, {I(2), I(-3)});
             },
             0,
             R"("map_count":2)"
             "\n"
             R"("map_items":[{"index":1,"enabled":true,"probability":2},{"index":2,"enabled":true,"probability":-3}])"
             "\n"},
            {"an empty switch list does not fall back",
             [](Block& b) {
                 // An empty switch list means no items and no output at all, even though a
                 // probability list exists.
                 b.Add(L"maponlist", TYPE_BOOL_TAB, std::vector<hostsim::Entry>{})
                     .Add(L"problist", TYPE_FLOAT_TAB, {F(0.5f)});
             },
             0, ""},
            {"a short probability list",
             [](Block& b) {
                 // Three switches set the count. The single probability covers item 1, and items 2
                 // and 3 fall back to 1.
                 b.Add(L"maponlist", TYPE_BOOL_TAB, Bools({false, true, false}))
                     .Add(L"problist", TYPE_FLOAT_TAB, {F(0.5f)});
             },
             0,
             R"("map_count":3)"
             "\n"
             R"("map_items":[{"index":1,"enabled":false,"probability":0.5},{"index":2,"enabled":true,"probability":1},)"
             R"({"index":3,"enabled":false,"probability":1}])"
             "\n"},
            {"no lists", [](Block& b) { b.Float(L"unrelated", 1); }, 0, ""},
        });
}

// The count is the number of true switches within the filled slots. A missing table gives 0; so
// does a table of ints.
TEST_F(LayeredMapWritersTest, MultiTextureCountsSwitchedOnSlots)
{
    RunCases(L"MultiTexture", CollectMultiTextureParams,
             {
                 {"every slot has a switch",
                  [](Block& b) {
                      // Four slots with switches on, off, on, on give a count of 3.
                      b.Add(L"submap_on", TYPE_BOOL_TAB, Bools({true, false, true, true}));
                  },
                  4,
                  R"("num_textures":3)"
                  "\n"},
                 {"no switch table, filled slots", [](Block& b) { b.Float(L"unrelated", 1); }, 3,
                  R"("num_textures":0)"
                  "\n"},
                 {"a short switch table", [](Block& b) { b.Add(L"submap_on", TYPE_BOOL_TAB, Bools({true})); }, 3,
                  R"("num_textures":1)"
                  "\n"},
                 {"a switch table longer than the slots",
                  [](Block& b) {
                      // Two switches but one slot: only the first is counted, giving 1.
                      b.Add(L"submap_on", TYPE_BOOL_TAB, Bools({true, true}));
                  },
                  1,
                  R"("num_textures":1)"
                  "\n"},
                 {"integer switches do not count",
                  [](Block& b) {
                      // The switches are stored as ints rather than bools, so none is counted even
                      // though both are 1.
                      b.Add(L"submap_on", TYPE_INT_TAB, {I(1), I(1)});
                  },
                  2,
                  R"("num_textures":0)"
                  "\n"},
             });
}

}  // namespace
