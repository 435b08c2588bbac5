/*
 * Tests the per-kind light collectors, each taking a node and a time and returning JSON members
 * that end with a transform member. It also tests QueryPhotometricDistribution, which asks the
 * host through a script by animation handle. Parameters are planted in simulated parameter blocks,
 * and Joined turns each member list into one comma-separated string for whole-output comparison.
 * The cases cover key names and order, conversion to metres, when a target transform is added, a
 * mesh light's mesh flag, empty output for missing or foreign objects, and the script's answers.
 */
#include "scene/light_params.h"
#include "scene/photometric_distribution.h"

#include <hostsim/hostsim.h>
#include <hostsim/scene.h>
#include <hostsim/units.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace zv;

namespace {

using hostsim::Block;
using Collector = JsonMemberList (*)(INode*, TimeValue);

// The transform member expected for a node with no transform set: origin position, identity
// rotation, unit scale and identity basis.
const wchar_t* const kIdentity =
    L"\"transform\":{\"position\":[0,0,0],\"quat\":[1,0,0,0],\"scale\":[1,1,1],\"basis\":[[1,0,0],[0,1,0],[0,0,1]]}";

// No comma goes before the first member, so an empty list gives an empty string.
std::wstring Joined(const JsonMemberList& members)
{
    std::wstring out;
    for (std::wstring_view member : members) {
        out += out.empty() ? L"" : L",";
        out += member;
    }
    return out;
}

class LightParams : public ::testing::Test {
protected:
    void SetUp() override { hostsim::Reset(); }
    static INode* LightNode(Object* light)
    {
        INode* node = hostsim::MakeNode(L"light");
        hostsim::SetObjectRef(node, light);
        return node;
    }
};

TEST_F(LightParams, EachCollectorWritesItsParametersUnderItsKeysInItsOrder)
{
    // Centimetres at scale 1: a parameter holding 250 is written as 2.5, that is, converted to
    // metres.
    hostsim::SetSystemUnit(UNITS_CENTIMETERS, 1.0);
    struct Case {
        const char* what;
        Collector collect;
        std::vector<const wchar_t*> params;  // read order; each holds its position from 1 as an integer
        std::set<std::wstring> metres;       // these hold the float 250 instead
        std::wstring expected;               // the members before the transform entry
    };
    // Parameter names map to other keys. For example, blackbodyTemp, blackbodyTemperature and
    // color_temperature all become temperature, and normalizeColor becomes intensity_units. Only
    // the listed metre parameters are converted, so the sizes read by CollectVRayLightParams hold
    // plain integers and appear as written. The photometric collector adds shape point with no
    // parameter behind it.
    const Case cases[] = {
        {"Corona light",
         CollectCoronaLightParams,
         {L"on", L"shape", L"width", L"height", L"intensity", L"intensityUnits", L"color", L"colorMode",
          L"blackbodyTemp", L"directionality", L"targeted", L"twosidedEmission", L"visibleDirectly", L"visibleRefl",
          L"visibleRefr", L"iesOn", L"shadowcatcherIlluminator", L"occludeOtherLights"},
         {L"width", L"height"},
         L"\"on\":1,\"shape\":2,\"width\":2.5,\"height\":2.5,\"intensity\":5,\"intensity_units\":6,\"color\":7,"
         L"\"color_mode\":8,\"temperature\":9,\"directionality\":10,\"targeted\":11,\"twosided_emission\":12,"
         L"\"visible_directly\":13,\"visible_refl\":14,\"visible_refr\":15,\"ies_on\":16,"
         L"\"shadowcatcher_illuminator\":17,\"occlude_other_lights\":18"},
        {"Corona sun",
         CollectCoronaSunParams,
         {L"on", L"intensity", L"colorDirect", L"colorMode", L"blackbodyTemperature", L"sizeMultiplier", L"targeted",
          L"targetDistance", L"visibleDirectly", L"visibleRefl", L"visibleRefr", L"shadowsFromClouds"},
         {L"targetDistance"},
         L"\"on\":1,\"intensity\":2,\"color\":3,\"color_mode\":4,\"temperature\":5,\"size_multiplier\":6,"
         L"\"targeted\":7,\"target_distance\":2.5,\"visible_directly\":9,\"visible_refl\":10,\"visible_refr\":11,"
         L"\"shadows_from_clouds\":12"},
        {"V-Ray light: sizes stay in scene units",
         CollectVRayLightParams,
         {L"on",
          L"type",
          L"targeted",
          L"target_distance",
          L"color",
          L"color_mode",
          L"color_temperature",
          L"multiplier",
          L"normalizeColor",
          L"size0",
          L"size1",
          L"size2",
          L"sizeWidth",
          L"sizeLength",
          L"DoubleSided",
          L"invisible",
          L"castShadows",
          L"noDecay",
          L"skylightPortal",
          L"dome_spherical"},
         {},
         L"\"on\":1,\"vray_light_type\":2,\"targeted\":3,\"target_distance\":4,\"color\":5,\"color_mode\":6,"
         L"\"temperature\":7,\"intensity\":8,\"intensity_units\":9,\"half_width\":10,\"half_height\":11,"
         L"\"half_depth\":12,\"width\":13,\"height\":14,\"twosided_emission\":15,\"invisible\":16,\"cast_shadows\":17,"
         L"\"no_decay\":18,\"portal\":19,\"dome_spherical\":20"},
        {"V-Ray sun",
         CollectVRaySunParams,
         {L"enabled", L"intensity_multiplier", L"size_multiplier", L"filter_Color", L"color_mode", L"turbidity",
          L"invisible"},
         {},
         L"\"on\":1,\"intensity\":2,\"size_multiplier\":3,\"color\":4,\"color_mode\":5,\"turbidity\":6,"
         L"\"invisible\":7"},
        {"V-Ray IES",
         CollectVRayIesParams,
         {L"enabled", L"power", L"override_intensity", L"intensity_value", L"intensity_type", L"color", L"color_mode",
          L"color_temperature", L"filter_color", L"use_light_shape", L"shape", L"shape_actual", L"override_shape",
          L"cast_shadows", L"targeted"},
         {},
         L"\"on\":1,\"power\":2,\"override_intensity\":3,\"intensity_value\":4,\"intensity_type\":5,\"color\":6,"
         L"\"color_mode\":7,\"temperature\":8,\"filter_color\":9,\"use_light_shape\":10,\"shape\":11,"
         L"\"shape_actual\":12,\"override_shape\":13,\"cast_shadows\":14,\"targeted\":15"},
        {"photometric light of no known class: no distribution when the script gives none, shape point",
         CollectPhotometricLightParams,
         {L"on", L"intensity", L"intensityType", L"intensityAt", L"rgbFilter", L"useKelvin", L"kelvin", L"targeted",
          L"useMultiplier", L"multiplier", L"hotspot", L"falloff", L"xRotation", L"yRotation", L"zRotation",
          L"light_length", L"light_Width", L"light_Radius"},
         {L"light_length", L"light_Width", L"light_Radius"},
         L"\"on\":1,\"intensity\":2,\"intensity_type\":3,\"intensity_at\":4,\"color\":5,\"use_kelvin\":6,"
         L"\"temperature\":7,\"targeted\":8,\"use_multiplier\":9,\"multiplier\":10,\"hotspot\":11,\"falloff\":12,"
         L"\"web_rotation_x\":13,\"web_rotation_y\":14,\"web_rotation_z\":15,\"shape\":\"point\",\"length\":2.5,"
         L"\"width\":2.5,\"radius\":2.5"},
        {"V-Ray ambient light",
         CollectVRayAmbientLightParams,
         {L"enabled", L"color", L"intensity", L"mode", L"compensate_exposure"},
         {},
         L"\"on\":1,\"color\":2,\"intensity\":3,\"mode\":4,\"compensate_exposure\":5"},
    };
    for (const Case& c : cases) {
        Object* light = hostsim::MakeObject(L"Light", LIGHT_CLASS_ID);
        // Defined back to front: the order written is the collector's own.
        Block block(light);
        // Counts down, so blocks are defined in reverse read order: with 18 parameters, the last
        // one in the list is defined first, holding 18. Output in list order therefore shows that
        // the collector imposes its own order.
        for (size_t i = c.params.size(); i-- > 0;) {
            if (c.metres.count(c.params[i]))
                block.Float(c.params[i], 250);
            else
                block.Int(c.params[i], static_cast<int>(i + 1));
        }
        // The transform member always comes after the parameters, here kIdentity since the node
        // has no transform.
        EXPECT_EQ(Joined(c.collect(LightNode(light), 0)), c.expected + L"," + kIdentity) << c.what;
    }
}

TEST_F(LightParams, TheTargetIsWrittenOnlyWhereTheKindAsksForIt)
{
    struct Case {
        const char* what;
        Collector collect;
        int targeted;  // -1: no such parameter; 0 or 1: a Bool
        bool targetNode;
        bool written;
    };
    // CollectCoronaLightParams and CollectCoronaSunParams write the target only when targeted is
    // true and a target node exists. The sun, IES and photometric collectors that follow write it
    // whenever a target node exists, whatever the parameter says. CollectVRayLightParams and
    // CollectVRayAmbientLightParams never write it.
    const Case cases[] = {
        {"Corona light targeted with a target", CollectCoronaLightParams, 1, true, true},
        {"Corona light not targeted with a target", CollectCoronaLightParams, 0, true, false},
        {"Corona light targeted without a target", CollectCoronaLightParams, 1, false, false},
        {"Corona light without the parameter", CollectCoronaLightParams, -1, true, false},
        {"Corona sun targeted with a target", CollectCoronaSunParams, 1, true, true},
        {"Corona sun not targeted", CollectCoronaSunParams, 0, true, false},
        {"V-Ray light never", CollectVRayLightParams, 1, true, false},
        {"V-Ray sun with a target", CollectVRaySunParams, -1, true, true},
        {"V-Ray sun without", CollectVRaySunParams, 1, false, false},
        {"V-Ray IES with a target", CollectVRayIesParams, 0, true, true},
        {"photometric with a target", CollectPhotometricLightParams, 0, true, true},
        {"V-Ray ambient never", CollectVRayAmbientLightParams, 1, true, false},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        Object* light = hostsim::MakeObject(L"Light", LIGHT_CLASS_ID);
        if (c.targeted >= 0)
            Block(light).Bool(L"targeted", c.targeted == 1);
        INode* node = LightNode(light);
        if (c.targetNode) {
            INode* target = hostsim::MakeNode(L"target");
            // Target at (1, 2, 3) in the default inch units; each coordinate times 0.0254 gives
            // 0.0254, 0.0508 and 0.0762 metres.
            hostsim::SetObjectTM(target, hostsim::Translation(1, 2, 3));
            hostsim::SetTarget(node, target);
        }
        const JsonMemberList members = c.collect(node, 0);
        ASSERT_FALSE(members.empty()) << c.what;
        // The target position is appended inside the final transform member, not written as a
        // separate member.
        const std::wstring last(members.back());
        const std::wstring target = L",\"target_transform\":{\"position\":[0.0254,0.0508,0.0762]}";
        EXPECT_EQ(last, kIdentity + (c.written ? target : L"")) << c.what << ": transform entry (units in inches)";
    }
}

TEST_F(LightParams, AMeshLightSaysWhetherItHasItsMesh)
{
    struct Case {
        const char* what;
        std::function<void(Object* light)> setup;
        const wchar_t* hasMesh;  // the member, or null when there is none
    };
    // has_mesh appears only when type is the integer 3. It is true for a mesh_source node found in
    // a later block under any letter case, or for a geometry object among the light's references,
    // even after a null one. A text parameter of that name, an empty node or a non-geometry
    // reference gives false.
    const Case cases[] = {
        {"mesh type with its source node",
         [](Object* light) { Block(light).Int(L"type", 3).Node(L"mesh_source", hostsim::MakeNode(L"box")); },
         L"\"has_mesh\":true"},
        {"the name matches in any case, in a later block",
         [](Object* light) {
             Block(light).Int(L"type", 3).Node(L"mesh_source", nullptr);
             Block(light).Node(L"Mesh_Source", hostsim::MakeNode(L"box"));
         },
         L"\"has_mesh\":true"},
        {"a text parameter of that name is no node",
         [](Object* light) { Block(light).Int(L"type", 3).Text(L"mesh_source", L"box"); }, L"\"has_mesh\":false"},
        {"an empty source and no references",
         [](Object* light) { Block(light).Int(L"type", 3).Node(L"mesh_source", nullptr); }, L"\"has_mesh\":false"},
        {"a geometry reference counts",
         [](Object* light) {
             Block(light).Int(L"type", 3);
             hostsim::SetRefs(light, {nullptr, hostsim::MakeObject(L"Box", GEOMOBJECT_CLASS_ID)});
         },
         L"\"has_mesh\":true"},
        {"other references do not",
         [](Object* light) {
             Block(light).Int(L"type", 3);
             hostsim::SetRefs(light, {hostsim::MakeObject(L"Other", LIGHT_CLASS_ID)});
         },
         L"\"has_mesh\":false"},
        {"a plane light has no such member",
         [](Object* light) { Block(light).Int(L"type", 0).Node(L"mesh_source", hostsim::MakeNode(L"box")); }, nullptr},
        {"a type that is no integer", [](Object* light) { Block(light).Float(L"type", 3); }, nullptr},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        Object* light = hostsim::MakeObject(L"VRayLight", LIGHT_CLASS_ID);
        c.setup(light);
        const JsonMemberList members = CollectVRayLightParams(LightNode(light), 0);
        // The first member is whatever the collector writes before has_mesh, taken from the output
        // itself so only the has_mesh position and value are checked.
        const std::wstring type(members.front());
        const std::wstring expected = type + L"," + (c.hasMesh ? std::wstring(c.hasMesh) + L"," : L"") + kIdentity;
        EXPECT_EQ(Joined(members), expected) << c.what;
    }
}

TEST_F(LightParams, ANodeThatEvaluatesToNothingOrAForeignObjectGivesNoMembers)
{
    const Collector collectors[] = {CollectCoronaLightParams,   CollectCoronaSunParams,
                                    CollectVRayLightParams,     CollectVRaySunParams,
                                    CollectVRayIesParams,       CollectPhotometricLightParams,
                                    CollectStandardLightParams, CollectVRayAmbientLightParams};
    // A node with no object reference, which evaluates to nothing.
    INode* empty = hostsim::MakeNode(L"empty");
    for (Collector collect : collectors) {
        EXPECT_TRUE(collect(empty, 0).empty()) << "nothing evaluated";
        EXPECT_TRUE(collect(nullptr, 0).empty()) << "no node";
    }
    // The standard collector reads the general-light interface, which only the host's lights have.
    EXPECT_TRUE(CollectStandardLightParams(LightNode(hostsim::MakeObject(L"Box", GEOMOBJECT_CLASS_ID)), 0).empty())
        << "standard collector on geometry";
    // A light with the Omnilight class id in the light super class still gives nothing when the
    // simulated object lacks the interface, so the class id alone is not enough.
    EXPECT_TRUE(CollectStandardLightParams(
                    LightNode(hostsim::MakeObject(L"Omnilight", LIGHT_CLASS_ID, Class_ID(OMNI_LIGHT_CLASS_ID, 0))), 0)
                    .empty())
        << "standard collector on a light without the general-light interface";
}

TEST_F(LightParams, ThePhotometricDistributionComesFromTheScriptByHandle)
{
    // The handle is written into the snippet in decimal; the script itself answers -1 when no
    // object has that handle or its distribution cannot be read as an integer.
    const std::wstring snippet = L"(local n = getAnimByHandle 12345678901; if n == undefined then (-1) else (try "
                                 L"((n.distribution) as integer) catch (-1)))";
    struct Case {
        const char* what;
        AnimHandle handle;
        hostsim::ScriptAnswer answer;
        int32_t expected;
        size_t scripts;
    };
    // A failed script and a text answer both give -1, even text that reads as a number; handle 0
    // runs no script at all and gives -1.
    const Case cases[] = {
        {"an integer answer", 12345678901ull, hostsim::ScriptAnswer::Int(4), 4, 1},
        {"the script fails", 12345678901ull, hostsim::ScriptAnswer::Of(hostsim::ScriptAnswer::Failure), -1, 1},
        {"a text answer is no number", 12345678901ull, hostsim::ScriptAnswer::Str(L"3"), -1, 1},
        {"no handle: no script at all", 0, hostsim::ScriptAnswer::Int(4), -1, 0},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        INode* node = hostsim::MakeNode(L"lamp");
        hostsim::SetHandle(node, c.handle);
        hostsim::OnScript(hostsim::Match::Exact, snippet, c.answer);
        EXPECT_EQ(QueryPhotometricDistribution(node), c.expected) << c.what;
        // ASSERT so the first script is never indexed when none was recorded.
        ASSERT_EQ(hostsim::ScriptCalls().size(), c.scripts) << c.what << ": scripts run";
        if (c.scripts) {
            EXPECT_EQ(hostsim::ScriptCalls()[0].text, snippet) << c.what << ": snippet";
        }
    }
}

}  // namespace
