// The panel's jobs list against the stand-in service: rows and hint texts from
// a sequence of jobs answers, the refresh timer, and failures keeping the rows.
#include "panel/jobs_and_download.h"
#include "panel/jobs_refresh.h"
#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "panel_fixture.h"
#include "set_timer_record.h"

#include <commctrl.h>

namespace {

const wchar_t kReadyHint[] = L"Select a ready job and press Download (or double-click)";
const wchar_t kNoJobsHint[] = L"No jobs yet - use Export to 3ds Max in the Blender add-on";

// One line per row: name|status|date.
std::wstring Rows(HWND list)
{
    std::wstring rows;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < 3; ++column) {
            wchar_t text[256] = {};
            LVITEMW item = {};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 256;
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            rows += text;
            rows += column < 2 ? L"|" : L"\n";
        }
    }
    return rows;
}

// Whether the refresh timer runs; it is left running as found.
bool RefreshTimerArmed(HWND panel)
{
    if (!KillTimer(panel, TIMER_JOBS_REFRESH))
        return false;
    SetTimer(panel, TIMER_JOBS_REFRESH, kJobsRefreshPeriodMs, nullptr);
    return true;
}

std::string Job(const char* id, const char* name, const char* status, const char* created)
{
    return std::string("{\"job_type\":\"blender2max\",\"job_id\":\"") + id + "\",\"job_name\":\"" + name +
           "\",\"status\":\"" + status + "\",\"created_at\":\"" + created + "\"}";
}

// The job id of the selected row; empty when no row is selected.
std::wstring SelectedJobId(HWND list)
{
    const int row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    const auto& jobs = CurrentJobs();
    return row < 0 || static_cast<size_t>(row) >= jobs.size() ? std::wstring() : jobs[static_cast<size_t>(row)].jobId;
}

int SelectedRow(HWND list)
{
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// Selects the row; -1 clears the selection of every row.
void SelectRow(HWND list, int row)
{
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED;
    item.state = row < 0 ? 0 : LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

class JobsListTest : public PanelTest {
protected:
    // Download && Open right after the 20-second rebuild, with that row
    // picked before it; the folder picker is cancelled. The titles it was
    // opened with.
    std::vector<std::wstring> DownloadAfterRebuild(int row)
    {
        HWND list = Item(IDC_JOB_LIST);
        std::vector<std::wstring> asked;
        SetPickFolderFn([&](HWND, const std::wstring& title, const std::wstring&, std::wstring&) {
            asked.push_back(title);
            return false;  // cancelled: nothing downloads
        });
        SelectRow(list, -1);
        SelectRow(list, row);
        SendMessageW(PanelWindow(), WM_TIMER, TIMER_JOBS_REFRESH, 0);
        EXPECT_TRUE(WaitForJobs()) << "the rebuild before Download && Open";
        boxes.clear();
        Click(IDC_DOWNLOAD_OPEN);
        SetPickFolderFn(nullptr);
        return asked;
    }
};

TEST_F(JobsListTest, RowsHintAndTimerFollowEachAnswer)
{
    const std::string longError(200, 'x');
    const struct {
        const wchar_t* label;
        const wchar_t* token;
        const char* jobs;  // the jobs endpoint's array; null: the answer below
        int status;        // a scripted answer's status
        const char* body;  // a scripted answer's body
        std::wstring rows;
        std::wstring hint;
        bool timer;
    } cases[] = {
        {L"one job processing", L" test-token ", nullptr, 0, nullptr,
         L"Kitchen|Done|2025-03-01 14:22\nj2|Processing...|2025-03-02 09:05\n", kReadyHint, true},
        {L"refused token keeps the rows and the timer", L"wrong-token", "[]", 0, nullptr,
         L"Kitchen|Done|2025-03-01 14:22\nj2|Processing...|2025-03-02 09:05\n", L"Could not load jobs: invalid token",
         true},
        {L"unreadable answer keeps the rows", L"test-token", nullptr, 200, "<html>maintenance</html>",
         L"Kitchen|Done|2025-03-01 14:22\nj2|Processing...|2025-03-02 09:05\n",
         std::wstring(L"Could not load jobs: ") + kUnreadableJobsText, true},
        {L"nothing in progress stops the timer", L"test-token", nullptr, 0, nullptr,
         L"Kitchen|Done|2025-03-01 14:22\nj2|Error|2025-03-02 09:05\nj3|In queue|short\n", kReadyHint, true},
        {L"a list without moving jobs stops it", L"test-token", nullptr, 0, nullptr, L"j2|Error|2025-03-02 09:05\n",
         kReadyHint, false},
        {L"empty array", L"test-token", "[]", 0, nullptr, L"", kNoJobsHint, false},
        {L"server error cut to 120 characters", L"test-token", "[]", 500, longError.c_str(), L"",
         L"Could not load jobs: " + std::wstring(99, L'x'), false},
    };
    const std::string jobLists[] = {
        "[" + Job("j1", "Kitchen", "ready", "2025-03-01T14:22:05Z") + "," +
            Job("j2", "", "processing", "2025-03-02T09:05:59Z") + "]",
        "[]",
        "[]",
        "[" + Job("j1", "Kitchen", "ready", "2025-03-01T14:22:05Z") + "," +
            Job("j2", "", "error", "2025-03-02T09:05:59Z") + "," + Job("j3", "", "received", "short") + "]",
        "[" + Job("j2", "", "error", "2025-03-02T09:05:59Z") + "]",
        "[]",
        "[]",
    };
    SetTimerRecord timers;
    ASSERT_TRUE(timers.Active()) << "SetTimer recorded";
    std::vector<UINT> periods;  // each time the panel armed the refresh timer
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        service.SetJobsJson(jobLists[i]);
        if (c.body) {
            fakeservice::Answer answer;
            answer.status = c.status;
            answer.body = c.body;
            answer.contentType = "text/plain";
            service.Script("GET", "/node/api/v1/jobs", answer);
        }
        SetDlgItemTextW(panel, IDC_TOKEN, c.token);
        timers.Take();  // drops the re-arming by RefreshTimerArmed
        Click(IDC_REFRESH_JOBS);
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_REFRESH_JOBS))) << c.label << ": disabled while loading";
        EXPECT_EQ(TextOf(IDC_JOBS_HINT), L"Loading...") << c.label;
        ASSERT_TRUE(WaitForJobs()) << c.label;
        for (const SetTimerCall& call : timers.Take())
            if (call.window == panel && call.id == TIMER_JOBS_REFRESH)
                periods.push_back(call.period);
        EXPECT_EQ(Rows(Item(IDC_JOB_LIST)), c.rows) << c.label;
        EXPECT_EQ(TextOf(IDC_JOBS_HINT), c.hint) << c.label;
        EXPECT_EQ(RefreshTimerArmed(panel), c.timer) << c.label;
    }
    EXPECT_EQ(periods, std::vector<UINT>(2, 20000u)) << "armed every 20 seconds by both answers with a job in progress";
    EXPECT_TRUE(boxes.empty()) << "no box for any answer";
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), std::size(cases)) << "one request per refresh";
    EXPECT_EQ(requests[0].path, "/node/api/v1/jobs") << "path";
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer test-token") << "trimmed token";
}

TEST_F(JobsListTest, TheSelectedJobStaysSelectedAcrossTheTimedRebuild)
{
    const std::string j0 = Job("j0", "New", "processing", "2025-03-03T08:00:00Z");
    const std::string j1 = Job("j1", "Kitchen", "ready", "2025-03-01T14:22:05Z");
    const std::string j2busy = Job("j2", "Hall", "processing", "2025-03-02T09:05:59Z");
    const std::string j2 = Job("j2", "Hall", "ready", "2025-03-02T09:05:59Z");
    const std::string j3 = Job("j3", "Attic", "uploading", "2025-03-02T10:00:00Z");
    const int kKeep = -2;  // leave the selection as the last rebuild left it
    const struct {
        const char* label;
        std::string jobs;
        int pick;              // row selected before the refresh; -1: none
        const wchar_t* after;  // job id selected after it; empty: none
        int row;               // its row; -1: none
    } cases[] = {
        {"first list, nothing picked", "[" + j1 + "," + j2busy + "," + j3 + "]", -1, L"", -1},
        {"the same list keeps the pick", "[" + j1 + "," + j2busy + "," + j3 + "]", 1, L"j2", 1},
        {"a new job above moves it down; its status changed", "[" + j0 + "," + j1 + "," + j2 + "," + j3 + "]", kKeep,
         L"j2", 2},
        {"now listed first", "[" + j2 + "," + j3 + "]", kKeep, L"j2", 0},
        {"another pick is kept as well", "[" + j2 + "," + j3 + "]", 1, L"j3", 1},
        {"the picked job is gone: nothing selected", "[" + j2 + "," + j1 + "," + j0 + "]", kKeep, L"", -1},
        {"nothing picked stays so", "[" + j2 + "," + j1 + "," + j0 + "]", kKeep, L"", -1},
    };
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    SetDlgItemTextW(panel, IDC_TOKEN, L"test-token");
    HWND list = Item(IDC_JOB_LIST);
    for (const auto& c : cases) {
        service.SetJobsJson(c.jobs);
        if (c.pick != kKeep)
            SelectRow(list, c.pick);
        // What the 20-second timer does.
        SendMessageW(panel, WM_TIMER, TIMER_JOBS_REFRESH, 0);
        ASSERT_TRUE(WaitForJobs()) << c.label;
        EXPECT_EQ(SelectedJobId(list), c.after) << c.label;
        EXPECT_EQ(SelectedRow(list), c.row) << c.label;
    }

    // The symptom: Download && Open right after a rebuild finds the pick.
    const std::vector<std::wstring> asked = DownloadAfterRebuild(0);
    EXPECT_TRUE(boxes.empty()) << "no \"Select a job in the list.\"";
    EXPECT_EQ(asked.size(), 1u) << "the folder is asked for the kept job";
}

// A jobs array from "id:status" words, each job named after its id.
std::string JobsOf(const std::string& words)
{
    std::string jobs;
    size_t at = 0;
    while (at < words.size()) {
        size_t end = words.find(' ', at);
        end = end == std::string::npos ? words.size() : end;
        const std::string word = words.substr(at, end - at);
        const size_t colon = word.find(':');
        const std::string id = word.substr(0, colon);
        jobs += (jobs.empty() ? "" : ",") +
                Job(id.c_str(), id.c_str(), word.substr(colon + 1).c_str(), "2025-03-01T14:22:05Z");
        at = end + 1;
    }
    return "[" + jobs + "]";
}

// A job id can be listed more than once (one row per run of the job). The
// rebuild keeps the picked row while it still holds the picked id, and else
// selects the first row of that id.
TEST_F(JobsListTest, ARepeatedJobIdKeepsThePickedRow)
{
    const struct {
        const char* label;
        const char* before;  // rows, as "id:status" words
        int pick;            // the row selected before the rebuild; -1: none
        const char* after;   // rows after it
        int selected;        // the row selected after it; -1: none
    } cases[] = {
        {"the second row of a repeated id stays", "a:processing a:ready b:ready", 1, "a:processing a:ready b:ready",
         1},
        {"the first row of a repeated id stays", "a:processing a:ready b:ready", 0, "a:processing a:ready b:ready",
         0},
        {"the same row holding the same id again stays", "a:processing a:ready", 1, "c:ready a:processing a:ready",
         1},
        {"another job in the row: the id's first row", "a:ready b:ready", 1, "c:ready a:ready b:ready", 2},
        {"the row is gone: the id's first row", "c:ready a:processing a:ready", 2, "a:processing a:ready", 0},
        {"a single job moved up", "a:ready b:ready", 1, "b:ready a:ready", 0},
        {"the picked job is gone", "a:ready b:ready", 1, "a:ready", -1},
        {"nothing picked", "a:ready b:ready", -1, "a:ready b:ready", -1},
    };
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    SetDlgItemTextW(panel, IDC_TOKEN, L"test-token");
    HWND list = Item(IDC_JOB_LIST);
    for (const auto& c : cases) {
        service.SetJobsJson(JobsOf(c.before));
        Click(IDC_REFRESH_JOBS);
        ASSERT_TRUE(WaitForJobs()) << c.label << ": rows before";
        SelectRow(list, -1);
        if (c.pick >= 0)
            SelectRow(list, c.pick);
        ASSERT_EQ(SelectedRow(list), c.pick) << c.label << ": picked";
        service.SetJobsJson(JobsOf(c.after));
        // What the 20-second timer does.
        SendMessageW(panel, WM_TIMER, TIMER_JOBS_REFRESH, 0);
        ASSERT_TRUE(WaitForJobs()) << c.label << ": rows after";
        EXPECT_EQ(SelectedRow(list), c.selected) << c.label;
    }

    // The symptom: the ready run of a job listed twice was refused as not ready.
    service.SetJobsJson(JobsOf("a:processing a:ready b:ready"));
    Click(IDC_REFRESH_JOBS);
    ASSERT_TRUE(WaitForJobs()) << "the job listed twice";
    const std::vector<std::wstring> asked = DownloadAfterRebuild(1);
    EXPECT_TRUE(boxes.empty()) << "no \"This job is not ready\" box";
    EXPECT_EQ(asked.size(), 1u) << "the folder is asked for the ready run";
}

TEST_F(JobsListTest, WithoutTokenOnlyTheButtonAsks)
{
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf(IDC_JOBS_HINT), L"Scenes sent from Blender (Export to 3ds Max in the add-on)")
        << "the template's hint after a silent start";
    EXPECT_TRUE(boxes.empty()) << "silent start asks nothing";
    SetDlgItemTextW(panel, IDC_TOKEN, L"  ");
    StartJobsRefresh(panel, true);
    EXPECT_TRUE(boxes.empty()) << "a silent refresh asks nothing";
    Click(IDC_REFRESH_JOBS);
    ASSERT_EQ(boxes.size(), 1u) << "the button asks";
    EXPECT_EQ(boxes[0].text, L"Enter an API token.") << "box text";
    EXPECT_EQ(boxes[0].caption, L"Zentrova Platform") << "box caption";
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_REFRESH_JOBS))) << "button stays enabled";
    EXPECT_TRUE(service.Requests().empty()) << "no request";
}

TEST_F(JobsListTest, AStartWhileRunningDoesNothingAndAClosedPanelFreesTheAnswer)
{
    HWND panel = Open();
    ASSERT_NE(panel, nullptr);
    SetDlgItemTextW(panel, IDC_TOKEN, L"test-token");
    Click(IDC_REFRESH_JOBS);
    Click(IDC_REFRESH_JOBS);
    ASSERT_TRUE(WaitForJobs()) << "first answer";
    EXPECT_EQ(service.Requests().size(), 1u) << "one request while running";

    // The answer for a closed panel still clears the running flag: a panel
    // opened again can start a refresh.
    Click(IDC_REFRESH_JOBS);
    ClosePanel();
    panel = Open();
    ASSERT_NE(panel, nullptr);
    SetDlgItemTextW(panel, IDC_TOKEN, L"test-token");
    ASSERT_TRUE(PumpUntil([&] {
        StartJobsRefresh(panel, false);
        return IsWindowEnabled(Item(IDC_REFRESH_JOBS)) == FALSE;
    })) << "a refresh starts after the closed panel's answer";
    ASSERT_TRUE(WaitForJobs()) << "its answer";
    EXPECT_EQ(service.Requests().size(), 3u) << "three requests in all";
    EXPECT_EQ(TextOf(IDC_JOBS_HINT), kNoJobsHint) << "the reopened panel shows the answer";
}

}  // namespace
