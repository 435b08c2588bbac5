#include "panel/balance_check.h"

#include "panel/dialog_text.h"
#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "panel/status_area.h"
#include "panel/worker_result.h"
#include "panel/worker_results_window.h"
#include "panel/worker_thread.h"
#include "resources/resource_ids.h"
#include "service/api_token.h"
#include "service/balance.h"
#include "service/service_address.h"

#include <memory>
#include <utility>

namespace zv {

std::wstring TokenRefusedText() { return L"Invalid token.\nUpdate your token at " + ServiceDashboardAddress(); }

void StartBalanceCheck(HWND panel, HWND resultWindow)
{
    const std::wstring token = Trim(GetDlgText(panel, IDC_TOKEN));
    if (token.empty()) {
        ShowMessageBox(panel, L"Enter an API token.", kPanelCaption, MB_OK);
        return;
    }
    // Whatever can run out of memory comes before the button and the spinner
    // change (the busy line is made before its spinner starts): after them
    // only the worker's start can fail, and that is undone.
    auto args = std::make_unique<BalanceThreadArgs>();
    args->hwnd = resultWindow ? resultWindow : panel;
    args->baseUrl = ServiceBaseUrl();
    args->token = token;
    ShowBalanceBusy(panel, L"Checking...");
    EnableWindow(GetDlgItem(panel, IDC_REFRESH_BALANCE), FALSE);
    try {
        StartWorker<BalanceThreadArgs, BalanceThread>(args);
    } catch (...) {
        // No worker: nothing will ever enable the button again but this.
        StopBalanceSpinner(panel);
        SetDlgItemTextW(panel, IDC_BALANCE, L"-");
        EnableWindow(GetDlgItem(panel, IDC_REFRESH_BALANCE), TRUE);
        throw;
    }
}

unsigned BalanceThread(BalanceThreadArgs* args)
{
    std::unique_ptr<BalanceThreadArgs> owned(args);
    std::unique_ptr<BalanceMsg> message = RunForResult<BalanceMsg>([&owned](BalanceMsg& result) {
        BalanceInfo info = QueryBalance(owned->baseUrl, owned->token);
        result.balance = info.balance;
        result.dailyLimit = info.dailyLimit;
        result.conversionsLeft = info.conversionsLeft;
        result.ok = info.ok;
        result.error = std::move(info.error);
        result.tokenMalformed = info.tokenMalformed;
    });
    if (PostWorkerResult(owned->hwnd, WM_APP_BALANCE_RESULT, 0, reinterpret_cast<LPARAM>(message.get())))
        message.release();
    return 0;
}

namespace {

// The balance line first (it needs no memory but for a good answer), then the box.
void ShowBalanceResult(HWND panel, BalanceMsg& message, bool& lineSet)
{
    BalanceInfo info;
    info.ok = message.ok;
    info.balance = message.balance;
    info.dailyLimit = message.dailyLimit;
    info.conversionsLeft = message.conversionsLeft;
    info.error.swap(message.error);
    info.tokenMalformed = message.tokenMalformed;
    if (info.ok) {
        SetDlgItemTextW(panel, IDC_BALANCE, FormatLimitText(info).c_str());
        lineSet = true;
    } else if (TokenRefused(info)) {
        SetDlgItemTextW(panel, IDC_BALANCE, L"Invalid token");
        lineSet = true;
        ShowMessageBox(panel, TokenRefusedText(), kPanelCaption, MB_OK);
    } else if (info.tokenMalformed) {
        // The token's own characters are at fault: no connection was tried.
        SetDlgItemTextW(panel, IDC_BALANCE, L"Invalid token");
        lineSet = true;
        ShowMessageBox(panel, kBadTokenText, kPanelCaption, MB_OK);
    } else {
        SetDlgItemTextW(panel, IDC_BALANCE, L"Error");
        lineSet = true;
        ShowMessageBox(panel, L"Connection error:\n" + info.error, kPanelCaption, MB_OK);
    }
}

}  // namespace

void OnBalanceResult(HWND panel, LPARAM lParam) noexcept
{
    std::unique_ptr<BalanceMsg> message(reinterpret_cast<BalanceMsg*>(lParam));
    if (!panel)
        return;
    StopBalanceSpinner(panel);
    EnableWindow(GetDlgItem(panel, IDC_REFRESH_BALANCE), TRUE);
    if (!message) {
        SetDlgItemTextW(panel, IDC_BALANCE, L"Error");
        ShowBoxIfPossible(panel, L"Connection error:\nout of memory", L"", MB_OK);
        return;
    }
    bool lineSet = false;
    try {
        ShowBalanceResult(panel, *message, lineSet);
    } catch (...) {
        // Memory ran out: the spinner's text must not stay. A box that could
        // not be shown is not tried again.
        if (!lineSet)
            SetDlgItemTextW(panel, IDC_BALANCE, L"Error");
    }
}

}  // namespace zv
