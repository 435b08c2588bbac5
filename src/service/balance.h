// The account's balance and daily conversion limit, and the panel's line for them.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

struct BalanceInfo {
    bool ok = false;
    int32_t balance = 0;
    int32_t dailyLimit = -1;  // 0: no daily limit
    int32_t conversionsLeft = -1;
    // "token_empty", "invalid_token", or the failed request's text.
    std::wstring error;
    // The request's tokenMalformed: the token was refused before sending.
    bool tokenMalformed = false;
};

// True when the query failed because the token is empty or the service refused it.
bool TokenRefused(const BalanceInfo& info);

// GETs baseUrl + "/api/balance". An empty token makes no request.
BalanceInfo QueryBalance(const std::wstring& baseUrl, const std::wstring& token);

// The balance line: reads only dailyLimit and conversionsLeft.
std::wstring FormatLimitText(const BalanceInfo& info);

}  // namespace zv
