/*
 * ParseUrl splits an absolute URL into the host, port, path and secure flag that the WinHTTP calls
 * take, and UrlEncode percent-encodes text for header values such as the job name.
 */
#include "service/url.h"

#include "json/json_text.h"

#include <cstdio>
#include <cstdlib>

namespace zv {

bool ParseUrl(const std::wstring& url, ParsedUrl& out)
{
    if (url.size() <= 2)
        return false;
    const size_t schemeEnd = url.find(L"://");
    if (schemeEnd == std::wstring::npos)
        return false;

    ParsedUrl parsed;
    // The comparison is case-sensitive: only an exact lowercase "https" sets secure and port 443,
    // and every other scheme is treated as plain http on port 80.
    parsed.secure = url.compare(0, schemeEnd, L"https") == 0;
    parsed.port = parsed.secure ? 443 : 80;

    const size_t hostStart = schemeEnd + 3;
    const size_t slash = url.find(L'/', hostStart);
    if (slash == std::wstring::npos) {
        parsed.host = url.substr(hostStart);
        parsed.path = L"/";
    } else {
        parsed.host = url.substr(hostStart, slash - hostStart);
        parsed.path = url.substr(slash);
    }

    const size_t colon = parsed.host.find(L':');
    if (colon != std::wstring::npos) {
        parsed.port = static_cast<uint16_t>(_wtoi(parsed.host.c_str() + colon + 1));
        parsed.host.erase(colon);
    }
    out = parsed;
    return true;
}

std::wstring UrlEncode(const std::wstring& text)
{
    std::wstring encoded;
    for (const char c : ToUtf8(text)) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            encoded += static_cast<wchar_t>(byte);
        } else {
            wchar_t escape[4];
            // Each other byte becomes "%" and two uppercase hex digits, with room for the
            // terminator: a space (0x20) gives "%20", and "é" (UTF-8 C3 A9) gives "%C3%A9".
            swprintf(escape, 4, L"%%%02X", static_cast<unsigned>(byte));
            encoded += escape;
        }
    }
    return encoded;
}

}  // namespace zv
