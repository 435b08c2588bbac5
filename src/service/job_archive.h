// A finished job's archive: where it is fetched from and where it is written.
// Job ids come from the service and are treated as outside input.
#pragma once

#include "service/file_download.h"
#include "service/http_result.h"

#include <string>

namespace zv {

// The text of a download refused because of its job id.
extern const wchar_t kRefusedJobIdText[];

// True for a non-empty name of ASCII letters, digits, "-", "_" and "." other
// than "." and ".." and the Windows device names (IsWindowsDeviceName, with
// or without an extension): safe both in a URL path and as part of a file name.
bool IsPlainJobId(const std::wstring& jobId);

// baseUrl + "/node/api/v1/jobs/" + the percent-encoded id + "/assets".
std::wstring JobAssetsUrl(const std::wstring& baseUrl, const std::wstring& jobId);

// folder (a backslash added unless it is empty or ends with one) + id + "_max.zip".
std::wstring JobArchivePath(const std::wstring& folder, const std::wstring& jobId);

// Downloads the job's archive to JobArchivePath(folder, jobId) through a
// ".part" file renamed over it only when complete: a failed or cancelled
// download leaves no file and replaces none. A job id that is not plain is
// refused (kRefusedJobIdText, status 0) before any request.
HttpResult DownloadJobArchive(const std::wstring& baseUrl, const std::wstring& token, const std::wstring& jobId,
                              const std::wstring& folder, DownloadProgressFn progress, void* context,
                              const std::atomic<bool>* cancel);

}  // namespace zv
