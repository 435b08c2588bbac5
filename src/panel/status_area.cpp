#include "panel/status_area.h"

#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "resources/resource_ids.h"

#include <commctrl.h>

namespace zv {

namespace {

const wchar_t* const kSpinnerFrames[] = {L"|", L"/", L"-", L"\\"};
const int kSpinnerFrameCount = 4;

struct Spinner {
    bool on = false;
    int frame = 0;
};

struct StatusArea {
    std::wstring statusText;
    std::wstring balanceBusyText;
    Spinner status;
    Spinner balance;
};

StatusArea& Area()
{
    static StatusArea area;
    return area;
}

std::wstring Framed(const Spinner& spinner, const std::wstring& text)
{
    return std::wstring(kSpinnerFrames[spinner.frame]) + L" " + text;
}

void Start(HWND panel, Spinner& spinner, UINT_PTR timer)
{
    spinner.on = true;
    spinner.frame = 0;
    // A timer needs a live panel: SetTimer with no window would make a thread timer.
    if (IsWindow(panel))
        SetTimer(panel, timer, kSpinnerPeriodMs, nullptr);
}

void Stop(HWND panel, Spinner& spinner, UINT_PTR timer)
{
    if (!spinner.on)
        return;
    spinner.on = false;
    if (IsWindow(panel))
        KillTimer(panel, timer);
}

}  // namespace

void DrainMessageQueue()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void ShowProgress(HWND panel, int percent, const std::wstring& text, bool busy)
{
    StatusArea& area = Area();
    SendDlgItemMessageW(panel, IDC_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    area.statusText = text;
    if (busy) {
        if (!area.status.on)
            Start(panel, area.status, TIMER_STATUS_SPINNER);
        SetDlgItemTextW(panel, IDC_STATUS, Framed(area.status, area.statusText).c_str());
    } else {
        Stop(panel, area.status, TIMER_STATUS_SPINNER);
        SetDlgItemTextW(panel, IDC_STATUS, area.statusText.c_str());
    }
    DrainMessageQueue();
}

void ShowError(HWND panel, const std::wstring& message)
{
    StatusArea& area = Area();
    SendDlgItemMessageW(panel, IDC_PROGRESS, PBM_SETPOS, 100, 0);
    area.statusText = L"Error.";
    Stop(panel, area.status, TIMER_STATUS_SPINNER);
    SetDlgItemTextW(panel, IDC_STATUS, area.statusText.c_str());
    DrainMessageQueue();
    SetDlgItemTextW(panel, IDC_DETAIL, L"");
    ShowMessageBox(panel, message, kErrorCaption, MB_ICONERROR);
}

void ShowFixedStatus(HWND panel, int percent, const wchar_t* text) noexcept
{
    StatusArea& area = Area();
    SendDlgItemMessageW(panel, IDC_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    Stop(panel, area.status, TIMER_STATUS_SPINNER);
    // The kept text only serves spinner frames; without memory for it, none.
    try {
        area.statusText = text;
    } catch (...) {
        area.statusText.clear();
    }
    SetDlgItemTextW(panel, IDC_STATUS, text);
}

void ShowBalanceBusy(HWND panel, const std::wstring& text)
{
    StatusArea& area = Area();
    area.balanceBusyText = text;
    area.balance.frame = 0;
    if (!area.balance.on)
        Start(panel, area.balance, TIMER_BALANCE_SPINNER);
    SetDlgItemTextW(panel, IDC_BALANCE, Framed(area.balance, area.balanceBusyText).c_str());
}

void AdvanceStatusSpinner(HWND panel)
{
    StatusArea& area = Area();
    area.status.frame = (area.status.frame + 1) % kSpinnerFrameCount;
    SetDlgItemTextW(panel, IDC_STATUS, Framed(area.status, area.statusText).c_str());
}

void AdvanceBalanceSpinner(HWND panel)
{
    StatusArea& area = Area();
    area.balance.frame = (area.balance.frame + 1) % kSpinnerFrameCount;
    SetDlgItemTextW(panel, IDC_BALANCE, Framed(area.balance, area.balanceBusyText).c_str());
}

void StopStatusSpinner(HWND panel) { Stop(panel, Area().status, TIMER_STATUS_SPINNER); }

void StopBalanceSpinner(HWND panel) { Stop(panel, Area().balance, TIMER_BALANCE_SPINNER); }

bool StatusSpinnerOn() { return Area().status.on; }

bool BalanceSpinnerOn() { return Area().balance.on; }

}  // namespace zv
