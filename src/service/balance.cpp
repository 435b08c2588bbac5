/*
 * Fills a BalanceInfo from one GET to the service, and then reads it back to tell whether the
 * token was refused and to build the daily-limit line.
 */
#include "service/balance.h"

#include "service/http_request.h"
#include "json/json_find_int.h"

namespace zv {

BalanceInfo QueryBalance(const std::wstring& baseUrl, const std::wstring& token)
{
    BalanceInfo info;
    if (token.empty()) {
        info.error = L"token_empty";
        return info;
    }
    const HttpResult answer = HttpGet(baseUrl + L"/api/balance", token);
    // The service words a refused token in the body, whatever the status.
    if (answer.body.find(L"invalid token") != std::wstring::npos ||
        answer.body.find(L"missing or invalid") != std::wstring::npos) {
        info.error = L"invalid_token";
        return info;
    }
    if (!answer.ok) {
        // The failed request's text becomes the error, and tokenMalformed is passed on so the
        // caller can tell a bad token from a failed connection.
        info.error = answer.body;
        info.tokenMalformed = answer.tokenMalformed;
        return info;
    }
    int32_t value = 0;
    // A field missing from the JSON keeps its default: balance 0, and limit and left -1, which
    // FormatLimitText turns into an empty line.
    if (JsonFindInt(answer.body, L"balance", value))
        info.balance = value;
    if (JsonFindInt(answer.body, L"daily_limit", value))
        info.dailyLimit = value;
    if (JsonFindInt(answer.body, L"conversions_left", value))
        info.conversionsLeft = value;
    info.ok = true;
    return info;
}

bool TokenRefused(const BalanceInfo& info)
{
    return !info.ok && (info.error == L"invalid_token" || info.error == L"token_empty");
}

std::wstring FormatLimitText(const BalanceInfo& info)
{
    const int32_t limit = info.dailyLimit;
    const int32_t left = info.conversionsLeft;
    if (limit == 0)
        return L"Unlimited conversions";
    // A value of -1 means unknown, so no line is shown; for example, limit 5 with 2 left gives "2
    // of 5 conversions left today".
    if (limit < 0 || left < 0)
        return std::wstring();
    if (left == 0)
        return L"Daily limit reached (" + std::to_wstring(limit) + L"/day)";
    return std::to_wstring(left) + L" of " + std::to_wstring(limit) + L" conversions left today";
}

}  // namespace zv
