#include "panel/status_area.h"

#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "resources/resource_ids.h"

#include <commctrl.h>

namespace zv {

namespace {

const wchar_t kSpinnerFrames[] = {L'|', L'/', L'-', L'\\'};
const int kSpinnerFrameCount = 4;

// A spinner's line is kept whole, its frame first: a tick only changes that
// one character, so a tick never needs memory.
struct Spinner {
    bool on = false;
    int frame = 0;
    std::wstring line;  // the frame, a space, the text
};

struct StatusArea {
    Spinner status;
    Spinner balance;
};

StatusArea& Area()
{
    static StatusArea area;
    return area;
}

// A spinner's line at that frame.
std::wstring SpinnerLine(int frame, const std::wstring& text)
{
    std::wstring line;
    line.reserve(text.size() + 2);
    line += kSpinnerFrames[frame];
    line += L' ';
    line += text;
    return line;
}

void Tick(HWND panel, Spinner& spinner, int control)
{
    spinner.frame = (spinner.frame + 1) % kSpinnerFrameCount;
    if (spinner.line.empty())
        return;
    spinner.line[0] = kSpinnerFrames[spinner.frame];
    SetDlgItemTextW(panel, control, spinner.line.c_str());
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
    if (busy) {
        // The line first, as for the balance: without memory for it no
        // spinner is left running.
        std::wstring line = SpinnerLine(area.status.on ? area.status.frame : 0, text);
        if (!area.status.on)
            Start(panel, area.status, TIMER_STATUS_SPINNER);
        area.status.line.swap(line);
        SetDlgItemTextW(panel, IDC_STATUS, area.status.line.c_str());
    } else {
        Stop(panel, area.status, TIMER_STATUS_SPINNER);
        area.status.line.clear();
        SetDlgItemTextW(panel, IDC_STATUS, text.c_str());
    }
    DrainMessageQueue();
}

void ShowError(HWND panel, const std::wstring& message)
{
    ShowFixedStatus(panel, 100, L"Error.");
    DrainMessageQueue();
    SetDlgItemTextW(panel, IDC_DETAIL, L"");
    ShowMessageBox(panel, message, kErrorCaption, MB_ICONERROR);
}

void ShowFixedStatus(HWND panel, int percent, const wchar_t* text) noexcept
{
    StatusArea& area = Area();
    SendDlgItemMessageW(panel, IDC_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
    Stop(panel, area.status, TIMER_STATUS_SPINNER);
    area.status.line.clear();
    SetDlgItemTextW(panel, IDC_STATUS, text);
}

void ShowBalanceBusy(HWND panel, const std::wstring& text)
{
    // The line is made before anything changes: without memory for it the
    // spinner does not start.
    std::wstring line = SpinnerLine(0, text);
    StatusArea& area = Area();
    area.balance.frame = 0;
    if (!area.balance.on)
        Start(panel, area.balance, TIMER_BALANCE_SPINNER);
    area.balance.line.swap(line);
    SetDlgItemTextW(panel, IDC_BALANCE, area.balance.line.c_str());
}

void AdvanceStatusSpinner(HWND panel) noexcept { Tick(panel, Area().status, IDC_STATUS); }

void AdvanceBalanceSpinner(HWND panel) noexcept { Tick(panel, Area().balance, IDC_BALANCE); }

void StopStatusSpinner(HWND panel) noexcept { Stop(panel, Area().status, TIMER_STATUS_SPINNER); }

void StopBalanceSpinner(HWND panel) noexcept { Stop(panel, Area().balance, TIMER_BALANCE_SPINNER); }

bool StatusSpinnerOn() { return Area().status.on; }

bool BalanceSpinnerOn() { return Area().balance.on; }

}  // namespace zv
