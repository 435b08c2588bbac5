// Submitting a scene package to the service as a new job.
#pragma once

#include "service/http_result.h"

#include <string>

namespace zv {

// POSTs the package bytes as they are, with the URL-encoded job name and, for
// "5.1" or "5.2" only, the Blender target version.
HttpResult PostJob(const std::wstring& url, const std::wstring& token, const std::string& body,
                   const std::wstring& jobName, const std::wstring& target);

// Reads the package file as raw bytes and posts it to baseUrl + "/node/api/v1/jobs":
// the whole file or nothing. A file that cannot be opened while no one writes
// it, is empty, is no file on a disk, or reads otherwise than its size says
// gives ok false, status 0 and "Cannot read JSON file: " + the path, and no
// request is made.
HttpResult SubmitJobFile(const std::wstring& baseUrl, const std::wstring& packagePath, const std::wstring& token,
                         const std::wstring& jobName, const std::wstring& target);

}  // namespace zv
