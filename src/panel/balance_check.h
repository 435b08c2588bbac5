// The balance line's Refresh: a worker thread asks the service and posts the
// answer back to the UI thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace zv {

// Made by the Refresh button, freed by the worker.
struct BalanceThreadArgs {
    HWND hwnd = nullptr;  // where the result is posted
    std::wstring baseUrl;
    std::wstring token;
};

// The worker's result (WM_APP_BALANCE_RESULT), freed by whoever handles it.
struct BalanceMsg {
    int32_t balance = 0;
    int32_t dailyLimit = -1;
    int32_t conversionsLeft = -1;
    bool ok = false;
    std::wstring error;
    bool tokenMalformed = false;
};

// The message for a token the service refused, with where to get a new one.
std::wstring TokenRefusedText();

// The Refresh button: asks for a token, disables the button, starts the
// spinner and the worker. Results go to resultWindow.
void StartBalanceCheck(HWND panel, HWND resultWindow);

// The worker: queries the service, posts the result (a failed one when it
// throws), frees its arguments.
unsigned BalanceThread(BalanceThreadArgs* args);

// Handles WM_APP_BALANCE_RESULT and frees the message. The panel may be
// null (closed since the check started): then only the message is freed. A
// null message is a worker that ran out of memory. Never throws: it runs
// under the system's window code.
void OnBalanceResult(HWND panel, LPARAM message) noexcept;

}  // namespace zv
