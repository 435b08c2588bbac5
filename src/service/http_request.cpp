#include "service/http_request.h"

#include "json/utf8_decode.h"
#include "service/internal/winhttp_exchange.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

namespace zv {

namespace {

// Far above any balance, jobs list or submission answer; a bigger one is not
// held in memory at all.
const uint64_t kMaxAnswerBytes = 32ull * 1024 * 1024;
const wchar_t kAnswerTooLargeText[] = L"Server answer too large (over 32 MiB)";
const wchar_t kAnswerIncompleteText[] = L"Server answer incomplete";
const wchar_t kAnswerNotHeldText[] = L"Out of memory while reading the server's answer";

// Memory ran out after the request went out: the service may have acted on
// it, so the caller gets an answer, never the exception. The status, when it
// was read before the shortage, is kept: it tells what the service made of
// the request, though its body is lost.
HttpResult AnswerNotHeld(const WinHttpExchange& exchange) noexcept
{
    HttpResult result;
    result.answerLost = true;
    result.outOfMemory = true;
    result.status = exchange.statusRead() ? exchange.status() : 0;
    try {
        result.body = kAnswerNotHeldText;
    } catch (...) {
    }
    return result;
}

// The answer of a request that Run has sent.
HttpResult ReadAnswer(WinHttpExchange& exchange, const std::wstring& url)
{
    HttpResult result;
    if (exchange.failure() != ExchangeFailure::None) {
        result.body = ExchangeFailureText(exchange, url, FailureWording::Request);
        result.answerLost = exchange.failure() == ExchangeFailure::Receive;
        result.tokenMalformed = exchange.failure() == ExchangeFailure::BadToken;
        return result;
    }
    // From here on the connection took the whole request (whether the service
    // read it is not known): any failure below lost its answer.
    result.answerLost = true;

    // An answer cut off by a failed query or read, or one that ends before its
    // announced length, is a failed request, not a shorter good one.
    const uint64_t announced = exchange.AnnouncedLength();
    bool tooLarge = announced > kMaxAnswerBytes;
    std::string answer;
    std::vector<char> buffer;
    DWORD readError = 0;
    while (!tooLarge) {
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(exchange.request(), &available)) {
            readError = GetLastError();
            break;
        }
        if (available == 0)
            break;
        buffer.resize(std::min<DWORD>(available, 65536));
        DWORD read = 0;
        if (!WinHttpReadData(exchange.request(), buffer.data(), static_cast<DWORD>(buffer.size()), &read)) {
            readError = GetLastError();
            break;
        }
        if (read == 0)
            break;
        tooLarge = answer.size() + read > kMaxAnswerBytes;
        if (!tooLarge)
            answer.append(buffer.data(), read);
    }
    if (!exchange.statusRead()) {
        result.body = ErrorCodeText(L"Could not read HTTP status code, GetLastError=", exchange.statusError());
        return result;
    }
    result.status = exchange.status();
    if (readError != 0) {
        result.body = ErrorCodeText(L"HTTP request failed, GetLastError=", readError);
        return result;
    }
    if (tooLarge) {
        result.body = kAnswerTooLargeText;
        return result;
    }
    if (announced != 0 && announced != answer.size()) {
        result.body = kAnswerIncompleteText;
        return result;
    }
    result.answerLost = false;
    result.body = FromUtf8(answer);
    result.ok = result.status >= 200 && result.status <= 299;
    if (!result.ok && result.body.empty())
        result.body = L"Server returned HTTP " + std::to_wstring(result.status);
    return result;
}

}  // namespace

HttpResult HttpRequest(const std::wstring& url, const std::wstring& method, const std::wstring& token,
                       const std::string* body, const std::wstring& extraHeaders)
{
    ExchangeRequest request;
    request.url = url;
    request.method = method;
    request.token = token;
    request.body = body;
    request.extraHeaders = extraHeaders;

    WinHttpExchange exchange;
    try {
        exchange.Run(request);
        return ReadAnswer(exchange, url);
    } catch (const std::bad_alloc&) {
        // Nothing went out: nothing happened, and the caller hears of it.
        if (!exchange.requestSent())
            throw;
        return AnswerNotHeld(exchange);
    }
}

HttpResult HttpGet(const std::wstring& url, const std::wstring& token) { return HttpRequest(url, L"GET", token); }

}  // namespace zv
