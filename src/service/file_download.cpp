/*
 * Streams an HTTP GET answer into a file. WinHttpExchange sends the request and reads the headers,
 * then a loop copies 64 KiB chunks to disk, checking the cancel flag and reporting progress after
 * each one. PartialFileGuard deletes the file on every failing way out until the download is
 * complete. The file handle is closed before the guard can delete the file.
 */
#include "service/file_download.h"

#include "service/internal/winhttp_exchange.h"
#include "service/scoped_handle.h"

#include <vector>

namespace zv {

namespace {

const DWORD kChunkBytes = 65536;
// In the order resolve, connect, send and receive, these are 30 s, 30 s, 60 s and 5 min.
const WinHttpTimeouts kDownloadTimeouts = {30000, 30000, 60000, 300000};

// Deletes the file being written unless the download completed, on every way
// out, a throw included. Made before the file's handle, which is closed first.
class PartialFileGuard {
public:
    explicit PartialFileGuard(const std::wstring& path) : path_(path) {}
    PartialFileGuard(const PartialFileGuard&) = delete;
    PartialFileGuard& operator=(const PartialFileGuard&) = delete;
    ~PartialFileGuard()
    {
        if (armed_)
            DeleteFileW(path_.c_str());
    }
    void Arm() { armed_ = true; }
    void Disarm() { armed_ = false; }

private:
    // Held by reference, so the guard must not outlive the path string it was built from, which
    // here is the caller's filePath.
    const std::wstring& path_;
    bool armed_ = false;
};

}  // namespace

HttpResult DownloadToFile(const std::wstring& url, const std::wstring& token, const std::wstring& filePath,
                          DownloadProgressFn progress, void* context, const std::atomic<bool>* cancel)
{
    HttpResult result;
    ExchangeRequest request;
    request.url = url;
    request.method = L"GET";
    request.token = token;
    request.timeouts = &kDownloadTimeouts;

    WinHttpExchange exchange;
    exchange.Run(request);
    if (exchange.failure() != ExchangeFailure::None) {
        result.body = ExchangeFailureText(exchange, url, FailureWording::Download);
        result.tokenMalformed = exchange.failure() == ExchangeFailure::BadToken;
        return result;
    }

    result.status = exchange.status();  // 0 when it could not be read
    // A status of 0, meaning it was unread, also falls outside 2xx and ends the call before any
    // file is created.
    if (result.status < 200 || result.status > 299) {
        result.body = L"Server returned HTTP " + std::to_wstring(result.status);
        return result;
    }
    const uint64_t total = exchange.AnnouncedLength();

    PartialFileGuard partial(filePath);
    KernelHandle file(
        CreateFileW(filePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        result.body = L"Cannot create file: " + filePath;
        return result;
    }
    // Armed only after the create succeeds, so a failed create never deletes a file already at
    // that path.
    partial.Arm();

    std::vector<char> buffer(kChunkBytes);
    uint64_t received = 0;
    std::wstring failure;
    for (;;) {
        if (cancel && cancel->load()) {
            failure = L"cancelled";
            break;
        }
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(exchange.request(), &available)) {
            failure = ErrorCodeText(L"Download interrupted, GetLastError=", GetLastError());
            break;
        }
        if (available == 0) {
            // With an announced length, ending short is a failure, as in total 1000 with 800
            // received; with no length (0), the end of data counts as success.
            if (total != 0 && total != received)
                failure = L"Download incomplete";
            break;
        }
        DWORD read = 0;
        // A read of 0 bytes after data was announced counts as an interruption, not as the end.
        if (!WinHttpReadData(exchange.request(), buffer.data(), kChunkBytes, &read) || read == 0) {
            failure = L"Download interrupted";
            break;
        }
        DWORD written = 0;
        if (!WriteFile(file.get(), buffer.data(), read, &written, nullptr) || written != read) {
            failure = L"Write failed (disk full?)";
            break;
        }
        received += read;
        if (progress)
            progress(context, received, total);
    }

    // The file is closed before a failed download deletes it.
    file.reset();
    exchange.Close();
    if (!failure.empty()) {
        result.body = failure;
        return result;
    }
    // Reached only when the loop ended without a failure, so only a complete file survives the
    // guard.
    partial.Disarm();
    result.ok = true;
    return result;
}

}  // namespace zv
