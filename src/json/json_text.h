// Formatters shared by every hand-written JSON text of the plug-in: one way to
// write each number, boolean, string and vector.
#pragma once

#include "json/json_member_list.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

std::wstring FormatJsonFloat(float value);
// The same texts appended to `out`: one float, and floats as an array.
void AppendJsonFloat(std::wstring& out, float value);
void AppendJsonFloats(std::wstring& out, const float* values, size_t count);
// An integer as the global stream locale writes it: the plain decimal text
// while a package is written (the classic locale is held then).
void AppendJsonInt(std::wstring& out, int32_t value);
std::wstring FormatJsonBool(bool value);
std::wstring EscapeJsonString(const std::wstring& text);
// The same escaped text appended to `out`.
void AppendEscapedJsonString(std::wstring& out, const std::wstring& text);
// The text escaped and in double quotes: a complete JSON string value.
std::wstring QuoteJsonString(const std::wstring& text);
std::wstring FormatJsonColor(float r, float g, float b);
std::wstring FormatJsonPoint3(float x, float y, float z);
// Scalar part first: [w,x,y,z].
std::wstring FormatJsonQuat(float x, float y, float z, float w);
std::wstring FloatsToJsonArray(const std::vector<float>& values);
// Items are already JSON values and are copied verbatim.
std::wstring JoinJsonArrayRaw(const std::vector<std::wstring>& items);
// One JSON object of ready-made members, for the items of an array member.
std::wstring JoinJsonObjectRaw(const JsonMemberList& members);
// The key is written as given (callers pass fixed keys); the value must be JSON.
std::wstring MakeJsonMember(const wchar_t* key, const std::wstring& valueText);
std::wstring JoinJsonLines(const JsonMemberList& members, const std::wstring& indent);
// The same lines appended to `out`, which grows once.
void AppendJsonLines(std::wstring& out, const JsonMemberList& members, const std::wstring& indent);
std::string ToUtf8(std::wstring_view text);

}  // namespace zv
