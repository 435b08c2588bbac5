// The panel's buttons and boxes.
#include "panel/balance_check.h"
#include "panel/busy.h"
#include "panel/dialog_text.h"
#include "panel/export_and_send.h"
#include "panel/jobs_and_download.h"
#include "panel/jobs_refresh.h"
#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "panel/panel_parts.h"
#include "panel/panel_window.h"
#include "panel/settings_file.h"
#include "panel/token_store.h"
#include "panel/worker_results_window.h"
#include "resources/resource_ids.h"
#include "service/api_token.h"
#include "service/service_address.h"

namespace zv {

namespace {

void WriteSetting(const wchar_t* key, const std::wstring& value)
{
    IniWrite(PanelSettingsPath(), kSettingsSection, key, value);
}

void SaveToken(HWND panel)
{
    const std::wstring token = Trim(GetDlgText(panel, IDC_TOKEN));
    // Every request would refuse it: better said now than at the next export.
    if (!IsWellFormedToken(token)) {
        ShowMessageBox(panel, kBadTokenText, kPanelCaption, MB_OK);
        return;
    }
    // Made before the write: once the token is saved, no shortage may leave
    // the user told only of an error, as if it were not.
    const std::wstring saved =
        token.empty() ? L"Token is empty - enter a token from " + ServiceDashboardAddress() : L"Token saved.";
    const std::wstring caption = kPanelCaption;
    switch (WriteApiToken(PanelSettingsPath(), token)) {
    case TokenSave::Saved: ShowMessageBox(panel, saved, caption, MB_OK); break;
    case TokenSave::NotProtected:
        ShowMessageBox(panel, L"The token could not be protected for this Windows user and was not saved.",
                       kErrorCaption, MB_ICONERROR);
        break;
    case TokenSave::NotWritten:
        // Told as saved, the user would find no token at the next start.
        ShowMessageBox(panel,
                       L"The token was not saved: the settings file " + PanelSettingsPath() +
                           L" could not be written.",
                       kErrorCaption, MB_ICONERROR);
        break;
    }
}

void BrowseExchangeFolder(HWND panel)
{
    std::wstring folder;
    if (!PickFolder(panel, L"Select Exchange Folder", std::wstring(), folder))
        return;
    SetDlgItemTextW(panel, IDC_EXCHANGE_FOLDER, folder.c_str());
    WriteSetting(kKeyExchangeFolder, folder);
}

void RunExportAndSend(HWND panel)
{
    // The export dispatches messages while it runs: a second click (or a
    // panel reopened in the middle) must not start a second one, and a close
    // waits until the export has put the scene back.
    {
        BusyScope busy(BusyWork::Export);
        if (!busy.Acquired()) {
            // A running export shows its progress; the host opening a scene
            // (its save prompt, the load) shows nothing in the panel.
            if (PanelBusyWith() == BusyWork::SceneLoad)
                ShowMessageBox(panel, BusyRefusalText(L"Press Export & Send when it has finished."), kPanelCaption,
                               MB_OK);
            return;
        }
        ExportAndSend(panel);
    }
    CloseIfDeferred();
}

}  // namespace

void HandlePanelCommand(HWND panel, int controlId, int notification)
{
    if (controlId == IDC_EXCHANGE_FOLDER) {
        if (notification == EN_KILLFOCUS)
            WriteSetting(kKeyExchangeFolder, GetDlgText(panel, IDC_EXCHANGE_FOLDER));
        return;
    }
    if (notification != BN_CLICKED)  // also STN_CLICKED, for the link
        return;
    switch (controlId) {
    case IDC_EXPORT_DISPLACEMENT:
        WriteSetting(kKeyExportDisplacement,
                     IsDlgButtonChecked(panel, IDC_EXPORT_DISPLACEMENT) == BST_CHECKED ? L"true" : L"false");
        break;
    case IDC_TARGET_LEGACY:
    case IDC_TARGET_CURRENT: WriteSetting(kKeyBlenderTarget, GetBlenderTarget(panel)); break;
    case IDC_SAVE_TOKEN: SaveToken(panel); break;
    case IDC_REFRESH_BALANCE: StartBalanceCheck(panel, WorkerResultsWindow()); break;
    case IDC_BROWSE_FOLDER: BrowseExchangeFolder(panel); break;
    case IDC_EXPORT_SEND: RunExportAndSend(panel); break;
    case IDC_SITE_LINK: OpenWebAddress(ServiceBaseUrl()); break;
    case IDC_REFRESH_JOBS: StartJobsRefresh(panel, false); break;
    case IDC_DOWNLOAD_OPEN: DownloadAndOpen(panel); break;
    default: break;
    }
}

}  // namespace zv
