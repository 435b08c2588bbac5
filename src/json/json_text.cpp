/*
 * Writes the pieces of hand-built JSON text: floats in the %g form with a point whatever the
 * host's locale, integers, booleans, escaped strings, number arrays, and objects or lines joined
 * from ready members, plus UTF-16 to UTF-8 conversion. Most formatters are thin wrappers over
 * AppendFloatText and AppendEscaped, so every float and string comes out the same way. The Append
 * forms write into a caller's text and skip a temporary.
 */
#include "json/json_text.h"

#include <windows.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <locale>
#include <sstream>

namespace zv {

namespace {

// The text of a classic-locale stream at precision 6 (printf's %g), written
// without a stream or the run-time library's locale: a package holds hundreds
// of thousands of numbers, and a decimal comma of the host's locale must never
// reach one of them.
void AppendFloatText(std::wstring& out, float value)
{
    // NaN is the only value unequal to itself; neither it nor an infinity is valid JSON, so both
    // become null.
    if (value != value || std::isinf(value)) {
        out += L"null";
        return;
    }
    char digits[32];
    // to_chars with general format and precision 6 gives printf's %g in the C locale: 0.1f comes
    // out as "0.1" and 123456789.0f as "1.23457e+08"; 32 characters hold any such text.
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::general, 6);
    out.append(digits, end.ptr);
}

bool NeedsEscape(wchar_t c) { return c < 32 || c == L'"' || c == L'\\'; }

// Runs of plain characters are copied whole; only the rare escapes go one by one.
void AppendEscaped(std::wstring& out, const std::wstring& text)
{
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    while (p < end) {
        const wchar_t* run = p;
        while (p < end && !NeedsEscape(*p))
            ++p;
        out.append(run, p);
        if (p == end)
            break;
        const wchar_t c = *p++;
        switch (c) {
        case L'\t': out += L"\\t"; break;
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        case L'"': out += L"\\\""; break;
        case L'\\': out += L"\\\\"; break;
        default: {
            wchar_t buf[8];
            std::swprintf(buf, 8, L"\\u%04x", static_cast<unsigned>(c));
            out += buf;
        }
        }
    }
}

}  // namespace

std::wstring FormatJsonFloat(float value)
{
    std::wstring out;
    AppendFloatText(out, value);
    return out;
}

std::wstring FormatJsonBool(bool value) { return value ? L"true" : L"false"; }

void AppendEscapedJsonString(std::wstring& out, const std::wstring& text) { AppendEscaped(out, text); }

std::wstring EscapeJsonString(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + 8);
    AppendEscaped(out, text);
    return out;
}

void AppendJsonFloat(std::wstring& out, float value) { AppendFloatText(out, value); }

void AppendJsonFloats(std::wstring& out, const float* values, size_t count)
{
    out += L'[';
    for (size_t i = 0; i < count; ++i) {
        if (i)
            out += L',';
        AppendFloatText(out, values[i]);
    }
    out += L']';
}

void AppendJsonInt(std::wstring& out, int32_t value)
{
    // With the classic locale in force, to_chars writes the same digits without building a stream,
    // and "-2147483648" needs only 11 of the 16 characters; otherwise the stream takes the global
    // locale and writes whatever that locale writes.
    if (std::locale() == std::locale::classic()) {
        char digits[16];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
        out.append(digits, end.ptr);
        return;
    }
    std::wostringstream text;
    // A failed write must throw: a stream only marks it and keeps what it has.
    text.exceptions(std::ios::badbit | std::ios::failbit);
    text << value;
    out += text.str();
}

static std::wstring FloatArray(const float* values, size_t count)
{
    std::wstring out;
    // Nine characters per float is an estimate; longer texts only make the string grow again.
    out.reserve(2 + count * 9);
    AppendJsonFloats(out, values, count);
    return out;
}

std::wstring QuoteJsonString(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + 10);
    out += L'"';
    AppendEscaped(out, text);
    out += L'"';
    return out;
}

std::wstring FormatJsonColor(float r, float g, float b)
{
    const float v[] = {r, g, b};
    return FloatArray(v, 3);
}

std::wstring FormatJsonPoint3(float x, float y, float z)
{
    const float v[] = {x, y, z};
    return FloatArray(v, 3);
}

std::wstring FormatJsonQuat(float x, float y, float z, float w)
{
    const float v[] = {w, x, y, z};
    return FloatArray(v, 4);
}

std::wstring FloatsToJsonArray(const std::vector<float>& values) { return FloatArray(values.data(), values.size()); }

namespace {

template <class Items> std::wstring JoinRaw(const Items& items, wchar_t open, wchar_t close)
{
    // Two brackets plus one slot per item (one more than the commas need) plus every item's
    // length, so the text grows only once; no items gives "[]" or "{}".
    size_t length = 2 + items.size();
    for (const auto& item : items)
        length += item.size();
    std::wstring out;
    out.reserve(length);
    out += open;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += L',';
        out += items[i];
    }
    out += close;
    return out;
}

}  // namespace

std::wstring JoinJsonArrayRaw(const std::vector<std::wstring>& items) { return JoinRaw(items, L'[', L']'); }
std::wstring JoinJsonObjectRaw(const JsonMemberList& members) { return JoinRaw(members, L'{', L'}'); }

std::wstring MakeJsonMember(const wchar_t* key, const std::wstring& valueText)
{
    const size_t keyLength = std::wcslen(key);
    std::wstring out;
    // Three extra characters: the key's two quotes and the colon.
    out.reserve(keyLength + 3 + valueText.size());
    out += L'"';
    out.append(key, keyLength);
    out += L"\":";
    out += valueText;
    return out;
}

void AppendJsonLines(std::wstring& out, const JsonMemberList& members, const std::wstring& indent)
{
    // Each member adds its indent and at most two characters of ",\n". Nothing goes before the
    // first member or after the last, so members a and b with indent "  " append "  a,\n  b".
    out.reserve(out.size() + members.TextLength() + members.size() * (indent.size() + 2));
    for (size_t i = 0; i < members.size(); ++i) {
        if (i)
            out += L",\n";
        out += indent;
        out += members[i];
    }
}

std::wstring JoinJsonLines(const JsonMemberList& members, const std::wstring& indent)
{
    std::wstring out;
    AppendJsonLines(out, members, indent);
    return out;
}

std::string ToUtf8(std::wstring_view text)
{
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    // The first call measures the UTF-8 size without writing; a failure there yields an empty
    // string, as empty input does.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &out[0], bytes, nullptr, nullptr);
    return out;
}

}  // namespace zv
