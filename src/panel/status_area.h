// The panel's status area: progress bar, status line with a spinner, detail
// line, and the balance line with a spinner of its own. UI thread only; the
// state is one set for the whole process.
#pragma once

#include <windows.h>

#include <string>

namespace zv {

// Sets the progress bar and the status line (with the spinner while busy),
// then dispatches every pending message of the thread, so the host and the
// panel stay responsive during a long operation on this thread.
void ShowProgress(HWND panel, int percent, const std::wstring& text, bool busy);

// Progress 100, status "Error." without spinner, detail emptied, then an
// error box with the message.
void ShowError(HWND panel, const std::wstring& message);

// The last word of a path that may have run out of memory: progress at
// `percent`, the status spinner stopped, the status line showing `text`.
// Allocates nothing that can fail it and throws nothing.
void ShowFixedStatus(HWND panel, int percent, const wchar_t* text) noexcept;

// The balance line shows the text behind a spinner that starts at its first
// frame. Out of memory it throws before anything changes.
void ShowBalanceBusy(HWND panel, const std::wstring& text);

// Timer ticks: the next spinner frame. They need no memory.
void AdvanceStatusSpinner(HWND panel) noexcept;
void AdvanceBalanceSpinner(HWND panel) noexcept;

// Turn a spinner off (and kill its timer) when it is on.
void StopStatusSpinner(HWND panel) noexcept;
void StopBalanceSpinner(HWND panel) noexcept;

bool StatusSpinnerOn();
bool BalanceSpinnerOn();

// Dispatches every message waiting in the thread's queue, for any window.
void DrainMessageQueue();

}  // namespace zv
