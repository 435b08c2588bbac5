#include "panel/jobs_and_download.h"

#include "panel/busy.h"
#include "panel/dialog_text.h"
#include "panel/download_cancel.h"
#include "panel/jobs_refresh.h"
#include "panel/modal_seams.h"
#include "panel/panel_messages.h"
#include "panel/panel_window.h"
#include "panel/scene_download.h"
#include "panel/settings_file.h"
#include "panel/status_area.h"
#include "panel/worker_result.h"
#include "panel/worker_results_window.h"
#include "panel/worker_thread.h"
#include "resources/resource_ids.h"
#include "service/job_display.h"

#include <max.h>

#include <commctrl.h>

#include <atomic>
#include <memory>

namespace zv {

namespace {

// Cleared on the UI thread when the result is handled, or on the worker's
// thread when its result cannot be posted.
std::atomic<bool> downloadRunning{false};

void Tell(HWND panel, const std::wstring& text) { ShowMessageBox(panel, text, kPanelCaption, MB_OK); }

// Yes to the question: the host asks to save the current scene, then loads.
void OfferToOpen(HWND panel, const std::wstring& maxPath)
{
    const std::wstring question = L"Saved:\n" + maxPath +
                                  L"\n\nOpen it now? The current scene will be closed (you will be asked to save "
                                  L"changes).";
    if (ShowMessageBox(panel, question, kPanelCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // An export running underneath (it dispatches messages) must not see
    // its scene replaced; and none may start while the host loads.
    {
        BusyScope busy(BusyWork::SceneLoad);
        if (!busy.Acquired()) {
            Tell(panel, BusyRefusalText(L"Open the scene when it has finished:\n" + maxPath));
            return;
        }
        Interface* host = GetCOREInterface();
        if (host && host->CheckForSave())
            host->LoadFromFile(maxPath.c_str(), TRUE);
    }
    CloseIfDeferred();
}

}  // namespace

void DownloadAndOpen(HWND panel)
{
    if (downloadRunning)
        return;
    const JobInfo* selected = SelectedJob(panel);
    if (!selected) {
        Tell(panel, L"Select a job in the list.");
        return;
    }
    const JobInfo job = *selected;
    if (job.status != L"ready") {
        std::wstring text = L"This job is not ready: " + StatusText(job.status);
        if (!job.error.empty())
            text += L"\n\n" + job.error;
        Tell(panel, text);
        return;
    }
    const std::wstring token = Trim(GetDlgText(panel, IDC_TOKEN));
    if (token.empty()) {
        Tell(panel, L"Enter an API token.");
        return;
    }
    std::wstring start = IniRead(PanelSettingsPath(), kSettingsSection, kKeyB2mFolder, L"");
    if (start.empty())
        start = GetDlgText(panel, IDC_EXCHANGE_FOLDER);
    std::wstring picked;
    if (!PickFolder(panel, L"Where to save the 3ds Max scene (a folder with the .max and maps)", start, picked))
        return;
    IniWrite(PanelSettingsPath(), kSettingsSection, kKeyB2mFolder, picked);

    // Whatever can run out of memory comes before the flag and the button:
    // after them only the worker's start can fail, and that is undone.
    auto args = std::make_unique<DownloadThreadArgs>();
    args->hwnd = WorkerResultsWindow() ? WorkerResultsWindow() : panel;
    args->token = token;
    args->jobId = job.jobId;
    args->destFolder = picked;
    const std::wstring status = L"Downloading " + job.jobName + L"...";
    downloadRunning = true;
    DownloadCancelFlag() = false;
    EnableWindow(GetDlgItem(panel, IDC_DOWNLOAD_OPEN), FALSE);
    // Its line made, this throws nothing; it dispatches messages before the
    // worker starts, so that none of the worker's is handled inside the press.
    ShowProgress(panel, 0, status, false);
    try {
        StartWorker<DownloadThreadArgs, DownloadThread>(args);
    } catch (...) {
        // No worker: no result will ever clear the flag, nor end the line, but this.
        downloadRunning = false;
        EnableWindow(GetDlgItem(panel, IDC_DOWNLOAD_OPEN), TRUE);
        ShowFixedStatus(panel, 0, L"Download failed.");
        throw;
    }
}

void EndDownload() { downloadRunning = false; }

void OnDownloadProgress(HWND panel, WPARAM percent, LPARAM mebibytes) noexcept
{
    if (!panel)
        return;
    // -1 (no length announced) arrives as a large unsigned wParam.
    const INT_PTR signedPercent = static_cast<INT_PTR>(percent);
    const int position = signedPercent < 0 ? 50 : static_cast<int>(signedPercent);
    try {
        ShowProgress(panel, position,
                     L"Downloading... " + std::to_wstring(static_cast<unsigned long long>(mebibytes)) + L" MB", false);
    } catch (...) {
        ShowFixedStatus(panel, position, L"Downloading...");
    }
}

namespace {

// The status line first, then a box; statusSet once the line tells the outcome.
void ShowDownloadResult(HWND panel, const DownloadMsg& message, bool& statusSet)
{
    if (message.ok && message.maxPath.empty()) {
        ShowProgress(panel, 100, L"Saved (no .max found in the archive).", false);
        statusSet = true;
    } else if (message.ok) {
        ShowProgress(panel, 100, L"Saved: " + message.maxPath, false);
        statusSet = true;
        OfferToOpen(panel, message.maxPath);
    } else if (message.cancelled) {
        ShowProgress(panel, 0, L"Download cancelled.", false);
        statusSet = true;
    } else {
        ShowProgress(panel, 0, L"Download failed.", false);
        statusSet = true;
        ShowMessageBox(panel, L"Download failed:\n" + message.error, kPanelCaption, MB_ICONERROR);
    }
}

// The outcome told without memory.
void ShowFixedDownloadResult(HWND panel, const DownloadMsg& message) noexcept
{
    if (message.ok) {
        ShowFixedStatus(panel, 100, message.maxPath.empty() ? L"Saved (no .max found in the archive)." : L"Saved.");
    } else if (message.cancelled) {
        ShowFixedStatus(panel, 0, L"Download cancelled.");
    } else {
        ShowFixedStatus(panel, 0, L"Download failed.");
        ShowBoxIfPossible(panel, L"Download failed:\n", message.error.c_str(), MB_ICONERROR);
    }
}

}  // namespace

void OnDownloadResult(HWND panel, LPARAM lParam) noexcept
{
    std::unique_ptr<DownloadMsg> message(reinterpret_cast<DownloadMsg*>(lParam));
    EndDownload();
    if (!panel)
        return;
    EnableWindow(GetDlgItem(panel, IDC_DOWNLOAD_OPEN), TRUE);
    if (!message) {
        ShowFixedStatus(panel, 0, L"Download failed.");
        ShowBoxIfPossible(panel, L"Download failed:\nout of memory", L"", MB_ICONERROR);
        return;
    }
    bool statusSet = false;
    try {
        ShowDownloadResult(panel, *message, statusSet);
    } catch (...) {
        // Memory ran out. Once the status line tells the outcome, what
        // stopped was its box or the offer to open the scene: not tried again.
        if (!statusSet)
            ShowFixedDownloadResult(panel, *message);
    }
}

}  // namespace zv
