/*
 * Runs WriteScenePackageJson end to end on scenes built with hostsim, checking the package bytes
 * and the parsed JSON against a stored file, the log written beside it, renames of duplicate names
 * in the scene, and what happens at odd package and log paths. Other checks cover failures of one
 * writer at a time, names outside ASCII, and a host locale with a decimal comma. The same file
 * tests QueryColorPipeline and QueryRendererDisplacement through canned script answers, and
 * CollectNodeMaterialIds. ScenePackageTest gives each test a fresh temporary folder with the
 * package path "1.json" and log "1.log"; table tests reset hostsim, or redo TearDown and SetUp,
 * before each case.
 */
#include "scene/node_material_ids.h"
#include "scene/render_settings.h"
#include "scene/scene_package.h"

#include "materials/visited_mtl_nodes.h"

#include <hostsim/cameras.h>
#include <hostsim/hostsim.h>
#include <hostsim/layers.h>
#include <hostsim/pipelines.h>
#include <hostsim/scene.h>
#include <hostsim/trimesh.h>
#include <hostsim/units.h>

#include <bitmaptex.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <windows.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zv;
namespace fs = std::filesystem;

namespace {

using hostsim::Match;
using hostsim::ScriptAnswer;

std::string ReadBytes(const fs::path& path)
{
    // Binary mode keeps carriage returns and byte-order marks visible to the byte checks; a
    // missing file gives an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Node ids keep counting for as long as the plug-in is loaded; the expected
// file counts from 1.
void Renumber(nlohmann::json& value, int32_t base)
{
    // Only integer members named node_id or ref are shifted; with base 40, an id of 41 becomes 1,
    // and every other value is searched recursively.
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if ((key == "node_id" || key == "ref") && member.is_number_integer())
                member = member.get<int32_t>() - base;
            else
                Renumber(member, base);
        }
    } else if (value.is_array()) {
        for (auto& item : value)
            Renumber(item, base);
    }
}

template <class T> T* Named(const wchar_t* className, const wchar_t* name, Class_ID id = Class_ID())
{
    // Builds a hostsim object of class T and gives it a display name, with an optional class id
    // such as the multi-material or bitmap id.
    T* object = hostsim::MakeClass<T>(className, id);
    hostsim::SetName(object, name);
    return object;
}

// A host object whose class-name read fails, for the failure of one writer.
template <class Base> class Failing : public Base {
public:
    // Whatever writer reads this object's class name gets the exception, which lets one writer
    // fail while the rest of the scene stays intact.
    void GetClassName(MSTR&, bool) const override { throw std::runtime_error("class name unavailable"); }
};

class ScenePackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostsim::Reset();
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The counter survives across tests and across repeated SetUp calls inside one test, so
        // each call gets a folder of its own within this process.
        static int counter = 0;
        folder =
            fs::path(temp) / (L"zv_pkg_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter));
        fs::create_directories(folder);
        package = (folder / L"1.json").wstring();
    }
    void TearDown() override
    {
        std::error_code ignored;
        // Cleanup errors are ignored, so a file still held or read-only never fails the test on
        // the way out.
        fs::remove_all(folder, ignored);
    }

    static INode* Geometry(const wchar_t* name, Object* object, Mtl* mtl)
    {
        // The node is made at the root, and a null material leaves the node without one, which
        // keeps it out of the exported objects.
        INode* node = hostsim::MakeNode(name);
        hostsim::SetObjectRef(node, object);
        if (mtl)
            hostsim::SetMtl(node, mtl);
        return node;
    }

    // Three boxes named alike (one with a multi-material and face ids
    // 3, 1, 3, 0), a box without a material, a free orthographic camera and a
    // target camera, a bitmap environment map, two layers, canned answers.
    void BuildFixtureScene()
    {
        // Sets the system unit to centimetres, which applies to every length read in the fixture
        // scene.
        hostsim::SetSystemUnit(UNITS_CENTIMETERS, 1.0);
        ILayer* layer0 = hostsim::MakeLayer({L"0"});
        ILayer* props = hostsim::MakeLayer({L"Props", nullptr, false, false, true, 0x0080FF});

        Mtl* multi = Named<Mtl>(L"Multimaterial", L"Multi", Class_ID(MULTI_CLASS_ID, 0));
        // The second sub-material slot is empty, so the export has to cope with a null entry in a
        // multi-material.
        hostsim::SetSubMtls(multi, {Named<Mtl>(L"Clay", L"Red"), nullptr});
        Mtl* grey = Named<Mtl>(L"Clay", L"Grey");
        // The fourth number of each face is its material id, giving ids 3, 1, 3 and 0 for the
        // multi-material's four faces.
        INode* a = Geometry(L"Box", hostsim::MakeTriObject(3, {{0, 1, 2, 3}, {0, 1, 2, 1}, {0, 1, 2, 3}, {0, 1, 2, 0}}),
                            multi);
        hostsim::SetNodeLayer(a, layer0);
        INode* b = Geometry(L"Box", hostsim::MakeClass<GeomObject>(L"Box"), grey);
        hostsim::SetNodeLayer(b, props);
        INode* c = Geometry(L"Box", hostsim::MakeTriObject(3, {{0, 1, 2, 0}}), grey);
        hostsim::SetNodeLayer(c, props);
        // The fourth box has no material, so it is neither exported nor renamed despite sharing
        // the name.
        Geometry(L"Box", hostsim::MakeClass<GeomObject>(L"Box"), nullptr);

        CameraObject* free = hostsim::MakeCamera(L"Freecamera", nullptr);
        hostsim::SetCameraLens(free, {true, 0.0f, false, 1.0f, 1000.0f});
        INode* freeNode = Geometry(L"FreeCam", free, nullptr);
        hostsim::SetObjectTM(freeNode, hostsim::Translation(0, -100, 0));
        CameraObject* aimed = hostsim::MakeCamera(L"Targetcamera", nullptr);
        hostsim::SetCameraLens(aimed, {false, 500.0f, false, 1.0f, 1000.0f});
        INode* aimedNode = Geometry(L"TargetCam", aimed, nullptr);
        hostsim::SetObjectTM(aimedNode, hostsim::Translation(0, 0, 500));
        INode* target = hostsim::MakeNode(L"TargetCam.Target");
        // The target is a separate node, so the target camera's aim comes from another node's
        // position.
        hostsim::SetTarget(aimedNode, target);

        hostsim::Core().environmentMap = Named<BitmapTex>(L"Bitmap", L"Sky", Class_ID(BMTEX_CLASS_ID, 0));
        hostsim::Core().background = Point3(0.1f, 0.2f, 0.3f);
        // The answers are matched by a substring of the script text. The colour pipeline's
        // rendering space holds quotes and a backslash that have to survive into valid JSON.
        hostsim::OnScript(Match::Contains, L"colorPipelineMgr", ScriptAnswer::Str(L"OCIO|ACEScg \"lin\"\\x|2.2"));
        hostsim::OnScript(Match::Contains, L"displacement_amount", ScriptAnswer::Str(L"0.5|True"));
        hostsim::OnScript(Match::Contains, L"bg_source", ScriptAnswer::Str(L"1|0.5,0.25,0|"));
    }

    nlohmann::json ParsedPackage() const { return nlohmann::json::parse(ReadBytes(package)); }

    fs::path folder;
    std::wstring package;
};

TEST_F(ScenePackageTest, FixtureSceneGivesThePackageAndLogAsDescribed)
{
    BuildFixtureScene();
    // The last material node id is read before the write, so Renumber maps the ids the write hands
    // out onto the stored file's ids, which start from 1.
    const int32_t base = LastMtlNodeId();
    const ScenePackageResult result = WriteScenePackageJson(package);
    EXPECT_TRUE(result.ok) << "written";
    // Only geometry nodes with a material count, so the fourth box and both cameras are left out.
    EXPECT_EQ(result.objectCount, 3) << "three boxes with materials";
    // The nine lines are the ones compared against the log text below.
    EXPECT_EQ(result.logLineCount, 9) << "log lines";

    const std::string bytes = ReadBytes(package);
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << "line feeds only";
    // The last two bytes are a line feed followed by the closing brace, so nothing follows the
    // final brace.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\n}") << "no line feed after the last brace";

    nlohmann::json actual = nlohmann::json::parse(bytes);
    Renumber(actual, base);
    const nlohmann::json expected = nlohmann::json::parse(ReadBytes(fs::path(ZV_TEST_DATA_DIR) / "scene_package.json"));
    EXPECT_EQ(actual, expected) << "package\n" << actual.dump(2);

    // Duplicates are renamed in scene order with three-digit suffixes; the first Box keeps its
    // name.
    EXPECT_EQ(ReadBytes(folder / L"1.log"), "Geometry objects with materials: 3\n"
                                            "WARNING: Duplicate name - renamed 'Box' to 'Box_001' in scene\n"
                                            "WARNING: Duplicate name - renamed 'Box' to 'Box_002' in scene\n"
                                            "Total renamed: 2 object(s). Check scene before saving!\n"
                                            "Lights exported: 0 (instance groups: 0)\n"
                                            "  camera exported: FreeCam\n"
                                            "  camera exported: TargetCam\n"
                                            "Cameras exported: 2\n"
                                            "Environment map exported: Sky (Use Map on)\n")
        << "log";

    // The root's children are read in creation order, which is the order the boxes were made.
    std::vector<INode*> nodes;
    for (int i = 0; i < hostsim::SceneRoot()->NumberOfChildren(); ++i)
        nodes.push_back(hostsim::SceneRoot()->GetChildNode(i));
    EXPECT_STREQ(nodes[0]->GetName(), L"Box") << "first kept";
    EXPECT_STREQ(nodes[1]->GetName(), L"Box_001") << "renamed in the scene";
    EXPECT_STREQ(nodes[2]->GetName(), L"Box_002") << "renamed in the scene";
    EXPECT_STREQ(nodes[3]->GetName(), L"Box") << "no material: not exported, not renamed";
}

TEST_F(ScenePackageTest, AnEmptySceneStillGivesAValidPackage)
{
    const ScenePackageResult result = WriteScenePackageJson(package);
    EXPECT_TRUE(result.ok) << "written";
    const std::string bytes = ReadBytes(package);
    // Even with no objects, the objects array opens and closes on separate lines, and no lights or
    // cameras section comes between it and the environment.
    EXPECT_NE(bytes.find("\"object_count\": 0,\n  \"objects\": [\n  ],\n  \"environment\""), std::string::npos)
        << "empty objects array, no lights or cameras";
    EXPECT_NO_THROW(nlohmann::json::parse(bytes)) << "valid JSON";
    EXPECT_EQ(ReadBytes(folder / L"1.log"),
              "Geometry objects with materials: 0\nLights exported: 0 (instance groups: 0)\nCameras exported: 0\n"
              "Environment: colour only (no map)\n")
        << "log";
}

TEST_F(ScenePackageTest, WithoutTheCoreInterfaceAnEmptyValidPackage)
{
    Geometry(L"Box", hostsim::MakeClass<GeomObject>(L"Box"), Named<Mtl>(L"Clay", L"Grey"));
    // The node exists, but with the core interface unavailable the writer has no scene to walk and
    // writes an empty package.
    hostsim::Core().available = false;
    const ScenePackageResult result = WriteScenePackageJson(package);
    EXPECT_TRUE(result.ok) << "written";
    EXPECT_EQ(result.objectCount, 0) << "no scene to walk";
    EXPECT_NO_THROW(ParsedPackage()) << "valid JSON";
}

TEST_F(ScenePackageTest, FilePaths)
{
    struct Case {
        const char* what;
        std::wstring path;
        bool ok;
        std::wstring log;  // empty: no log file anywhere in the folder
    };
    const Case cases[] = {
        {"no dot: the log adds .log", (folder / L"package").wstring(), true, (folder / L"package.log").wstring()},
        {"last dot counts", (folder / L"a.b.json").wstring(), true, (folder / L"a.b.log").wstring()},
        {"missing folder", (folder / L"missing" / L"1.json").wstring(), false, L""},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        Geometry(L"Box", hostsim::MakeClass<GeomObject>(L"Box"), Named<Mtl>(L"Clay", L"Grey"));
        const ScenePackageResult result = WriteScenePackageJson(c.path);
        EXPECT_EQ(result.ok, c.ok) << c.what;
        // A failed write reports zero objects even though the scene holds one.
        EXPECT_EQ(result.objectCount, c.ok ? 1 : 0) << c.what;
        // Four log lines are counted even when no log file could be written: geometry, lights,
        // cameras and environment.
        EXPECT_EQ(result.logLineCount, 4) << c.what;
        if (c.ok) {
            EXPECT_NO_THROW(nlohmann::json::parse(ReadBytes(c.path))) << c.what;
            EXPECT_TRUE(fs::exists(c.log)) << c.what;
        } else {
            // The missing folder is not created, and no log lands next to it either.
            EXPECT_FALSE(fs::exists(folder / L"missing")) << c.what;
            EXPECT_FALSE(fs::exists(folder / L"missing.log")) << c.what;
        }
    }
}

// One writer fails at a time. The material is guarded per object; every other
// failure ends the call with ok false, no package, and the reason in the log.
TEST_F(ScenePackageTest, AThrowingWriterInEachPlace)
{
    struct Case {
        const char* what;
        std::function<void(INode* box)> breakIt;
        bool ok;
    };
    const Case cases[] = {
        {"material (guarded)", [](INode* box) { hostsim::SetMtl(box, hostsim::Make<Failing<Mtl>>()); }, true},
        {"displacement record",
         [](INode* box) {
             Object* base = hostsim::MakeClass<GeomObject>(L"Box");
             // The stack holds a modifier that throws when its class name is read.
             hostsim::SetObjectRef(box, hostsim::MakeDerivedObject(base, {hostsim::Make<Failing<Modifier>>()}));
             // The stack evaluates to the plain box, so only the displacement record, which reads
             // the modifier, meets the exception.
             hostsim::SetWorldState(box, base);  // the stack evaluates to its geometry
         },
         false},
        {"lights",
         [](INode*) { hostsim::SetObjectRef(hostsim::MakeNode(L"Lamp"), hostsim::Make<Failing<LightObject>>()); },
         false},
        {"cameras",
         [](INode*) {
             hostsim::SetObjectRef(hostsim::MakeNode(L"Cam"),
                                   hostsim::MakeCamera(L"Freecamera", [](TimeValue) -> float {
                                       throw std::runtime_error("lens unavailable");
                                   }));
         },
         false},
        {"environment", [](INode*) { hostsim::Core().environmentMap = hostsim::Make<Failing<Texmap>>(); }, false},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        // The run-time locale is recorded before each case, so a writer that throws must still
        // give it back.
        const std::string crtBefore = std::setlocale(LC_ALL, nullptr);
        INode* box = Geometry(L"Box", hostsim::MakeClass<GeomObject>(L"Box"), Named<Mtl>(L"Clay", L"Grey"));
        Geometry(L"Other", hostsim::MakeClass<GeomObject>(L"Box"), Named<Mtl>(L"Clay", L"Blue"));
        c.breakIt(box);
        std::error_code ignored;
        // Any package left from the previous case is removed, so the existence check below speaks
        // for this case alone.
        fs::remove(package, ignored);

        ScenePackageResult result;
        EXPECT_NO_THROW(result = WriteScenePackageJson(package)) << c.what;
        EXPECT_EQ(result.ok, c.ok) << c.what;
        EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), crtBefore) << c.what << ": run-time locale back";
        const std::string log = ReadBytes(folder / L"1.log");
        if (c.ok) {
            const nlohmann::json json = ParsedPackage();
            // The first object's errors hold exactly one entry, written in the log as "[Box]"
            // followed by the same text.
            EXPECT_EQ(json["objects"][0]["errors"], nlohmann::json::parse(R"(["buildMaterialJson exception"])"))
                << c.what;
            EXPECT_TRUE(json["objects"][0]["material"].is_null()) << c.what;
            EXPECT_EQ(json["objects"][1]["material"]["name"], "Blue") << c.what << ": the next object is complete";
            EXPECT_NE(log.find("\n[Box] buildMaterialJson exception\n"), std::string::npos) << c.what;
        } else {
            EXPECT_EQ(result.objectCount, 0) << c.what;
            EXPECT_FALSE(fs::exists(package)) << c.what << ": no package";
            // On failure, the reported line count still equals the number of line feeds in the log
            // file.
            EXPECT_EQ(result.logLineCount, std::count(log.begin(), log.end(), '\n')) << c.what;
            const std::string reasonLine = "ERROR: package not written: ";
            EXPECT_NE(log.rfind(reasonLine), std::string::npos) << c.what << ": the reason is logged";
            // Searching back from before the final line feed finds the start of the last line,
            // which must begin with the reason line.
            EXPECT_EQ(log.substr(log.rfind('\n', log.size() - 2) + 1, reasonLine.size()), reasonLine)
                << c.what << ": as the last line";
        }
    }
}

// The package is UTF-8 without a byte-order mark, however many records it
// holds and whatever characters their names carry.
TEST_F(ScenePackageTest, NamesOutsideAsciiAreWrittenAsUtf8InEveryRecord)
{
    struct NameCase {
        const wchar_t* name;
        const char* utf8;
        const char* what;
    };
    const NameCase cases[] = {
        {L"Stuhl \u00e4", "Stuhl \xC3\xA4", "two bytes"},
        {L"Preis \u20ac", "Preis \xE2\x82\xAC", "three bytes"},
        {L"Smile \xd83d\xde00", "Smile \xF0\x9F\x98\x80", "a surrogate pair: four bytes"},
        {L"\u00e4\u20ac\xd83d\xde00", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", "all three at once"},
    };
    // Many records, so that the text runs over more than one piece of storage.
    const int copies = 1500;
    // With 1500 copies of the four names, the scene holds 6000 records; the index keeps each name
    // unique, so none are renamed.
    for (int i = 0; i < copies; ++i) {
        for (const NameCase& c : cases) {
            const std::wstring name = std::wstring(c.name) + L" " + std::to_wstring(i);
            // The material carries the bare name, so the last record's material name can be
            // compared byte for byte.
            Geometry(name.c_str(), hostsim::MakeClass<GeomObject>(L"Box"), Named<Mtl>(L"Clay", c.name));
        }
    }
    const ScenePackageResult result = WriteScenePackageJson(package);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.objectCount, copies * 4);
    const std::string bytes = ReadBytes(package);
    EXPECT_EQ(bytes.substr(0, 2), "{\n") << "no byte-order mark";
    for (const NameCase& c : cases) {
        // Records are sampled at the first, middle and last copy.
        for (int i : {0, copies / 2, copies - 1}) {
            const std::string name = "\"object_name\": \"" + std::string(c.utf8) + " " + std::to_string(i) + "\"";
            EXPECT_NE(bytes.find(name), std::string::npos) << c.what << ", record " << i;
        }
    }
    const nlohmann::json json = nlohmann::json::parse(bytes);
    ASSERT_EQ(json["objects"].size(), static_cast<size_t>(copies * 4));
    EXPECT_EQ(json["objects"][copies * 4 - 1]["material"]["name"], cases[3].utf8) << "the last record complete";
}

// A package that cannot be opened fails without a log, and what stands at the
// path is left alone.
TEST_F(ScenePackageTest, AFolderAtThePackagePathFailsAndIsKept)
{
    Geometry(L"Box", hostsim::MakeClass<GeomObject>(L"Box"), Named<Mtl>(L"Clay", L"Grey"));
    // Putting a file inside the folder means it can be neither opened as a file nor removed as an
    // empty folder.
    fs::create_directories(fs::path(package) / L"kept");

    const ScenePackageResult result = WriteScenePackageJson(package);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.objectCount, 0);
    // Four lines are still counted, but the log is not written once the package cannot be opened.
    EXPECT_EQ(result.logLineCount, 4);
    EXPECT_TRUE(fs::is_directory(fs::path(package) / L"kept")) << "the folder stays";
    EXPECT_FALSE(fs::exists(folder / L"1.log")) << "no log file";
}

// Whatever stands at the log's path, the package is written and the result
// says so. What cannot be opened for writing was never the writer's and stays
// as it was; a file that can be is replaced by the whole log.
TEST_F(ScenePackageTest, WhatStandsAtTheLogPathKeepsThePackageWritten)
{
    const std::string old = "an older log\n";
    const std::string fresh = "Geometry objects with materials: 1\nLights exported: 0 (instance groups: 0)\n"
                              "Cameras exported: 0\nEnvironment: colour only (no map)\n";
    struct Case {
        const char* what;
        // Puts something at `log`; the handles it keeps in `open` (another
        // program's) stay open during the write.
        std::function<void(const fs::path& log, std::vector<HANDLE>& open)> arrange;
        std::function<void(const fs::path& log)> check;
    };
    const auto writeOld = [&](const fs::path& log) { std::ofstream(log, std::ios::binary) << old; };
    // Each arrangement writes the older log and then opens it with the given access and share
    // mode, as another program would, keeping that handle open through the write.
    const auto heldWith = [&](DWORD access, DWORD share) {
        return [=](const fs::path& log, std::vector<HANDLE>& open) {
            writeOld(log);
            open.push_back(
                CreateFileW(log.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        };
    };
    const auto keptOld = [&](const fs::path& log) { EXPECT_EQ(ReadBytes(log), old) << "the older log is kept"; };
    const Case cases[] = {
        {"an empty folder", [](const fs::path& log, std::vector<HANDLE>&) { fs::create_directories(log); },
         [](const fs::path& log) { EXPECT_TRUE(fs::is_directory(log)) << "the folder stays"; }},
        {"a folder with a file in it",
         [](const fs::path& log, std::vector<HANDLE>&) {
             fs::create_directories(log);
             std::ofstream(log / L"note.txt") << "kept";
         },
         [](const fs::path& log) { EXPECT_EQ(ReadBytes(log / L"note.txt"), "kept") << "the folder's file stays"; }},
        {"a read-only file",
         [&](const fs::path& log, std::vector<HANDLE>&) {
             writeOld(log);
             SetFileAttributesW(log.c_str(), FILE_ATTRIBUTE_READONLY);
         },
         // Windows refuses to write it; Wine run by root writes it all the same.
         [&](const fs::path& log) {
             const std::string bytes = ReadBytes(log);
             EXPECT_TRUE(bytes == old || bytes == fresh) << "the older log or the whole new one: " << bytes;
             EXPECT_NE(GetFileAttributesW(log.c_str()) & FILE_ATTRIBUTE_READONLY, 0u) << "still read-only";
             SetFileAttributesW(log.c_str(), FILE_ATTRIBUTE_NORMAL);
         }},
        {"a file another program holds, sharing it for reading only", heldWith(GENERIC_READ, FILE_SHARE_READ), keptOld},
        {"a file another program holds without sharing it", heldWith(GENERIC_READ, 0), keptOld},
        {"a file another program reads, sharing it for writing too",
         heldWith(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE),
         [&](const fs::path& log) { EXPECT_EQ(ReadBytes(log), fresh) << "the whole new log"; }},
    };
    for (const Case& c : cases) {
        // TearDown before SetUp gives each case a new folder and a freshly reset hostsim.
        TearDown();
        SetUp();
        Geometry(L"Box", hostsim::MakeClass<GeomObject>(L"Box"), Named<Mtl>(L"Clay", L"Grey"));
        const fs::path log = folder / L"1.log";
        std::vector<HANDLE> open;
        c.arrange(log, open);
        for (HANDLE handle : open)
            ASSERT_NE(handle, INVALID_HANDLE_VALUE) << c.what << ": the other program's handle";
        const ScenePackageResult result = WriteScenePackageJson(package);
        // The handles are closed right after the write, so the checks can read the log.
        for (HANDLE handle : open)
            CloseHandle(handle);
        // Every expectation that follows is tagged with the case's description.
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(result.ok) << "the package is written";
        EXPECT_EQ(result.objectCount, 1) << "objects";
        EXPECT_EQ(result.logLineCount, 4) << "log lines";
        EXPECT_NO_THROW(ParsedPackage()) << "the package is JSON";
        c.check(log);
    }
}

// A host running with a decimal comma, in the C++ and the C run-time locale.
template <class Char> struct CommaDecimal : std::numpunct<Char> {
    Char do_decimal_point() const override { return ','; }
    Char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(ScenePackageTest, ACommaDecimalLocaleIsRestoredAndNeverReachesThePackage)
{
    // The run-time library must know this locale name; without it the assertion ends the test
    // before anything is changed.
    const char* german = std::setlocale(LC_ALL, "German_Germany.1252");
    ASSERT_NE(german, nullptr) << "the run-time library knows the German locale";
    ASSERT_EQ(*std::localeconv()->decimal_point, ',') << "run-time locale with a decimal comma";
    const std::string crtBefore = german;
    // The global locale replaces both the char and the wchar_t facets, so narrow and wide stream
    // output would both use the comma.
    const std::locale comma(std::locale(std::locale::classic(), new CommaDecimal<char>), new CommaDecimal<wchar_t>);
    const std::locale previous = std::locale::global(comma);

    // 1234 layers come before "Last", giving it index 1234, which digit grouping would write as
    // "1.234".
    for (int i = 0; i < 1234; ++i)
        hostsim::MakeLayer({L"L"});  // four-digit layer indices would be grouped
    INode* box = Geometry(L"Box", hostsim::MakeClass<GeomObject>(L"Box"), Named<Mtl>(L"Clay", L"Grey"));
    hostsim::SetNodeLayer(box, hostsim::MakeLayer({L"Last"}));
    hostsim::OnScript(Match::Contains, L"colorPipelineMgr", ScriptAnswer::Str(L"gamma||1.5"));
    hostsim::OnScript(Match::Contains, L"displacement_amount", ScriptAnswer::Str(L"0.5|true"));
    const ScenePackageResult result = WriteScenePackageJson(package);

    // The locale state is read before it is restored, and restored before the expectations run, so
    // a failure cannot leave the process in the German locale.
    const std::string crtAfter = std::setlocale(LC_ALL, nullptr);
    const bool globalRestored = std::locale() == comma;
    std::locale::global(previous);
    // The run-time locale goes back to "C", whatever it was before the test.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(crtAfter, crtBefore) << "run-time locale restored";
    EXPECT_TRUE(globalRestored) << "global stream locale restored";

    ASSERT_TRUE(result.ok) << "written";
    const std::string bytes = ReadBytes(package);
    EXPECT_NE(bytes.find("\"scene_display_gamma\": 1.5,"), std::string::npos)
        << "gamma parsed and written with a point";
    EXPECT_NE(bytes.find("\"disp_render_amount\": 0.5,"), std::string::npos) << "amount parsed with a point";
    EXPECT_NE(bytes.find("\"layer_id\": 1234,"), std::string::npos) << "no digit grouping";
    EXPECT_NO_THROW(nlohmann::json::parse(bytes)) << "valid JSON";
}

TEST(RenderSettings, ColourPipelineAnswers)
{
    struct Case {
        const char* what;
        ScriptAnswer answer;
        const wchar_t* mode;
        const wchar_t* space;
        float gamma;
    };
    const Case cases[] = {
        {"all three", ScriptAnswer::Str(L"OCIO|ACEScg|2.4"), L"OCIO", L"ACEScg", 2.4f},
        {"empty space kept", ScriptAnswer::Str(L"gamma||2.2"), L"gamma", L"", 2.2f},
        {"gamma not a number", ScriptAnswer::Str(L"gamma|sRGB|abc"), L"gamma", L"sRGB", 2.2f},
        {"gamma with a number prefix and blanks", ScriptAnswer::Str(L"gamma|sRGB|  1.8xyz"), L"gamma", L"sRGB", 1.8f},
        {"gamma out of range", ScriptAnswer::Str(L"gamma|sRGB|1e999"), L"gamma", L"sRGB", 2.2f},
        {"empty mode keeps the default", ScriptAnswer::Str(L"|sRGB|2"), L"unknown", L"sRGB", 2.0f},
        {"mode only", ScriptAnswer::Str(L"OCIO"), L"OCIO", L"", 2.2f},
        {"separator at the end starts no part", ScriptAnswer::Str(L"OCIO|sRGB|"), L"OCIO", L"sRGB", 2.2f},
        {"empty answer", ScriptAnswer::Str(L""), L"unknown", L"", 2.2f},
        {"failed run", ScriptAnswer::Of(ScriptAnswer::Failure), L"unknown", L"", 2.2f},
        {"not a string", ScriptAnswer::Int(3), L"unknown", L"", 2.2f},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        hostsim::OnScript(Match::Contains, L"colorPipelineMgr", c.answer);
        const ColorPipelineInfo info = QueryColorPipeline();
        EXPECT_EQ(info.mode, c.mode) << c.what;
        EXPECT_EQ(info.renderingSpace, c.space) << c.what;
        EXPECT_FLOAT_EQ(info.displayGamma, c.gamma) << c.what;
    }
}

TEST(RenderSettings, RendererDisplacementAnswers)
{
    struct Case {
        const char* what;
        const wchar_t* answer;
        bool found;
        float amount;
        bool relative;
    };
    const Case cases[] = {
        {"amount and True", L"0.5|True", true, 0.5f, true},
        {"amount and true", L"2|true", true, 2.0f, true},
        {"false", L"0.5|false", true, 0.5f, false},
        {"1 is not true", L"0.5|1", true, 0.5f, false},
        {"TRUE is not true", L"0.5|TRUE", true, 0.5f, false},
        {"only the separator", L"|", false, 1.0f, true},
        {"no amount", L"|true", false, 1.0f, true},
        {"amount not a number", L"abc|true", false, 1.0f, true},
        {"amount out of range", L"1e999|true", false, 1.0f, true},
        {"no separator", L"0.5", false, 1.0f, true},
        {"empty answer", L"", false, 1.0f, true},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        hostsim::OnScript(Match::Contains, L"displacement_amount", ScriptAnswer::Str(c.answer));
        const RendererDisplacementInfo info = QueryRendererDisplacement();
        EXPECT_EQ(info.found, c.found) << c.what;
        EXPECT_FLOAT_EQ(info.amount, c.amount) << c.what;
        EXPECT_EQ(info.relative, c.relative) << c.what;
    }
}

TEST(RenderSettings, TheSnippetsAreRunWithQuietErrors)
{
    hostsim::Reset();
    QueryColorPipeline();
    QueryRendererDisplacement();
    ASSERT_EQ(hostsim::ScriptCalls().size(), 2u) << "two runs";
    EXPECT_EQ(hostsim::ScriptCalls()[0].text,
              L"(local m = \"unknown\"; local rs = \"\"; local g = 2.2;try ( m = (colorPipelineMgr.mode as string) ) "
              L"catch();try ( rs = (colorPipelineMgr.RenderingColorSpace as string) ) catch();try ( g = "
              L"(colorPipelineMgr.displayGamma as float) ) catch();(m + \"|\" + rs + \"|\" + (g as string)))")
        << "colour pipeline";
    EXPECT_EQ(hostsim::ScriptCalls()[1].text,
              L"(local a = \"\"; local r = \"\";try ( a = (renderers.current.displacement_amount as string) ) "
              L"catch();try ( r = (renderers.current.displacement_relative as string) ) catch();(a + \"|\" + r))")
        << "displacement";
    for (const hostsim::ScriptCall& call : hostsim::ScriptCalls())
        EXPECT_TRUE(call.quietErrors) << "quiet";
}

TEST(NodeMaterialIds, FaceIdsPlusOneOnceEachAscending)
{
    hostsim::Reset();
    struct Case {
        const char* what;
        INode* node;
        std::vector<int32_t> ids;
    };
    INode* mesh = hostsim::MakeNode(L"Mesh");
    hostsim::SetObjectRef(mesh, hostsim::MakeTriObject(3, {{0, 1, 2, 3}, {0, 1, 2, 1}, {0, 1, 2, 3}, {0, 1, 2, 0}}));
    INode* converted = hostsim::MakeNode(L"Converted");
    Object* sphere = hostsim::MakeClass<GeomObject>(L"Sphere");
    // This copy, with ids 65535 and 7, is what the sphere converts to, so the lookup reads it
    // instead of the sphere.
    TriObject* copy = hostsim::MakeTriObject(3, {{0, 1, 2, 65535}, {0, 1, 2, 7}});
    hostsim::ConvertsToTriMesh(sphere, copy);
    hostsim::SetObjectRef(converted, sphere);
    INode* refused = hostsim::MakeNode(L"Refused");
    hostsim::SetObjectRef(refused, hostsim::MakeClass<GeomObject>(L"Box"));
    INode* gaveNothing = hostsim::MakeNode(L"Nothing");
    Object* torus = hostsim::MakeClass<GeomObject>(L"Torus");
    // The torus claims it can convert but gives no mesh, so no ids come back.
    hostsim::ConvertsToTriMesh(torus, nullptr);
    hostsim::SetObjectRef(gaveNothing, torus);
    INode* empty = hostsim::MakeNode(L"Empty");
    // The node evaluates to no object at all.
    hostsim::SetWorldState(empty, static_cast<Object*>(nullptr));

    const Case cases[] = {
        {"ids 3, 1, 3, 0", mesh, {1, 2, 4}},
        {"a converted copy, up to the last 16-bit id", converted, {8, 65536}},
        {"cannot convert", refused, {}},
        {"conversion gives nothing", gaveNothing, {}},
        {"no object", empty, {}},
        {"no node", nullptr, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollectNodeMaterialIds(c.node, 0), c.ids) << c.what;
    // Only the copy made for the sphere is freed; the mesh node's own tri object and the objects
    // that gave nothing are left alone.
    ASSERT_EQ(hostsim::FreedObjects().size(), 1u) << "only the new copy is freed";
    EXPECT_EQ(hostsim::FreedObjects()[0], copy) << "the copy";
}

}  // namespace
