// The whole round trip on the sample scene: the panel's Export && Send writes
// the job folder and submits the package to the stand-in service. Each file
// is compared byte for byte with a hand-written expected file
// (expected/round_trip), every JSON file is read back with a real parser, and
// the object names of the FBX, animation.json and 1.json must agree.
//
// This is the only test of its executable: node ids count from 1 only in a
// process that has written no material tree before.
#include "export_send_fixture.h"

#include "hostsim/fbx_exporter.h"
#include "hostsim/scene.h"
#include "json/json_text.h"
#include "samplescene/sample_scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Utf8(const std::wstring& text) { return ToUtf8(text); }

// An expected file with "@FOLDER@" standing for the sample scene's folder.
std::string Expected(const char* name, const std::string& folder = std::string())
{
    std::string text = PanelTest::FileBytes(fs::path(ZV_ROUND_TRIP_EXPECTED) / name);
    for (size_t at = text.find("@FOLDER@"); at != std::string::npos; at = text.find("@FOLDER@", at + folder.size()))
        text.replace(at, 8, folder);
    return text;
}

// A path as a JSON string holds it: each backslash doubled.
std::string JsonEscaped(const std::string& path)
{
    std::string out;
    for (char c : path)
        out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
}

// The parsed text, or a discarded value when it is not valid JSON.
nlohmann::json Parsed(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().u8string());
    std::sort(names.begin(), names.end());
    return names;
}

INode* FindNode(const std::wstring& name)
{
    for (int i = 0; i < hostsim::SceneRoot()->NumberOfChildren(); ++i)
        if (INode* child = hostsim::SceneRoot()->GetChildNode(i); child && name == child->GetName())
            return child;
    return nullptr;
}

class ExportRoundTrip : public ExportSendTest {
protected:
    void SetUp() override
    {
        ExportSendTest::SetUp();
        scene = hostsim::samples::BuildSampleScene((folder / L"scene").wstring());
        exchange = folder / L"exchange";
        fs::create_directories(exchange);
        ASSERT_NE(Open(), nullptr);
        SetDlgItemTextW(PanelWindow(), IDC_TOKEN, L"test-token");
        SetDlgItemTextW(PanelWindow(), IDC_EXCHANGE_FOLDER, exchange.wstring().c_str());
    }

    hostsim::samples::SampleSceneFiles scene;
    fs::path exchange;
};

TEST_F(ExportRoundTrip, TheSampleSceneTravelsWhole)
{
    Mtl* wallPaint = FindNode(L"Box")->GetMtl();
    const int nodesBefore = hostsim::SceneRoot()->NumberOfChildren();
    Click(IDC_EXPORT_SEND);

    EXPECT_TRUE(boxes.empty()) << "no message box; the first says: " << (boxes.empty() ? "" : Utf8(boxes[0].text));
    const std::vector<std::string> jobs = Entries(exchange);
    ASSERT_EQ(jobs.size(), 1u) << "one job folder";
    const std::string& jobName = jobs[0];
    EXPECT_EQ(jobName.size(), 15u) << "job name: the scene name, an underscore and eight characters: " << jobName;
    EXPECT_EQ(jobName.rfind("Sample_", 0), 0u) << "job name starts with the scene name: " << jobName;
    EXPECT_EQ(jobName.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789", 7), std::string::npos)
        << "tick id characters: " << jobName;
    const fs::path job = exchange / jobName;

    // The job folder: the FBX, animation.json, the collected texture and the
    // package's log (the package itself is deleted once sent).
    EXPECT_EQ(Entries(job), (std::vector<std::string>{"1.log", "Sample.fbx", "animation.json", "textures"}))
        << "job folder entries";
    EXPECT_EQ(Entries(job / L"textures"), std::vector<std::string>{"oak.png"}) << "found texture copied, missing one not";
    EXPECT_EQ(FileBytes(job / L"textures" / L"oak.png"), FileBytes(scene.texture)) << "texture copy bytes";
    EXPECT_EQ(FileBytes(job / L"Sample.fbx"), Expected("Sample.fbx")) << "FBX stand-in file";
    const std::string animation = FileBytes(job / L"animation.json");
    EXPECT_EQ(animation, Expected("animation.json")) << "animation.json";

    const std::string sceneFolder = Utf8(scene.folder);
    EXPECT_EQ(FileBytes(job / L"1.log"), Expected("1.log", sceneFolder)) << "1.log, with the renaming lines";

    // The service received the package, the job's name and the Blender target.
    const std::vector<fakeservice::RecordedRequest> requests = service.Requests();
    ASSERT_FALSE(requests.empty()) << "requests";
    const fakeservice::RecordedRequest& submission = requests.back();
    EXPECT_EQ(submission.method + " " + submission.path, "POST /node/api/v1/jobs") << "submission";
    EXPECT_EQ(submission.Header("X-Job-Name"), jobName) << "job name header";
    EXPECT_EQ(submission.Header("X-Blender-Target-Version"), "5.2") << "Blender target header";
    EXPECT_EQ(submission.Header("Authorization"), "Bearer test-token") << "token";
    EXPECT_EQ(submission.body, Expected("1.json", JsonEscaped(sceneFolder))) << "the package bytes";

    // Every name the files give an object names one node of the FBX, once,
    // and the moving object is one of the package's objects.
    const nlohmann::json package = Parsed(submission.body);
    const nlohmann::json animationJson = Parsed(animation);
    ASSERT_FALSE(package.is_discarded()) << "1.json parses";
    ASSERT_FALSE(animationJson.is_discarded()) << "animation.json parses";
    std::multiset<std::string> fbxNames, packageNames;
    for (const hostsim::ExportedNode& node : hostsim::ReadExportedNodes((job / L"Sample.fbx").wstring()))
        fbxNames.insert(Utf8(node.name));
    for (const auto& object : package.at("objects"))
        packageNames.insert(object.at("object_name").get<std::string>());
    EXPECT_EQ(packageNames.size(), 3u) << "object records";
    for (const std::string& name : packageNames)
        EXPECT_EQ(fbxNames.count(name), 1u) << "1.json object in the FBX once: " << name;
    for (const auto& node : animationJson.at("nodes")) {
        const std::string name = node.at("name").get<std::string>();
        EXPECT_EQ(fbxNames.count(name), 1u) << "animation.json node in the FBX once: " << name;
        EXPECT_EQ(packageNames.count(name), 1u) << "animation.json node among the package's objects: " << name;
    }

    // The scene is put back, except for the unique object names.
    EXPECT_NE(FindNode(L"Box_001"), nullptr) << "the second Box keeps its unique name";
    EXPECT_EQ(std::wstring(wallPaint->GetName().data()), L"Wall Paint") << "material name restored";
    EXPECT_NE(FindNode(L"Rope"), nullptr) << "spline name restored";
    EXPECT_EQ(FindNode(L"Rope_qxSplineSrc"), nullptr) << "spline source renamed back";
    EXPECT_EQ(hostsim::SceneRoot()->NumberOfChildren(), nodesBefore) << "spline twin removed";
    EXPECT_EQ(hostsim::FbxOption(L"Animation"), L"true") << "FBX animation option restored";
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "55|Textures: 1  (1 missing)"), statuses.end())
        << "status line counts the copied and the missing texture";
    EXPECT_EQ(LastStatus(), "100|Done  OK  Objects: 3") << "submitted";
    EXPECT_EQ(TextOf(IDC_DETAIL), L"Job: " + fs::path(jobName).wstring()) << "detail line";
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_EXPORT_SEND))) << "Export && Send enabled again";
}

}  // namespace
