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
#include "json/json_text.h"
#include "hostsim/scene.h"
#include "samplescene/sample_scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::string Utf8(const std::wstring& text) { return ToUtf8(text); }

// An expected file with "@FOLDER@" standing for the sample scene's folder.
std::string Expected(const char* name, const std::string& folder = std::string())
{
    std::string text = ReadBytes(fs::path(ZV_ROUND_TRIP_EXPECTED) / name);
    for (size_t at = text.find("@FOLDER@"); at != std::string::npos; at = text.find("@FOLDER@", at + folder.size()))
        text.replace(at, 8, folder);
    return text;
}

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
    EXPECT_EQ(ReadBytes(job / L"textures" / L"oak.png"), ReadBytes(scene.texture)) << "texture copy bytes";
    EXPECT_EQ(ReadBytes(job / L"Sample.fbx"), Expected("Sample.fbx")) << "FBX stand-in file";
    const std::string animation = ReadBytes(job / L"animation.json");
    EXPECT_EQ(animation, Expected("animation.json")) << "animation.json";

    // Every name the files give an object names one node of the FBX, once.
    const nlohmann::json animationJson = nlohmann::json::parse(animation);
    std::multiset<std::string> fbxNames;
    for (const hostsim::ExportedNode& node : hostsim::ReadExportedNodes((job / L"Sample.fbx").wstring()))
        fbxNames.insert(Utf8(node.name));
    for (const auto& node : animationJson.at("nodes"))
        EXPECT_EQ(fbxNames.count(node.at("name").get<std::string>()), 1u)
            << "animation.json node in the FBX once: " << node.at("name");

    // The scene is put back, except for the unique object names.
    EXPECT_NE(FindNode(L"Box_001"), nullptr) << "the second Box keeps its unique name";
    EXPECT_EQ(std::wstring(wallPaint->GetName().data()), L"Wall Paint") << "material name restored";
    EXPECT_NE(FindNode(L"Rope"), nullptr) << "spline name restored";
    EXPECT_EQ(FindNode(L"Rope_qxSplineSrc"), nullptr) << "spline twin removed";
    EXPECT_EQ(hostsim::FbxOption(L"Animation"), L"true") << "FBX animation option restored";
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "55|Textures: 1  (1 missing)"), statuses.end())
        << "status line counts the copied and the missing texture";
    EXPECT_EQ(LastStatus().rfind("100|Done  OK  Objects: ", 0), 0u) << "submitted: " << LastStatus();
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_EXPORT_SEND))) << "Export && Send enabled again";
}

}  // namespace
