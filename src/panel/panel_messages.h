// The messages that workers post with their results, and the panel's timers.
#pragma once

#include <windows.h>

namespace zv {

const UINT WM_APP_BALANCE_RESULT = WM_APP + 1;     // lParam: BalanceMsg*
const UINT WM_APP_JOBS_RESULT = WM_APP + 2;        // lParam: JobsMsg*
const UINT WM_APP_DOWNLOAD_PROGRESS = WM_APP + 3;  // wParam: percent or -1, lParam: MiB so far
const UINT WM_APP_DOWNLOAD_RESULT = WM_APP + 4;    // lParam: DownloadMsg*

// A record posted with a message belongs to whoever receives the message; when
// posting fails, the worker frees it itself.
inline bool IsWorkerResultMessage(UINT message)
{
    return message >= WM_APP_BALANCE_RESULT && message <= WM_APP_DOWNLOAD_RESULT;
}

const UINT_PTR TIMER_STATUS_SPINNER = 1001;
const UINT_PTR TIMER_BALANCE_SPINNER = 1002;
const UINT_PTR TIMER_JOBS_REFRESH = 1003;

const UINT kSpinnerPeriodMs = 150;
const UINT kJobsRefreshPeriodMs = 20000;

// Caption of every message box of the panel, and of its error boxes.
const wchar_t kPanelCaption[] = L"Zentrova Platform";
const wchar_t kErrorCaption[] = L"Zentrova Platform - Error";

}  // namespace zv
