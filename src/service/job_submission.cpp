#include "service/job_submission.h"

#include "service/http_request.h"
#include "service/url.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zv {

HttpResult PostJob(const std::wstring& url, const std::wstring& token, const std::string& body,
                   const std::wstring& jobName, const std::wstring& target)
{
    std::wstring headers = L"X-Job-Name: " + UrlEncode(jobName);
    if (target == L"5.2" || target == L"5.1")
        headers += L"\r\nX-Blender-Target-Version: " + target;
    return HttpRequest(url, L"POST", token, &body, headers);
}

HttpResult SubmitJobFile(const std::wstring& baseUrl, const std::wstring& packagePath, const std::wstring& token,
                         const std::wstring& jobName, const std::wstring& target)
{
    std::ifstream file(std::filesystem::path(packagePath), std::ios::binary);
    if (!file) {
        HttpResult failed;
        failed.body = L"Cannot read JSON file: " + packagePath;
        return failed;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return PostJob(baseUrl + L"/node/api/v1/jobs", token, bytes, jobName, target);
}

}  // namespace zv
