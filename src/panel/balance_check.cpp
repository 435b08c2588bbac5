#include "panel/balance_check.h"

#include "panel/dialog_text.h"
#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "panel/status_area.h"
#include "panel/worker_results_window.h"
#include "panel/worker_thread.h"
#include "resources/resource_ids.h"
#include "service/api_token.h"
#include "service/balance.h"
#include "service/service_address.h"

#include <memory>

namespace zv {

std::wstring TokenRefusedText() { return L"Invalid token.\nUpdate your token at " + ServiceDashboardAddress(); }

void StartBalanceCheck(HWND panel, HWND resultWindow)
{
    const std::wstring token = Trim(GetDlgText(panel, IDC_TOKEN));
    if (token.empty()) {
        ShowMessageBox(panel, L"Enter an API token.", kPanelCaption, MB_OK);
        return;
    }
    EnableWindow(GetDlgItem(panel, IDC_REFRESH_BALANCE), FALSE);
    ShowBalanceBusy(panel, L"Checking...");
    auto args = std::make_unique<BalanceThreadArgs>();
    args->hwnd = resultWindow ? resultWindow : panel;
    args->baseUrl = ServiceBaseUrl();
    args->token = token;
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
    const BalanceInfo info = QueryBalance(owned->baseUrl, owned->token);
    auto message = std::make_unique<BalanceMsg>();
    message->balance = info.balance;
    message->dailyLimit = info.dailyLimit;
    message->conversionsLeft = info.conversionsLeft;
    message->ok = info.ok;
    message->error = info.error;
    message->tokenMalformed = info.tokenMalformed;
    if (PostWorkerResult(owned->hwnd, WM_APP_BALANCE_RESULT, 0, reinterpret_cast<LPARAM>(message.get())))
        message.release();
    return 0;
}

void OnBalanceResult(HWND panel, LPARAM lParam)
{
    std::unique_ptr<BalanceMsg> message(reinterpret_cast<BalanceMsg*>(lParam));
    if (!message || !panel)
        return;
    StopBalanceSpinner(panel);
    EnableWindow(GetDlgItem(panel, IDC_REFRESH_BALANCE), TRUE);
    BalanceInfo info;
    info.ok = message->ok;
    info.balance = message->balance;
    info.dailyLimit = message->dailyLimit;
    info.conversionsLeft = message->conversionsLeft;
    info.error = message->error;
    info.tokenMalformed = message->tokenMalformed;
    if (info.ok) {
        SetDlgItemTextW(panel, IDC_BALANCE, FormatLimitText(info).c_str());
    } else if (TokenRefused(info)) {
        SetDlgItemTextW(panel, IDC_BALANCE, L"Invalid token");
        ShowMessageBox(panel, TokenRefusedText(), kPanelCaption, MB_OK);
    } else if (info.tokenMalformed) {
        // The token's own characters are at fault: no connection was tried.
        SetDlgItemTextW(panel, IDC_BALANCE, L"Invalid token");
        ShowMessageBox(panel, kBadTokenText, kPanelCaption, MB_OK);
    } else {
        SetDlgItemTextW(panel, IDC_BALANCE, L"Error");
        ShowMessageBox(panel, L"Connection error:\n" + message->error, kPanelCaption, MB_OK);
    }
}

}  // namespace zv
