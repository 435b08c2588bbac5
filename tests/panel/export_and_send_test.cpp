// Export && Send against the stand-in service and host: every exit of the
// sequence, with what the user sees, what is put back and what was sent.
#include "export_send_fixture.h"
#include "service/service_address.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

enum class Reached {
    Checks,    // stopped before anything changed
    Splines,   // stopped after the spline copies, before the job folder
    Folder,    // stopped after the job folder, before the names and the time
    Exported,  // went on past the FBX step's start: names and time were changed
};
enum class Package { None, Deleted, Kept };

struct ExitCase {
    const char* label;
    std::function<void()> arrange;
    std::vector<RecordedBox> boxes;
    std::vector<std::string> statuses;
    Reached reached;
    bool fbx;  // the FBX file was written
    Package package;
    std::vector<std::string> requests;  // "METHOD path"
    std::wstring balanceLine;
    bool submitted;  // the detail line names the job
};

fakeservice::Answer Reply(int status, std::string body)
{
    fakeservice::Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

const char kBalancePath[] = "GET /api/balance";
const char kJobsPost[] = "POST /node/api/v1/jobs";
const wchar_t kBalanceText[] = L"3 of 5 conversions left today";

std::vector<std::string> Through(std::vector<std::string> tail)
{
    std::vector<std::string> lines = {"8|Preparing job folder...", "12|Baking MultiTexture vertex colors...",
                                      "15|Checking for V-Ray materials...", "20|Deduplicating material names...",
                                      "25|Exporting FBX..."};
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

std::vector<std::string> ThroughSending(std::string outcome)
{
    return Through({"40|Collecting textures...", "55|Textures: 0", "65|Building Package...",
                    "78|Package ready. Objects: 2", "88|Sending to server...", std::move(outcome)});
}

TEST_F(ExportSendTest, EveryExitShowsItsOutcomeAndPutsTheSceneBack)
{
    const std::wstring dashboard = ServiceDashboardAddress();
    const UINT plain = MB_OK;
    const std::wstring fbxFailed = L"FBX export failed (FBX exporter not available or export was rejected \u2014 is "
                                   L"the FBX plugin installed in 3ds Max?)";
    std::string captured;  // the package's bytes just before it is sent
    const auto capturePackage = [this, &captured](const std::wstring& status) {
        if (status == L"Sending to server...")
            captured = FileBytes(JobFolders().at(0) / L"1.json");
    };
    const auto answerSubmission = [this, capturePackage](fakeservice::Answer answer) {
        onStatus = [this, capturePackage, answer](const std::wstring& status) {
            capturePackage(status);
            if (status == L"Sending to server...")
                service.Script(answer);
        };
    };
    const RecordedBox bakeWarning = {
        L"WARNING!\n\nThe scene geometry will be baked:\n  - Ungroup all groups\n  - Convert to Editable Poly\n  - Reset "
        L"XForm\n  - Convert to Editable Poly again\n\nModifier stacks are collapsed. These operations modify the "
        L"scene and cannot be undone.\nDo not save the scene after export!\n\nContinue?",
        L"Bake Geometry", UINT(MB_YESNO | MB_ICONWARNING)};
    const ExitCase cases[] = {
        {"empty token", [this] { SetDlgItemTextW(PanelWindow(), IDC_TOKEN, L" \t\r\n"); },
         {{L"Invalid token.\nEnter your token from " + dashboard, L"Zentrova Platform", plain}},
         {},
         Reached::Checks,
         false,
         Package::None,
         {},
         L"previous",
         false},
        {"bad token", [this] { SetDlgItemTextW(PanelWindow(), IDC_TOKEN, L"wrong-token"); },
         {{L"Invalid token.\nUpdate your token at " + dashboard, L"Zentrova Platform", plain}},
         {},
         Reached::Checks,
         false,
         Package::None,
         {kBalancePath},
         L"previous",
         false},
        {"no connection", [] { SetServiceBaseUrlForTesting(L"http://127.0.0.1:1"); },
         {{L"Cannot connect to server:\nHTTP request failed, GetLastError=12029", L"Zentrova Platform", plain}},
         {},
         Reached::Checks,
         false,
         Package::None,
         {},
         L"previous",
         false},
        {"service error", [this] { service.Script(Reply(503, "{\"detail\":\"maintenance\"}")); },
         {{L"Cannot connect to server:\n{\"detail\":\"maintenance\"}", L"Zentrova Platform", plain}},
         {},
         Reached::Checks,
         false,
         Package::None,
         {kBalancePath},
         L"previous",
         false},
        {"folder empty", [this] { SetDlgItemTextW(PanelWindow(), IDC_EXCHANGE_FOLDER, L""); },
         {{L"Select an Exchange Folder.", L"Zentrova Platform", plain}},
         {},
         Reached::Checks,
         false,
         Package::None,
         {kBalancePath},
         kBalanceText,
         false},
        {"folder missing",
         [this] {
             SetDlgItemTextW(PanelWindow(), IDC_EXCHANGE_FOLDER, (folder / L"gone").wstring().c_str());
         },
         {{L"Folder does not exist:\n" + (folder / L"gone").wstring(), L"Zentrova Platform", plain}},
         {},
         Reached::Checks,
         false,
         Package::None,
         {kBalancePath},
         kBalanceText,
         false},
        {"bake declined",
         [this] {
             CheckDlgButton(PanelWindow(), IDC_BAKE_GEOMETRY, BST_CHECKED);
             bakeAnswer = IDNO;
         },
         {bakeWarning},
         {"0|Ready."},
         Reached::Splines,
         false,
         Package::None,
         {kBalancePath},
         kBalanceText,
         false},
        {"V-Ray conversion failed",
         [] {
             SetEnvironmentVariableW(L"ZENTROVA_VRAY_CONVERT", L"1");
             hostsim::OnScript(hostsim::Match::Exact, VRayToCoronaScript(),
                               hostsim::ScriptAnswer::Str(L"ERROR:converter not found"));
         },
         {{L"V-Ray conversion failed:\nconverter not found", L"Zentrova Platform - Error", UINT(MB_ICONERROR)}},
         {"8|Preparing job folder...", "12|Baking MultiTexture vertex colors...", "15|Checking for V-Ray materials...",
          "100|Error."},
         Reached::Folder,
         false,
         Package::None,
         {kBalancePath},
         kBalanceText,
         false},
        {"FBX failed", [] { hostsim::SetFbxExportMode(hostsim::FbxExportMode::Fail); },
         {{fbxFailed, L"Zentrova Platform - Error", UINT(MB_ICONERROR)}},
         Through({"100|Error."}),
         Reached::Exported,
         false,
         Package::None,
         {kBalancePath},
         kBalanceText,
         false},
        {"package failed",
         [this] {
             // Something already holds the package's name in the job folder.
             onStatus = [this](const std::wstring& status) {
                 if (status == L"Building Package...")
                     fs::create_directory(JobFolders().at(0) / L"1.json");
             };
         },
         {{L"Package export returned failure.", L"Zentrova Platform - Error", UINT(MB_ICONERROR)}},
         Through({"40|Collecting textures...", "55|Textures: 0", "65|Building Package...", "100|Error."}),
         Reached::Exported,
         true,
         Package::Kept,
         {kBalancePath},
         kBalanceText,
         false},
        {"submitted", [this, capturePackage] { onStatus = capturePackage; },
         {},
         ThroughSending("100|Done  OK  Objects: 2"),
         Reached::Exported,
         true,
         Package::Deleted,
         {kBalancePath, kJobsPost},
         kBalanceText,
         true},
        {"submitted: unsaved scene, legacy conversion path",
         [this, capturePackage] {
             onStatus = capturePackage;
             hostsim::Core().curFileName = L"";
             CheckRadioButton(PanelWindow(), IDC_TARGET_LEGACY, IDC_TARGET_CURRENT, IDC_TARGET_LEGACY);
         },
         {},
         ThroughSending("100|Done  OK  Objects: 2"),
         Reached::Exported,
         true,
         Package::Deleted,
         {kBalancePath, kJobsPost},
         kBalanceText,
         true},
        {"submitted after the bake warning",
         [this, capturePackage] {
             onStatus = capturePackage;
             CheckDlgButton(PanelWindow(), IDC_BAKE_GEOMETRY, BST_CHECKED);
         },
         {bakeWarning},
         ThroughSending("100|Done  OK  Objects: 2"),
         Reached::Exported,
         true,
         Package::Deleted,
         {kBalancePath, kJobsPost},
         kBalanceText,
         true},
        {"balance exhausted",
         [answerSubmission] { answerSubmission(Reply(402, "{\"error\":\"insufficient balance for this job\"}")); },
         {{L"Insufficient credits.\nTop up your balance at " + dashboard, L"Zentrova Platform - Balance", plain}},
         ThroughSending("100|Insufficient balance."),
         Reached::Exported,
         true,
         Package::Deleted,
         {kBalancePath, kJobsPost},
         kBalanceText,
         false},
        {"refused, the same words with a capital B",
         [answerSubmission] { answerSubmission(Reply(400, "{\"error\":\"insufficient Balance\"}")); },
         {{L"The job was NOT accepted by the server (HTTP 400).\n\n{\"error\":\"insufficient Balance\"}\n\nNothing "
           L"was submitted - check your connection/token and try again.",
           L"Zentrova Platform - Send Failed", UINT(MB_OK | MB_ICONERROR)}},
         ThroughSending("100|Send failed (HTTP 400)."),
         Reached::Exported,
         true,
         Package::Deleted,
         {kBalancePath, kJobsPost},
         kBalanceText,
         false},
        {"no response",
         [this] {
             onStatus = [](const std::wstring& status) {
                 if (status == L"Sending to server...")
                     SetServiceBaseUrlForTesting(L"http://127.0.0.1:1");
             };
         },
         {{L"The job was NOT accepted by the server (no response).\n\nHTTP request failed, GetLastError=12029\n\n"
           L"Nothing was submitted - check your connection/token and try again.",
           L"Zentrova Platform - Send Failed", UINT(MB_OK | MB_ICONERROR)}},
         ThroughSending("100|Send failed (no response)."),
         Reached::Exported,
         true,
         Package::Deleted,
         {kBalancePath},
         kBalanceText,
         false},
        {"an exception", [] { hostsim::ThrowOn("ExportToFile"); },
         {{L"The export stopped after an unexpected error.\nhost call failed: ExportToFile",
           L"Zentrova Platform - Error", UINT(MB_ICONERROR)}},
         Through({"100|Error."}),
         Reached::Exported,
         false,
         Package::None,
         {kBalancePath},
         kBalanceText,
         false},
    };
    int row = 0;
    for (const ExitCase& c : cases) {
        Arrange(L"exchange" + std::to_wstring(++row));
        SetDlgItemTextW(PanelWindow(), IDC_BALANCE, L"previous");
        SetDlgItemTextW(PanelWindow(), IDC_DETAIL, L"previous");
        captured.clear();
        c.arrange();
        // An unsaved scene is exported as "untitled".
        const std::wstring sceneName = hostsim::Core().curFileName.isNull() ? L"untitled" : L"Kitchen";
        const bool legacy = Checked(IDC_TARGET_LEGACY);
        const bool bakeConfirmed = Checked(IDC_BAKE_GEOMETRY) && bakeAnswer == IDYES;
        Click(IDC_EXPORT_SEND);

        ASSERT_EQ(boxes.size(), c.boxes.size()) << c.label << ": boxes";
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].text, c.boxes[i].text) << c.label << ": box text";
            EXPECT_EQ(boxes[i].caption, c.boxes[i].caption) << c.label << ": box caption";
            EXPECT_EQ(boxes[i].flags, c.boxes[i].flags) << c.label << ": box buttons and icon";
        }
        EXPECT_EQ(statuses, c.statuses) << c.label << ": status lines";
        EXPECT_EQ(TextOf(IDC_BALANCE), c.balanceLine) << c.label << ": balance line";
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_EXPORT_SEND))) << c.label << ": button enabled again";

        const bool changed = c.reached != Reached::Checks;
        const bool exported = c.reached == Reached::Exported;
        EXPECT_EQ(wood->GetName().data(), std::wstring(L"Old Wood")) << c.label << ": material name";
        EXPECT_EQ(hostsim::Core().time, kUserTime) << c.label << ": scene time";
        EXPECT_EQ(hostsim::Core().setTimeCalls.size(), exported ? 2u : 0u) << c.label << ": time held at 0";
        EXPECT_EQ(hostsim::FbxOption(L"Animation"), L"true") << c.label << ": FBX animation option";
        EXPECT_EQ(ScriptRuns(SplineBakeScript()), changed ? 1 : 0) << c.label << ": spline copies made";
        EXPECT_EQ(ScriptRuns(BakeGeometryScript()), bakeConfirmed ? 1 : 0) << c.label << ": geometry baked";
        EXPECT_EQ(ScriptRuns(SplineRestoreScript()), changed ? 1 : 0) << c.label << ": spline copies removed";
        if (changed && !hostsim::ScriptCalls().empty()) {
            EXPECT_EQ(hostsim::ScriptCalls().back().text, SplineRestoreScript()) << c.label << ": copies removed last";
        }

        const std::vector<fs::path> jobs = JobFolders();
        ASSERT_EQ(jobs.size(), c.reached >= Reached::Folder ? 1u : 0u) << c.label << ": job folders";
        std::wstring jobName;
        if (!jobs.empty()) {
            jobName = jobs[0].filename().wstring();
            EXPECT_EQ(jobName.rfind(sceneName + L"_", 0), 0u) << c.label << ": job name";
            EXPECT_EQ(jobName.size(), sceneName.size() + 9) << c.label << ": scene name, \"_\" and a tick id";
            EXPECT_TRUE(fs::is_directory(jobs[0] / L"textures")) << c.label << ": textures folder";
            const bool fbxWritten = c.fbx;
            EXPECT_EQ(fs::exists(jobs[0] / (sceneName + L".fbx")), fbxWritten) << c.label << ": FBX";
            if (fbxWritten) {
                // Unique object names and safe material names before the FBX is written.
                const auto nodes = hostsim::ReadExportedNodes((jobs[0] / (sceneName + L".fbx")).wstring());
                ASSERT_EQ(nodes.size(), 2u) << c.label << ": FBX nodes";
                EXPECT_EQ(nodes[0].name, L"Box") << c.label << ": first FBX node";
                EXPECT_EQ(nodes[1].name, L"Box_001") << c.label << ": second FBX node";
                EXPECT_EQ(nodes[1].material, L"Old_Wood") << c.label << ": FBX material";
            }
            EXPECT_EQ(fs::exists(jobs[0] / L"1.json"), c.package == Package::Kept) << c.label << ": package";
            EXPECT_EQ(fs::exists(jobs[0] / L"1.log"), c.package == Package::Deleted) << c.label << ": package log stays";
            if (c.package == Package::Deleted) {
                // The renaming before the FBX is told in the package's log, in its place.
                const std::string log = FileBytes(jobs[0] / L"1.log");
                EXPECT_EQ(log.substr(0, log.find("Lights exported")),
                          "Geometry objects with materials: 2\n"
                          "WARNING: Duplicate name - renamed 'Box' to 'Box_001' in scene\n"
                          "Total renamed: 1 object(s). Check scene before saving!\n")
                    << c.label << ": renaming in the package's log";
            }
        }
        EXPECT_EQ(TextOf(IDC_DETAIL), c.submitted ? L"Job: " + jobName : changed ? L"" : L"previous")
            << c.label << ": detail line";

        const std::vector<fakeservice::RecordedRequest> requests = NewRequests();
        std::vector<std::string> seen;
        for (const auto& request : requests)
            seen.push_back(request.method + " " + request.path);
        EXPECT_EQ(seen, c.requests) << c.label << ": requests";
        if (!requests.empty()) {
            EXPECT_EQ(requests[0].Header("Authorization"),
                      c.label == std::string("bad token") ? "Bearer wrong-token" : "Bearer test-token")
                << c.label << ": trimmed token";
            EXPECT_EQ(requests[0].body, "") << c.label << ": balance request without a body";
        }
        if (requests.size() == 2) {
            const fakeservice::RecordedRequest& post = requests[1];
            EXPECT_EQ(post.Header("Authorization"), "Bearer test-token") << c.label << ": submission token";
            EXPECT_EQ(post.Header("X-Job-Name"), std::string(jobName.begin(), jobName.end()))
                << c.label << ": submitted job name";
            EXPECT_EQ(post.Header("X-Blender-Target-Version"), legacy ? "5.1" : "5.2") << c.label << ": target";
            EXPECT_FALSE(captured.empty()) << c.label << ": package captured";
            EXPECT_EQ(post.body, captured) << c.label << ": the package's exact bytes";
            const nlohmann::json package = nlohmann::json::parse(post.body, nullptr, false);
            ASSERT_FALSE(package.is_discarded()) << c.label << ": the package is JSON";
            std::vector<std::string> names;
            for (const auto& object : package.at("objects"))
                names.push_back(object.at("object_name").get<std::string>());
            EXPECT_EQ(names, (std::vector<std::string>{"Box", "Box_001"})) << c.label << ": package names as in the FBX";
        }
    }
}

}  // namespace
