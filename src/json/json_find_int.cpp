/*
 * Reads one integer member by a plain search for the quoted key, without parsing the surrounding
 * structure. The first occurrence anywhere in the text is the one read, including one inside a
 * nested object or a string.
 */
#include "json/json_find_int.h"

namespace zv {

namespace {

size_t SkipBlanks(const std::wstring& text, size_t pos)
{
    while (pos < text.size() && (text[pos] == L' ' || text[pos] == L'\t'))
        ++pos;
    return pos;
}

}  // namespace

bool JsonFindInt(const std::wstring& text, const std::wstring& key, int32_t& value)
{
    const std::wstring quoted = L"\"" + key + L"\"";
    const size_t found = text.find(quoted);
    if (found == std::wstring::npos)
        return false;
    size_t pos = SkipBlanks(text, found + quoted.size());
    if (pos >= text.size() || text[pos] != L':')
        return false;
    pos = SkipBlanks(text, pos + 1);

    bool negative = false;
    if (pos < text.size() && (text[pos] == L'-' || text[pos] == L'+')) {
        negative = text[pos] == L'-';
        ++pos;
    }
    // The magnitude is clamped at every digit, so a long negative number gives the 32-bit minimum
    // and a long positive one the maximum, with no overflow.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    size_t digits = 0;
    for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos, ++digits) {
        magnitude = magnitude * 10 + (text[pos] - L'0');
        if (magnitude > limit)
            magnitude = limit;
    }
    if (digits == 0)
        return false;
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace zv
