#include "materials/writer_table.h"

#include "hostparams/param_access.h"
#include "hostparams/param_members.h"

namespace zv {

void AddMapAmountMember(JsonMemberList& members, Animatable* object, const wchar_t* paramName, const wchar_t* key)
{
    const ParamValue value = GetParamValueByName(object, paramName);
    if (value.kind == ParamValueKind::Float)
        members.AddWritten(key, [&value](std::wstring& out) { AppendJsonFloat(out, value.floatValue * 100.0f); });
}

namespace {

void AppendRow(JsonMemberList& members, Animatable* object, const ParamRow& row)
{
    switch (row.kind) {
    case ParamRowKind::Plain: AppendParamMember(members, object, row.param, row.key); break;
    case ParamRowKind::Percent: AppendPercentParamMember(members, object, row.param, row.key); break;
    case ParamRowKind::Times100: AddMapAmountMember(members, object, row.param, row.key); break;
    case ParamRowKind::FirstOf: {
        const bool hasFirst = GetParamValueByName(object, row.param).kind != ParamValueKind::None;
        AppendParamMember(members, object, hasFirst ? row.param : row.fallback, row.key);
        break;
    }
    case ParamRowKind::RefPresent:
        if (GetRefParamByName(object, row.param))
            members.Add(row.key, FormatJsonBool(true));
        break;
    case ParamRowKind::NodeSet: members.Add(row.key, FormatJsonBool(IsNodeParamSet(object, row.param))); break;
    case ParamRowKind::Constant: members.Add(row.key, row.param); break;
    }
}

}  // namespace

void AppendParamRows(JsonMemberList& members, Animatable* object, const ParamRow* rows, std::size_t count)
{
    // Room for every row at once; growing member by member would move the
    // list again and again for a writer of a hundred rows. A member is a key
    // and a number, mostly.
    members.Reserve(count, 32 * count);
    for (std::size_t i = 0; i < count; ++i)
        AppendRow(members, object, rows[i]);
}

}  // namespace zv
