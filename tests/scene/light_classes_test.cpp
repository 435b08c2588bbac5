/*
 * Tests ClassifyLight on a node and the two name lookups on its object, all driven by one table so
 * each row states every result for the same class name, super class, class id and optional webfile
 * parameter. An exact renderer class name decides the kind before any id or super class is
 * considered. A photometric id yields the Photometric kind only with both halves and the light
 * super class, while the shape lookup checks the id alone. A non-empty IES file makes any
 * otherwise unmatched or standard light Photometric.
 */
#include "scene/light_classes.h"

#include <hostsim/hostsim.h>
#include <hostsim/scene.h>

#include <gtest/gtest.h>

using namespace zv;

namespace {

using hostsim::Block;

TEST(LightClasses, EveryKnownClassNameAndIdGivesItsKindStandardNameAndShape)
{
    struct Case {
        const char* what;
        const wchar_t* className;
        SClass_ID superClass;
        Class_ID id;
        const wchar_t* webfile;  // null: no such parameter
        LightKind kind;
        const wchar_t* standardName;  // null: none
        const wchar_t* shape;         // null: none
    };
    // A default Class_ID for rows where only the class name should decide.
    const Class_ID noId;
    // Each photometric shape is reached by two ids, and a mix of halves from two listed ids
    // matches nothing; the shape lookup also ignores a renderer class name, as the CoronaLight row
    // with a photometric id shows.
    const Case cases[] = {
        {"Corona light", L"CoronaLight", LIGHT_CLASS_ID, noId, nullptr, LightKind::CoronaLight, nullptr, nullptr},
        {"Corona sun", L"CoronaSun", LIGHT_CLASS_ID, noId, nullptr, LightKind::CoronaSun, nullptr, nullptr},
        {"V-Ray light", L"VRayLight", LIGHT_CLASS_ID, noId, nullptr, LightKind::VRayLight, nullptr, nullptr},
        {"V-Ray sun", L"VRaySun", LIGHT_CLASS_ID, noId, nullptr, LightKind::VRaySun, nullptr, nullptr},
        {"V-Ray IES", L"VRayIES", LIGHT_CLASS_ID, noId, nullptr, LightKind::VRayIES, nullptr, nullptr},
        {"V-Ray ambient", L"VRayAmbientLight", LIGHT_CLASS_ID, noId, nullptr, LightKind::VRayAmbientLight, nullptr,
         nullptr},
        {"a renderer name wins over any super class", L"VRaySun", GEOMOBJECT_CLASS_ID, noId, nullptr,
         LightKind::VRaySun, nullptr, nullptr},
        {"a renderer name wins over a photometric id", L"CoronaLight", LIGHT_CLASS_ID, Class_ID(0x32375FCC, 0x0B025CF0),
         nullptr, LightKind::CoronaLight, nullptr, L"point"},
        {"names compare exactly", L"coronalight", LIGHT_CLASS_ID, noId, nullptr, LightKind::None, nullptr, nullptr},
        {"a longer name is another class", L"VRayLightEx", LIGHT_CLASS_ID, noId, nullptr, LightKind::None, nullptr,
         nullptr},

        {"photometric 1", L"P", LIGHT_CLASS_ID, Class_ID(0x32375FCC, 0x0B025CF0), nullptr, LightKind::Photometric,
         nullptr, L"point"},
        {"photometric 2", L"P", LIGHT_CLASS_ID, Class_ID(0x658D4F97, 0x72CD4259), nullptr, LightKind::Photometric,
         nullptr, L"point"},
        {"photometric 3", L"P", LIGHT_CLASS_ID, Class_ID(0x78207401, 0x357F1D58), nullptr, LightKind::Photometric,
         nullptr, L"line"},
        {"photometric 4", L"P", LIGHT_CLASS_ID, Class_ID(0x45076885, 0x40791449), nullptr, LightKind::Photometric,
         nullptr, L"line"},
        {"photometric 5", L"P", LIGHT_CLASS_ID, Class_ID(0x36507D92, 0x105A1A47), nullptr, LightKind::Photometric,
         nullptr, L"rectangle"},
        {"photometric 6", L"P", LIGHT_CLASS_ID, Class_ID(0x71794F9D, 0x70AE52F2), nullptr, LightKind::Photometric,
         nullptr, L"rectangle"},
        {"photometric 7", L"P", LIGHT_CLASS_ID, Class_ID(0x5BCC6D42, 0x0C4F430E), nullptr, LightKind::Photometric,
         nullptr, L"disc"},
        {"photometric 8", L"P", LIGHT_CLASS_ID, Class_ID(0x38732348, 0x201758B3), nullptr, LightKind::Photometric,
         nullptr, L"disc"},
        {"photometric 9", L"P", LIGHT_CLASS_ID, Class_ID(0x7CA93582, 0x1ABB6B32), nullptr, LightKind::Photometric,
         nullptr, L"sphere"},
        {"photometric 10", L"P", LIGHT_CLASS_ID, Class_ID(0x33FC7AE9, 0x54433DC5), nullptr, LightKind::Photometric,
         nullptr, L"sphere"},
        {"photometric 11", L"P", LIGHT_CLASS_ID, Class_ID(0x46F634E3, 0x0A327AAF), nullptr, LightKind::Photometric,
         nullptr, L"cylinder"},
        {"photometric 12", L"P", LIGHT_CLASS_ID, Class_ID(0x7C8B5B10, 0x4BD33E86), nullptr, LightKind::Photometric,
         nullptr, L"cylinder"},
        {"a photometric id needs both parts", L"P", LIGHT_CLASS_ID, Class_ID(0x32375FCC, 0x72CD4259), nullptr,
         LightKind::None, nullptr, nullptr},
        {"an unknown light class with an IES file", L"P", LIGHT_CLASS_ID, Class_ID(0x1234, 0x5678), L"C:\\a.ies",
         LightKind::Photometric, nullptr, nullptr},
        {"an IES file beats a standard class", L"P", LIGHT_CLASS_ID, Class_ID(OMNI_LIGHT_CLASS_ID, 0), L"a.ies",
         LightKind::Photometric, L"StdOmni", nullptr},
        {"an empty IES file name counts for nothing", L"P", LIGHT_CLASS_ID, Class_ID(0x1234, 0x5678), L"",
         LightKind::None, nullptr, nullptr},

        {"omni", L"Omnilight", LIGHT_CLASS_ID, Class_ID(0x1011, 0), nullptr, LightKind::Standard, L"StdOmni", nullptr},
        {"target spot", L"Targetspot", LIGHT_CLASS_ID, Class_ID(0x1012, 0), nullptr, LightKind::Standard, L"StdSpot",
         nullptr},
        {"free spot", L"Freespot", LIGHT_CLASS_ID, Class_ID(0x1014, 0), nullptr, LightKind::Standard, L"StdSpot",
         nullptr},
        {"directional", L"Directionallight", LIGHT_CLASS_ID, Class_ID(0x1013, 0), nullptr, LightKind::Standard,
         L"StdDirect", nullptr},
        {"target directional", L"TargetDirectionallight", LIGHT_CLASS_ID, Class_ID(0x1015, 0), nullptr,
         LightKind::Standard, L"StdDirect", nullptr},
        {"a standard id needs a second part of 0", L"Omnilight", LIGHT_CLASS_ID, Class_ID(0x1011, 1), nullptr,
         LightKind::None, nullptr, nullptr},
        {"a standard id outside the light class", L"Omnilight", GEOMOBJECT_CLASS_ID, Class_ID(0x1011, 0), nullptr,
         LightKind::None, nullptr, nullptr},
        {"a photometric id outside the light class", L"P", GEOMOBJECT_CLASS_ID, Class_ID(0x32375FCC, 0x0B025CF0),
         nullptr, LightKind::None, nullptr, L"point"},
        {"another light class", L"Skylight", LIGHT_CLASS_ID, Class_ID(0x7bf61478, 0x522e4705), nullptr, LightKind::None,
         nullptr, nullptr},
    };
    // Each row gets a fresh simulation, an object of its class and a node referencing it; webfile
    // is added only when the row gives one, so null means the parameter is absent, not empty.
    for (const Case& c : cases) {
        hostsim::Reset();
        Object* object = hostsim::MakeObject(c.className, c.superClass, c.id);
        if (c.webfile)
            Block(object).Text(L"webfile", c.webfile, TYPE_FILENAME);
        INode* node = hostsim::MakeNode(L"n");
        hostsim::SetObjectRef(node, object);

        // ClassifyLight goes through the node at time 0, while the name lookups take the object
        // directly.
        EXPECT_EQ(ClassifyLight(node, 0), c.kind) << c.what << ": kind";
        const wchar_t* standard = GetStandardLightClassName(object);
        // Null results are mapped to (none) so null and an expected name compare as strings with a
        // readable failure message.
        EXPECT_EQ(std::wstring(standard ? standard : L"(none)"), c.standardName ? c.standardName : L"(none)")
            << c.what << ": standard name";
        const wchar_t* shape = GetPhotometricShapeName(object);
        EXPECT_EQ(std::wstring(shape ? shape : L"(none)"), c.shape ? c.shape : L"(none)") << c.what << ": shape";
    }
}

TEST(LightClasses, ANodeThatEvaluatesToNothingIsNoLight)
{
    hostsim::Reset();
    INode* node = hostsim::MakeNode(L"n");
    hostsim::SetObjectRef(node, hostsim::MakeObject(L"CoronaLight", LIGHT_CLASS_ID));
    // The node references a known light class, but its evaluated state is null; classification
    // must follow the evaluated result and give None.
    hostsim::SetWorldState(node, static_cast<Object*>(nullptr));
    EXPECT_EQ(ClassifyLight(node, 0), LightKind::None) << "nothing evaluated";
    // All three functions accept null input and answer None or null.
    EXPECT_EQ(ClassifyLight(nullptr, 0), LightKind::None) << "no node";
    EXPECT_EQ(GetStandardLightClassName(nullptr), nullptr) << "no object: no standard name";
    EXPECT_EQ(GetPhotometricShapeName(nullptr), nullptr) << "no object: no shape";
}

}  // namespace
