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

// The worker: asks the service for the jobs, posts the result, frees its arguments.
unsigned JobsListThread(JobsThreadArgs* args);

// Rebuilds the list view from the job list; the refresh timer runs while a
// job is in progress.
void RefreshJobsListView(HWND panel);

// The job list as last received (UI thread only).
const std::vector<JobInfo>& CurrentJobs();

}  // namespace zv
