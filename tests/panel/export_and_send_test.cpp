// Export && Send against the stand-in service and host: every exit of the
// sequence, with what the user sees, what is put back and what was sent.
#include "export_send_fixture.h"
#include "hostsim/splines.h"
#include "panel/panel_messages.h"
#include "service/service_address.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// The enumerators are ordered from the earliest stop to the latest, and the job folder check
// compares with >= Reached::Folder, so reordering them changes what the test expects.
enum class Reached {
    Checks,    // stopped before anything changed
    Splines,   // stopped after the spline copies, before the job folder
    Folder,    // stopped after the job folder, before the names and the time
    Exported,  // went on past the FBX step's start: names and time were changed
};
// None means no package file was made. Deleted means it was sent or refused, with 1.json gone and
// 1.log still in the job folder. Kept means 1.json is still there.
enum class Package { None, Deleted, Kept };

// One row of the exit table: the setup, then everything the click should leave behind. The last
// three flags default to true, so only rows about a failed restore list them, in declaration
// order.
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
    bool submitted;               // the detail line names the job
    bool fbxOptionBack = true;    // the exporter's Animation option came back
    bool splinesRestored = true;  // the spline restore answered on its first run
    bool timeBack = true;         // the scene time could be set back
};

// Builds a scripted service answer from a status code and body text.
fakeservice::Answer Reply(int status, std::string body)
{
    fakeservice::Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

// Request lines in the form the test records them: the method and path joined by one space.
const char kBalancePath[] = "GET /api/balance";
const wchar_t kUnexpected[] = L"The export stopped after an unexpected error.\n";
const char kJobsPost[] = "POST /node/api/v1/jobs";
// The balance line after a successful balance request. Rows whose balance request is never made,
// or fails, keep the "previous" text set before the click.
const wchar_t kBalanceText[] = L"3 of 5 conversions left today";

// Each status line is "percent|text". These five lines come before every exit that reaches the FBX
// step, and the tail follows them.
std::vector<std::string> Through(std::vector<std::string> tail)
{
    std::vector<std::string> lines = {"8|Preparing job folder...", "12|Baking MultiTexture vertex colors...",
                                      "15|Checking for V-Ray materials...", "20|Deduplicating material names...",
                                      "25|Exporting FBX..."};
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// The arranged scene has two objects and no textures, which gives the "Textures: 0" and "Objects:
// 2" lines; the outcome line comes last.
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
    // The package file is deleted after sending, so its bytes must be read while the status still
    // says it is being sent.
    std::string captured;  // the package's bytes just before it is sent
    const auto capturePackage = [this, &captured](const std::wstring& status) {
        if (status == L"Sending to server...")
            captured = FileBytes(JobFolders().at(0) / L"1.json");
    };
    // Installs a status hook that still captures the package and scripts the answer to the jobs
    // POST only once sending begins.
    const auto answerSubmission = [this, capturePackage](fakeservice::Answer answer) {
        onStatus = [this, capturePackage, answer](const std::wstring& status) {
            capturePackage(status);
            if (status == L"Sending to server...")
                service.Script("POST", "/node/api/v1/jobs", answer);
        };
    };
    // Makes the exact script text get a failure answer, so that restore step fails each time it is
    // tried.
    const auto restoreFails = [](const wchar_t* script) {
        hostsim::OnScript(hostsim::Match::Exact, script, hostsim::ScriptAnswer::Of(hostsim::ScriptAnswer::Failure));
    };
    // Two sub-materials of the same name: the export renames three materials.
    const auto duplicateSubMaterials = [this] {
        // Each sub-material is added to materialNames with "Dup", so the loop after the click
        // checks that these names come back too.
        std::vector<Mtl*> subs;
        for (int i = 0; i < 2; ++i) {
            subs.push_back(hostsim::MakeClass<Mtl>(L"Standardmaterial"));
            hostsim::SetName(subs.back(), L"Dup");
            materialNames.push_back({subs.back(), L"Dup"});
        }
        hostsim::SetSubMtls(wood, subs);
    };
    // The warning lists one line for each thing left changed, with the FBX option before the
    // spline copies, then the closing advice.
    const std::wstring leftChanged = L"The export could not put everything back as it was:";
    const std::wstring optionLeft = L"\n  - the FBX exporter's Animation option is still off";
    const std::wstring splinesLeft = L"\n  - temporary mesh copies of splines may still be in the scene, and the "
                                     L"splines renamed with \"_qxSplineSrc\" at the end";
    const std::wstring timeLeft = L"\n  - the scene time is still at 0";
    const std::wstring checkScene = L"\n\nCheck the scene before you save it.";
    const UINT warning = MB_OK | MB_ICONWARNING;
    // The confirmation shown when baking is checked; the fixture's bakeAnswer decides Yes or No.
    const RecordedBox bakeWarning = {
        L"WARNING!\n\nThe scene geometry will be baked:\n  - Ungroup all groups\n  - Convert to Editable Poly\n  - Reset "
        L"XForm\n  - Convert to Editable Poly again\n\nModifier stacks are collapsed. These operations modify the "
        L"scene and cannot be undone.\nDo not save the scene after export!\n\nContinue?",
        L"Bake Geometry", UINT(MB_YESNO | MB_ICONWARNING)};
    // Each row checks one way the click can end, from the first checks on the token and folder to
    // the send and the restores after it.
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
        {"service error",
         [this] { service.Script("GET", "/api/balance", Reply(503, "{\"detail\":\"maintenance\"}")); },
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
             // A path below the fixture's folder that was never created.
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
             // Declining stops the click after the spline copies were made but before any job
             // folder exists, so the copies must still be removed once.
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
             // The variable turns the V-Ray step on. The text after "ERROR:" in the script's
             // answer becomes the second line of the error box.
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
                 // The directory takes the package's file name, so writing the package fails.
                 // Because fs::exists is true for a directory too, the row expects Package::Kept.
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
             // An empty file name makes the job and FBX named "untitled".
             hostsim::Core().curFileName = L"";
             // The legacy target should send "5.1" in the target version header.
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
             // The geometry bake is counted as run only when the answer to the confirmation is
             // Yes.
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
             // The service address is switched to an unreachable port after the balance check,
             // just before the POST, so only the balance request is recorded.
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
        {"an exception part-way through the material names",
         [duplicateSubMaterials] {
             duplicateSubMaterials();
             // Renaming fails during deduplication, after the job folder exists, so the row stops
             // at Reached::Folder with no FBX and all names put back.
             hostsim::ThrowOn("MtlBase::SetName", 1, 2);
         },
         {{kUnexpected + std::wstring(L"host call failed: MtlBase::SetName"), L"Zentrova Platform - Error",
           UINT(MB_ICONERROR)}},
         {"8|Preparing job folder...", "12|Baking MultiTexture vertex colors...", "15|Checking for V-Ray materials...",
          "20|Deduplicating material names...", "100|Error."},
         Reached::Folder,
         false,
         Package::None,
         {kBalancePath},
         kBalanceText,
         false},
        {"the first material name fails to come back at first",
         [this, capturePackage, duplicateSubMaterials] {
             onStatus = capturePackage;
             duplicateSubMaterials();
             // Here a rename fails only on the way back and the run still succeeds, so the row
             // checks that the names come back anyway.
             hostsim::ThrowOn("MtlBase::SetName", 1, 3);
         },
         {},
         ThroughSending("100|Done  OK  Objects: 2"),
         Reached::Exported,
         true,
         Package::Deleted,
         {kBalancePath, kJobsPost},
         kBalanceText,
         true},
        {"the FBX option does not come back",
         [this, capturePackage, restoreFails] {
             onStatus = capturePackage;
             // Only the option's restore fails: the job is submitted, then a warning tells of the
             // option, and fbxOptionBack is false.
             restoreFails(RestoreFbxAnimationScript());
         },
         {{leftChanged + optionLeft + checkScene, L"Zentrova Platform", warning}},
         ThroughSending("100|Done  OK  Objects: 2"),
         Reached::Exported,
         true,
         Package::Deleted,
         {kBalancePath, kJobsPost},
         kBalanceText,
         true,
         false},
        {"neither the FBX option nor the spline copies come back, after a failed FBX",
         [restoreFails] {
             hostsim::SetFbxExportMode(hostsim::FbxExportMode::Fail);
             restoreFails(RestoreFbxAnimationScript());
             // Both restores fail after the FBX error, so two boxes appear: the error first, then
             // the warning listing both. The spline restore runs twice because it is retried once.
             restoreFails(SplineRestoreScript());
         },
         {{fbxFailed, L"Zentrova Platform - Error", UINT(MB_ICONERROR)},
          {leftChanged + optionLeft + splinesLeft + checkScene, L"Zentrova Platform", warning}},
         Through({"100|Error."}),
         Reached::Exported,
         false,
         Package::None,
         {kBalancePath},
         kBalanceText,
         false,
         false,
         false},
        {"the scene time does not come back, on either try",
         [this, capturePackage] {
             onStatus = capturePackage;
             // The time restore fails on both tries: the time stays at 0, and only the first call,
             // which held it at 0, is recorded.
             hostsim::ThrowOn("SetTime", 2, 1);
         },
         {{leftChanged + timeLeft + checkScene, L"Zentrova Platform", warning}},
         ThroughSending("100|Done  OK  Objects: 2"),
         Reached::Exported,
         true,
         Package::Deleted,
         {kBalancePath, kJobsPost},
         kBalanceText,
         true,
         true,
         true,
         false},
        {"the submission throws",
         [this, capturePackage] {
             onStatus = [this, capturePackage](const std::wstring& status) {
                 capturePackage(status);
                 if (status == L"Sending to server...") {
                     // The texts told after the send are made before this line,
                     // so the next allocation is the submission's own. No spinner
                     // tick may take the failure meant for it.
                     KillTimer(PanelWindow(), TIMER_STATUS_SPINNER);
                     // Only the next allocation of this thread fails. The loop disarms after the
                     // click, so later rows allocate normally.
                     allocfail::FailAt(1);
                 }
             };
         },
         {{kUnexpected + std::wstring(L"std::bad_alloc"), L"Zentrova Platform - Error", UINT(MB_ICONERROR)}},
         ThroughSending("100|Error."),
         Reached::Exported,
         true,
         Package::Deleted,
         {kBalancePath},
         kBalanceText,
         false},
    };
    int row = 0;
    for (const ExitCase& c : cases) {
        // A fresh exchange folder for each row, so job folders left by earlier rows are not
        // counted.
        Arrange(L"exchange" + std::to_wstring(++row));
        SetDlgItemTextW(PanelWindow(), IDC_BALANCE, L"previous");
        // Marks both lines, so a row can show whether the click wrote to them or left them alone.
        SetDlgItemTextW(PanelWindow(), IDC_DETAIL, L"previous");
        captured.clear();
        c.arrange();
        // An unsaved scene is exported as "untitled".
        const std::wstring sceneName = hostsim::Core().curFileName.isNull() ? L"untitled" : L"Kitchen";
        const bool legacy = Checked(IDC_TARGET_LEGACY);
        // Both are read from the dialog before the click, as the setup left them.
        const bool bakeConfirmed = Checked(IDC_BAKE_GEOMETRY) && bakeAnswer == IDYES;
        Click(IDC_EXPORT_SEND);
        // Disarms even when the armed failure never fired, so nothing leaks into the checks below
        // or into the next row.
        allocfail::Disarm();

        // An ASSERT leaves the whole test on a mismatch, so the loop below never indexes past
        // either vector.
        ASSERT_EQ(boxes.size(), c.boxes.size()) << c.label << ": boxes";
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].text, c.boxes[i].text) << c.label << ": box text";
            EXPECT_EQ(boxes[i].caption, c.boxes[i].caption) << c.label << ": box caption";
            EXPECT_EQ(boxes[i].flags, c.boxes[i].flags) << c.label << ": box buttons and icon";
        }
        EXPECT_EQ(statuses, c.statuses) << c.label << ": status lines";
        EXPECT_EQ(TextOf(IDC_BALANCE), c.balanceLine) << c.label << ": balance line";
        EXPECT_TRUE(IsWindowEnabled(Item(IDC_EXPORT_SEND))) << c.label << ": button enabled again";

        // Any stop after the checks has changed the scene, and only the Exported stop changed the
        // names and the time.
        const bool changed = c.reached != Reached::Checks;
        const bool exported = c.reached == Reached::Exported;
        EXPECT_EQ(wood->GetName().data(), std::wstring(L"Old Wood")) << c.label << ": material name";
        // materialNames holds the fixture's materials plus any sub-materials a row added.
        for (const auto& [mtl, name] : materialNames)
            EXPECT_EQ(mtl->GetName().data(), name) << c.label << ": every material's name";
        // The object names made unique before the FBX stay only when the
        // package writer ran after it; its log tells of them.
        EXPECT_EQ(ObjectNames(), (std::vector<std::wstring>{L"Box", c.fbx ? L"Box_001" : L"Box"}))
            << c.label << ": object names";
        // When the time restore failed, the scene is left at 0.
        EXPECT_EQ(hostsim::Core().time, c.timeBack ? kUserTime : 0) << c.label << ": scene time";
        // A call that failed is not recorded.
        EXPECT_EQ(hostsim::Core().setTimeCalls.size(), exported ? (c.timeBack ? 2u : 1u) : 0u)
            << c.label << ": time held at 0";
        EXPECT_EQ(hostsim::FbxOption(L"Animation"), c.fbxOptionBack ? L"true" : L"false")
            << c.label << ": FBX animation option";
        // The spline copies are made once on every run past the checks, even when the bake is then
        // declined.
        EXPECT_EQ(ScriptRuns(SplineBakeScript()), changed ? 1 : 0) << c.label << ": spline copies made";
        EXPECT_EQ(ScriptRuns(BakeGeometryScript()), bakeConfirmed ? 1 : 0) << c.label << ": geometry baked";
        // A restore that fails is tried once more.
        EXPECT_EQ(ScriptRuns(SplineRestoreScript()), changed ? (c.splinesRestored ? 1 : 2) : 0)
            << c.label << ": spline copies removed";
        // Removing the spline copies must be the last script of the click.
        if (changed && !hostsim::ScriptCalls().empty()) {
            EXPECT_EQ(hostsim::ScriptCalls().back().text, SplineRestoreScript()) << c.label << ": copies removed last";
        }

        const std::vector<fs::path> jobs = JobFolders();
        // With the enum's order, both Folder and Exported expect exactly one job folder.
        ASSERT_EQ(jobs.size(), c.reached >= Reached::Folder ? 1u : 0u) << c.label << ": job folders";
        std::wstring jobName;
        if (!jobs.empty()) {
            jobName = jobs[0].filename().wstring();
            // rfind from position 0 returns 0 only when the name starts with the scene name and
            // "_".
            EXPECT_EQ(jobName.rfind(sceneName + L"_", 0), 0u) << c.label << ": job name";
            // The 9 is "_" plus eight characters of id; for Kitchen, 7 + 9 = 16.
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
                // The FBX material is "Old_Wood", with an underscore, while the scene's material
                // is checked above to still be "Old Wood".
                EXPECT_EQ(nodes[1].material, L"Old_Wood") << c.label << ": FBX material";
            }
            // Only a kept package leaves 1.json; a deleted one leaves just its 1.log.
            EXPECT_EQ(fs::exists(jobs[0] / L"1.json"), c.package == Package::Kept) << c.label << ": package";
            EXPECT_EQ(fs::exists(jobs[0] / L"1.log"), c.package == Package::Deleted) << c.label << ": package log stays";
            if (c.package == Package::Deleted) {
                // The renaming before the FBX is told in the package's log, in its place.
                const std::string log = FileBytes(jobs[0] / L"1.log");
                // Only the log up to "Lights exported" is compared, since what follows is not part
                // of this check.
                EXPECT_EQ(log.substr(0, log.find("Lights exported")),
                          "Geometry objects with materials: 2\n"
                          "WARNING: Duplicate name - renamed 'Box' to 'Box_001' in scene\n"
                          "Total renamed: 1 object(s). Check scene before saving!\n")
                    << c.label << ": renaming in the package's log";
            }
        }
        // "Job: " and the name after a submission, an empty line after any other run that changed
        // the scene, and "previous" when the checks stopped the click.
        EXPECT_EQ(TextOf(IDC_DETAIL), c.submitted ? L"Job: " + jobName : changed ? L"" : L"previous")
            << c.label << ": detail line";

        const std::vector<fakeservice::RecordedRequest> requests = NewRequests();
        std::vector<std::string> seen;
        for (const auto& request : requests)
            seen.push_back(request.method + " " + request.path);
        // The recorded methods and paths must match the row exactly and in order.
        EXPECT_EQ(seen, c.requests) << c.label << ": requests";
        if (!requests.empty()) {
            // Every row's token is "test-token" except "bad token", which typed its own.
            EXPECT_EQ(requests[0].Header("Authorization"),
                      c.label == std::string("bad token") ? "Bearer wrong-token" : "Bearer test-token")
                << c.label << ": trimmed token";
            EXPECT_EQ(requests[0].body, "") << c.label << ": balance request without a body";
        }
        // Two requests mean the job was actually posted.
        if (requests.size() == 2) {
            const fakeservice::RecordedRequest& post = requests[1];
            EXPECT_EQ(post.Header("Authorization"), "Bearer test-token") << c.label << ": submission token";
            // Copied one character at a time; these job names contain only plain ASCII.
            EXPECT_EQ(post.Header("X-Job-Name"), std::string(jobName.begin(), jobName.end()))
                << c.label << ": submitted job name";
            // The target version header follows the target radio button read before the click.
            EXPECT_EQ(post.Header("X-Blender-Target-Version"), legacy ? "5.1" : "5.2") << c.label << ": target";
            EXPECT_FALSE(captured.empty()) << c.label << ": package captured";
            EXPECT_EQ(post.body, captured) << c.label << ": the package's exact bytes";
            // Parsing without exceptions gives a discarded value on bad JSON, which the next
            // assertion reports.
            const nlohmann::json package = nlohmann::json::parse(post.body, nullptr, false);
            ASSERT_FALSE(package.is_discarded()) << c.label << ": the package is JSON";
            std::vector<std::string> names;
            for (const auto& object : package.at("objects"))
                names.push_back(object.at("object_name").get<std::string>());
            EXPECT_EQ(names, (std::vector<std::string>{"Box", "Box_001"})) << c.label << ": package names as in the FBX";
        }
    }
}

// What is back at one moment of an export's end: the material's and the
// objects' names, the button, and the scene time from the stand-in's record
// of SetTime calls (one held it at 0, a second put it back).
class UndoOrderTest : public ExportSendTest {
protected:
    std::string Moment(const std::string& event)
    {
        std::string text = event + ": " + Narrow(wood->GetName().data()) + ";";
        for (const std::wstring& name : ObjectNames())
            text += " " + Narrow(name);
        text += IsWindowEnabled(Item(IDC_EXPORT_SEND)) ? "; button on" : "; button off";
        text += hostsim::Core().setTimeCalls.size() == 2 ? "; time back" : "; time 0";
        return text;
    }

    // Copies one character at a time; enough for the plain ASCII names compared here.
    static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

    // The button tells when it is enabled again.
    void WatchButton()
    {
        // The window procedure is a static callback with no object, so it reaches the test through
        // this static pointer.
        watched_ = this;
        // Replaces the button's window procedure and keeps the previous one, which every message
        // is passed on to.
        previousButtonProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(Item(IDC_EXPORT_SEND), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonProc)));
    }

    void TearDown() override
    {
        // Puts the original procedure back before the fixture's own teardown runs.
        if (previousButtonProc_)
            SetWindowLongPtrW(Item(IDC_EXPORT_SEND), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousButtonProc_));
        watched_ = nullptr;
        ExportSendTest::TearDown();
    }

    std::vector<std::string> moments;

private:
    static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // WM_ENABLE with a nonzero wParam means the button is being enabled; disabling is not
        // recorded.
        if (message == WM_ENABLE && wParam && watched_)
            watched_->moments.push_back(watched_->Moment("button enabled"));
        // Passing every message on keeps the button working as before.
        return CallWindowProcW(previousButtonProc_, window, message, wParam, lParam);
    }

    // Static because the callback has no this; the base teardown runs after these are cleared.
    static inline UndoOrderTest* watched_ = nullptr;
    static inline WNDPROC previousButtonProc_ = nullptr;
};

TEST_F(UndoOrderTest, NamesButtonTimeAndSplineCopiesComeBackInThatOrder)
{
    const struct {
        const char* label;
        std::function<void()> arrange;
        std::vector<std::string> moments;
    } cases[] = {
        {"submitted",
         [] {},
         {"button enabled: Old Wood; Box Box_001; button on; time 0",
          "copies removed: Old Wood; Box Box_001; button on; time back"}},
        // The names go back before the FBX error box, object names too: no package tells of them.
        {"FBX failed",
         [] { hostsim::SetFbxExportMode(hostsim::FbxExportMode::Fail); },
         {"box Zentrova Platform - Error: Old Wood; Box Box; button off; time 0",
          "button enabled: Old Wood; Box Box; button on; time 0",
          "copies removed: Old Wood; Box Box; button on; time back"}},
        // An error nobody foresaw: everything is back before its box.
        {"FBX export threw",
         [] { hostsim::ThrowOn("ExportToFile"); },
         {"button enabled: Old Wood; Box Box; button on; time 0",
          "copies removed: Old Wood; Box Box; button on; time back",
          "box Zentrova Platform - Error: Old Wood; Box Box; button on; time back"}},
    };
    // Done once, since the same button window serves every row.
    WatchButton();
    int row = 0;
    for (const auto& c : cases) {
        Arrange(L"exchange" + std::to_wstring(++row));
        moments.clear();
        // The hook answers only the spline restore, recording the moment and answering
        // "RESTORED:2". Returning false leaves every other script to its usual answer.
        hostsim::OnScript([this](const std::wstring& snippet, hostsim::ScriptAnswer& answer) {
            if (snippet != SplineRestoreScript())
                return false;
            moments.push_back(Moment("copies removed"));
            answer = hostsim::ScriptAnswer::Str(L"RESTORED:2");
            return true;
        });
        // Each message box adds a moment that names the box's caption.
        onBox = [this](const std::wstring&) { moments.push_back(Moment("box " + Narrow(boxes.back().caption))); };
        c.arrange();
        Click(IDC_EXPORT_SEND);
        // The moments must come in this exact order for each row.
        EXPECT_EQ(moments, c.moments) << c.label;
    }
}

}  // namespace
