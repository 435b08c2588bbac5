/*
 * Runs WriteAnimationJson against the hostsim scene and checks the animation.json it leaves in a
 * fresh temporary folder. The AnimationJson fixture resets the simulated core to 25 fps, 192 ticks
 * per frame, a frame range of 0..4 and a half-metre system unit. Its Geometry, Sliding and Still
 * helpers build meshes whose node transforms are functions of time. Table tests call TearDown then
 * SetUp for each case, so every case starts from an empty scene and folder. They then check the
 * returned AnimExportResult, the ExportLog lines, and the file, either byte for byte or parsed
 * with nlohmann::json. Further tests cover lens reads, an unwritable folder, a replaced file, a
 * size cap, swept allocation failures and a smooth motion rebuilt from the written keys.
 */
#include "scene/animation_json.h"

#include "alloc_failure.h"

#include <hostsim/cameras.h>
#include <hostsim/hostsim.h>
#include <hostsim/scene.h>
#include <hostsim/units.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

using namespace zv;

namespace {

namespace fs = std::filesystem;

const int kTpf = 192;  // 25 frames per second
const double kPi = 3.141592653589793;

// The fixed start of every file, up to the opening of the nodes array; the %FIRST% and %LAST%
// markers are filled in by Head with the frame range.
const char* const kHead =
    "{\"format\":\"zentrova-animation\",\"version\":1,\"fps\":25,\"frame_start\":%FIRST%,\"frame_end\":%LAST%,"
    "\"units\":\"m\",\"rotation_mode\":\"XYZ\","
    "\"tolerance\":{\"location_m\":1e-05,\"rotation_rad\":1e-05,\"scale\":1e-05},"
    "\"source\":\"3ds Max 2027 / Zentrova 3.63\",\"nodes\":[";

std::string Head(int first, int last)
{
    std::string head = kHead;
    // 7 and 6 are the lengths of the %FIRST% and %LAST% markers; each is replaced once.
    head.replace(head.find("%FIRST%"), 7, std::to_string(first));
    head.replace(head.find("%LAST%"), 6, std::to_string(last));
    return head;
}

// Ticks to whole frames by integer division, truncating toward zero, e.g. 384 gives 2 and -250
// gives -1.
int FrameOf(TimeValue t) { return t / kTpf; }

// Exact quarter turns about X or Z, so every sampled number is exact.
Matrix3 QuarterTurns(char axis, int quarters, Point3 move = Point3())
{
    // Cosine and sine of 0, 1, 2 and 3 quarter turns, held exactly so the sampled numbers carry no
    // rounding.
    static const float cosines[4] = {1, 0, -1, 0};
    static const float sines[4] = {0, 1, 0, -1};
    // The double modulo maps negative counts into 0..3, e.g. -1 gives 3 and -2 gives 2.
    const float c = cosines[((quarters % 4) + 4) % 4];
    const float s = sines[((quarters % 4) + 4) % 4];
    // Axis 'x' turns about X; any other letter turns about Z. Matrix3 takes the three rows, then
    // the translation.
    if (axis == 'x')
        return Matrix3(Point3(1, 0, 0), Point3(0, c, s), Point3(0, -s, c), move);
    return Matrix3(Point3(c, s, 0), Point3(-s, c, 0), Point3(0, 0, 1), move);
}

Matrix3 Rows(Point3 x, Point3 y, Point3 z, Point3 move) { return Matrix3(x, y, z, move); }

class AnimationJson : public ::testing::Test {
public:
    void SetUp() override
    {
        // Clears the simulated scene and core so each case reconfigures them from scratch.
        hostsim::Reset();
        hostsim::Core().ticksPerFrame = kTpf;
        hostsim::Core().frameRate = 25;
        hostsim::Core().animRange = Interval(0, 4 * kTpf);
        hostsim::SetSystemUnit(UNITS_METERS, 0.5);  // lengths halve on the way to metres
        // Windows temp directory, read into a MAX_PATH wide buffer.
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id plus a static counter give every SetUp call, including the repeated calls
        // inside table tests, a folder of its own.
        static int counter = 0;
        folder =
            fs::path(temp) / (L"zv_anim_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter));
        fs::create_directories(folder);
    }
    // Removes the folder and everything written in it; errors go into an unread error_code, so a
    // folder that is already gone is no failure.
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Makes a node carrying a Box geometry object whose node transform is nodeTM at each time;
    // parent, when given, makes it a child of that node.
    INode* Geometry(const wchar_t* name, std::function<Matrix3(TimeValue)> nodeTM, INode* parent = nullptr)
    {
        INode* node = hostsim::MakeNode(name, parent);
        hostsim::SetObjectRef(node, hostsim::MakeObject(L"Box", GEOMOBJECT_CLASS_ID));
        hostsim::SetNodeTM(node, std::move(nodeTM));
        return node;
    }
    // Moves 2 units (1 m) along one axis per frame.
    static std::function<Matrix3(TimeValue)> Sliding(int axis)
    {
        return [axis](TimeValue t) {
            // The chosen axis gets 2 units per frame, which the half-metre unit turns into 1 m, so
            // frame 4 sits at 4 m.
            Point3 p;
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = 2.0f * FrameOf(t);
            return hostsim::Translation(p.x, p.y, p.z);
        };
    }
    static std::function<Matrix3(TimeValue)> Still()
    {
        // Identity at every time, for nodes that never move.
        return [](TimeValue) { return Matrix3(); };
    }

    AnimExportResult Write()
    {
        // Cleared first so each call's lines can be compared as a whole.
        log.clear();
        return WriteAnimationJson(folder.wstring(), log);
    }
    // The name the tests expect the written file to have inside the folder.
    fs::path File() const { return folder / L"animation.json"; }
    std::string FileText() const
    {
        // Read in binary so the text compares byte for byte, line ends included; a missing file
        // reads as empty.
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path folder;
    ExportLog log;
};

// Rotation and scale curves of a node that only translates: one key per axis at frame 0, with
// value 0 for rotation and 1 for scale and slope 0; each key is [frame, value, slope], and the
// final brace closes the curves object.
const char* const kStillCurves =
    "\"rotation_euler\":[[[0,0,0]],[[0,0,0]],[[0,0,0]]],\"scale\":[[[0,1,0]],[[0,1,0]],[[0,1,0]]]}";

// The record of a mesh at rest at the origin that slides 1 m along X per frame
// (Sliding(0) over frames 0..4); the name as the file spells it.
std::string SlidingXRecord(const std::string& jsonName)
{
    // Location X has two keys, 0 at frame 0 and 4 at frame 4, each with slope 1; the other eight
    // channels keep one key each, ten keys in all, matching the ten in the log line. The record's
    // closing brace ends the node, and callers add the separating commas.
    return "\n{\"name\":\"" + jsonName + "\",\"kind\":\"mesh\",\"rest\":[1,0,0,0,1,0,0,0,1,0,0,0]," +
           "\"curves\":{\"location\":[[[0,0,1],[4,4,1]],[[0,0,0]],[[0,0,0]]]," + kStillCurves + "}";
}

// build fills the fresh scene; text is the whole expected file, logLine the single log line, and
// nodes and keys the expected counts.
struct FileCase {
    const char* what;
    std::function<void(AnimationJson&)> build;
    std::string text;
    std::wstring logLine;
    int nodes;
    int keys;
};

TEST_F(AnimationJson, MovingScenesAreWrittenByteForByte)
{
    const std::string identityRest = "\"rest\":[1,0,0,0,1,0,0,0,1,0,0,0]";
    const FileCase cases[] = {
        {"a moving box, named with quotes and a non-ASCII letter, its object offset ignored",
         [](AnimationJson& t) {
             // The quotes in the name come out backslash-escaped in the file; the object transform
             // climbs in Z but never reaches the record, which matches a plain sliding box.
             INode* box = t.Geometry(L"Box \"1\" \u00e9", Sliding(0));
             hostsim::SetObjectTM(box, [](TimeValue tm) { return hostsim::Translation(0, 0, 10.0f + FrameOf(tm)); });
         },
         Head(0, 4) + SlidingXRecord("Box \\\"1\\\" \xc3\xa9") + "\n]}\n",
         L"Animation: 1 moving node(s), 10 key(s), frames 0..4", 1, 10},
        {"a static box among moving ones, parents before children, a hidden one included",
         [](AnimationJson& t) {
             // Spinner turns a quarter about Z per frame, so rz runs from 0 to 2pi over frames
             // 0..4 with slope pi/2. Still never moves and is left out. Hidden slides along Y and
             // is written despite being hidden. Records come in the order Mover, Spinner, Hidden.
             INode* mover = t.Geometry(L"Mover", Sliding(0));
             t.Geometry(
                 L"Spinner", [](TimeValue tm) { return QuarterTurns('z', FrameOf(tm)); }, mover);
             INode* still = t.Geometry(L"Still", Still());
             INode* hidden = t.Geometry(L"Hidden", Sliding(1), still);
             hostsim::SetHidden(hidden, true);
         },
         Head(0, 4) + SlidingXRecord("Mover") + ",\n{\"name\":\"Spinner\",\"kind\":\"mesh\"," + identityRest +
             ",\"curves\":{\"location\":[[[0,0,0]],[[0,0,0]],[[0,0,0]]],"
             "\"rotation_euler\":[[[0,0,0]],[[0,0,0]],[[0,0,1.570796327],[4,6.283185307,1.570796327]]],"
             "\"scale\":[[[0,1,0]],[[0,1,0]],[[0,1,0]]]}}" +
             ",\n{\"name\":\"Hidden\",\"kind\":\"mesh\"," + identityRest +
             ",\"curves\":{\"location\":[[[0,0,0]],[[0,0,1],[4,4,1]],[[0,0,0]]]," + kStillCurves + "}" + "\n]}\n",
         L"Animation: 3 moving node(s), 30 key(s), frames 0..4", 3, 30},
        {"a camera that only zooms, placed by its object transform, its moving target left out",
         [](AnimationJson& t) {
             // Only the lens changes, 0.125 per frame from 0.5; the object transform's 4 units of
             // Z become a rest and location Z of 2 m.
             INode* camera = hostsim::MakeNode(L"Cam");
             hostsim::SetObjectRef(camera, hostsim::MakeCamera(L"Targetcamera", [](TimeValue tm) {
                                       return 0.5f + 0.125f * FrameOf(tm);
                                   }));
             hostsim::SetObjectTM(camera, hostsim::Translation(0, 0, 4));
             // The target slides but gets no record of its own.
             hostsim::SetTarget(camera, t.Geometry(L"Cam.Target", Sliding(0)));
         },
         Head(0, 4) + "\n{\"name\":\"Cam\",\"kind\":\"camera\",\"rest\":[1,0,0,0,1,0,0,0,1,0,0,2]," +
             "\"curves\":{\"location\":[[[0,0,0]],[[0,0,0]],[[0,2,0]]]," + kStillCurves +
             ",\"lens\":{\"angle_x\":[[0,0.5,0.125],[4,1,0.125]]}}" + "\n]}\n",
         L"Animation: 1 moving node(s), 9 key(s), frames 0..4", 1, 9},
        {"a light turning after its moving target, by its object transform, rest at time 0 outside the range",
         [](AnimationJson& t) {
             // The range 2..6 leaves out time 0, yet the rest still shows the light's transform
             // there. That transform is -2 quarter turns about X, a half turn giving rows (1,0,0),
             // (0,-1,0), (0,0,-1), lifted 6 units, which is 3 m. From frame 2, rx then runs 0 to
             // 2pi.
             hostsim::Core().animRange = Interval(2 * kTpf, 6 * kTpf);
             INode* light = hostsim::MakeNode(L"Spot");
             hostsim::SetObjectRef(light, hostsim::MakeObject(L"Target Spot", LIGHT_CLASS_ID));
             hostsim::SetObjectTM(light,
                                  [](TimeValue tm) { return QuarterTurns('x', FrameOf(tm) - 2, Point3(0, 0, 6)); });
             hostsim::SetTarget(light, t.Geometry(L"Spot.Target", Sliding(1)));
         },
         Head(2, 6) + "\n{\"name\":\"Spot\",\"kind\":\"light\",\"rest\":[1,0,0,0,-1,0,0,0,-1,0,0,3]," +
             "\"curves\":{\"location\":[[[2,0,0]],[[2,0,0]],[[2,3,0]]],"
             "\"rotation_euler\":[[[2,0,1.570796327],[6,6.283185307,1.570796327]],[[2,0,0]],[[2,0,0]]],"
             "\"scale\":[[[2,1,0]],[[2,1,0]],[[2,1,0]]]}}" +
             "\n]}\n",
         L"Animation: 1 moving node(s), 10 key(s), frames 2..6", 1, 10},
    };
    for (const FileCase& c : cases) {
        // TearDown removes the previous case's folder, and SetUp resets the scene and makes a new
        // folder.
        TearDown();
        SetUp();
        c.build(*this);
        const AnimExportResult result = Write();
        EXPECT_EQ(result.nodesWritten, c.nodes) << c.what;
        EXPECT_EQ(result.keysWritten, c.keys) << c.what;
        EXPECT_TRUE(result.written) << c.what;
        EXPECT_EQ(result.message, L"") << c.what;
        EXPECT_EQ(log, ExportLog{c.logLine}) << c.what;
        const std::string text = FileText();
        EXPECT_EQ(text, c.text) << c.what;
        // Parsing without exceptions: a malformed text comes back as a discarded value rather than
        // throwing.
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << c.what;
        EXPECT_EQ(parsed["nodes"].size(), static_cast<size_t>(c.nodes)) << c.what;
    }
}

// The lens must be read once at each of the five frame times of 0..4, none in between or repeated,
// and every read must be handed NEVER as its validity interval.
TEST_F(AnimationJson, CameraLensIsReadAtEveryFrameWithAnEmptyInterval)
{
    CameraObject* camera = hostsim::MakeCamera(L"Freecamera", [](TimeValue tm) { return 0.5f + 0.125f * FrameOf(tm); });
    hostsim::SetObjectRef(hostsim::MakeNode(L"Cam"), camera);
    Write();
    std::vector<TimeValue> times;
    for (const hostsim::FovRead& read : hostsim::FovReads(camera)) {
        times.push_back(read.t);
        EXPECT_EQ(read.valid, NEVER) << "interval at " << read.t;
    }
    EXPECT_EQ(times, (std::vector<TimeValue>{0, kTpf, 2 * kTpf, 3 * kTpf, 4 * kTpf})) << "one read per frame";
}

struct OutcomeCase {
    const char* what;
    std::function<void(AnimationJson&)> build;
    std::wstring logLine;
    int nodes;
    int keys;
    // Also decides whether result.written and an existing file are expected.
    std::function<void(const nlohmann::json&)> check;  // null: no file is written
};

TEST_F(AnimationJson, OutcomesAndTheirLogLines)
{
    const std::wstring nothingMoves = L"Animation: no moving nodes \u2014 animation.json not written";
    const OutcomeCase cases[] = {
        {"a range of one frame",
         [](AnimationJson& t) {
             // 0..191 ticks lies within one frame, so nothing is written even though Box moves.
             hostsim::Core().animRange = Interval(0, kTpf - 1);
             t.Geometry(L"Box", Sliding(0));
         },
         L"Animation: range has one frame \u2014 nothing to write", 0, 0, nullptr},
        {"a static scene",
         [](AnimationJson& t) {
             // A still box and a camera whose field of view never changes: no curve has anything
             // to key.
             t.Geometry(L"Box", Still());
             hostsim::SetObjectRef(hostsim::MakeNode(L"Cam"),
                                   hostsim::MakeCamera(L"Freecamera", [](TimeValue) { return 0.7f; }));
         },
         nothingMoves, 0, 0, nullptr},
        {"motion within the tolerance",
         [](AnimationJson& t) {
             // 4e-6 units per frame halves to 2e-6 m, so frame 4 is 8e-6 m from frame 0, under the
             // 1e-5 location tolerance.
             t.Geometry(L"Box", [](TimeValue tm) { return hostsim::Translation(4e-6f * FrameOf(tm), 0, 0); });
         },
         nothingMoves, 0, 0, nullptr},
        {"a skew that changes none of the curves",
         [](AnimationJson& t) {
             t.Geometry(L"Box", [](TimeValue tm) {
                 // The X term of the Y row flips between 0 and 2e-5 from frame to frame; this skew
                 // changes no curve, so no file is written.
                 return Rows(Point3(1, 0, 0), Point3(2e-5f * (FrameOf(tm) % 2), 1, 0), Point3(0, 0, 1), Point3());
             });
         },
         nothingMoves, 0, 0, nullptr},
        {"a zooming camera that stops being a camera",
         [](AnimationJson&) {
             INode* camera = hostsim::MakeNode(L"Cam");
             CameraObject* lens =
                 hostsim::MakeCamera(L"Freecamera", [](TimeValue tm) { return 0.5f + 0.125f * FrameOf(tm); });
             Object* other = hostsim::MakeObject(L"Box", GEOMOBJECT_CLASS_ID);
             // The world state is a box at frame 3 and the zooming camera at every other frame;
             // the node is not written.
             hostsim::SetWorldState(camera, [lens, other](TimeValue tm) -> Object* {
                 return FrameOf(tm) == 3 ? other : static_cast<Object*>(lens);
             });
         },
         nothingMoves, 0, 0, nullptr},
        {"a helper that moves",
         [](AnimationJson& t) {
             INode* helper = t.Geometry(L"Point", Sliding(0));
             // Replacing the Box object with this one leaves the sliding node counted as not
             // moving.
             hostsim::SetObjectRef(helper, hostsim::MakeObject(L"Point", 0x50));
         },
         nothingMoves, 0, 0, nullptr},
        {"a range starting at a negative tick between frames",
         [](AnimationJson& t) {
             // -250 ticks truncates to frame -1 and 3 * 192 + 10 truncates to frame 3, giving
             // frames -1..3 and five samples.
             hostsim::Core().animRange = Interval(-250, 3 * kTpf + 10);
             t.Geometry(L"Box", Sliding(0));
         },
         L"Animation: 1 moving node(s), 10 key(s), frames -1..3", 1, 10,
         [](const nlohmann::json& file) {
             EXPECT_EQ(file["frame_start"], -1) << "frame_start";
             EXPECT_EQ(file["frame_end"], 3) << "frame_end";
         }},
        {"a skewed and a mirrored mesh",
         [](AnimationJson& t) {
             // The skewed mesh gets a shear field and is counted in the summary's shear tally; the
             // mirrored one carries -1 as its X scale and no shear field at all.
             t.Geometry(L"Skewed", [](TimeValue tm) {
                 return Rows(Point3(1, 0, 0), Point3(0.5f, 1, 0), Point3(0, 0, 1), Point3(2.0f * FrameOf(tm), 0, 0));
             });
             t.Geometry(L"Mirrored", [](TimeValue tm) {
                 return Rows(Point3(-1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1), Point3(2.0f * FrameOf(tm), 0, 0));
             });
         },
         L"Animation: 2 moving node(s), 20 key(s), frames 0..4, with shear: 1", 2, 20,
         [](const nlohmann::json& file) {
             EXPECT_EQ(file["nodes"][0]["shear"], true) << "skewed";
             EXPECT_FALSE(file["nodes"][1].contains("shear")) << "mirrored";
             EXPECT_EQ(file["nodes"][1]["curves"]["scale"][0][0][1], -1) << "mirrored X scale";
         }},
        {"a node the host fails to evaluate is left out",
         [](AnimationJson& t) {
             t.Geometry(L"Broken", Sliding(0));
             t.Geometry(L"Box", Sliding(0));
             // Makes the host's EvalWorldState throw; the check expects Box alone in the file, and
             // the log still counts one moving node.
             hostsim::ThrowOn("EvalWorldState");
         },
         L"Animation: 1 moving node(s), 10 key(s), frames 0..4", 1, 10,
         [](const nlohmann::json& file) { EXPECT_EQ(file["nodes"][0]["name"], "Box") << "survivor"; }},
        {"a camera whose lens read throws what is no exception is left out",
         [](AnimationJson& t) {
             hostsim::SetObjectRef(hostsim::MakeNode(L"Cam"),
                                   hostsim::MakeCamera(L"Freecamera", [](TimeValue) -> float { throw 7; }));
             t.Geometry(L"Box", Sliding(0));
         },
         L"Animation: 1 moving node(s), 10 key(s), frames 0..4", 1, 10,
         [](const nlohmann::json& file) { EXPECT_EQ(file["nodes"][0]["name"], "Box") << "survivor"; }},
    };
    for (const OutcomeCase& c : cases) {
        TearDown();
        SetUp();
        c.build(*this);
        const AnimExportResult result = Write();
        EXPECT_EQ(log, ExportLog{c.logLine}) << c.what;
        EXPECT_EQ(result.nodesWritten, c.nodes) << c.what;
        EXPECT_EQ(result.keysWritten, c.keys) << c.what;
        // A file must exist exactly when check is set, written must agree with that, and message
        // stays empty in every case, no-file outcomes included.
        EXPECT_EQ(result.written, c.check != nullptr) << c.what;
        EXPECT_EQ(result.message, L"") << c.what;
        EXPECT_EQ(fs::exists(File()), c.check != nullptr) << c.what;
        if (c.check) {
            const nlohmann::json parsed = nlohmann::json::parse(FileText(), nullptr, false);
            ASSERT_FALSE(parsed.is_discarded()) << c.what;
            c.check(parsed);
        }
    }
}

TEST_F(AnimationJson, AnUnwritableFolderIsReported)
{
    Geometry(L"Box", Sliding(0));
    // A subfolder that does not exist, so opening the file there fails.
    const std::wstring missing = (folder / L"missing").wstring();
    const AnimExportResult result = WriteAnimationJson(missing, log);
    // The message joins the folder, a backslash and the file name; the log carries it after
    // "Animation: ", while the counts still report the one node and ten keys prepared.
    const std::wstring message = L"cannot write " + missing + L"\\animation.json";
    EXPECT_EQ(result.message, message) << "message";
    EXPECT_FALSE(result.written) << "written";
    EXPECT_EQ(result.nodesWritten, 1) << "nodes";
    EXPECT_EQ(result.keysWritten, 10) << "keys";
    EXPECT_EQ(log, ExportLog{L"Animation: " + message}) << "log";
}

TEST_F(AnimationJson, AnExistingFileIsReplaced)
{
    // A 5000-byte file of x is left in place first. The new file must start with the format field
    // and end with a newline, so no old bytes remain.
    std::ofstream(File(), std::ios::binary) << std::string(5000, 'x');
    Geometry(L"Box", Sliding(0));
    EXPECT_TRUE(Write().written) << "written";
    EXPECT_EQ(FileText().substr(0, 11), "{\"format\":\"") << "new text from the start";
    EXPECT_EQ(FileText().back(), '\n') << "nothing of the old file after the end";
}

// A file the disk cuts short is no animation: whichever write meets the end of
// the room, nothing that passes for the file is left and the result says it
// was not written; the log keeps the step's usual line, which counts the
// moving nodes and says nothing of a file. Runs only under a cap on file
// sizes, which the ctest entry animation_json_file_limit sets and passes in
// ZV_FILE_SIZE_LIMIT_KIB.
TEST_F(AnimationJson, AFileTheDiskCutsShortIsNotWritten)
{
    const char* kib = std::getenv("ZV_FILE_SIZE_LIMIT_KIB");
    if (!kib)
        GTEST_SKIP() << "needs a cap on file sizes: see the ctest entry animation_json_file_limit";
    // The cap in bytes, from the KiB value in the environment.
    const size_t limit = std::stoul(kib) * 1024;
    // to_string(1000 + i) minus its first character gives three digits, e.g. i = 7 gives "Box007",
    // so every record has the same length.
    const auto name = [](int i) { return "Box" + std::to_string(1000 + i).substr(1); };  // one length for all
    // The exact file expected for the given number of sliding boxes, records separated by commas.
    const auto text = [&name](int boxes) {
        std::string records;
        for (int i = 0; i < boxes; ++i)
            records += (i > 0 ? "," : "") + SlidingXRecord(name(i));
        return Head(0, 4) + records + "\n]}\n";
    };
    const struct {
        const char* what;
        std::ptrdiff_t past;  // the least bytes past the limit; 0: the most boxes that fit
    } cases[] = {
        {"a file that fits", 0}, {"the last record past the limit", 1},
        {"2 KiB past", 2048},    {"4 KiB past", 4096},
        {"8 KiB past", 8192},    {"twice the limit", static_cast<std::ptrdiff_t>(limit)},
    };
    for (const auto& c : cases) {
        int boxes = 1;
        // With past 0, add boxes while one more still fits under the limit. Otherwise add boxes
        // until the expected file reaches at least limit + past bytes.
        if (c.past == 0) {
            while (text(boxes + 1).size() <= limit)
                ++boxes;
        } else {
            while (text(boxes).size() < limit + static_cast<size_t>(c.past))
                ++boxes;
        }
        TearDown();
        SetUp();
        for (int i = 0; i < boxes; ++i) {
            const std::string ascii = name(i);
            Geometry(std::wstring(ascii.begin(), ascii.end()).c_str(), Sliding(0));
        }
        const AnimExportResult result = Write();
        const std::string expected = text(boxes);
        const std::string at = std::string(c.what) + " (" + std::to_string(expected.size()) + " bytes)";
        // Written or not, the log holds the usual summary line, ten keys per box.
        EXPECT_EQ(log, ExportLog{L"Animation: " + std::to_wstring(boxes) + L" moving node(s), " +
                                 std::to_wstring(10 * boxes) + L" key(s), frames 0..4"})
            << at << ": log";
        if (c.past == 0) {
            EXPECT_TRUE(result.written) << at << ": written";
            EXPECT_EQ(FileText(), expected) << at << ": the file";
        } else {
            // A cut file must be reported as not written and must not be left on disk.
            EXPECT_FALSE(result.written) << at << ": a file cut short told as written";
            EXPECT_FALSE(fs::exists(File())) << at << ": a file cut short left on disk";
        }
    }
}

// Memory that runs out is no node the host cannot evaluate, and the file, the
// result and the log tell one story whatever allocation fails: a whole file
// with every moving node, told as written and logged with its summary, or no
// file, not written and no summary. The log comes fresh (its first line needs
// room of its own) or full with an earlier step's line.
TEST_F(AnimationJson, MemoryRunningOutLeavesFileResultAndLogInAgreement)
{
    const std::wstring summary = L"Animation: 2 moving node(s), 20 key(s), frames 0..4";
    const struct {
        const char* what;
        bool freshLog;
        bool onwards;  // memory gone for good from the failing allocation on
    } modes[] = {
        {"fresh log, one allocation failing", true, false},
        {"fresh log, memory gone from one allocation on", true, true},
        {"log with a line, one allocation failing", false, false},
        {"log with a line, memory gone from one allocation on", false, true},
    };
    // The test's failure count is read before and after each run, so the sweep can stop at the
    // first run that records a failure.
    const ::testing::TestResult& outcome = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (const auto& mode : modes) {
        const std::uint64_t limit = 20000;  // far above a write of this scene
        const int failuresBefore = outcome.total_part_count();
        int whole = 0, none = 0;
        // k is the index of the allocation made to fail, counting from 1.
        std::uint64_t k = 1;
        for (; k < limit; ++k) {
            TearDown();
            SetUp();
            Geometry(L"Left", Sliding(0));
            Geometry(L"Right", Sliding(1));
            ExportLog given;
            if (!mode.freshLog)
                given = ExportLog(1, L"FBX: scene.fbx");  // no room left for another line
            const ExportLog earlier = given;
            const std::wstring path = folder.wstring();
            AnimExportResult result;
            bool threw = false;
            // FailFrom fails allocation k and every later one; FailAt fails allocation k alone.
            if (mode.onwards)
                allocfail::FailFrom(k);
            else
                allocfail::FailAt(k);
            try {
                result = WriteAnimationJson(path, given);
            } catch (...) {
                threw = true;
            }
            // Disarmed before any check, so the test's own allocations succeed.
            allocfail::Disarm();
            // The last run, in which nothing was left to fail, is checked too.
            const bool fired = allocfail::Fired();
            const std::string at =
                std::string(mode.what) + (fired ? ", allocation " + std::to_string(k) : ", nothing failing");
            EXPECT_FALSE(threw) << at << ": nothing thrown";
            // Earlier lines must stay untouched at the front of the log; added holds only the
            // lines this write appended.
            ASSERT_GE(given.size(), earlier.size()) << at << ": earlier lines kept";
            EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), given.begin())) << at << ": earlier lines kept";
            const ExportLog added(given.begin() + static_cast<std::ptrdiff_t>(earlier.size()), given.end());
            // When memory stays gone, at most one line may be added; after a single failure
            // exactly one line is.
            if (mode.onwards) {
                EXPECT_LE(added.size(), 1u) << at << ": lines added";
            } else {
                EXPECT_EQ(added.size(), 1u) << at << ": lines added";
            }
            // A file on disk must hold both nodes in order, be reported as written and have its
            // summary logged; with no file, nothing may be counted or summarised.
            if (fs::exists(File())) {
                ++whole;
                const nlohmann::json file = nlohmann::json::parse(FileText(), nullptr, false);
                ASSERT_FALSE(file.is_discarded()) << at << ": the file is JSON";
                std::vector<std::string> names;
                for (const nlohmann::json& node : file["nodes"])
                    names.push_back(node["name"].get<std::string>());
                EXPECT_EQ(names, (std::vector<std::string>{"Left", "Right"})) << at << ": every moving node";
                EXPECT_TRUE(result.written) << at << ": a file on disk told as not written";
                EXPECT_EQ(added, ExportLog{summary}) << at << ": a file on disk without its summary";
            } else {
                ++none;
                EXPECT_FALSE(result.written) << at << ": written without a file";
                EXPECT_EQ(result.nodesWritten, 0) << at << ": nodes counted without a file";
                for (const std::wstring& line : added)
                    EXPECT_EQ(line.find(L"moving node(s)"), std::wstring::npos) << at << ": a summary without a file";
            }
            // Stop when a run finished with no allocation failing, meaning the whole write ran, or
            // as soon as any expectation has failed.
            if (!fired || outcome.total_part_count() != failuresBefore)
                break;  // one failing run per mode says enough
        }
        // Reaching the limit would mean no run completed the write without a failure firing.
        EXPECT_LT(k, limit) << mode.what << ": the write did not run to its end";
        EXPECT_GT(whole, 0) << mode.what << ": runs that wrote the file";
        EXPECT_GT(none, 0) << mode.what << ": runs that wrote no file";
        std::cout << "[ sweep    ] " << mode.what << ": " << k << " runs, " << whole << " wrote the file, " << none
                  << " wrote none\n";
    }
}

// A smooth path with turning and breathing scale: the keys written must give
// back every frame's location, XYZ rotation and scale within the tolerance.
struct Motion {
    double location[3], rotation[3], scale[3];
};
// Exact location in metres, XYZ angles in radians and per-axis scale at frame f.
Motion MotionAt(int f)
{
    return {{std::sin(f * 0.1) * 2, f * 0.05, std::cos(f * 0.07)},
            {0.2 * std::sin(f * 0.08), 0.1, 0.03 * f + 0.5 * std::sin(f * 0.05)},
            {1 + 0.2 * std::sin(f * 0.05), 1, 0.8}};
}

Matrix3 MotionMatrix(int f)
{
    const Motion m = MotionAt(f);
    const double cx = std::cos(m.rotation[0]), sx = std::sin(m.rotation[0]);
    const double cy = std::cos(m.rotation[1]), sy = std::sin(m.rotation[1]);
    const double cz = std::cos(m.rotation[2]), sz = std::sin(m.rotation[2]);
    // Columns of Rz * Ry * Rx are the host's rows, each scaled.
    const double r[3][3] = {{cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx},
                            {sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx},
                            {-sy, cy * sx, cy * cx}};
    // Each row is narrowed to float, the precision the host's matrix stores.
    Point3 rows[3];
    for (int i = 0; i < 3; ++i)
        rows[i] = Point3(static_cast<float>(r[0][i] * m.scale[i]), static_cast<float>(r[1][i] * m.scale[i]),
                         static_cast<float>(r[2][i] * m.scale[i]));
    // Scene units are half metres.
    return Matrix3(rows[0], rows[1], rows[2],
                   Point3(static_cast<float>(m.location[0] * 2), static_cast<float>(m.location[1] * 2),
                          static_cast<float>(m.location[2] * 2)));
}

// The same Hermite evaluation as the reduction tests, reading each key from the file as [frame,
// value, slope].
double EvaluateCurve(const nlohmann::json& keys, int frame)
{
    if (keys.size() == 1)
        return keys[0][1].get<double>();
    size_t i = 0;
    // Stops at the second-to-last key so keys[i + 1] always exists.
    while (i + 2 < keys.size() && keys[i + 1][0].get<int>() <= frame)
        ++i;
    const double f0 = keys[i][0].get<double>(), v0 = keys[i][1].get<double>(), m0 = keys[i][2].get<double>();
    const double f1 = keys[i + 1][0].get<double>(), v1 = keys[i + 1][1].get<double>(),
                 m1 = keys[i + 1][2].get<double>();
    const double span = f1 - f0, t = (frame - f0) / span, t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * v0 + (t3 - 2 * t2 + t) * span * m0 + (3 * t2 - 2 * t3) * v1 + (t3 - t2) * span * m1;
}

TEST_F(AnimationJson, KeysReproduceTheSampledMotionWithinTheTolerance)
{
    // Frames -5..60, negative frames included.
    hostsim::Core().animRange = Interval(-5 * kTpf, 60 * kTpf);
    Geometry(L"Flyer", [](TimeValue t) { return MotionMatrix(FrameOf(t)); });
    ASSERT_TRUE(Write().written);
    const nlohmann::json file = nlohmann::json::parse(FileText(), nullptr, false);
    ASSERT_FALSE(file.is_discarded());
    const nlohmann::json& curves = file["nodes"][0]["curves"];
    const char* channels[3] = {"location", "rotation_euler", "scale"};
    // The host keeps transforms in single precision: the samples sit that far
    // from the exact path, and the curves within 1e-5 of the samples.
    const double slack = 2e-6;
    for (int f = -5; f <= 60; ++f) {
        const Motion m = MotionAt(f);
        const double* expected[3] = {m.location, m.rotation, m.scale};
        for (int c = 0; c < 3; ++c)
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(EvaluateCurve(curves[channels[c]][axis], f), expected[c][axis], 1e-5 + slack)
                    << channels[c] << " " << axis << " at frame " << f;
    }
}

}  // namespace
