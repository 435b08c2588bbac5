/*
 * Tests CollectCamerasJson, which goes through the scene's nodes and writes one JSON record per
 * camera into a text fragment that opens with a comma. It adds a log line per camera and then a
 * count line, and the file also tests ReadParamAsDouble. Each test builds a scene in the hostsim
 * fake host, which SetUp resets and puts in centimetre units. It then runs the collector and
 * compares the fragment text, its parsed form and the log. It also checks what the fake recorded
 * on the camera: which lens value was read, at what time and with what interval.
 */
#include "scene/cameras_json.h"

#include <hostsim/cameras.h>
#include <hostsim/hostsim.h>
#include <hostsim/scene.h>
#include <hostsim/units.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>

using namespace zv;

namespace {

class CamerasJsonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        hostsim::SetSystemUnit(UNITS_CENTIMETERS, 1.0);  // positions and targets shrink to a hundredth
    }

    // Makes a node whose object reference is the camera, so the collector sees it as a camera
    // node; no transform is set here, so callers that care set one.
    static INode* CameraNode(const wchar_t* name, CameraObject* camera)
    {
        INode* node = hostsim::MakeNode(name);
        hostsim::SetObjectRef(node, camera);
        return node;
    }
};

// The fragment as the package holds it, wrapped into an object a parser reads.
nlohmann::json Parsed(const std::wstring& fragment)
{
    // Skips the first character, the comma the fragment opens with, and braces the rest so the
    // result parses as one object.
    return nlohmann::json::parse("{" + std::string(fragment.begin() + 1, fragment.end()) + "}");
}

TEST_F(CamerasJsonTest, FreeAndTargetCamerasInWalkOrder)
{
    // No field-of-view function, so the expected fov_horizontal for this camera is 0.785398, a
    // quarter of pi.
    CameraObject* free = hostsim::MakeCamera(L"Freecamera", nullptr);
    // Lens fields in order: orthographic, target distance, clip on, near, far, as the expected
    // text shows for the second camera.
    hostsim::SetCameraLens(free, {true, 0.0f, false, 1.0f, 1000.0f});
    // The quotes in the name must come out escaped in camera_name and unescaped in the log line.
    INode* freeNode = CameraNode(L"Free \"Cam\"", free);
    // An unnormalised up row and a view along +Y.
    hostsim::SetObjectTM(freeNode, Matrix3(Point3(1, 0, 0), Point3(0, 0, 2), Point3(0, -3, 0), Point3(10, 0, 0)));

    // The lambda is this camera's field of view, 0.5 at any time, which becomes fov_horizontal.
    CameraObject* aimed = hostsim::MakeCamera(L"Targetcamera", [](TimeValue) { return 0.5f; });
    hostsim::SetCameraLens(aimed, {true, 50.0f, true, 2.0f, 500.0f});
    // Both film widths are read, film_width_mm first, and each lands in its own sensor_width line
    // in that order.
    hostsim::Block(aimed).Float(L"film_width_mm", 36).Float(L"film_width", 35);
    INode* aimedNode = CameraNode(L"Aimed", aimed);
    // Scaled to a hundredth this is position [1, 2, 3]; the identity rotation gives up [0, 1, 0]
    // and direction the negated third row, [-0, -0, -1].
    hostsim::SetObjectTM(aimedNode, hostsim::Translation(100, 200, 300));
    INode* target = hostsim::MakeNode(L"Aimed.Target");
    // The target node's transform, scaled, gives the expected target [1, 2, 0].
    hostsim::SetNodeTM(target, hostsim::Translation(100, 200, 0));
    hostsim::SetObjectTM(target, hostsim::Translation(7, 7, 7));  // the pivot, not this, is the target point
    hostsim::SetTarget(aimedNode, target);

    INode* box = hostsim::MakeNode(L"Box");
    // A geometry node among the cameras must give no record and no log line.
    hostsim::SetObjectRef(box, hostsim::MakeClass<GeomObject>(L"Box"));

    ExportLog log{L"earlier"};
    const std::wstring text = CollectCamerasJson(log);
    // Free camera: 10 cm becomes 0.1, direction is the negated, normalised third row (0, -3, 0)
    // giving (-0, 1, -0), target is position plus direction, up is the normalised second row, and
    // basis keeps the raw rows. Its record has no target_distance, clip planes, ortho_width or
    // sensor_width. Aimed camera: ortho_width 25.5342 is 2 × 50 × tan(0.5 / 2), using the unscaled
    // target distance.
    const wchar_t* expected = L",\n  \"cameras\": [\n"
                              L"  {\n"
                              L"    \"camera_name\": \"Free \\\"Cam\\\"\",\n"
                              L"    \"layer\": \"\",\n"
                              L"    \"layer_id\": -1,\n"
                              L"    \"camera_class\": \"Freecamera\",\n"
                              L"    \"position\": [0.1, 0, 0],\n"
                              L"    \"target\": [0.1, 1, 0],\n"
                              L"    \"direction\": [-0, 1, -0],\n"
                              L"    \"up\": [0, 0, 1],\n"
                              L"    \"fov_horizontal\": 0.785398,\n"
                              L"    \"has_target\": false,\n"
                              L"    \"ortho\": true,\n"
                              L"    \"basis\": [[1,0,0], [0,0,2], [0,-3,0]],\n"
                              L"    \"clip_on\":false\n"
                              L"  },\n"
                              L"  {\n"
                              L"    \"camera_name\": \"Aimed\",\n"
                              L"    \"layer\": \"\",\n"
                              L"    \"layer_id\": -1,\n"
                              L"    \"camera_class\": \"Targetcamera\",\n"
                              L"    \"position\": [1, 2, 3],\n"
                              L"    \"target\": [1, 2, 0],\n"
                              L"    \"direction\": [-0, -0, -1],\n"
                              L"    \"up\": [0, 1, 0],\n"
                              L"    \"fov_horizontal\": 0.5,\n"
                              L"    \"has_target\": true,\n"
                              L"    \"ortho\": true,\n"
                              L"    \"basis\": [[1,0,0], [0,1,0], [0,0,1]],\n"
                              L"    \"target_distance\":50,\n"
                              L"    \"clip_on\":true,\n"
                              L"    \"clip_near\":2,\n"
                              L"    \"clip_far\":500,\n"
                              L"    \"ortho_width\":25.5342,\n"
                              L"    \"sensor_width\":36,\n"
                              L"    \"sensor_width\":35\n"
                              L"  }\n"
                              L"  ]";
    EXPECT_EQ(text, expected) << "fragment";
    // The parser also accepts the repeated sensor_width key.
    EXPECT_NO_THROW(Parsed(text)) << "valid JSON inside the package";
    // The earlier entry stays first; the collector appends one line per camera in node order, then
    // the count.
    const ExportLog expectedLog{L"earlier", L"  camera exported: Free \"Cam\"", L"  camera exported: Aimed",
                                L"Cameras exported: 2"};
    EXPECT_EQ(log, expectedLog) << "log";

    const std::vector<hostsim::LensRead>& reads = hostsim::LensReads(aimed);
    // Only the target camera's reads are counted; the which field names the value read, 0 standing
    // for the target distance.
    ASSERT_EQ(reads.size(), 3u) << "the target distance, then both clip planes";
    EXPECT_EQ(reads[0].which, 0) << "target distance first";
    EXPECT_EQ(reads[1].which, CAM_HITHER_CLIP) << "near plane first";
    EXPECT_EQ(reads[2].which, CAM_YON_CLIP) << "then the far plane";
    for (const hostsim::LensRead& read : reads)
        EXPECT_TRUE(read.valid == Interval()) << "each read gets a fresh empty interval";
}

TEST_F(CamerasJsonTest, NoCameraGivesNoTextButTheCountLine)
{
    INode* box = hostsim::MakeNode(L"Box");
    hostsim::SetObjectRef(box, hostsim::MakeClass<GeomObject>(L"Box"));
    // A camera node whose world state evaluates to no object is skipped like the box, so the count
    // is 0 and the fragment is empty rather than an empty array.
    INode* stopped = CameraNode(L"Gone", hostsim::MakeCamera(L"Freecamera", nullptr));
    hostsim::SetWorldState(stopped, static_cast<Object*>(nullptr));
    ExportLog log;
    EXPECT_EQ(CollectCamerasJson(log), L"") << "fragment";
    EXPECT_EQ(log, ExportLog{L"Cameras exported: 0"}) << "log";
}

TEST_F(CamerasJsonTest, ReadsHappenAtTheSceneTime)
{
    // Scene time 320 must reach the field-of-view read and every lens read.
    hostsim::Core().time = 320;
    CameraObject* camera = hostsim::MakeCamera(L"Targetcamera", nullptr);
    hostsim::SetCameraLens(camera, {false, 50.0f, true, 1.0f, 10.0f});
    CameraNode(L"Cam", camera);
    ExportLog log;
    CollectCamerasJson(log);
    ASSERT_EQ(hostsim::FovReads(camera).size(), 1u) << "one field-of-view read";
    EXPECT_EQ(hostsim::FovReads(camera)[0].t, 320) << "field of view";
    for (const hostsim::LensRead& read : hostsim::LensReads(camera))
        EXPECT_EQ(read.t, 320) << "lens read " << read.which;
}

// The exposure member of a physical camera: ISO 100, 1/100 s, f/2, 50 mm,
// focused at 1 m (millimetre scene units) unless a case says otherwise.
TEST_F(CamerasJsonTest, ExposureValueFromThePhysicalCameraSettings)
{
    // One row per exposure case: the five block inputs, the lens target distance and the expected
    // exposure_ev text.
    struct Case {
        const char* what;
        std::function<void(hostsim::Block&)> extra;  // parameters after the five inputs
        float iso, shutter, exposure, fNumber, focal, targetDistance;
        const char* ev;  // null: no member
    };
    auto none = [](hostsim::Block&) {};
    // Against the first row: a 2000 mm focus override gives 13.2069, and a 40 mm focus under the
    // 50 mm focal length is treated as magnification 1, giving 13.28. Exposure 0, zero ISO or
    // shutter, zero or negative aperture or a negative focal length drop the member. A negative or
    // NaN exposure switch still counts as on.
    const Case cases[] = {
        {"focused at the target distance", none, 100, 0.01f, 1, 2, 50, 1000, "13.132"},
        {"focus override used", [](hostsim::Block& b) { b.Int(L"specify_focus", 1).Float(L"focus_distance", 2000); },
         100, 0.01f, 1, 2, 50, 1000, "13.2069"},
        {"override switched off", [](hostsim::Block& b) { b.Int(L"specify_focus", 0).Float(L"focus_distance", 2000); },
         100, 0.01f, 1, 2, 50, 1000, "13.132"},
        {"override without a distance", [](hostsim::Block& b) { b.Bool(L"specify_focus", true); }, 100, 0.01f, 1, 2, 50,
         1000, "13.132"},
        {"focus closer than the focal length: magnification 1", none, 100, 0.01f, 1, 2, 50, 40, "13.28"},
        {"exposure off", none, 100, 0.01f, 0, 2, 50, 1000, nullptr},
        {"no ISO", none, 0, 0.01f, 1, 2, 50, 1000, nullptr},
        {"no shutter", none, 100, 0, 1, 2, 50, 1000, nullptr},
        {"no aperture", none, 100, 0.01f, 1, 0, 50, 1000, nullptr},
        {"no focal length", none, 100, 0.01f, 1, 2, -50, 1000, nullptr},
        {"negative aperture", none, 100, 0.01f, 1, -2, 50, 1000, nullptr},
        {"negative exposure switch: still on", none, 100, 0.01f, -1, 2, 50, 1000, "13.132"},
        {"exposure switch not a number: still on", none, 100, 0.01f, NAN, 2, 50, 1000, "13.132"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh host, so the millimetre unit is set after the reset rather
        // than taken from SetUp.
        hostsim::Reset();
        hostsim::SetSystemUnit(UNITS_MILLIMETERS, 1.0);
        CameraObject* camera = hostsim::MakeCamera(L"Physical", nullptr);
        // Lens: not orthographic, the case's target distance, clip off.
        hostsim::SetCameraLens(camera, {false, c.targetDistance, false, 1.0f, 1000.0f});
        hostsim::Block block(camera);
        // ISO and shutter always go in as floats; for the switch below, NaN is not equal to its
        // floor, so it is stored as a float while -1, 0 and 1 go in as ints.
        block.Float(L"ISO", c.iso).Float(L"shutter_speed", c.shutter);
        // A whole switch value as the cameras hold it; anything else as a float.
        if (c.exposure == std::floor(c.exposure))
            block.Int(L"exposure", static_cast<int>(c.exposure));
        else
            block.Float(L"exposure", c.exposure);
        block.Float(L"f_number", c.fNumber).Float(L"focal_length", c.focal);
        // Focus parameters, if any, come after the five inputs.
        c.extra(block);
        CameraNode(L"Cam", camera);
        ExportLog log;
        // Comparing dump() of the parsed value checks the number as written, to six significant
        // digits such as 13.2069.
        const nlohmann::json record = Parsed(CollectCamerasJson(log))["cameras"][0];
        if (c.ev)
            EXPECT_EQ(record.value("exposure_ev", nlohmann::json()).dump(), c.ev) << c.what;
        else
            EXPECT_FALSE(record.contains("exposure_ev")) << c.what;
    }
}

TEST_F(CamerasJsonTest, ExposureNeedsEveryInputAsANumber)
{
    struct Case {
        const char* what;
        std::function<void(hostsim::Block&)> params;
    };
    const Case cases[] = {
        {"shutter speed missing",
         [](hostsim::Block& b) {
             // Every other input is present and numeric, so the missing shutter speed alone must
             // drop the member.
             b.Float(L"ISO", 100).Int(L"exposure", 1).Float(L"f_number", 2).Float(L"focal_length", 50);
         }},
        {"focal length is a text",
         [](hostsim::Block& b) {
             b.Float(L"ISO", 100).Float(L"shutter_speed", 0.01f).Int(L"exposure", 1).Float(L"f_number", 2);
             // The text holds a number, yet a text parameter still does not count.
             b.Text(L"focal_length", L"50");
         }},
        {"exposure switch is a text",
         [](hostsim::Block& b) {
             b.Float(L"ISO", 100).Float(L"shutter_speed", 0.01f).Float(L"f_number", 2).Float(L"focal_length", 50);
             // The switch is also needed as a number; a text holding 1 does not turn exposure on.
             b.Text(L"exposure", L"1");
         }},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        CameraObject* camera = hostsim::MakeCamera(L"Physical", nullptr);
        hostsim::Block block(camera);
        c.params(block);
        CameraNode(L"Cam", camera);
        ExportLog log;
        // No lens is set, so only the parameter checks decide whether the member appears; the
        // camera record itself must still be written.
        EXPECT_FALSE(Parsed(CollectCamerasJson(log))["cameras"][0].contains("exposure_ev")) << c.what;
    }
}

TEST(ReadParamAsDouble, NumbersAndSwitchesOnly)
{
    hostsim::Reset();
    Animatable* camera = hostsim::MakeCamera(L"Physical", nullptr);
    hostsim::Block(camera)
        .Float(L"aFloat", 2.5f)
        .Int(L"anInt", 7)
        .Bool(L"aBool", true)
        .Float(L"aPercent", 0.25f, TYPE_PCNT_FRAC)
        .Text(L"aText", L"3")
        .Rgb(L"aColor", Color(1, 1, 1));
    struct Case {
        const wchar_t* name;
        bool found;
        double value;
    };
    // Lookup ignores case (ANINT finds anInt), a bool reads as 1, and a percent reads as its
    // stored fraction 0.25 rather than 25. Text, colour and missing names return false.
    const Case cases[] = {
        {L"aFloat", true, 2.5}, {L"ANINT", true, 7},    {L"aBool", true, 1},     {L"aPercent", true, 0.25},
        {L"aText", false, -1},  {L"aColor", false, -1}, {L"missing", false, -1},
    };
    for (const Case& c : cases) {
        // The -1 preset must survive a failed read, since the value is written only when the read
        // succeeds.
        double value = -1;
        EXPECT_EQ(ReadParamAsDouble(camera, c.name, value), c.found) << "found " << c.name;
        EXPECT_EQ(value, c.value) << "value " << c.name;
    }
}

}  // namespace
