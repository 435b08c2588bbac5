/*
 * Turns host parameter reads into JSON member text. Each value kind has its own JSON writer. The
 * member helpers read a parameter by name, skip it when the read gives None, and hand a writer to
 * the member list. The percent variant scales only float reads; any other kind goes to the plain
 * helper, which reads the parameter a second time.
 */
#include "hostparams/param_members.h"

#include "hostparams/param_access.h"
#include "json/json_text.h"

namespace zv {

namespace {

// The value text of a read appended to `out`; nothing for None.
void AppendParamValueJson(std::wstring& out, const ParamValue& value)
{
    switch (value.kind) {
    case ParamValueKind::Float: AppendJsonFloat(out, value.floatValue); break;
    case ParamValueKind::Int: AppendJsonInt(out, value.intValue); break;
    // Booleans are written as bare JSON literals, not as numbers.
    case ParamValueKind::Bool: out += value.boolValue ? L"true" : L"false"; break;
    case ParamValueKind::String:
        out += L'"';
        AppendEscapedJsonString(out, value.stringValue);
        out += L'"';
        break;
    // Colors and points go through the same three-float writer, in r,g,b and x,y,z order.
    case ParamValueKind::Color: {
        const float rgb[] = {value.color.r, value.color.g, value.color.b};
        AppendJsonFloats(out, rgb, 3);
        break;
    }
    case ParamValueKind::Point3: {
        const float xyz[] = {value.point.x, value.point.y, value.point.z};
        AppendJsonFloats(out, xyz, 3);
        break;
    }
    default: break;
    }
}

}  // namespace

std::wstring FormatParamValueJson(const ParamValue& value)
{
    std::wstring out;
    AppendParamValueJson(out, value);
    return out;
}

void AppendParamMember(JsonMemberList& members, Animatable* anim, const wchar_t* paramName, const wchar_t* key)
{
    const ParamValue value = GetParamValueByName(anim, paramName);
    if (value.kind != ParamValueKind::None)
        members.AddWritten(key, [&value](std::wstring& out) { AppendParamValueJson(out, value); });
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
    // A percent fraction of 0.25 is written as 25; a float without the flag is written unchanged.
    const float shown = value.isPercent ? value.floatValue * 100.0f : value.floatValue;
    members.AddWritten(key, [shown](std::wstring& out) { AppendJsonFloat(out, shown); });
}

}  // namespace zv
