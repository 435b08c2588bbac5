// One request sent through WinHTTP up to the answer's headers, shared by the
// ordinary requests and the file download. Redirects are followed here, not by
// WinHTTP, so the bearer token never leaves the host it was meant for.
#pragma once

#include "service/api_token.h"
#include "service/internal/winhttp_handle.h"
#include "service/url.h"

#include <windows.h>
#include <winhttp.h>

#include <cstdint>
#include <string>

namespace zv {

extern const wchar_t kServiceUserAgent[];

struct WinHttpTimeouts {
    int resolveMs;
    int connectMs;
    int sendMs;
    int receiveMs;
};

struct ExchangeRequest {
    std::wstring url;
    std::wstring method;
    std::wstring token;
    const std::string* body = nullptr;          // null: no body
    std::wstring extraHeaders;                  // lines separated by "\r\n", no final break
    const WinHttpTimeouts* timeouts = nullptr;  // null: WinHTTP's defaults
};

// Send: the request did not go out whole. Receive: the connection took all of
// it, body included, but no answer came back; the client cannot know whether
// the service read it, so it may have acted on it.
enum class ExchangeFailure { None, InvalidUrl, BadToken, Session, Connect, OpenRequest, Send, Receive };

// Owns the handles of the last request of the chain; closes them when destroyed.
class WinHttpExchange {
public:
    WinHttpExchange() = default;
    WinHttpExchange(const WinHttpExchange&) = delete;
    WinHttpExchange& operator=(const WinHttpExchange&) = delete;
    ~WinHttpExchange();

    // Sends the request and receives the answer's headers. On return either
    // failure() says which step failed or request() is ready to be read.
    void Run(const ExchangeRequest& request);
    void Close();

    ExchangeFailure failure() const { return failure_; }
    // A request of the chain went out whole (WinHttpSendRequest took it): the
    // service may act on it, whatever happens after.
    bool requestSent() const { return requestSent_; }
    DWORD error() const { return error_; }  // GetLastError of a failed send or receive
    bool statusRead() const { return statusRead_; }
    DWORD statusError() const { return statusError_; }
    int32_t status() const { return status_; }
    HINTERNET request() const { return request_.get(); }
    // The answer's Content-Length; 0 when it is missing, unreadable or absurd.
    uint64_t AnnouncedLength() const;

private:
    // token null: no Authorization header.
    bool SendOnce(const ParsedUrl& url, const std::wstring& method, const std::wstring* token, const std::string* body,
                  const std::wstring& extraHeaders, const WinHttpTimeouts* timeouts);
    void ReadStatus();
    void CloseRequest();

    // Declared so that destruction closes the request, then the connection, then the session.
    WinHttpHandle session_;
    WinHttpHandle connection_;
    WinHttpHandle request_;
    ExchangeFailure failure_ = ExchangeFailure::None;
    bool requestSent_ = false;
    DWORD error_ = 0;
    bool statusRead_ = false;
    DWORD statusError_ = 0;
    int32_t status_ = 0;
};

// An error text: the prefix followed by the system error code in unsigned decimal.
std::wstring ErrorCodeText(const wchar_t* prefix, DWORD code);

// The text of a failed exchange. Downloads name a failed connection and a
// failed request opening with one text; ordinary requests tell them apart.
enum class FailureWording { Request, Download };
std::wstring ExchangeFailureText(const WinHttpExchange& exchange, const std::wstring& url, FailureWording wording);

// Where a Location header points, seen from the URL that answered with it, by
// the usual reference rules (fragment dropped, dot segments removed). Empty
// for a target that is not followed: another scheme than http or https, or
// an absolute reference without a host.
std::wstring ResolveRedirect(const ParsedUrl& from, const std::wstring& location);

}  // namespace zv
