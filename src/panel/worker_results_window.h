// Workers post their results to a hidden window that lives as long as the
// plug-in, not to the panel: a result that arrives after the panel was closed
// is still handled (its running flag cleared, its record freed), so a panel
// opened again is never left waiting for it.
#pragma once

#include <windows.h>

namespace zv {

// Makes the window (once, on the UI thread, when the panel first opens).
HWND CreateWorkerResultsWindow(HINSTANCE instance);

// The window that workers post their results to (the hwnd of their argument
// blocks); null before the panel first opened.
HWND WorkerResultsWindow();

// Destroys the window (at plug-in shutdown): the results queued for it are
// freed unseen, and results posted later are refused, so their workers free them.
void DestroyWorkerResultsWindow();

// How workers post their results (to this window, or to a panel): never in
// the middle of the window's destruction. False when the post failed; the
// worker's running flag is then cleared, and the record is the caller's.
bool PostWorkerResult(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zv
