/*
 * Builds small scenes of materials and maps on the simulated host and checks the JSON tree that
 * BuildMtlNodeJson writes for each against golden text. The trees cover shared maps written once
 * and then as references, switched-off slots listed by name, renamed slots and layers, blend
 * layers, sub-map lists, the output selector and a bitmap marked missing. Further tests check that
 * each node walks its parameter definitions once, that a cycle of objects without handles stops at
 * kMaxMtlNodeLevels, that ids keep counting until ResetVisitedMtlNodes, and that CanonicalTypeName
 * turns class names into type names.
 */
#include "materials/mtl_node_tree.h"
#include "materials/mtl_type_names.h"

#include "node_tree_test_support.h"

#include <functional>
#include <map>
#include <utility>

using namespace zv;

namespace {

using namespace nodetree;
using hostsim::Block;
using hostsim::F;
using hostsim::I;

// Depth sets the indent at two spaces per level: the default 2 gives the goldens' four leading
// spaces, depth 3 gives six and depth 0 none.
std::string Tree(Animatable* object, int depth = 2) { return ToUtf8(BuildMtlNodeJson(object, depth)); }

Texmap* ColorMap(const wchar_t* name) { return Named<Texmap>(L"VRayColor", name); }

// A material with a shared map, a switched-off slot, a repeated slot name and
// an empty slot without a map.
Animatable* SharedMapMaterial()
{
    // The Bump slot's map is switched off by texmap_bump_on, so it appears only under
    // disabled_slots. The second Diffuse slot repeats an existing name and becomes slot_3, a
    // reference to the tile already written as node 2. The unnamed slot has no map and is left
    // out.
    Mtl* table = Named<Mtl>(L"VRayMtl", L"Table");
    Texmap* tile = ColorMap(L"Tile");
    Block(tile).Rgb(L"color", Color(1, 0, 0));
    Texmap* bumpy = Named<Texmap>(L"VRayDirt", L"Bumpy");
    Block(table).Rgb(L"Diffuse", Color(0.5f, 0.5f, 0.5f)).Ref(L"texmap_bump", bumpy).Bool(L"texmap_bump_on", false);
    AddSlot(table, L"Diffuse", tile);
    AddSlot(table, L"Bump", bumpy);
    AddSlot(table, L"Diffuse", tile);
    AddSlot(table, L"", nullptr);
    return table;
}

const char kSharedMapMaterial[] = R"(    {
      "node_id": 1,
      "type": "VRayMtl",
      "name": "Table",
      "diffuse":[0.5,0.5,0.5],
      "disabled_slots": ["Bump"],
      "children": {
        "Diffuse":       {
        "node_id": 2,
        "type": "VRayColor",
        "name": "Tile",
        "color":[1,0,0]
      },
        "slot_3":       { "ref": 2 }
      }
    })";

Animatable* HandleCycle()
{
    // A is written first as node 1, so when B's Back slot leads to A again it is written as a
    // reference to 1 instead of looping.
    Texmap* a = ColorMap(L"A");
    Texmap* b = ColorMap(L"B");
    AddSlot(a, L"Map", b);
    AddSlot(b, L"Back", a);
    return a;
}

const char kHandleCycle[] = R"(    {
      "node_id": 1,
      "type": "VRayColor",
      "name": "A",
      "children": {
        "Map":       {
        "node_id": 2,
        "type": "VRayColor",
        "name": "B",
        "children": {
          "Back":         { "ref": 1 }
        }
      }
      }
    })";

// A map switched off in one slot and switched on in a later one.
Animatable* SwitchedOffThenOn()
{
    // X is switched off in texmap_a, so it is not written there and takes no id. Meeting it again
    // in texmap_b, which is on, writes it in full as node 2 rather than as a reference.
    Texmap* comp = Named<Texmap>(L"VRayCompTex", L"Comp");
    Texmap* x = ColorMap(L"X");
    Block(comp).Ref(L"texmap_a", x).Bool(L"texmap_a_on", false).Ref(L"texmap_b", x);
    AddSlot(comp, L"texmap_a", x);
    AddSlot(comp, L"texmap_b", x);
    return comp;
}

const char kSwitchedOffThenOn[] = R"(    {
      "node_id": 1,
      "type": "VRayCompTex",
      "name": "Comp",
      "disabled_slots": ["texmap_a"],
      "children": {
        "texmap_b":       {
        "node_id": 2,
        "type": "VRayColor",
        "name": "X"
      }
      }
    })";

Animatable* OnlySwitchedOff()
{
    // With every slot switched off, the node has no children member at all. The quotes in the
    // second slot's name come out escaped in disabled_slots, and Y's own quoted name is never
    // written.
    Texmap* comp = Named<Texmap>(L"VRayCompTex", L"Off");
    Texmap* x = ColorMap(L"X");
    Texmap* y = ColorMap(L"Y \"quoted\"");
    Block(comp).Ref(L"texmap_a", x).Bool(L"texmap_a_on", false).Ref(L"texmap_b", y).Bool(L"texmap_b_on", false);
    AddSlot(comp, L"texmap_a", x);
    AddSlot(comp, L"texmap \"b\"", y);
    return comp;
}

const char kOnlySwitchedOff[] = R"(    {
      "node_id": 1,
      "type": "VRayCompTex",
      "name": "Off",
      "disabled_slots": ["texmap_a", "texmap \"b\""]
    })";

// Renamed slots and layers take the next free number, so no key repeats.
Animatable* RepeatedAndEmptySlotNames()
{
    // Slot names are settled in order. P keeps slot_2. Q has no name, and since slot_2 is taken it
    // gets slot_3. The third slot has no map and is dropped. R keeps layer_1. The fifth slot
    // repeats layer_1, so it becomes slot_5 and is a reference to node 4. M1 is then added as the
    // layer after layer_1, which is taken, so it becomes layer_2 with the default blend_amount 1.
    Mtl* dup = Named<Mtl>(L"VRayBlendMtl", L"Dup");
    Texmap* r = ColorMap(L"R");
    AddSlot(dup, L"slot_2", ColorMap(L"P"));
    AddSlot(dup, L"", ColorMap(L"Q"));
    AddSlot(dup, L"slot_2", nullptr);
    AddSlot(dup, L"layer_1", r);
    AddSlot(dup, L"layer_1", r);
    AddSubMtl(dup, Named<Mtl>(L"VRayMtl", L"M1"));
    return dup;
}

const char kRepeatedAndEmptySlotNames[] = R"(    {
      "node_id": 1,
      "type": "VRayBlendMtl",
      "name": "Dup",
      "children": {
        "slot_2":       {
        "node_id": 2,
        "type": "VRayColor",
        "name": "P"
      },
        "slot_3":       {
        "node_id": 3,
        "type": "VRayColor",
        "name": "Q"
      },
        "layer_1":       {
        "node_id": 4,
        "type": "VRayColor",
        "name": "R"
      },
        "slot_5":       { "ref": 4 },
        "layer_2": {
          "material":       {
        "node_id": 5,
        "type": "VRayMtl",
        "name": "M1"
      },
          "blend_amount": 1
        }
      }
    })";

// Layer 2 takes its amounts from "blend_0" and the first multiplier entry
// (a percent fraction), layer 3 from "blend_1" and "texmap_blend_mult_1";
// the switch table covers the first two layers only.
Animatable* BlendLayers()
{
    // Layer 1 is the first sub-material and takes enabled from mapEnabled[0], with blend_amount 1.
    // Layer 2 has a null material, is disabled by mapEnabled[1], and gets blend_map_amount 50 from
    // the percent fraction 0.5, while blend_0's colour (0.2,0.4,0.6) comes out as 0.4. Layer 3
    // repeats Base as a reference to node 2. It has no enabled member because the bool table has
    // only two entries, and it takes 30 and 0.75 from its own two parameters.
    Mtl* mix = Named<Mtl>(L"VRayBlendMtl", L"Mix");
    Mtl* base = Named<Mtl>(L"VRayMtl", L"Base");
    Block(mix)
        .Bool(L"additiveMode", false)
        .Rgb(L"blend_0", Color(0.2f, 0.4f, 0.6f))
        .Add(L"texmap_blend_multiplier", TYPE_PCNT_FRAC_TAB, {F(0.5f), F(0.25f)})
        .Float(L"blend_1", 0.75f)
        .Float(L"texmap_blend_mult_1", 30.0f)
        .Add(L"mapEnabled", TYPE_BOOL_TAB, {I(1), I(0)});
    AddSubMtl(mix, base);
    AddSubMtl(mix, nullptr);
    AddSubMtl(mix, base);
    return mix;
}

const char kBlendLayers[] = R"(    {
      "node_id": 1,
      "type": "VRayBlendMtl",
      "name": "Mix",
      "additive_mode":false,
      "children": {
        "layer_1": {
          "material":       {
        "node_id": 2,
        "type": "VRayMtl",
        "name": "Base"
      },
          "enabled": true,
          "blend_amount": 1
        },
        "layer_2": {
          "material": null,
          "enabled": false,
          "blend_map_amount": 50,
          "blend_amount": 0.4
        },
        "layer_3": {
          "material":       { "ref": 2 },
          "blend_map_amount": 30,
          "blend_amount": 0.75
        }
      }
    })";

// Switched-off sub-maps are left out; a sub-map met twice is a reference.
Animatable* MultiTexture()
{
    // submap_on covers four entries. Map 3 is off and Map 4 is empty, so both are dropped. Map 5
    // lies past the table and is kept. The count is three, and the second A is a reference to node
    // 2.
    Texmap* mt = Named<Texmap>(L"MultiTexture", L"MT");
    Texmap* a = ColorMap(L"A");
    Block(mt).Add(L"submap_on", TYPE_BOOL_TAB, {I(1), I(1), I(0), I(1)});
    AddSlot(mt, L"Map 1", a);
    AddSlot(mt, L"Map 2", a);
    AddSlot(mt, L"Map 3", ColorMap(L"Off"));
    AddSlot(mt, L"Map 4", nullptr);
    AddSlot(mt, L"Map 5", ColorMap(L"NoFlag"));
    return mt;
}

const char kMultiTexture[] = R"(    {
      "node_id": 1,
      "type": "MultiTexture",
      "name": "MT",
      "num_textures":3,
            "textures": [
      {
        "node_id": 2,
        "type": "VRayColor",
        "name": "A"
      },
      { "ref": 2 },
      {
        "node_id": 3,
        "type": "VRayColor",
        "name": "NoFlag"
      }
      ]
    })";

Animatable* OutputSelector()
{
    // The selector has no slots, so its source parameter is written as layer_1 with blend_amount
    // 1. The class name's spaces become underscores in type.
    Mtl* selector = Named<Mtl>(L"Material Output Selector", L"Sel");
    Block(selector).Ref(L"source", Named<Mtl>(L"VRayMtl", L"Src"), TYPE_MTL);
    return selector;
}

const char kOutputSelector[] = R"(    {
      "node_id": 1,
      "type": "Material_Output_Selector",
      "name": "Sel",
      "children": {
        "layer_1": {
          "material":       {
        "node_id": 2,
        "type": "VRayMtl",
        "name": "Src"
      },
          "blend_amount": 1
        }
      }
    })";

// With a child of its own the selector's source is not shown.
Animatable* OutputSelectorWithSlot()
{
    // The class name is given with underscores here, yet it gets the same handling as the spaced
    // name: the Bump slot replaces the source layer.
    Mtl* selector = Named<Mtl>(L"Material_Output_Selector", L"Sel");
    Block(selector).Ref(L"source", Named<Mtl>(L"VRayMtl", L"Src"), TYPE_MTL);
    AddSlot(selector, L"Bump", ColorMap(L"B"));
    return selector;
}

const char kOutputSelectorWithSlot[] = R"(    {
      "node_id": 1,
      "type": "Material_Output_Selector",
      "name": "Sel",
      "children": {
        "Bump":       {
        "node_id": 2,
        "type": "VRayColor",
        "name": "B"
      }
      }
    })";

// Class members first, then the output members, then the missing mark.
Animatable* MissingBitmap()
{
    // The file exists only as a path; filepath is its last part and filepath_abs the full text.
    // The script answer registered for handle 4321 is what the output members are written from.
    Texmap* photo = Named<Texmap>(L"VRayBitmap", L"Photo");
    Block(photo).Text(L"HDRIMapName", L"C:\\nowhere\\photo.exr", TYPE_FILENAME);
    hostsim::SetHandle(photo, 4321);
    hostsim::OnScript(hostsim::Match::Contains, L"getAnimByHandle 4321;",
                      hostsim::ScriptAnswer::Str(L"1,0,0,0,0,0,1,1,1"));
    return photo;
}

const char kMissingBitmap[] = R"(    {
      "node_id": 1,
      "type": "VRayBitmap",
      "name": "Photo",
      "filepath":"photo.exr",
      "filepath_abs":"C:\\nowhere\\photo.exr",
      "invert":true,
      "clamp":false,
      "alpha_from_rgb":false,
      "output_enable_color_map":false,
      "output_rgb_color_map":false,
      "rgb_offset":0,
      "rgb_level":1,
      "output_amount":1,
      "output_bump_amount":1,
      "missing":true
    })";

// One golden case: a label for failure messages, a function that builds the scene, and the
// expected tree text.
struct TreeCase {
    const char* what;
    std::function<Animatable*()> build;
    const char* golden;
};

class MtlNodeTree : public NodeTreeTest {};

// Each builder is paired with the golden written just after it.
const TreeCase kTrees[] = {
    {"shared map", SharedMapMaterial, kSharedMapMaterial},
    {"cycle through a handle", HandleCycle, kHandleCycle},
    {"switched off, then on in a later slot", SwitchedOffThenOn, kSwitchedOffThenOn},
    {"only switched-off slots", OnlySwitchedOff, kOnlySwitchedOff},
    {"repeated and empty slot names", RepeatedAndEmptySlotNames, kRepeatedAndEmptySlotNames},
    {"blend layers", BlendLayers, kBlendLayers},
    {"MultiTexture", MultiTexture, kMultiTexture},
    {"Material Output Selector", OutputSelector, kOutputSelector},
    {"Material Output Selector with a slot", OutputSelectorWithSlot, kOutputSelectorWithSlot},
    {"missing bitmap", MissingBitmap, kMissingBitmap},
};

TEST_F(MtlNodeTree, TreesAreWrittenAsGiven)
{
    for (const TreeCase& c : kTrees) {
        // SetUp runs again before each case, so every tree is built from the fixture's fresh
        // state, as if it were the only tree written.
        SetUp();
        EXPECT_EQ(Tree(c.build()), Golden(c.golden)) << c.what;
    }
}

// Every node reads its own parameters by name many times (class writer, slot
// switches, layers); the host is walked once per node: no definition of any
// block is asked for twice in one tree, and the root's are all asked once.
TEST_F(MtlNodeTree, EachNodeWalksItsParameterBlocksOnce)
{
    for (const TreeCase& c : kTrees) {
        SetUp();
        Animatable* root = c.build();
        // Reads made while building the scene are cleared, so only reads made by writing the tree
        // are counted.
        hostsim::ParamDefReads().clear();
        Tree(root);
        // Reads are keyed by block description and definition index. A count above 1 means some
        // node asked the host for the same definition again.
        std::map<std::pair<const ParamBlockDesc2*, unsigned short>, int> asked;
        for (const hostsim::ParamDefRecord& record : hostsim::ParamDefReads())
            ++asked[{record.desc, record.index}];
        for (const auto& definition : asked)
            EXPECT_EQ(definition.second, 1) << c.what << ": definition " << definition.first.second;
        size_t rootDefs = 0, rootAsked = 0;
        for (int i = 0; i < root->NumParamBlocks(); ++i) {
            // Blocks that are missing or have no description are skipped, so they add nothing to
            // either total.
            ParamBlockDesc2* desc = root->GetParamBlock(i) ? root->GetParamBlock(i)->GetDesc() : nullptr;
            if (!desc)
                continue;
            rootDefs += static_cast<size_t>(desc->Count());
            for (unsigned short d = 0; d < desc->Count(); ++d)
                rootAsked += asked.count({desc, d});
        }
        // Equal totals show that every definition of the root's blocks was asked for, each once.
        EXPECT_EQ(rootAsked, rootDefs) << c.what << ": the root's blocks walked once";
    }
}

// Objects without handles are never remembered; the nesting limit ends their cycle.
TEST_F(MtlNodeTree, CycleWithoutHandlesEndsInNullAtTheNestingLimit)
{
    Texmap* a = ColorMap(L"A");
    Texmap* b = ColorMap(L"B");
    // A handle of 0 means neither map is remembered, so each meeting writes the map in full and
    // takes a new id until the nesting limit.
    hostsim::SetHandle(a, 0);
    hostsim::SetHandle(b, 0);
    AddSlot(a, L"Next", b);
    AddSlot(b, L"Next", a);

    // The expected text is built level by level. Level 0 has a four-space indent, id base+1 and
    // name A. Level 1 has a six-space indent, id base+2 and name B, and so on. Level
    // kMaxMtlNodeLevels is written as plain null.
    std::function<std::string(int)> node = [&](int level) -> std::string {
        if (level == kMaxMtlNodeLevels)
            return "null";
        const std::string o(2 * (2 + level), ' ');
        const std::string m = o + "  ";
        return o + "{\n" + m + "\"node_id\": " + std::to_string(base + level + 1) + ",\n" + m +
               "\"type\": \"VRayColor\",\n" + m + "\"name\": \"" + (level % 2 ? "B" : "A") + "\",\n" + m +
               "\"children\": {\n" + m + "  \"Next\": " + node(level + 1) + "\n" + m + "}\n" + o + "}";
    };
    EXPECT_EQ(kMaxMtlNodeLevels, 64) << "deep enough for any real material";
    EXPECT_EQ(Tree(a), node(0)) << "64 nodes, then null";
    // 64 nodes were written in full, so exactly 64 ids were taken after base.
    EXPECT_EQ(LastMtlNodeId(), base + kMaxMtlNodeLevels) << "one id per node written";
}

TEST_F(MtlNodeTree, IdsKeepCountingAcrossTreesAndResetOnlyForgetsWrittenNodes)
{
    Mtl* mtl = Named<Mtl>(L"VRayMtl", L"M");
    Texmap* map = ColorMap(L"T");
    AddSlot(mtl, L"Diffuse", map);

    // A null object is written as null without taking an id.
    EXPECT_EQ(BuildMtlNodeJson(nullptr, 5), L"null") << "null object";
    EXPECT_EQ(LastMtlNodeId(), base) << "null takes no id";

    Tree(mtl);
    EXPECT_EQ(LastMtlNodeId(), base + 2) << "material and map";
    // The map was already written as node base+2 in this scope, so asking for it again gives only
    // a reference, indented six spaces for depth 3.
    EXPECT_EQ(Tree(map, 3), "      { \"ref\": " + std::to_string(base + 2) + " }") << "same scope: a reference";
    EXPECT_EQ(LastMtlNodeId(), base + 2) << "a reference takes no id";

    // After the reset the map is forgotten, so it is written in full. The id counter is not reset
    // and continues at base+3, and depth 0 leaves the text unindented.
    ResetVisitedMtlNodes();
    EXPECT_EQ(Tree(map, 0), Renumber("{\n  \"node_id\": 3,\n  \"type\": \"VRayColor\",\n  \"name\": \"T\"\n}", base))
        << "after a reset: written in full with the next id";
}

struct TypeNameCase {
    const wchar_t* className;
    bool isMaterial;
    const wchar_t* type;
};

// Leading non-alphanumerics are dropped, but a trailing space survives ("Bitmap "), and "--"
// leaves an empty name. Known names match regardless of case and of spaces or a slash: "FALLOFF"
// gives falloff and "top bottom" gives TopBottom. Whether the object is a material matters:
// Composite gives compositematerial, but as a map it gives CompositeTexturemap. Other spaces
// become underscores, as in Color_Correction.
TEST(CanonicalTypeName, LeadingNonAlphanumericsDroppedAndKnownClassesRenamed)
{
    const TypeNameCase cases[] = {
        {L"  bitmap", false, L"Bitmaptexture"},
        {L"Composite", true, L"compositematerial"},
        {L"composite", false, L"CompositeTexturemap"},
        {L"Standard", true, L"Standard"},
        {L"_Noise", false, L"Noise"},
        {L"FALLOFF", false, L"falloff"},
        {L"Color Correction", false, L"Color_Correction"},
        {L"RGB Multiply", false, L"RGB_Multiply"},
        {L"Standard (Legacy)", true, L"Standardmaterial"},
        {L"Shell Material", true, L"Shell_Material"},
        {L"Material Switcher", true, L"Material_Switcher"},
        {L"XRef Material", true, L"XRef_Material"},
        {L"Material Output Selector", true, L"Material_Output_Selector"},
        {L"Map to Material Conversion", true, L"Map_to_Material_Conversion"},
        {L"Double Sided", true, L"DoubleSided"},
        {L"Top/Bottom", true, L"TopBottom"},
        {L"top bottom", true, L"TopBottom"},
        {L"Output", false, L"output"},
        {L"Bitmap ", false, L"Bitmap "},
        {L"--", false, L""},
        {L"vrayMtl", true, L"vrayMtl"},
    };
    // The class name goes into the failure message, so a mismatch shows which input went wrong.
    for (const TypeNameCase& c : cases)
        EXPECT_EQ(CanonicalTypeName(c.className, c.isMaterial), c.type) << ToUtf8(c.className);
}

}  // namespace
