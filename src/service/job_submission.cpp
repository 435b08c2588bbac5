#include "service/job_submission.h"

#include "service/http_request.h"
#include "service/scoped_handle.h"
#include "service/url.h"

#include <windows.h>

#include <algorithm>

namespace zv {

namespace {

const DWORD kReadChunk = DWORD(1) << 20;

// Every byte of the package file, or false. No one may write the file while
// it is read (a writer that still holds it keeps it from opening), and the
// bytes must be as many as its size says, up to the end of the file: a read
// that stops early, or a source that is no file on a disk, is never taken
// for a whole package. An empty file holds no package.
bool ReadWholePackage(const std::wstring& path, std::string& bytes)
{
    KernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file || GetFileType(file.get()) != FILE_TYPE_DISK)
        return false;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 ||
        static_cast<unsigned long long>(size.QuadPart) > bytes.max_size())
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t got = 0;
    for (;;) {
        // Past the size, one byte more is asked for: the end of the file must come there.
        char beyond = 0;
        const size_t left = bytes.size() - got;
        char* into = left ? &bytes[got] : &beyond;
        const DWORD ask = left ? static_cast<DWORD>(std::min<size_t>(left, kReadChunk)) : 1;
        DWORD read = 0;
        if (!ReadFile(file.get(), into, ask, &read, nullptr))
            return false;
        if (read == 0)
            return got == bytes.size();
        if (!left)
            return false;
        got += read;
    }
}

}  // namespace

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
    std::string bytes;
    if (!ReadWholePackage(packagePath, bytes)) {
        HttpResult failed;
        failed.body = L"Cannot read JSON file: " + packagePath;
        return failed;
    }
    return PostJob(baseUrl + L"/node/api/v1/jobs", token, bytes, jobName, target);
}

}  // namespace zv
