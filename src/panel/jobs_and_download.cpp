#include "panel/jobs_and_download.h"

namespace zv {

// Not built yet: nothing starts a worker, so no result ever arrives.
void StartJobsRefresh(HWND, bool) {}
void DownloadAndOpen(HWND) {}
void OnJobsResult(HWND, LPARAM) {}
void OnDownloadProgress(HWND, WPARAM, LPARAM) {}
void OnDownloadResult(HWND, LPARAM) {}

} // namespace zv
