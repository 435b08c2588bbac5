// The scene download (the Blender to 3ds Max direction). The worker posts its
// results to WorkerResultsWindow(); the handlers below get the open panel, or
// null when it was closed since the worker started (then they clear their
// running flag and free the record, and touch no window).
#pragma once

#include <windows.h>

namespace zv {

// The "Download && Open..." button and a double-click in the list.
void DownloadAndOpen(HWND panel);

// Counts the running download as ended, when its result will never be
// handled (its post failed). Any thread.
void EndDownload();

// A null message is a worker that ran out of memory. Neither throws: they
// run under the system's window code.
void OnDownloadProgress(HWND panel, WPARAM percent, LPARAM mebibytes) noexcept;
void OnDownloadResult(HWND panel, LPARAM message) noexcept;

}  // namespace zv
