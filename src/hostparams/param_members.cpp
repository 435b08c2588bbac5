#include "hostparams/param_members.h"

#include "hostparams/param_access.h"

#include <charconv>
#include <locale>
#include <sstream>

namespace zv {

namespace {

// Integers follow the global stream locale, held at the classic one while a
// package is written; that is the plain decimal text, built without a stream.
std::wstring IntText(int32_t value)
{
    if (std::locale() == std::locale::classic()) {
        char digits[16];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
        return std::wstring(digits, end.ptr);
    }
    std::wostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::wstring FormatParamValueJson(const ParamValue& value)
{
    switch (value.kind) {
    case ParamValueKind::Float: return FormatJsonFloat(value.floatValue);
    case ParamValueKind::Int: return IntText(value.intValue);
    case ParamValueKind::Bool: return FormatJsonBool(value.boolValue);
    case ParamValueKind::String: return QuoteJsonString(value.stringValue);
    case ParamValueKind::Color: return FormatJsonColor(value.color.r, value.color.g, value.color.b);
    case ParamValueKind::Point3: return FormatJsonPoint3(value.point.x, value.point.y, value.point.z);
    default: return std::wstring();
    }
}

void AppendParamMember(JsonMemberList& members, Animatable* anim, const wchar_t* paramName, const wchar_t* key)
{
    const ParamValue value = GetParamValueByName(anim, paramName);
    if (value.kind != ParamValueKind::None)
        members.Add(key, FormatParamValueJson(value));
}

void AppendPercentParamMember(JsonMemberList& members, Animatable* anim, const wchar_t* paramName, const wchar_t* key)
{
    const ParamValue value = GetParamValueByName(anim, paramName);
    if (value.kind == ParamValueKind::None)
        return;
    if (value.kind != ParamValueKind::Float) {
        AppendParamMember(members, anim, paramName, key);
        return;
    }
    const float shown = value.isPercent ? value.floatValue * 100.0f : value.floatValue;
    members.Add(key, FormatJsonFloat(shown));
}

}  // namespace zv
