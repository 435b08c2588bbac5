/*
 * Runs one HTTP exchange over WinHTTP and follows redirects by hand, so the bearer token never
 * leaves the service's origin. Run resets all result state, checks the URL and the token, opens a
 * session, then calls SendOnce once per hop. SendOnce opens a fresh connection and request, adds
 * headers, sends the body and reads the status. Between hops, QueryLocation and ResolveRedirect
 * produce the next URL, SameOrigin decides whether the token goes on, and CloseRequest drops the
 * old request while the session is reused.
 */
#include "service/internal/winhttp_exchange.h"

#include "json/text_utils.h"

#include <vector>

namespace zv {

const wchar_t kServiceUserAgent[] = L"Zentrova-Platform/2.0";

namespace {

// Run follows at most this many redirects after the first request, so at most six requests are
// sent; the sixth answer is the result even when it is another redirect.
const int kMaxRedirects = 5;

// Only these statuses are followed; any other 3xx answer, such as 300 or 304, is returned as it
// is.
bool IsRedirectStatus(int32_t status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool SameOrigin(const ParsedUrl& a, const ParsedUrl& b)
{
    return a.secure == b.secure && a.port == b.port && EqualsNoCase(a.host, b.host);
}

// The first call passes no buffer and only learns the size in bytes. The second call reads into a
// zero-filled buffer one character larger. A missing header or an empty value gives false.
bool QueryLocation(HINTERNET request, std::wstring& location)
{
    DWORD bytes = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &bytes,
                        WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0)
        return false;
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX, buffer.data(), &bytes,
                             WINHTTP_NO_HEADER_INDEX))
        return false;
    location.assign(buffer.data(), bytes / sizeof(wchar_t));
    return !location.empty();
}

bool IsAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The lowering is ASCII-only, so the result does not depend on the user's locale.
std::wstring AsciiLower(std::wstring text)
{
    for (wchar_t& c : text) {
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return text;
}

// The length of a reference's scheme (a letter, then letters, digits, "+",
// "-" or ".") when a ":" ends it; 0 when the reference has none, so that a
// "://" inside a query or path never makes it absolute.
size_t SchemeLength(const std::wstring& ref)
{
    if (ref.empty() || !IsAsciiLetter(ref[0]))
        return 0;
    for (size_t i = 1; i < ref.size(); ++i) {
        const wchar_t c = ref[i];
        if (c == L':')
            return i;
        if (!IsAsciiLetter(c) && !(c >= L'0' && c <= L'9') && c != L'+' && c != L'-' && c != L'.')
            return 0;
    }
    // A reference with no colon at all is relative.
    return 0;
}

// Drops "." and ".." segments the way browsers do before a path is sent.
std::wstring RemoveDotSegments(std::wstring in)
{
    // dropLastSegment removes the last "/segment" already written. Tracing "/a/b/../c": "/a" and
    // "/b" are copied, "/../" drops "/b", and then "/c" is appended, giving "/a/c".
    std::wstring out;
    const auto dropLastSegment = [&out]() {
        const size_t slash = out.rfind(L'/');
        out.erase(slash == std::wstring::npos ? 0 : slash);
    };
    while (!in.empty()) {
        // A leading "../" or "./" cannot climb above the root, so it is simply dropped.
        if (StartsWith(in, L"../")) {
            in.erase(0, 3);
        } else if (StartsWith(in, L"./")) {
            in.erase(0, 2);
        } else if (StartsWith(in, L"/./") || in == L"/.") {
            in.replace(0, in == L"/." ? 2 : 3, L"/");
        } else if (StartsWith(in, L"/../") || in == L"/..") {
            in.replace(0, in == L"/.." ? 3 : 4, L"/");
            dropLastSegment();
        } else if (in == L"." || in == L"..") {
            in.clear();
        } else {
            // Copies one segment together with its leading "/"; when no slash follows, next is
            // npos and the rest of the input is copied and erased.
            const size_t next = in.find(L'/', 1);
            out += in.substr(0, next);
            in.erase(0, next);
        }
    }
    return out;
}

}  // namespace

// Turns a Location value into an absolute URL, resolved against the request it answered. An empty
// result means the location is not followed, and ParseUrl then rejects it because it has no "://".
std::wstring ResolveRedirect(const ParsedUrl& from, const std::wstring& location)
{
    // A fragment only concerns a browser's view of the page; it is never sent.
    std::wstring rest = location.substr(0, location.find(L'#'));
    std::wstring scheme = from.secure ? L"https" : L"http";
    const size_t schemeLength = SchemeLength(rest);
    if (schemeLength > 0) {
        // "HTTPS://" is https: a case slip must never downgrade to plain http.
        scheme = AsciiLower(rest.substr(0, schemeLength));
        rest.erase(0, schemeLength + 1);
        // Only web addresses that name their host are followed.
        if ((scheme != L"http" && scheme != L"https") || !StartsWith(rest, L"//"))
            return std::wstring();
    }

    std::wstring authority = from.host + L":" + std::to_wstring(from.port);
    if (StartsWith(rest, L"//")) {
        // For "//other.host?x=1" the authority is "other.host", and rest becomes "?x=1", then
        // "/?x=1".
        const size_t end = rest.find_first_of(L"/?", 2);
        authority = rest.substr(2, end == std::wstring::npos ? std::wstring::npos : end - 2);
        rest = end == std::wstring::npos ? std::wstring() : rest.substr(end);
        if (rest.empty() || rest[0] == L'?')
            rest.insert(0, L"/");
    }

    const size_t queryStart = rest.find(L'?');
    std::wstring path = rest.substr(0, queryStart);
    std::wstring query = queryStart == std::wstring::npos ? std::wstring() : rest.substr(queryStart);
    const size_t fromQuery = from.path.find(L'?');
    const std::wstring fromPath = from.path.substr(0, fromQuery);
    if (path.empty()) {
        // Only a query, or nothing: the same path (and, for nothing, the same query).
        path = fromPath;
        if (queryStart == std::wstring::npos && fromQuery != std::wstring::npos)
            query = from.path.substr(fromQuery);
    } else if (path[0] != L'/') {
        // A relative path replaces the last segment of the current path: from "/a/b?q", the
        // location "c" gives "/a/c".
        path = fromPath.substr(0, fromPath.rfind(L'/') + 1) + path;
    }
    return scheme + L"://" + authority + RemoveDotSegments(path) + query;
}

WinHttpExchange::~WinHttpExchange() { Close(); }

// The request, then the connection, then the session: handles are released in the reverse of the
// order they were opened.
void WinHttpExchange::Close()
{
    CloseRequest();
    session_.reset();
}

void WinHttpExchange::CloseRequest()
{
    request_.reset();
    connection_.reset();
}

// When the status cannot be read, status_ stays 0 and the error is kept in statusError_; Run then
// takes the answer as final rather than as a redirect.
void WinHttpExchange::ReadStatus()
{
    DWORD status = 0;
    DWORD size = sizeof(status);
    statusRead_ = WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                      WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX) != FALSE;
    statusError_ = statusRead_ ? 0 : GetLastError();
    status_ = statusRead_ ? static_cast<int32_t>(status) : 0;
}

// Reads Content-Length as text and parses its leading decimal digits. A missing header gives 0,
// meaning unknown, and parsing stops at the first non-digit, so "12abc" gives 12.
uint64_t WinHttpExchange::AnnouncedLength() const
{
    wchar_t text[32] = {};
    DWORD size = sizeof(text);
    if (!WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                             WINHTTP_NO_HEADER_INDEX))
        return 0;
    uint64_t value = 0;
    for (const wchar_t* c = text; *c >= L'0' && *c <= L'9'; ++c) {
        const uint64_t digit = static_cast<uint64_t>(*c - L'0');
        if (value > (UINT64_MAX - digit) / 10)
            return 0;  // absurd length: treat as unknown rather than wrap
        value = value * 10 + digit;
    }
    return value;
}

// Each hop opens its own connection and request on the shared session. After a success, both
// handles stay in connection_ and request_ so the caller can read the response.
bool WinHttpExchange::SendOnce(const ParsedUrl& url, const std::wstring& method, const std::wstring* token,
                               const std::string* body, const std::wstring& extraHeaders,
                               const WinHttpTimeouts* timeouts)
{
    connection_.reset(WinHttpConnect(session_.get(), url.host.c_str(), url.port, 0));
    if (!connection_) {
        failure_ = ExchangeFailure::Connect;
        return false;
    }
    request_.reset(WinHttpOpenRequest(connection_.get(), method.c_str(), url.path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                      WINHTTP_DEFAULT_ACCEPT_TYPES, url.secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request_) {
        failure_ = ExchangeFailure::OpenRequest;
        return false;
    }
    // WinHTTP would repeat every added header, the token included, to any host
    // a redirect names; redirects are handled in Run instead. Without a way to
    // switch that off the request is not sent at all.
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    DWORD disable = WINHTTP_DISABLE_REDIRECTS;
    // The redirect-policy option is tried first, and the disable-feature option only when that
    // fails; either one is enough.
    if (!WinHttpSetOption(request_.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof(policy)) &&
        !WinHttpSetOption(request_.get(), WINHTTP_OPTION_DISABLE_FEATURE, &disable, sizeof(disable))) {
        failure_ = ExchangeFailure::OpenRequest;
        return false;
    }

    // A null token means the chain has left the origin, and then no Authorization header is added
    // at all.
    if (token) {
        const std::wstring authorization = L"Authorization: Bearer " + *token + L"\r\n";
        WinHttpAddRequestHeaders(request_.get(), authorization.c_str(), static_cast<DWORD>(-1),
                                 WINHTTP_ADDREQ_FLAG_ADD);
    }
    if (!extraHeaders.empty()) {
        const std::wstring lines = extraHeaders + L"\r\n";
        WinHttpAddRequestHeaders(request_.get(), lines.c_str(), static_cast<DWORD>(-1), WINHTTP_ADDREQ_FLAG_ADD);
    }
    // Any body, even an empty one, is labelled as UTF-8 JSON; a null body sends no Content-Type.
    if (body) {
        WinHttpAddRequestHeaders(request_.get(), L"Content-Type: application/json; charset=utf-8\r\n",
                                 static_cast<DWORD>(-1), WINHTTP_ADDREQ_FLAG_ADD);
    }
    if (timeouts) {
        WinHttpSetTimeouts(request_.get(), timeouts->resolveMs, timeouts->connectMs, timeouts->sendMs,
                           timeouts->receiveMs);
    }

    // The same length is passed as both the optional and the total length, so the whole body goes
    // in this one call. An empty body sends no data pointer and length 0.
    const DWORD length = body ? static_cast<DWORD>(body->size()) : 0;
    LPVOID data = (body && !body->empty()) ? const_cast<char*>(body->data()) : WINHTTP_NO_REQUEST_DATA;
    if (!WinHttpSendRequest(request_.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, data, length, length, 0)) {
        error_ = GetLastError();
        failure_ = ExchangeFailure::Send;
        return false;
    }
    // requestSent_ records that the request left even when no answer comes back, a case recorded
    // as a Receive failure.
    requestSent_ = true;
    if (!WinHttpReceiveResponse(request_.get(), nullptr)) {
        error_ = GetLastError();
        failure_ = ExchangeFailure::Receive;
        return false;
    }
    ReadStatus();
    return true;
}

void WinHttpExchange::Run(const ExchangeRequest& request)
{
    // Every result field is reset first, so nothing from an earlier Run on this object survives,
    // even when this run stops at the URL or token check.
    Close();
    failure_ = ExchangeFailure::None;
    requestSent_ = false;
    error_ = 0;
    statusRead_ = false;
    statusError_ = 0;
    status_ = 0;

    ParsedUrl url;
    if (!ParseUrl(request.url, url)) {
        failure_ = ExchangeFailure::InvalidUrl;
        return;
    }
    // A malformed token stops the run before any session is opened, so it never reaches a header.
    if (!IsWellFormedToken(request.token)) {
        failure_ = ExchangeFailure::BadToken;
        return;
    }
    session_.reset(WinHttpOpen(kServiceUserAgent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session_) {
        failure_ = ExchangeFailure::Session;
        return;
    }

    // origin stays the first URL for the whole chain, and each next hop is compared with it rather
    // than with the hop before.
    const ParsedUrl origin = url;
    std::wstring method = request.method;
    const std::string* body = request.body;
    bool sendToken = true;
    for (int hop = 0;; ++hop) {
        if (!SendOnce(url, method, sendToken ? &request.token : nullptr, body, request.extraHeaders, request.timeouts))
            return;
        if (hop == kMaxRedirects || !statusRead_ || !IsRedirectStatus(status_))
            return;
        std::wstring location;
        ParsedUrl next;
        if (!QueryLocation(request_.get(), location) || !ParseUrl(ResolveRedirect(url, location), next))
            return;  // the 3xx answer itself is the result
        // Once the chain has left the service's origin the token stays behind,
        // even if a later hop comes back.
        if (!SameOrigin(origin, next))
            sendToken = false;
        // A 303 always becomes a GET without a body; a 301 or 302 does so only for a POST, while a
        // 307 or 308 resends the same method and body.
        if (status_ == 303 || ((status_ == 301 || status_ == 302) && method == L"POST")) {
            method = L"GET";
            body = nullptr;
        }
        // Only the request and the connection are closed here; the session, with its proxy
        // setting, carries over to the next hop.
        CloseRequest();
        url = next;
    }
}

std::wstring ErrorCodeText(const wchar_t* prefix, DWORD code)
{
    return prefix + std::to_wstring(static_cast<unsigned long>(code));
}

// Connect and OpenRequest failures share one message in the Download wording. Send and Receive
// both report the WinHTTP error code, and None gives an empty string.
std::wstring ExchangeFailureText(const WinHttpExchange& exchange, const std::wstring& url, FailureWording wording)
{
    const bool download = wording == FailureWording::Download;
    switch (exchange.failure()) {
    case ExchangeFailure::InvalidUrl: return L"Invalid URL: " + url;
    case ExchangeFailure::BadToken: return kBadTokenText;
    case ExchangeFailure::Session: return L"WinHttpOpen failed";
    case ExchangeFailure::Connect: return download ? L"WinHttp connect failed" : L"WinHttpConnect failed";
    case ExchangeFailure::OpenRequest: return download ? L"WinHttp connect failed" : L"WinHttpOpenRequest failed";
    case ExchangeFailure::Send:
    case ExchangeFailure::Receive: return ErrorCodeText(L"HTTP request failed, GetLastError=", exchange.error());
    default: return std::wstring();
    }
}

}  // namespace zv
