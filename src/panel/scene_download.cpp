/*
 * Downloads a finished job's archive on a worker thread, posts its progress to the panel, then
 * lists and unpacks the zip with tar.exe and finds the scene in the listing. DownloadThread takes
 * ownership of its arguments, resets the progress counter, and runs DownloadAndUnpack through
 * RunForResult so that a throw still leaves a failed record or none. The record is then posted as
 * WM_APP_DOWNLOAD_RESULT.
 */
#include "panel/scene_download.h"

#include "panel/archive_listing.h"
#include "panel/child_process.h"
#include "panel/command_line.h"
#include "panel/download_cancel.h"
#include "panel/panel_messages.h"
#include "panel/worker_result.h"
#include "panel/worker_results_window.h"
#include "service/job_archive.h"
#include "service/service_address.h"

#include <memory>

namespace zv {

namespace {

// Written and read by the download worker only (one download at a time).
int64_t lastReportedMebibytes = -1;

// 2^20 bytes; progress is counted and reported in whole mebibytes.
const uint64_t kMebibyte = 1048576;

// An empty folder stays empty, so the scene path is used as listed; "C:\out" becomes "C:\out\" and
// "C:\out\" is kept as it is.
std::wstring WithClosingBackslash(const std::wstring& folder)
{
    return folder.empty() || folder.back() == L'\\' ? folder : folder + L'\\';
}

}  // namespace

void DownloadProgress(void* context, uint64_t received, uint64_t total)
{
    // Integer division floors: 3.5 MiB received counts as 3.
    const int64_t mebibytes = static_cast<int64_t>(received / kMebibyte);
    // Skips a call inside the mebibyte already reported, but the call with received equal to total
    // always posts, so the final count is seen.
    if (mebibytes == lastReportedMebibytes && received != total)
        return;
    lastReportedMebibytes = mebibytes;
    // An unknown total (zero) sends -1 as WPARAM instead of dividing by zero; 5 MiB of 20 MiB
    // gives 25.
    const WPARAM percent = total != 0 ? static_cast<WPARAM>(received * 100 / total) : static_cast<WPARAM>(-1);
    PostMessageW(static_cast<HWND>(context), WM_APP_DOWNLOAD_PROGRESS, percent, static_cast<LPARAM>(mebibytes));
}

namespace {

void DownloadAndUnpack(const DownloadThreadArgs& args, DownloadMsg& result)
{
    const std::wstring zipPath = JobArchivePath(args.destFolder, args.jobId);
    const HttpResult download = DownloadJobArchive(ServiceBaseUrl(), args.token, args.jobId, args.destFolder,
                                                   DownloadProgress, args.hwnd, &DownloadCancelFlag());
    if (!download.ok) {
        // The cancel flag tells a cancelled download from a failed one; the body is kept as the
        // error text in both cases.
        result.cancelled = DownloadCancelFlag().load();
        result.error = download.body;
        return;
    }
    std::string listing;
    // The listing is taken before extracting and is reused below to find the scene; extraction
    // runs only when listing succeeded.
    int32_t code = RunProcess(TarListCommand(zipPath), &listing);
    if (code == 0)
        code = RunProcess(TarExtractCommand(zipPath, args.destFolder), nullptr);
    if (code != 0) {
        // The exit code is shown unsigned, so -1 appears as 4294967295.
        result.error = L"Could not unpack the archive (tar.exe exit " + std::to_wstring(static_cast<uint32_t>(code)) +
                       L"). The zip is kept: " + zipPath;
        return;
    }
    // The zip is deleted only after a clean unpack.
    DeleteFileW(zipPath.c_str());
    const std::wstring scene = FindSceneInListing(listing);
    if (!scene.empty())
        result.maxPath = WithClosingBackslash(args.destFolder) + scene;
    result.ok = true;
}

}  // namespace

unsigned DownloadThread(DownloadThreadArgs* args)
{
    // Frees the arguments on every path out of the thread.
    std::unique_ptr<DownloadThreadArgs> owned(args);
    // Each download counts its own mebibytes from the start.
    lastReportedMebibytes = -1;
    // A download that stops on a throw leaves no partial file, and a zip
    // that arrived whole stays, as when the unpacking fails.
    std::unique_ptr<DownloadMsg> message =
        RunForResult<DownloadMsg>([&owned](DownloadMsg& result) { DownloadAndUnpack(*owned, result); });
    // The record is released only when posted; otherwise it is freed here, and PostWorkerResult
    // has already ended the download's running state.
    if (PostWorkerResult(owned->hwnd, WM_APP_DOWNLOAD_RESULT, 0, reinterpret_cast<LPARAM>(message.get())))
        message.release();
    return 0;
}

}  // namespace zv
