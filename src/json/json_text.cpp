#include "json/json_text.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace zv {

std::wstring FormatJsonFloat(float value)
{
    if (value != value || std::isinf(value))
        return L"null";
    // Imbued per call: the global locale may use a decimal comma.
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out.precision(6);
    out << static_cast<double>(value);
    return out.str();
}

std::wstring FormatJsonBool(bool value) { return value ? L"true" : L"false"; }

std::wstring EscapeJsonString(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size() + 8);
    for (wchar_t c : text) {
        switch (c) {
        case L'\t': out += L"\\t"; break;
        case L'\n': out += L"\\n"; break;
        case L'\r': out += L"\\r"; break;
        case L'"': out += L"\\\""; break;
        case L'\\': out += L"\\\\"; break;
        default:
            if (c < 32) {
                wchar_t buf[8];
                std::swprintf(buf, 8, L"\\u%04x", static_cast<unsigned>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out;
}

static std::wstring FloatArray(const float* values, size_t count)
{
    std::wstring out = L"[";
    for (size_t i = 0; i < count; ++i) {
        if (i)
            out += L',';
        out += FormatJsonFloat(values[i]);
    }
    return out + L"]";
}

std::wstring QuoteJsonString(const std::wstring& text) { return L"\"" + EscapeJsonString(text) + L"\""; }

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

std::wstring JoinRaw(const std::vector<std::wstring>& items, wchar_t open, wchar_t close)
{
    std::wstring out(1, open);
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += L',';
        out += items[i];
    }
    return out + close;
}

}  // namespace

std::wstring JoinJsonArrayRaw(const std::vector<std::wstring>& items) { return JoinRaw(items, L'[', L']'); }
std::wstring JoinJsonObjectRaw(const JsonMemberList& members) { return JoinRaw(members, L'{', L'}'); }

std::wstring MakeJsonMember(const wchar_t* key, const std::wstring& valueText)
{
    return std::wstring(L"\"") + key + L"\":" + valueText;
}

std::wstring JoinJsonLines(const JsonMemberList& members, const std::wstring& indent)
{
    std::wstring out;
    for (size_t i = 0; i < members.size(); ++i) {
        if (i)
            out += L",\n";
        out += indent;
        out += members[i];
    }
    return out;
}

std::string ToUtf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string out(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &out[0], bytes, nullptr, nullptr);
    return out;
}

}  // namespace zv
