// Ordinary requests to the service: the whole answer is read into memory.
#pragma once

#include "service/http_result.h"

#include <string>

namespace zv {

// One synchronous request with the bearer token. body null: no body (and no
// Content-Type); extraHeaders: header lines separated by "\r\n", no final break.
HttpResult HttpRequest(const std::wstring& url, const std::wstring& method, const std::wstring& token,
                       const std::string* body = nullptr, const std::wstring& extraHeaders = std::wstring());

HttpResult HttpGet(const std::wstring& url, const std::wstring& token);

}  // namespace zv
