// The panel: one modeless dialog owned by the host's main window, on the
// host's UI thread.
#pragma once

#include <windows.h>

#include <string>

namespace zv {

// Creates the panel, or brings the open one to the front. A panel that could
// not be filled in (memory ran out) is told in a box and closed again.
void OpenPanel(HINSTANCE instance, HWND owner);

// Closes the panel as its own close command does: cancels a running
// download, stops the spinners and the jobs refresh, destroys the window.
// Nothing happens when no panel is open. While the panel is busy (an export
// or a scene load runs underneath) the close waits for CloseIfDeferred.
void ClosePanel();

// Carries out a close that waited for the busy panel; called once the
// operation has released the busy flag.
void CloseIfDeferred();

// Closes the panel and destroys the window that receives worker results
// (plug-in shutdown).
void ShutdownPanel();

// The open panel, or null.
HWND PanelWindow();

// The settings file the open panel reads and writes (set when it starts).
const std::wstring& PanelSettingsPath();

INT_PTR CALLBACK PanelDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Hands a worker's result to its handler with the open panel (or null).
// Never throws.
void DeliverWorkerResult(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

// Frees a worker's result that is not to be shown (the plug-in shuts down).
void DropWorkerResult(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

// A worker's result that could not be posted (the window is gone): no handler
// will see it, so its running flag is cleared here, on the worker's thread.
// The record stays the worker's to free.
void WorkerResultLost(UINT message);

}  // namespace zv
