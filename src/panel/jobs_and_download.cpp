#include "panel/jobs_and_download.h"

namespace zv {

// Not built yet: nothing starts a download, so no result ever arrives.
void DownloadAndOpen(HWND) {}
void OnDownloadProgress(HWND, WPARAM, LPARAM) {}
void OnDownloadResult(HWND, LPARAM) {}

} // namespace zv
