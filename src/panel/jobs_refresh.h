// The jobs list of the panel: a worker fetches the user's jobs, the UI thread
// shows them and refreshes them while one is still in progress.
#pragma once

#include "service/jobs_list.h"

#include <windows.h>

#include <string>
#include <vector>

namespace zv {

// Made by StartJobsRefresh, freed by the worker.
struct JobsThreadArgs {
    HWND hwnd = nullptr;  // where the result is posted
    std::wstring token;   // trimmed
};

// The worker's result (WM_APP_JOBS_RESULT), freed by whoever handles it.
struct JobsMsg {
    bool ok = false;
    std::wstring error;
    std::vector<JobInfo> jobs;
};

// The error shown for a jobs answer that is not a readable jobs array.
extern const wchar_t kUnreadableJobsText[];

// Fetches the jobs list unless a fetch runs; silent: no box for a missing token.
void StartJobsRefresh(HWND panel, bool silent);

// The worker: asks the service for the jobs, posts the result (a failed one
// when it throws), frees its arguments.
unsigned JobsListThread(JobsThreadArgs* args);

// Handles WM_APP_JOBS_RESULT and frees the message. The panel may be null
// (closed since the fetch started): then only the running flag is cleared.
// A null message is a worker that ran out of memory. Never throws: it runs
// under the system's window code.
void OnJobsResult(HWND panel, LPARAM message) noexcept;

// Counts the running fetch as ended, when its result will never be handled
// (its post failed). Any thread.
void EndJobsRefresh();

// Rebuilds the list view from the job list and selects that row (-1: none);
// the refresh timer runs while a job is in progress.
void RefreshJobsListView(HWND panel, int selectedRow);

// The job list as last received (UI thread only).
const std::vector<JobInfo>& CurrentJobs();

// The job of the list view's selected row; null when no row is selected.
// Valid until the job list is next replaced.
const JobInfo* SelectedJob(HWND panel);

}  // namespace zv
