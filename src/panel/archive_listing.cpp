#include "panel/archive_listing.h"

#include "json/utf8_decode.h"

#include <windows.h>

#include <cstring>

namespace zv {

namespace {

bool StaysInside(const std::wstring& relative)
{
    if (relative.empty() || relative[0] == L'\\' || relative.find(L':') != std::wstring::npos)
        return false;
    size_t start = 0;
    for (;;) {
        const size_t end = relative.find(L'\\', start);
        if (relative.compare(start, end == std::wstring::npos ? std::wstring::npos : end - start, L"..") == 0)
            return false;
        if (end == std::wstring::npos)
            return true;
        start = end + 1;
    }
}

}  // namespace

std::wstring FindSceneInListing(const std::string& listing)
{
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        std::string line = listing.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.size() <= 4 || _stricmp(line.c_str() + line.size() - 4, ".max") != 0)
            continue;
        std::wstring relative = FromUtf8(line);
        for (wchar_t& c : relative) {
            if (c == L'/')
                c = L'\\';
        }
        if (StaysInside(relative))
            return relative;
    }
    return std::wstring();
}

}  // namespace zv
