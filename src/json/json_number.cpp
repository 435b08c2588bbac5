/*
 * Checks that a text is exactly one JSON number that a double can hold, and reads a text's leading
 * float or 32-bit integer with the C library's wide conversions. IsJsonNumber walks the grammar
 * first, and FitsADouble relies on that walk having left only ASCII characters.
 */
#include "json/json_number.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cwchar>
#include <string>
#include <system_error>

namespace zv {

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Steps over one or more digits; false when there is none.
bool Digits(std::wstring_view text, size_t& pos)
{
    const size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos > start;
}

// The syntax is checked already, so the text is ASCII. A value that comes out
// infinite, or 0 from a non-zero digit, does not fit, whatever the library
// reports for it.
bool FitsADouble(std::wstring_view number)
{
    std::string narrow;
    bool nonZeroDigit = false;
    bool inExponent = false;
    for (const wchar_t c : number) {
        inExponent = inExponent || c == L'e' || c == L'E';
        // Only digits before the exponent count: "0e5" is zero and is kept, while "1e-999" has a
        // non-zero digit yet reads as 0 and is refused.
        nonZeroDigit = nonZeroDigit || (!inExponent && c >= L'1' && c <= L'9');
        narrow += static_cast<char>(c);
    }
    double value = 0;
    const std::from_chars_result read = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return read.ec == std::errc() && std::isfinite(value) && (value != 0 || !nonZeroDigit);
}

}  // namespace

bool ParseLeadingFloat(const std::wstring& text, float& value)
{
    const wchar_t* begin = text.c_str();
    wchar_t* end = nullptr;
    // errno is cleared first so that an ERANGE left by an earlier call is not taken for this one.
    errno = 0;
    const float read = std::wcstof(begin, &end);
    if (end == begin || errno == ERANGE)
        return false;
    value = read;
    return true;
}

bool ParseLeadingInt32(const std::wstring& text, int32_t& value)
{
    const wchar_t* begin = text.c_str();
    wchar_t* end = nullptr;
    errno = 0;
    const long long read = std::wcstoll(begin, &end, 10);
    // ERANGE covers what long long cannot hold; the bounds check then refuses what fits long long
    // but not 32 bits, e.g. "3000000000".
    if (end == begin || errno == ERANGE || read < INT32_MIN || read > INT32_MAX)
        return false;
    value = static_cast<int32_t>(read);
    return true;
}

bool IsJsonNumber(std::wstring_view text)
{
    size_t pos = 0;
    if (pos < text.size() && text[pos] == L'-')
        ++pos;
    // A leading "0" is the whole integer part: in "01" the walk stops after the 0, and the final
    // length check fails.
    if (pos < text.size() && text[pos] == L'0')
        ++pos;
    else if (!Digits(text, pos))
        return false;
    if (pos < text.size() && text[pos] == L'.') {
        ++pos;
        if (!Digits(text, pos))
            return false;
    }
    if (pos < text.size() && (text[pos] == L'e' || text[pos] == L'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-'))
            ++pos;
        if (!Digits(text, pos))
            return false;
    }
    return pos == text.size() && FitsADouble(text);
}

}  // namespace zv
