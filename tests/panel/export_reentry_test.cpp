// What the panel's message pump lets happen in the middle of an export: timer
// ticks and worker results are handled, while a second export, a scene load
// and closing the panel wait for the export to finish and put the scene back.
#include "export_send_fixture.h"
#include "hostsim/scene_files.h"
#include "panel/balance_check.h"
#include "panel/panel_messages.h"
#include "panel/scene_download.h"
#include "panel/worker_results_window.h"

namespace fs = std::filesystem;

namespace {

// Status texts used as hooks: onStatus runs as the panel shows them, kMidExport while the export
// is under way and kLaterStep after the mid-export actions have been handled.
const wchar_t kMidExport[] = L"Collecting textures...";
const wchar_t kLaterStep[] = L"Building Package...";
// The last status line of a click that completed its export.
const char kDone[] = "100|Done  OK  Objects: 2";

// Posts an unlimited balance as if the Refresh worker had finished.
void PostBalanceResult()
{
    auto message = std::make_unique<BalanceMsg>();
    message->ok = true;
    // A daily limit of 0 is shown as "Unlimited conversions", which the test reads back at the
    // later step.
    message->dailyLimit = 0;
    ASSERT_TRUE(PostMessageW(WorkerResultsWindow(), WM_APP_BALANCE_RESULT, 0,
                             reinterpret_cast<LPARAM>(message.get())));
    // Released only after the post succeeded: if posting fails the assertion returns and the
    // unique_ptr frees the message; once posted, the receiving window owns it.
    message.release();
}

TEST_F(ExportSendTest, TimerTicksAndWorkerResultsAreHandledWhileExportStaysDisabled)
{
    Arrange(L"exchange");
    std::wstring balanceAtLaterStep;
    bool disabledAtLaterStep = false;
    onStatus = [&](const std::wstring& status) {
        if (status == kMidExport) {
            // Both messages can be handled only if the export pumps messages while it runs; their
            // effects are read at kLaterStep.
            PostBalanceResult();
            PostMessageW(PanelWindow(), WM_TIMER, TIMER_JOBS_REFRESH, 0);
        }
        if (status == kLaterStep) {
            balanceAtLaterStep = TextOf(IDC_BALANCE);
            disabledAtLaterStep = !IsWindowEnabled(Item(IDC_EXPORT_SEND));
        }
    };
    Click(IDC_EXPORT_SEND);

    EXPECT_EQ(balanceAtLaterStep, L"Unlimited conversions") << "the balance worker's result was shown";
    EXPECT_TRUE(disabledAtLaterStep) << "Export && Send stays disabled while it runs";
    ASSERT_EQ(LastStatus(), kDone) << "the export ran to its end (else no tick was posted to wait for)";
    // The tick's refresh runs on a worker: its request may arrive after the export.
    const bool jobsAsked = PumpUntil([this] {
        for (const auto& request : NewRequests())
            if (request.method == "GET" && request.path == "/node/api/v1/jobs")
                return true;
        return false;
    });
    EXPECT_TRUE(jobsAsked) << "the refresh timer's tick asked for the jobs list";
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_EXPORT_SEND))) << "enabled when done";
}

TEST_F(ExportSendTest, ASecondExportAndASceneLoadDoNotStartWhileOneRuns)
{
    Arrange(L"exchange");
    const std::wstring scene = (folder / L"Downloaded.max").wstring();
    onStatus = [&](const std::wstring& status) {
        if (status != kMidExport)
            return;
        // The button of a panel opened again would not be disabled: the
        // command arrives all the same.
        SendMessageW(PanelWindow(), WM_COMMAND, MAKEWPARAM(IDC_EXPORT_SEND, BN_CLICKED),
                     reinterpret_cast<LPARAM>(Item(IDC_EXPORT_SEND)));
        auto message = std::make_unique<DownloadMsg>();
        message->ok = true;
        message->maxPath = scene;
        // release() hands the message to the results window; handling it asks whether to open the
        // scene, then explains why the load must wait.
        PostMessageW(WorkerResultsWindow(), WM_APP_DOWNLOAD_RESULT, 0, reinterpret_cast<LPARAM>(message.release()));
    };
    Click(IDC_EXPORT_SEND);

    // The spline bake script runs once per export that reached it, so 1 means the second command
    // started nothing.
    EXPECT_EQ(ScriptRuns(SplineBakeScript()), 1) << "one export ran";
    EXPECT_EQ(JobFolders().size(), 1u) << "one job folder";
    size_t posts = 0;
    for (const auto& request : NewRequests())
        posts += request.method == "POST" ? 1 : 0;
    EXPECT_EQ(posts, 1u) << "one submission";
    ASSERT_EQ(boxes.size(), 2u) << "the open question, then why not";
    EXPECT_EQ(boxes[0].text, L"Saved:\n" + scene +
                                 L"\n\nOpen it now? The current scene will be closed (you will be asked to save "
                                 L"changes).")
        << "open question";
    EXPECT_EQ(boxes[1].text, L"An export is running. Open the scene when it has finished:\n" + scene)
        << "the load waits";
    // Neither the save prompt nor a load happened: the refusal came before the current scene was
    // touched.
    EXPECT_EQ(hostsim::SavePromptCount(), 0) << "no save prompt";
    EXPECT_TRUE(hostsim::SceneLoads().empty()) << "no scene loaded";
    EXPECT_EQ(LastStatus(), kDone) << "the export ran to its end";
}

TEST_F(ExportSendTest, ClosingThePanelMidExportClosesItAfterTheSceneIsBack)
{
    const struct {
        const char* label;
        bool viaHost;      // the host ends the utility; else the window's own close
        bool reopen;       // opened again before the export ends
    } cases[] = {
        {"close box", false, false},
        {"host closes the utility", true, false},
        {"closed and opened again", false, true},
    };
    for (const auto& c : cases) {
        // A case that ended with the panel closed leaves no window, so the next case opens a new
        // one first.
        if (!PanelWindow())
            OpenAndWatch();
        // A folder per case, e.g. "exchange_wr" for the window's own close followed by opening
        // again.
        Arrange(std::wstring(L"exchange_") + (c.viaHost ? L"h" : L"w") + (c.reopen ? L"r" : L""));
        bool aliveAtLaterStep = false;
        onStatus = [&](const std::wstring& status) {
            if (status == kMidExport) {
                if (c.viaHost)
                    ClosePanel();
                else
                    SendMessageW(PanelWindow(), WM_CLOSE, 0, 0);
                if (c.reopen)
                    Open();
            }
            if (status == kLaterStep)
                aliveAtLaterStep = PanelWindow() != nullptr && IsWindow(PanelWindow());
        };
        Click(IDC_EXPORT_SEND);

        EXPECT_TRUE(aliveAtLaterStep) << c.label << ": the panel stays while the export runs";
        EXPECT_EQ(LastStatus(), kDone) << c.label << ": the export ran to its end";
        // The scene is put back before the deferred close: the material name, the scene time, and
        // the spline copies removed by one run of the restore script.
        EXPECT_EQ(wood->GetName().data(), std::wstring(L"Old Wood")) << c.label << ": material name";
        EXPECT_EQ(hostsim::Core().time, kUserTime) << c.label << ": scene time";
        EXPECT_EQ(ScriptRuns(SplineRestoreScript()), 1) << c.label << ": spline copies removed";
        // The deferred close applies to the panel that got it; a panel opened again stays open.
        EXPECT_EQ(PanelWindow() != nullptr, c.reopen) << c.label << ": closed afterwards unless opened again";
    }
}

TEST_F(ExportSendTest, APanelDestroyedMidExportLeavesTheSceneBackAndNoCloseBehind)
{
    Arrange(L"exchange1");
    onStatus = [this](const std::wstring& status) {
        if (status != kMidExport)
            return;
        SendMessageW(PanelWindow(), WM_CLOSE, 0, 0);
        // The host destroys the window itself (its owner went): no waiting is possible.
        DestroyWindow(PanelWindow());
    };
    Click(IDC_EXPORT_SEND);
    EXPECT_EQ(PanelWindow(), nullptr) << "the panel is gone";
    EXPECT_EQ(wood->GetName().data(), std::wstring(L"Old Wood")) << "material name";
    EXPECT_EQ(hostsim::Core().time, kUserTime) << "scene time";
    EXPECT_EQ(ScriptRuns(SplineRestoreScript()), 1) << "spline copies removed";

    // A new panel and a second export: a close left pending by the destroyed panel must not close
    // this one when its export ends.
    OpenAndWatch();
    Arrange(L"exchange2");
    Click(IDC_EXPORT_SEND);
    EXPECT_EQ(LastStatus(), kDone) << "the next export ran to its end";
    EXPECT_NE(PanelWindow(), nullptr) << "the new panel is not closed by the old request";
}

}  // namespace
