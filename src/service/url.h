// URL splitting for WinHTTP and percent-encoding for header and path values.
#pragma once

#include <cstdint>
#include <string>

namespace zv {

struct ParsedUrl {
    std::wstring host;
    // Everything from the first "/" after the host, query included; "/" when none.
    std::wstring path;
    uint16_t port = 443;
    bool secure = true;
};

// Splits an absolute URL ("scheme://host[:port][/path]"); false when it cannot.
bool ParseUrl(const std::wstring& url, ParsedUrl& out);

// Percent-encodes the text's UTF-8 bytes; only A-Z a-z 0-9 - . _ ~ stay as they are.
std::wstring UrlEncode(const std::wstring& text);

}  // namespace zv
