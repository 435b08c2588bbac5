/*
 * Converts UTF-8 bytes to wide text with two Windows calls, one measuring and one converting;
 * empty input or a failed measure gives an empty text.
 */
#include "json/utf8_decode.h"

#include <windows.h>

namespace zv {

std::wstring FromUtf8(const std::string& bytes)
{
    if (bytes.empty())
        return std::wstring();
    const int length = static_cast<int>(bytes.size());
    const int chars = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, nullptr, 0);
    if (chars <= 0)
        return std::wstring();
    std::wstring text(static_cast<size_t>(chars), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, &text[0], chars);
    return text;
}

}  // namespace zv
