#include "panel/panel_window.h"

#include "json/utf8_decode.h"

#include "panel/balance_check.h"
#include "panel/busy.h"
#include "panel/download_cancel.h"
#include "panel/jobs_and_download.h"
#include "panel/jobs_refresh.h"
#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "panel/panel_parts.h"
#include "panel/status_area.h"
#include "panel/worker_results_window.h"
#include "resources/resource_ids.h"

#include <commctrl.h>

#include <cstring>
#include <exception>
#include <string>

namespace zv {

namespace {

HWND panelWindow = nullptr;
HINSTANCE panelInstance = nullptr;
// A close asked for while an export or a scene load runs underneath.
bool closeDeferred = false;
// Whether the panel being made was filled in. One whose filling threw (told
// by the dialog procedure) is closed again: half filled, it could show no
// token and write its settings to an old or empty path. A jobs refresh that
// did not start leaves a whole panel, whose Refresh button works.
bool panelFilled = false;

// However the window goes (its close command, the host's end-edit, or the
// host destroying its owner), the same is undone: a running download is
// cancelled, the spinners and the jobs refresh stop, the handle is forgotten.
void ForgetPanel(HWND panel)
{
    DownloadCancelFlag() = true;
    KillTimer(panel, TIMER_JOBS_REFRESH);
    StopStatusSpinner(panel);
    StopBalanceSpinner(panel);
    if (panelWindow == panel) {
        panelWindow = nullptr;
        closeDeferred = false;  // nothing left to close
    }
}

// The box of a panel that could not be filled when memory is too short for
// the error's own text: a status line would close with the panel, unseen.
// Made when the plug-in loads, so telling it needs no memory.
const std::wstring kNotOpenedText = L"Unexpected error: the panel could not be opened.";
const std::wstring kNotOpenedCaption = kErrorCaption;

// The last word on an exception that reached the dialog procedure: a box
// when there is memory for one, else a fixed status line, or the box made in
// advance for a panel that closes again. Throws nothing.
void ReportException(HWND window, const char* what) noexcept
{
    try {
        std::wstring text = L"Unexpected error";
        text += what ? L": " + FromUtf8(what) : std::wstring(L".");
        ShowMessageBox(window, text, kErrorCaption, MB_ICONERROR);
        return;
    } catch (...) {
    }
    if (window == panelWindow && !panelFilled) {
        try {
            ShowMessageBox(window, kNotOpenedText, kNotOpenedCaption, MB_ICONERROR);
        } catch (...) {
        }
        return;
    }
    ShowFixedStatus(window, 100, L"Unexpected error.");
}

void HandleTimer(HWND panel, UINT_PTR timer)
{
    if (timer == TIMER_JOBS_REFRESH)
        StartJobsRefresh(panel, true);
    else if (timer == TIMER_STATUS_SPINNER)
        AdvanceStatusSpinner(panel);
    else if (timer == TIMER_BALANCE_SPINNER)
        AdvanceBalanceSpinner(panel);
}

INT_PTR HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        panelFilled = false;
        StartPanel(window);
        panelFilled = true;
        StartJobsRefresh(window, true);
        return TRUE;
    case WM_COMMAND: HandlePanelCommand(window, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_TIMER: HandleTimer(window, wParam); return TRUE;
    case WM_CLOSE:
        if (window == panelWindow)
            ClosePanel();
        else
            DestroyWindow(window);
        return TRUE;
    case WM_DESTROY: ForgetPanel(window); return FALSE;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == IDC_JOB_LIST && header->code == static_cast<UINT>(NM_DBLCLK))
            DownloadAndOpen(window);
        return FALSE;
    }
    default:
        if (IsWorkerResultMessage(message)) {
            DeliverWorkerResult(message, wParam, lParam);
            return TRUE;
        }
        return FALSE;
    }
}

}  // namespace

HWND PanelWindow() { return panelWindow; }

HINSTANCE PanelInstance() { return panelInstance; }

std::wstring& PanelSettingsPathStorage()
{
    static std::wstring path;
    return path;
}

const std::wstring& PanelSettingsPath() { return PanelSettingsPathStorage(); }

void OpenPanel(HINSTANCE instance, HWND owner)
{
    if (panelWindow) {
        closeDeferred = false;  // opened again: the user wants it after all
        SetForegroundWindow(panelWindow);
        return;
    }
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    panelInstance = instance;
    CreateWorkerResultsWindow(instance);
    panelFilled = false;
    const HWND made = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_PANEL), owner, PanelDlgProc, 0);
    // The box about a filling that failed lets the host end the editing, and
    // even begin it again, before the handle comes back: a window already
    // gone was forgotten when destroyed, and must not be stored again.
    if (!made || !IsWindow(made))
        return;
    panelWindow = made;
    if (!panelFilled) {
        DestroyWindow(made);  // forgets it; the next open starts afresh
        return;
    }
    ShowWindow(made, SW_SHOW);
}

void ClosePanel()
{
    if (!panelWindow)
        return;
    // The running operation still uses the panel; it closes it when done.
    if (PanelBusy()) {
        closeDeferred = true;
        return;
    }
    closeDeferred = false;
    DestroyWindow(panelWindow);
}

void CloseIfDeferred()
{
    if (closeDeferred)
        ClosePanel();
}

void ShutdownPanel()
{
    ClosePanel();
    DestroyWorkerResultsWindow();
}

namespace {

// The handlers never throw: they run under the system's window code, and
// their flags, buttons and spinners must end whatever ran out.
void HandWorkerResult(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    if (message == WM_APP_BALANCE_RESULT)
        OnBalanceResult(panel, lParam);
    else if (message == WM_APP_JOBS_RESULT)
        OnJobsResult(panel, lParam);
    else if (message == WM_APP_DOWNLOAD_PROGRESS)
        OnDownloadProgress(panel, wParam, lParam);
    else if (message == WM_APP_DOWNLOAD_RESULT)
        OnDownloadResult(panel, lParam);
}

}  // namespace

void DeliverWorkerResult(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    HandWorkerResult(panelWindow, message, wParam, lParam);
}

void DropWorkerResult(UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    // Without a panel the handlers only clear their running flags and free the records.
    HandWorkerResult(nullptr, message, wParam, lParam);
}

void WorkerResultLost(UINT message)
{
    // The balance check keeps no flag: its button belongs to the panel.
    if (message == WM_APP_JOBS_RESULT)
        EndJobsRefresh();
    else if (message == WM_APP_DOWNLOAD_RESULT)
        EndDownload();
}

INT_PTR CALLBACK PanelDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // An exception must never unwind through the system's window code: the
    // user gets a box and the panel stays usable.
    try {
        // The handle is known before WM_INITDIALOG returns, for code it runs.
        if (message == WM_INITDIALOG)
            panelWindow = window;
        return HandleMessage(window, message, wParam, lParam);
    } catch (const std::exception& error) {
        ReportException(window, error.what());
    } catch (...) {
        ReportException(window, nullptr);
    }
    return message == WM_NOTIFY ? FALSE : TRUE;
}

}  // namespace zv
