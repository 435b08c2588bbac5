/*
 * Checks job ids that come from the service, builds the archive's URL and local path from them,
 * and downloads the archive into a .part file. The .part file is renamed over the final name only
 * after a successful download.
 */
#include "service/job_archive.h"

#include "service/url.h"

#include "json/text_utils.h"

#include <windows.h>

namespace zv {

const wchar_t kRefusedJobIdText[] =
    L"Refused job id from the server: only letters, digits, \"-\", \"_\" and \".\" are allowed, "
    L"and no device name such as CON or NUL";

bool IsPlainJobId(const std::wstring& jobId)
{
    // Names such as CON or CON.txt would address a device rather than a file, so they are refused
    // along with the empty id and the dot names.
    if (jobId.empty() || jobId == L"." || jobId == L".." || IsWindowsDeviceName(jobId))
        return false;
    for (const wchar_t c : jobId) {
        // Only ASCII ranges are accepted, so no separator, colon, space or non-ASCII letter can
        // reach the file path or the URL.
        const bool plain = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
                           c == L'-' || c == L'_' || c == L'.';
        if (!plain)
            return false;
    }
    return true;
}

std::wstring JobAssetsUrl(const std::wstring& baseUrl, const std::wstring& jobId)
{
    return baseUrl + L"/node/api/v1/jobs/" + UrlEncode(jobId) + L"/assets";
}

std::wstring JobArchivePath(const std::wstring& folder, const std::wstring& jobId)
{
    std::wstring path = folder;
    // For example, folder C:\out and id a1 give C:\out\a1_max.zip, while an empty folder gives the
    // relative a1_max.zip.
    if (!path.empty() && path.back() != L'\\')
        path += L'\\';
    return path + jobId + L"_max.zip";
}

HttpResult DownloadJobArchive(const std::wstring& baseUrl, const std::wstring& token, const std::wstring& jobId,
                              const std::wstring& folder, DownloadProgressFn progress, void* context,
                              const std::atomic<bool>* cancel)
{
    if (!IsPlainJobId(jobId)) {
        HttpResult refused;
        refused.body = kRefusedJobIdText;
        return refused;
    }
    // The archive arrives under a name of its own and replaces an earlier file
    // only when complete: a failed or cancelled download damages nothing.
    const std::wstring zipPath = JobArchivePath(folder, jobId);
    const std::wstring partPath = zipPath + L".part";
    HttpResult result = DownloadToFile(JobAssetsUrl(baseUrl, jobId), token, partPath, progress, context, cancel);
    // REPLACE_EXISTING puts the finished file over any earlier archive; if the move fails, the
    // .part file is deleted and the earlier archive stays as it was.
    if (result.ok && !MoveFileExW(partPath.c_str(), zipPath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(partPath.c_str());
        result.ok = false;
        result.body = L"Could not write " + zipPath;
    }
    return result;
}

}  // namespace zv
