#include "panel/archive_listing.h"

#include "json/text_utils.h"
#include "json/utf8_decode.h"

#include <string_view>

namespace zv {

namespace {

bool HasControlCharacter(std::wstring_view text)
{
    for (const wchar_t c : text) {
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

// Windows drops trailing dots and blanks from a name it creates: tar's
// "dot.max." becomes the file "dot.max", ".." and "..." name nothing.
std::wstring_view AsWindowsNamesIt(std::wstring_view part)
{
    const size_t last = part.find_last_not_of(L". ");
    return last == std::wstring_view::npos ? std::wstring_view() : part.substr(0, last + 1);
}

// The entry with every part as Windows names what tar creates for it; empty
// when the entry would lead out of the destination (a "..", a drive, a leading
// separator), names a device in any part ("sub\NUL.max") or holds a control
// character. A doubled separator and a "." part stay as they came.
std::wstring WindowsEntry(std::wstring_view relative)
{
    if (relative.empty() || relative[0] == L'\\' || relative.find(L':') != std::wstring_view::npos ||
        HasControlCharacter(relative))
        return std::wstring();
    std::wstring named;
    size_t start = 0;
    for (;;) {
        const size_t end = relative.find(L'\\', start);
        const std::wstring_view part = relative.substr(start, end == std::wstring_view::npos ? end : end - start);
        if (part.empty() || part == L".") {
            named += part;
        } else {
            const std::wstring_view name = AsWindowsNamesIt(part);
            if (name.empty() || IsWindowsDeviceName(name))
                return std::wstring();
            named += name;
        }
        if (end == std::wstring_view::npos)
            return named;
        named += L'\\';
        start = end + 1;
    }
}

bool IsSceneName(std::wstring_view entry)
{
    return entry.size() > 4 && EqualsNoCase(entry.substr(entry.size() - 4), L".max");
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
        std::wstring relative = FromUtf8(line);
        for (wchar_t& c : relative) {
            if (c == L'/')
                c = L'\\';
        }
        const std::wstring entry = WindowsEntry(relative);
        if (IsSceneName(entry))
            return entry;
    }
    return std::wstring();
}

}  // namespace zv
