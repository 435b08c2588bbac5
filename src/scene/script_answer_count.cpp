/*
 * Reads a signed decimal with wcstoll and gives -1 when no digits are read, when the value
 * overflows long long, or when it lies outside int32.
 */
#include "scene/script_answer_count.h"

#include <cerrno>
#include <climits>
#include <cwchar>

namespace zv {

int32_t ReadAnswerCount(const std::wstring& text)
{
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    errno = 0;
    const long long value = std::wcstoll(start, &end, 10);
    if (end == start || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return -1;
    return static_cast<int32_t>(value);
}

}  // namespace zv
