/*
 * Tests how whole-object records are written: BuildMaterialJson for single and multi materials,
 * and BuildDisplacementModJson for a node's modifier stack. Each test builds a small scene in
 * hostsim with the helpers from node_tree_test_support.h. It then compares the text against golden
 * records written with ids from 1, shifted by the id counter read in SetUp. Two tests first write
 * an unrelated tree, to show that a record starts its own reference scope while ids keep counting.
 */
#include "materials/displacement_record.h"
#include "materials/material_record.h"

#include "node_tree_test_support.h"
#include "writer_test_support.h"

#include <hostsim/pipelines.h>

#include <functional>

using namespace zv;

namespace {

using namespace nodetree;
using hostsim::Block;
using hostsim::MakeDerivedObject;
using writertest::Bool;
using writertest::Fl;
using writertest::Int;
using writertest::ParamCase;

// Inherits SetUp, which clears hostsim and the visited-node set and stores the current id in base.
class ObjectRecords : public NodeTreeTest {};

const char kSingleRecord[] = R"({
      "type": "VRayMtl",
      "name": "Chair \"A\"",
      "node_tree":     {
      "node_id": 1,
      "type": "VRayMtl",
      "name": "Chair \"A\"",
      "diffuse":[0.1,0.2,0.3],
      "children": {
        "Diffuse":       {
        "node_id": 2,
        "type": "VRayColor",
        "name": "Wood"
      }
      }
    }
    })";

TEST_F(ObjectRecords, SingleMaterialRecordHoldsItsTreeAtDepthTwo)
{
    Mtl* chair = Named<Mtl>(L"VRayMtl", L"Chair \"A\"");
    Block(chair).Rgb(L"Diffuse", Color(0.1f, 0.2f, 0.3f));
    Texmap* wood = Named<Texmap>(L"VRayColor", L"Wood");
    AddSlot(chair, L"Diffuse", wood);
    // That tree takes one id, so the chair's tree starts at base + 2 and the golden is shifted by
    // base + 1. Wood still appears in full, not as a ref, because the record does not see the
    // earlier tree's visited nodes.
    BuildMtlNodeJson(wood, 2);  // an earlier tree that was not closed by a reset

    EXPECT_EQ(ToUtf8(BuildMaterialJson(chair)), Renumber(kSingleRecord, base + 1)) << "own reference scope";
    // A null material gives the literal text null, compared as a wide string without conversion.
    EXPECT_EQ(BuildMaterialJson(nullptr), L"null") << "no material";
}

// Material ids follow slot position, counting the null slot as 2. Node ids keep rising across
// sub-trees (3, 4 in B), but refs only point inside their own tree.
const char kMultiRecord[] = R"({
      "type": "Multimaterial",
      "name": "Multi",
      "sub_materials": [
      {
        "material_id": 1,
        "material_name": "A",
        "node_tree":       {
        "node_id": 1,
        "type": "VRayMtl",
        "name": "A",
        "children": {
          "Diffuse":         {
          "node_id": 2,
          "type": "VRayColor",
          "name": "M"
        }
        }
      }
      },
      {
        "material_id": 2,
        "material_name": "",
        "node_tree": null
      },
      {
        "material_id": 3,
        "material_name": "B",
        "node_tree":       {
        "node_id": 3,
        "type": "VRayMtl",
        "name": "B",
        "children": {
          "Diffuse":         {
          "node_id": 4,
          "type": "VRayColor",
          "name": "M"
        },
          "Reflect":         { "ref": 4 }
        }
      }
      }
      ]
    })";

// A map shared by two sub-materials is written in full in each tree, and as a
// reference the second time inside one tree.
TEST_F(ObjectRecords, MultiMaterialListsEverySlotWithItsOwnTree)
{
    // The class id alone makes this a multi material; the name plays no part here.
    Mtl* multi = Named<Mtl>(L"Multimaterial", L"Multi", Class_ID(MULTI_CLASS_ID, 0));
    Mtl* a = Named<Mtl>(L"VRayMtl", L"A");
    Mtl* b = Named<Mtl>(L"VRayMtl", L"B");
    Texmap* m = Named<Texmap>(L"VRayColor", L"M");
    AddSlot(a, L"Diffuse", m);
    AddSlot(b, L"Diffuse", m);
    AddSlot(b, L"Reflect", m);
    AddSubMtl(multi, a);
    // An empty slot is kept in the list and written with an empty name and a null tree.
    AddSubMtl(multi, nullptr);
    AddSubMtl(multi, b);
    EXPECT_EQ(ToUtf8(BuildMaterialJson(multi)), Golden(kMultiRecord));

    // Recognised by name only, since it has a default class id; with no sub-materials the array is
    // empty.
    Mtl* empty = Named<Mtl>(L"MyMultiMtl", L"Empty");
    EXPECT_EQ(
        ToUtf8(BuildMaterialJson(empty)),
        "{\n      \"type\": \"Multimaterial\",\n      \"name\": \"Empty\",\n      \"sub_materials\": [\n      ]\n    }")
        << "no slots";
}

struct MultiCase {
    const wchar_t* className;
    Class_ID id;
    bool multi;
};

TEST_F(ObjectRecords, MultiMaterialIsKnownByClassIdOrByName)
{
    // Both parts of the class id must match. Among names, only MyMultiMtl counts as multi; the
    // lower-case and MultiTexture names do not.
    const MultiCase cases[] = {
        {L"Weird", Class_ID(MULTI_CLASS_ID, 0), true},    {L"MyMultiMtl", Class_ID(1, 2), true},
        {L"MultiTextureMtl", Class_ID(1, 2), false},      {L"multimaterial", Class_ID(1, 2), false},
        {L"VRayMtl", Class_ID(MULTI_CLASS_ID, 1), false},
    };
    const std::string multiStart = "{\n      \"type\": \"Multimaterial\",\n";
    for (const MultiCase& c : cases) {
        const std::string record = ToUtf8(BuildMaterialJson(Named<Mtl>(c.className, L"X", c.id)));
        // rfind at position 0 is a starts-with check, so only the opening type line decides the
        // case.
        EXPECT_EQ(record.rfind(multiStart, 0) == 0, c.multi) << ToUtf8(c.className);
    }
}

Modifier* Mod(const wchar_t* className, const std::vector<ParamCase>& params = {})
{
    return writertest::MakeObject<Modifier>(className, params);
}

INode* NodeOver(Object* object)
{
    INode* node = hostsim::Make<INode>();
    node->SetObjectRef(object);
    return node;
}

// Builds the expected flat record: first, then each parameter's member in list order, then last.
// Null parts are skipped, and a comma is added only once the text holds more than the brace.
// Example: Record({}, vrayFirst, noMap) gives {"vray_disp":true,"vray_disp_has_texmap":false}.
std::string Record(const std::vector<ParamCase>& params, const char* first, const char* last)
{
    std::string text = "{";
    if (first)
        text += first;
    for (const ParamCase& param : params)
        if (param.member)
            text += std::string(text.size() > 1 ? "," : "") + param.member;
    if (last)
        text += std::string(text.size() > 1 ? "," : "") + last;
    return text + "}";
}

// Each entry sets one parameter on the modifier and gives the member the record must contain for
// it, in the order written.
const std::vector<ParamCase> kVRayParams = {
    Fl(L"amount", 2.5f, R"("vray_disp_amount":2.5)"),
    Fl(L"shift", -1.0f, R"("vray_disp_shift":-1)"),
    Bool(L"relativeToBBox", true, R"("vray_disp_relative_bbox":true)"),
    Bool(L"waterLevelOn", false, R"("vray_disp_water_level_on":false)"),
    Fl(L"waterLevelValue", 0.25f, R"("vray_disp_water_level":0.25)"),
    Fl(L"texmap_min", -2.0f, R"("vray_disp_texmap_min":-2)"),
    Fl(L"texmap_max", 3.0f, R"("vray_disp_texmap_max":3)"),
};

// Several names feed one key: each one present writes its own member.
const std::vector<ParamCase> kCoronaParams = {
    Fl(L"maxDisplace", 3.0f, R"("displacement_max":3)"),
    Fl(L"amount", 3.5f, R"("displacement_max":3.5)"),
    Fl(L"displacementMax", 4.0f, R"("displacement_max":4)"),
    Fl(L"minDisplace", -1.0f, R"("displacement_min":-1)"),
    Fl(L"displacementMin", -2.0f, R"("displacement_min":-2)"),
    Fl(L"waterLevel", 0.5f, R"("displacement_water_level":0.5)"),
    Fl(L"screenSize", 2.0f, R"("displacement_screen_px":2)"),
    Int(L"pixelSize", 1, R"("displacement_screen_px":1)"),
    Int(L"displacementType", 2, R"("displacement_type":2)"),
    Bool(L"enabled", false, R"("displacement_enabled":false)"),
};

// Two names for the same key both appear, so nothing is merged or dropped.
const std::vector<ParamCase> kSomeCoronaParams = {
    Fl(L"maxDisplace", 3.0f, R"("displacement_max":3)"),
    Fl(L"displacementMax", 4.0f, R"("displacement_max":4)"),
};

// The node is built by a function, so each case creates its scene only when it runs.
struct DisplacementCase {
    const char* what;
    std::function<INode*()> node;
    std::string record;
};

TEST_F(ObjectRecords, DisplacementRecordIsTheFirstDisplacementModifierFromTheTop)
{
    Object* box = hostsim::MakeClass<Object>(L"Box");
    const char* vrayFirst = R"("vray_disp":true)";
    const char* noMap = R"("vray_disp_has_texmap":false)";
    const DisplacementCase cases[] = {
        {"no node", [] { return nullptr; }, "null"},
        {"no object", [] { return hostsim::Make<INode>(); }, "null"},
        {"base object only", [&] { return NodeOver(box); }, "null"},
        {"no displacement modifier",
         [&] {
             // Null slots and non-displacement modifiers are passed over; with nothing found, the
             // result is null.
             return NodeOver(MakeDerivedObject(box, {Mod(L"Bend"), nullptr, Mod(L"TurboSmooth")}));
         },
         "null"},
        {"only empty slots, no base",
         [] {
             return NodeOver(MakeDerivedObject(nullptr, {nullptr, nullptr}));
         },
         "null"},
        {"V-Ray under a null slot, in the second derived object",
         [&] {
             // The search goes down from the outer derived object into the inner one, past a null
             // slot.
             return NodeOver(MakeDerivedObject(
                 MakeDerivedObject(box, {nullptr, Mod(L"VRayDisplacementMod", kVRayParams)}), {nullptr, Mod(L"Bend")}));
         },
         Record(kVRayParams, vrayFirst, noMap)},
        {"V-Ray above Corona",
         [&] {
             // The first modifier in a list is the topmost, so V-Ray wins and Corona's parameters
             // are not written.
             return NodeOver(
                 MakeDerivedObject(box, {Mod(L"VRayDisplacementMod"), Mod(L"CoronaDisplacementMod", kCoronaParams)}));
         },
         Record({}, vrayFirst, noMap)},
        {"Corona above V-Ray, in a higher derived object",
         [&] {
             // The outer derived object is checked before the inner one, so Corona wins here.
             return NodeOver(MakeDerivedObject(MakeDerivedObject(box, {Mod(L"VRayDisplacementMod")}),
                                               {Mod(L"CoronaDisplacementMod", kCoronaParams)}));
         },
         Record(kCoronaParams, nullptr, nullptr)},
        {"Corona with some parameters",
         [&] { return NodeOver(MakeDerivedObject(box, {Mod(L"Corona_Displacement_Mod", kSomeCoronaParams)})); },
         Record(kSomeCoronaParams, nullptr, nullptr)},
        {"Corona without any parameter", [&] { return NodeOver(MakeDerivedObject(box, {Mod(L"CORONADISPLACEMENT")})); },
         R"({"displacement_found":true})"},
        {"V-Ray name in capitals with underscore",
         [&] { return NodeOver(MakeDerivedObject(box, {Mod(L"My_VRAY_DISPLACEMENT")})); },
         Record({}, vrayFirst, noMap)},
        {"a name of both kinds reads as V-Ray",
         [&] { return NodeOver(MakeDerivedObject(box, {Mod(L"CoronaDisplacement VRayDisplacement")})); },
         Record({}, vrayFirst, noMap)},
        {"V-Ray texmap parameter holding a material",
         [&] {
             Modifier* mod = Mod(L"VRayDisplacementMod");
             // A material in the texmap slot still sets has_texmap to true, but no tree is written
             // for it.
             Block(mod).Ref(L"texmap", Named<Mtl>(L"VRayMtl", L"NotAMap"), TYPE_REFTARG);
             return NodeOver(MakeDerivedObject(box, {mod}));
         },
         Record({}, vrayFirst, R"("vray_disp_has_texmap":true)")},
    };
    for (const DisplacementCase& c : cases)
        EXPECT_EQ(ToUtf8(BuildDisplacementModJson(c.node())), c.record) << c.what;
    // No case writes a node tree, so the id counter stays where SetUp left it.
    EXPECT_EQ(LastMtlNodeId(), base) << "no tree written";
}

TEST_F(ObjectRecords, VRayDisplacementMapIsWrittenAsATreeOfItsOwn)
{
    Texmap* noise = Named<Texmap>(L"VRayColor", L"Noise");
    // A null expected member, because the golden below spells the amount out itself.
    Modifier* mod = Mod(L"VRayDisplacementMod", {Fl(L"amount", 1.0f, nullptr)});
    Block(mod).Ref(L"texmap", noise);
    // Takes one id, so the map's tree begins at base + 2, which is node_id 1 shifted by base + 1;
    // Noise is written in full again.
    BuildMtlNodeJson(noise, 2);  // an earlier tree that was not closed by a reset

    EXPECT_EQ(ToUtf8(BuildDisplacementModJson(NodeOver(MakeDerivedObject(nullptr, {mod})))),
              Renumber(R"({"vray_disp":true,"vray_disp_amount":1,"vray_disp_has_texmap":true,"vray_disp_texmap":    {
      "node_id": 1,
      "type": "VRayColor",
      "name": "Noise"
    }})",
                       base + 1));
}

}  // namespace
