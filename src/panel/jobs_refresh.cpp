#include "panel/jobs_refresh.h"

#include "panel/dialog_text.h"
#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "panel/worker_result.h"
#include "panel/worker_results_window.h"
#include "panel/worker_thread.h"
#include "resources/resource_ids.h"
#include "service/http_request.h"
#include "service/job_display.h"
#include "service/service_address.h"

#include <commctrl.h>

#include <atomic>
#include <memory>

namespace zv {

const wchar_t kUnreadableJobsText[] = L"the service's answer could not be read";

namespace {

std::vector<JobInfo> jobList;
// Cleared on the UI thread when the result is handled, or on the worker's
// thread when its result cannot be posted.
std::atomic<bool> jobsRefreshRunning{false};

const size_t kHintLimit = 120;

void SetSubItem(HWND list, int row, int column, const std::wstring& text)
{
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void SelectRow(HWND list, int row)
{
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

// The selected row of the list view; -1 when none, or one beyond the job list.
int SelectedRow(HWND panel)
{
    const int row = static_cast<int>(
        SendDlgItemMessageW(panel, IDC_JOB_LIST, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    return row >= 0 && static_cast<size_t>(row) < jobList.size() ? row : -1;
}

// Where a pick is in a new list. A job id may stand in more than one row (the
// service's list is taken as it comes), so the row stays put while it still
// holds that id; otherwise the job's first row. -1 when the job is gone.
int RowOfPick(const std::vector<JobInfo>& jobs, int row, const std::wstring& jobId)
{
    if (jobId.empty())
        return -1;
    if (row >= 0 && static_cast<size_t>(row) < jobs.size() && jobs[static_cast<size_t>(row)].jobId == jobId)
        return row;
    for (size_t i = 0; i < jobs.size(); ++i)
        if (jobs[i].jobId == jobId)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

const std::vector<JobInfo>& CurrentJobs() { return jobList; }

const JobInfo* SelectedJob(HWND panel)
{
    const int row = SelectedRow(panel);
    return row < 0 ? nullptr : &jobList[static_cast<size_t>(row)];
}

void EndJobsRefresh() { jobsRefreshRunning = false; }

void StartJobsRefresh(HWND panel, bool silent)
{
    if (jobsRefreshRunning)
        return;
    const std::wstring token = Trim(GetDlgText(panel, IDC_TOKEN));
    if (token.empty()) {
        if (!silent)
            ShowMessageBox(panel, L"Enter an API token.", kPanelCaption, MB_OK);
        return;
    }
    auto args = std::make_unique<JobsThreadArgs>();
    args->hwnd = WorkerResultsWindow() ? WorkerResultsWindow() : panel;
    args->token = token;
    jobsRefreshRunning = true;
    EnableWindow(GetDlgItem(panel, IDC_REFRESH_JOBS), FALSE);
    try {
        StartWorker<JobsThreadArgs, JobsListThread>(args);
    } catch (...) {
        // No worker: no answer will ever clear the flag but this.
        jobsRefreshRunning = false;
        EnableWindow(GetDlgItem(panel, IDC_REFRESH_JOBS), TRUE);
        throw;
    }
    // Only once the worker runs: its answer is handled on this thread, later.
    SetDlgItemTextW(panel, IDC_JOBS_HINT, L"Loading...");
}

unsigned JobsListThread(JobsThreadArgs* args)
{
    std::unique_ptr<JobsThreadArgs> owned(args);
    std::unique_ptr<JobsMsg> message = RunForResult<JobsMsg>([&owned](JobsMsg& result) {
        const HttpResult answer = HttpGet(ServiceBaseUrl() + L"/node/api/v1/jobs", owned->token);
        if (!answer.ok)
            result.error = answer.status == 401 ? L"invalid token" : answer.body;
        else if (ReadJobsList(answer.body, result.jobs))
            result.ok = true;
        else
            result.error = kUnreadableJobsText;
    });
    if (PostWorkerResult(owned->hwnd, WM_APP_JOBS_RESULT, 0, reinterpret_cast<LPARAM>(message.get())))
        message.release();
    return 0;
}

namespace {

void ShowJobsResult(HWND panel, JobsMsg& message)
{
    if (!message.ok) {
        const std::wstring hint = (L"Could not load jobs: " + message.error).substr(0, kHintLimit);
        SetDlgItemTextW(panel, IDC_JOBS_HINT, hint.c_str());
        return;
    }
    // The list is rebuilt every 20 seconds while a job is in progress; the
    // user's pick must survive that, wherever the job has moved to.
    const int pickedRow = SelectedRow(panel);
    const std::wstring pickedId = pickedRow < 0 ? std::wstring() : jobList[static_cast<size_t>(pickedRow)].jobId;
    // Taken over without a copy, which could run out of memory; a rebuild
    // that stops early still shows job i in row i.
    jobList.swap(message.jobs);
    RefreshJobsListView(panel, RowOfPick(jobList, pickedRow, pickedId));
    SetDlgItemTextW(panel, IDC_JOBS_HINT,
                    jobList.empty() ? L"No jobs yet - use Export to 3ds Max in the Blender add-on"
                                    : L"Select a ready job and press Download (or double-click)");
}

}  // namespace

void OnJobsResult(HWND panel, LPARAM lParam) noexcept
{
    std::unique_ptr<JobsMsg> message(reinterpret_cast<JobsMsg*>(lParam));
    EndJobsRefresh();
    if (!panel)
        return;
    EnableWindow(GetDlgItem(panel, IDC_REFRESH_JOBS), TRUE);
    const wchar_t* const outOfMemory = L"Could not load jobs: out of memory";
    if (!message) {
        SetDlgItemTextW(panel, IDC_JOBS_HINT, outOfMemory);
        return;
    }
    try {
        ShowJobsResult(panel, *message);
    } catch (...) {
        // Only memory can run out in there.
        SetDlgItemTextW(panel, IDC_JOBS_HINT, outOfMemory);
    }
}

void RefreshJobsListView(HWND panel, int selectedRow)
{
    HWND list = GetDlgItem(panel, IDC_JOB_LIST);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    bool inProgress = false;
    for (size_t i = 0; i < jobList.size(); ++i) {
        const JobInfo& job = jobList[i];
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(job.jobName.c_str());
        const int row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        SetSubItem(list, row, 1, StatusText(job.status));
        SetSubItem(list, row, 2, FormatCreatedAt(job.createdAt));
        if (static_cast<int>(i) == selectedRow)
            SelectRow(list, row);
        inProgress = inProgress || IsJobInProgress(job.status);
    }
    if (inProgress)
        SetTimer(panel, TIMER_JOBS_REFRESH, kJobsRefreshPeriodMs, nullptr);
    else
        KillTimer(panel, TIMER_JOBS_REFRESH);
}

}  // namespace zv
