/*
 * Checks CollectLightsJson against a simulated host scene: each test resets the host, builds light
 * nodes, layers, targets and parameter blocks, then compares the returned text fragment and the
 * ExportLog lines the call appends. The fixture saves every scene as room.max in a fresh temporary
 * folder that holds lamp.ies, with centimetres as the system unit, so expected lengths read as
 * metres (a 100 cm width becomes 1). The fragment begins with a comma so it can follow another
 * member of an enclosing object, and the tests parse it that way with nlohmann::json.
 */
#include "scene/lights_json.h"

#include "json/json_text.h"

#include <hostsim/hostsim.h>
#include <hostsim/layers.h>
#include <hostsim/scene.h>
#include <hostsim/units.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using namespace zv;

namespace {

namespace fs = std::filesystem;
using hostsim::Block;

// A saved scene in centimetres whose folder holds the one IES file.
class LightsJson : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the simulated host so nodes, layers, scripted answers and recorded evaluations
        // from an earlier test do not leak into this one.
        hostsim::Reset();
        // The process id in the folder name keeps concurrent test processes from sharing, or
        // deleting, each other's folder.
        root = fs::temp_directory_path() / (L"zv_lights_" + std::to_wstring(GetCurrentProcessId()));
        // Removing first drops leftovers of an earlier run that stopped with the same id, so the
        // folder holds only the IES file.
        fs::remove_all(root);
        fs::create_directories(root);
        // Binary mode keeps the CR LF pairs as written, so the embedded ies_data and the
        // 29-character count in the log match the file byte for byte.
        std::ofstream(root / L"lamp.ies", std::ios::binary) << "IESNA:LM-63-2002\r\nTILT=NONE\r\n";
        // This path puts the scene folder at root, which is where the photometric light's missing
        // IES file is found by name.
        hostsim::Core().curFilePath = root.wstring() + L"\\room.max";
        // With the unit at 1.0 centimetre, exported lengths are divided by 100: 300 becomes 3 and
        // 50 becomes 0.5.
        hostsim::SetSystemUnit(UNITS_CENTIMETERS, 1.0);
    }
    // gtest runs TearDown after a failed test too, so the folder is removed either way.
    void TearDown() override { fs::remove_all(root); }

    // Makes a named node under an optional parent; a null object leaves the node without one,
    // which is how target nodes and empty nodes are built.
    static INode* Node(const wchar_t* name, Object* object, INode* parent = nullptr)
    {
        INode* node = hostsim::MakeNode(name, parent);
        if (object)
            hostsim::SetObjectRef(node, object);
        return node;
    }

    fs::path root;
};

// One scene covers record order, layer names and ids, instance groups, unit conversion, target
// transforms and IES embedding together.
TEST_F(LightsJson, EveryKindOfTheSceneBecomesOneRecordWithItsGroupLayerAndIesText)
{
    // Layers take ids in creation order, so Lights is 0 and its child Lamps is 1 in the records
    // below.
    ILayer* lights = hostsim::MakeLayer({L"Lights"});
    ILayer* lamps = hostsim::MakeLayer({L"Lamps", lights});

    // Two instances of one Corona light, the second a child of the first, and
    // another Corona light aiming at a target.
    Object* shared = hostsim::MakeObject(L"CoronaLight", LIGHT_CLASS_ID);
    Block(shared)
        .Bool(L"on", true)
        .Float(L"width", 100)
        .Float(L"height", 50)
        .Text(L"iesFile", L"", TYPE_FILENAME)
        .Bool(L"targeted", false);
    // Both Corona nodes read the one block above, so their records carry the same members: width
    // 100 and height 50 become 1 and 0.5, and the empty iesFile adds no ies member.
    INode* coronaA = Node(L"Corona A", shared);
    hostsim::SetObjectTM(coronaA, hostsim::Translation(100, 0, 300));
    hostsim::SetNodeLayer(coronaA, lamps);
    // Corona B is a child of A and is written first; B's node sets no transform and its record
    // shows the identity one.
    INode* coronaB = Node(L"Corona B", shared, coronaA);
    hostsim::SetNodeLayer(coronaB, lamps);
    // B has a target node but its block says targeted false, and its record has no
    // target_transform member.
    hostsim::SetTarget(coronaB, Node(L"Corona B.Target", nullptr));

    Object* key = hostsim::MakeObject(L"CoronaLight", LIGHT_CLASS_ID);
    // Only width and targeted are set, so the record lists just those two before its transform;
    // with targeted true it also gets the target's position.
    Block(key).Float(L"width", 40).Bool(L"targeted", true);
    // The quotes in the name come out backslash-escaped in the JSON but stay raw in the log line.
    INode* keyNode = Node(L"Key \"C\"", key);
    // A uniform scale of 2 with a 50 cm offset: the record shows scale [2,2,2], the unnormalised
    // basis, an identity quat and position 0.5.
    hostsim::SetObjectTM(keyNode, Matrix3(Point3(2, 0, 0), Point3(0, 2, 0), Point3(0, 0, 2), Point3(50, 0, 0)));
    INode* keyTarget = Node(L"Key.Target", nullptr);
    // 100 cm up becomes target_transform position [0,0,1]; target transforms carry only a
    // position.
    hostsim::SetObjectTM(keyTarget, hostsim::Translation(0, 0, 100));
    hostsim::SetTarget(keyNode, keyTarget);

    // A photometric rectangle whose IES path is dead, but whose file lies beside the scene.
    Object* photometric = hostsim::MakeObject(L"Free_Rectangle", LIGHT_CLASS_ID, Class_ID(0x36507D92, 0x105A1A47));
    // The record names this light PhotometricLight with shape rectangle; light_Width 120 becomes
    // width 1.2 while intensity 1500 is copied unscaled.
    Block(photometric)
        .Float(L"intensity", 1500)
        .Int(L"light_length", 30)
        .Float(L"light_Width", 120)
        .Text(L"webfile", L"Z:\\zv_gone\\lamp.ies", TYPE_FILENAME);
    INode* photometricNode = Node(L"Photometric", photometric);
    hostsim::SetNodeLayer(photometricNode, lights);
    // The handle is what the scripted query below looks up.
    hostsim::SetHandle(photometricNode, 7);
    // The distribution is read through this exact script text with handle 7; the simulated host
    // answers 2, which the record shows as distribution 2.
    hostsim::OnScript(hostsim::Match::Exact,
                      L"(local n = getAnimByHandle 7; if n == undefined then (-1) else (try ((n.distribution) as "
                      L"integer) catch (-1)))",
                      hostsim::ScriptAnswer::Int(2));

    // The omni's record takes on, colour, intensity 1.5, decay 2 and decay_radius 40 from these
    // values but no hotspot or falloff, and the 40 is written without dividing by 100.
    Node(L"Omni", hostsim::MakeGeneralLight(L"Omnilight", Class_ID(OMNI_LIGHT_CLASS_ID, 0),
                                            {true, Color(1, 0.5f, 0.25f), 1.5f, 2, 40, 43, 45}));
    INode* spot = Node(L"Spot", hostsim::MakeGeneralLight(L"Targetspot", Class_ID(SPOT_LIGHT_CLASS_ID, 0),
                                                          {false, Color(1, 1, 1), 1, 0, 40, 30, 50}));
    // The basis turns x onto y, 90 degrees about z, so the quat written w first is [cos 45°, 0, 0,
    // sin 45°] = [0.707107,0,0,0.707107]; the 50 cm offset gives position [0,0.5,0].
    hostsim::SetObjectTM(spot, Matrix3(Point3(0, 1, 0), Point3(-1, 0, 0), Point3(0, 0, 1), Point3(0, 50, 0)));
    INode* spotTarget = Node(L"Spot.Target", nullptr);
    hostsim::SetObjectTM(spotTarget, hostsim::Translation(100, 200, 0));
    hostsim::SetTarget(spot, spotTarget);

    // A V-Ray mesh light on a box; its size stays in scene units and its target is never written.
    INode* box = Node(L"Box", hostsim::MakeObject(L"Box", GEOMOBJECT_CLASS_ID));
    // The box is the mesh source, so the VRayLight record says has_mesh true.
    Object* meshLight = hostsim::MakeObject(L"VRayLight", LIGHT_CLASS_ID);
    Block(meshLight).Int(L"type", 3).Float(L"sizeWidth", 100).Node(L"mesh_source", box);
    INode* meshNode = Node(L"Mesh Light", meshLight);
    hostsim::SetTarget(meshNode, spotTarget);

    // The log already holds a line, and the collector appends after it without clearing it.
    ExportLog log{L"earlier line"};
    const std::wstring fragment = CollectLightsJson(log);

    // The transform written for a node whose transform the test never sets.
    const std::wstring identity = L"\"transform\":{\"position\":[0,0,0],\"quat\":[1,0,0,0],\"scale\":[1,1,1],\"basis\":"
                                  L"[[1,0,0],[0,1,0],[0,0,1]]}";
    // Children come before parents, then nodes in creation order; instance_group numbers the
    // distinct light objects by first use, so A and B share 1. Member lines follow the fixed
    // header without indentation.
    const std::wstring expected =
        L",\n  \"lights\": [\n"
        L"  {\n"
        L"    \"light_name\": \"Corona B\",\n"
        L"    \"layer\": \"Lamps\",\n"
        L"    \"layer_id\": 1,\n"
        L"    \"light_type\": \"CoronaLight\",\n"
        L"    \"on\":true,\n\"width\":1,\n\"height\":0.5,\n\"targeted\":false,\n" +
        identity +
        L",\n"
        L"    \"instance_group\": 1\n"
        L"  },\n"
        L"  {\n"
        L"    \"light_name\": \"Corona A\",\n"
        L"    \"layer\": \"Lamps\",\n"
        L"    \"layer_id\": 1,\n"
        L"    \"light_type\": \"CoronaLight\",\n"
        L"    \"on\":true,\n\"width\":1,\n\"height\":0.5,\n\"targeted\":false,\n"
        L"\"transform\":{\"position\":[1,0,3],\"quat\":[1,0,0,0],\"scale\":[1,1,1],\"basis\":[[1,0,0],[0,1,0],[0,0,1]]}"
        L",\n"
        L"    \"instance_group\": 1\n"
        L"  },\n"
        L"  {\n"
        L"    \"light_name\": \"Key \\\"C\\\"\",\n"
        L"    \"layer\": \"\",\n"
        L"    \"layer_id\": -1,\n"
        L"    \"light_type\": \"CoronaLight\",\n"
        L"    \"width\":0.4,\n\"targeted\":true,\n"
        L"\"transform\":{\"position\":[0.5,0,0],\"quat\":[1,0,0,0],\"scale\":[2,2,2],\"basis\":[[2,0,0],[0,2,0],[0,0,2]"
        L"]},"
        L"\"target_transform\":{\"position\":[0,0,1]},\n"
        L"    \"instance_group\": 2\n"
        L"  },\n"
        L"  {\n"
        L"    \"light_name\": \"Photometric\",\n"
        L"    \"layer\": \"Lights\",\n"
        L"    \"layer_id\": 0,\n"
        L"    \"light_type\": \"PhotometricLight\",\n"
        L"    \"intensity\":1500,\n\"distribution\":2,\n\"shape\":\"rectangle\",\n\"width\":1.2,\n" +
        identity +
        L",\n\"ies_file\":\"Z:\\\\zv_gone\\\\lamp.ies\",\n\"ies_data\":\"IESNA:LM-63-2002\\r\\nTILT=NONE\\r\\n\",\n"
        L"    \"instance_group\": 3\n"
        L"  },\n"
        L"  {\n"
        L"    \"light_name\": \"Omni\",\n"
        L"    \"layer\": \"\",\n"
        L"    \"layer_id\": -1,\n"
        L"    \"light_type\": \"StdOmni\",\n"
        L"    \"on\":true,\n\"color\":[1,0.5,0.25],\n\"intensity\":1.5,\n\"decay\":2,\n\"decay_radius\":40,\n" +
        identity +
        L",\n"
        L"    \"instance_group\": 4\n"
        L"  },\n"
        L"  {\n"
        L"    \"light_name\": \"Spot\",\n"
        L"    \"layer\": \"\",\n"
        L"    \"layer_id\": -1,\n"
        L"    \"light_type\": \"StdSpot\",\n"
        L"    "
        L"\"on\":false,\n\"color\":[1,1,1],\n\"intensity\":1,\n\"decay\":0,\n\"decay_radius\":40,\n\"hotspot\":30,\n"
        L"\"falloff\":50,\n"
        L"\"transform\":{\"position\":[0,0.5,0],\"quat\":[0.707107,0,0,0.707107],\"scale\":[1,1,1],"
        L"\"basis\":[[0,1,0],[-1,0,0],[0,0,1]]},\"target_transform\":{\"position\":[1,2,0]},\n"
        L"    \"instance_group\": 5\n"
        L"  },\n"
        L"  {\n"
        L"    \"light_name\": \"Mesh Light\",\n"
        L"    \"layer\": \"\",\n"
        L"    \"layer_id\": -1,\n"
        L"    \"light_type\": \"VRayLight\",\n"
        L"    \"vray_light_type\":3,\n\"width\":100,\n\"has_mesh\":true,\n" +
        identity +
        L",\n"
        L"    \"instance_group\": 6\n"
        L"  }\n"
        L"  ]";
    EXPECT_EQ(fragment, expected) << "lights fragment";

    // The log names the file found beside the scene, not the path written in ies_file.
    const std::wstring resolved = root.wstring() + L"\\lamp.ies";
    // Seven lights but six groups, because Corona A and B share one object; the IES line comes
    // before its light's exported line.
    const ExportLog expectedLog{
        L"earlier line",
        L"  CoronaLight exported: Corona B (group 1)",
        L"  CoronaLight exported: Corona A (group 1)",
        L"  CoronaLight exported: Key \"C\" (group 2)",
        L"  IES embedded for Photometric: " + resolved + L" (29 chars)",
        L"  PhotometricLight exported: Photometric (group 3)",
        L"  StdOmni exported: Omni (group 4)",
        L"  StdSpot exported: Spot (group 5)",
        L"  VRayLight exported: Mesh Light (group 6)",
        L"Lights exported: 7 (instance groups: 6)",
    };
    EXPECT_EQ(log, expectedLog) << "log lines";

    // The fragment follows another member of the package object.
    const nlohmann::json parsed = nlohmann::json::parse("{\"objects\": []" + ToUtf8(fragment) + "}", nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << "the fragment parses inside an object";
    EXPECT_EQ(parsed["lights"].size(), 7u) << "record count";
    EXPECT_EQ(parsed["lights"][1]["transform"]["position"], nlohmann::json::parse("[1,0,3]")) << "position in metres";
}

// A hidden node at a non-zero time checks that hidden lights are still exported and that the
// current scene time is used.
TEST_F(LightsJson, AHiddenLightIsWrittenAsItStandsAtTheCurrentSceneTime)
{
    // 480 ticks; the transform below puts the node at x equal to the time in centimetres, so the
    // expected position is 4.8 m.
    hostsim::Core().time = 480;
    Object* light = hostsim::MakeObject(L"VRayAmbientLight", LIGHT_CLASS_ID);
    INode* node = Node(L"Ambient", light);
    hostsim::SetHidden(node, true);
    // Because x follows the evaluation time, any evaluation at another time would give a different
    // position.
    hostsim::SetObjectTM(node, [](TimeValue t) { return hostsim::Translation(static_cast<float>(t), 0, 0); });

    ExportLog log;
    const std::wstring fragment = CollectLightsJson(log);
    EXPECT_NE(fragment.find(L"\"transform\":{\"position\":[4.8,0,0]"), std::wstring::npos)
        << "position at tick 480, in metres";
    EXPECT_EQ(
        log, (ExportLog{L"  VRayAmbientLight exported: Ambient (group 1)", L"Lights exported: 1 (instance groups: 1)"}))
        << "log";
    // Every recorded evaluation is checked, so a single call at another time or without evalHidden
    // fails the test.
    ASSERT_FALSE(hostsim::EvalCalls().empty()) << "the light was evaluated";
    for (const hostsim::EvalCall& call : hostsim::EvalCalls()) {
        EXPECT_EQ(call.t, 480) << "evaluated at the scene time";
        EXPECT_TRUE(call.evalHidden) << "hidden nodes are evaluated";
    }
}

// A standard light class whose object is not one of the host's general lights
// gives its collector nothing to read: the record keeps its fixed members only.
TEST_F(LightsJson, ARecordWithoutCollectedMembersStaysValidJson)
{
    Node(L"Plain Omni", hostsim::MakeObject(L"Omnilight", LIGHT_CLASS_ID, Class_ID(OMNI_LIGHT_CLASS_ID, 0)));
    Node(L"Omni", hostsim::MakeGeneralLight(L"Omnilight", Class_ID(OMNI_LIGHT_CLASS_ID, 0),
                                            {true, Color(1, 1, 1), 1, 0, 40, 43, 45}));
    ExportLog log;
    const std::wstring fragment = CollectLightsJson(log);

    // Finding where the second record opens lets the first be compared whole, including that
    // instance_group follows the header with a plain comma when no member lines come between.
    const std::wstring::size_type second = fragment.find(L",\n  {\n    \"light_name\": \"Omni\"");
    ASSERT_NE(second, std::wstring::npos) << "the second record follows";
    EXPECT_EQ(fragment.substr(0, second), L",\n  \"lights\": [\n"
                                          L"  {\n"
                                          L"    \"light_name\": \"Plain Omni\",\n"
                                          L"    \"layer\": \"\",\n"
                                          L"    \"layer_id\": -1,\n"
                                          L"    \"light_type\": \"StdOmni\",\n"
                                          L"    \"instance_group\": 1\n"
                                          L"  }")
        << "no member line in the first record";
    const nlohmann::json parsed = nlohmann::json::parse("{\"objects\": []" + ToUtf8(fragment) + "}", nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << "the fragment parses inside an object";
    ASSERT_EQ(parsed["lights"].size(), 2u) << "record count";
    EXPECT_EQ(parsed["lights"][0], nlohmann::json::parse(R"({"light_name":"Plain Omni","layer":"","layer_id":-1,)"
                                                         R"("light_type":"StdOmni","instance_group":1})"))
        << "fixed members only";
    EXPECT_EQ(parsed["lights"][1]["on"], true) << "the general light keeps its members";
    EXPECT_TRUE(parsed["lights"][1].contains("transform")) << "and its transform";
    EXPECT_EQ(log, (ExportLog{L"  StdOmni exported: Plain Omni (group 1)", L"  StdOmni exported: Omni (group 2)",
                              L"Lights exported: 2 (instance groups: 2)"}))
        << "log";
}

// A geometry node and a node with no object are both skipped; with no lights the collector returns
// an empty string rather than an empty array, yet still logs a zero summary.
TEST_F(LightsJson, ASceneWithoutLightsGivesNoFragmentButASummary)
{
    Node(L"Box", hostsim::MakeObject(L"Box", GEOMOBJECT_CLASS_ID));
    Node(L"Nothing", nullptr);
    ExportLog log;
    EXPECT_EQ(CollectLightsJson(log), L"") << "fragment";
    EXPECT_EQ(log, ExportLog{L"Lights exported: 0 (instance groups: 0)"}) << "log";
}

}  // namespace
