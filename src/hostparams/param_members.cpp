#include "hostparams/param_members.h"

#include "hostparams/param_access.h"

#include <sstream>

namespace zv {

std::wstring FormatParamValueJson(const ParamValue& value)
{
    switch (value.kind) {
    case ParamValueKind::Float: return FormatJsonFloat(value.floatValue);
    case ParamValueKind::Int: {
        // Integers follow the global stream locale, held at "C" while a package is written.
        std::wostringstream out;
        out << value.intValue;
        return out.str();
    }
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
        members.push_back(MakeJsonMember(key, FormatParamValueJson(value)));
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
    members.push_back(MakeJsonMember(key, FormatJsonFloat(shown)));
}

}  // namespace zv
