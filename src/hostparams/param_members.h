// Host parameters read straight into JSON members.
#pragma once

#include "hostparams/param_value.h"

#include "json/json_text.h"
#include <max.h>

namespace zv {

// The value text of a read (numbers, booleans, quoted strings, arrays); empty for None.
std::wstring FormatParamValueJson(const ParamValue& value);
// Appends "key":value, or nothing when the parameter does not exist.
void AppendParamMember(JsonMemberList& members, Animatable* anim, const wchar_t* paramName, const wchar_t* key);
// As above, with percent-fraction floats written as percentages (x100).
void AppendPercentParamMember(JsonMemberList& members, Animatable* anim, const wchar_t* paramName, const wchar_t* key);

}  // namespace zv
