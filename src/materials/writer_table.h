// The frame of the class writers: most of them are an ordered list of
// parameter reads, kept as a static table of rows and walked by one engine.
// Writers with logic of their own do their steps between table segments.
#pragma once

#include "json/json_text.h"
#include <max.h>

#include <cstddef>

namespace zv {

enum class ParamRowKind {
    Plain,       // the value by its kind
    Percent,     // percent fractions written as percentages
    Times100,    // a float multiplied by 100 whatever its type; other kinds add nothing
    FirstOf,     // `param` when the object has it, else `fallback`; plain
    RefPresent,  // "key":true when the reference parameter holds an object; nothing otherwise
    NodeSet,     // "key":true/false, always written: the node parameter holds a node
    Constant,    // "key":value, always written; `param` holds the value text
};

// One member of a writer. Keys are not made unique: two rows may share a key,
// and both write when both parameters exist.
struct ParamRow {
    ParamRowKind kind;
    const wchar_t* param;
    const wchar_t* key;
    const wchar_t* fallback;
};

constexpr ParamRow Plain(const wchar_t* param, const wchar_t* key)
{
    return {ParamRowKind::Plain, param, key, nullptr};
}
constexpr ParamRow Percent(const wchar_t* param, const wchar_t* key)
{
    return {ParamRowKind::Percent, param, key, nullptr};
}
constexpr ParamRow Times100(const wchar_t* param, const wchar_t* key)
{
    return {ParamRowKind::Times100, param, key, nullptr};
}
constexpr ParamRow FirstOf(const wchar_t* param, const wchar_t* fallback, const wchar_t* key)
{
    return {ParamRowKind::FirstOf, param, key, fallback};
}
constexpr ParamRow RefPresent(const wchar_t* param, const wchar_t* key)
{
    return {ParamRowKind::RefPresent, param, key, nullptr};
}
constexpr ParamRow NodeSet(const wchar_t* param, const wchar_t* key)
{
    return {ParamRowKind::NodeSet, param, key, nullptr};
}
constexpr ParamRow Constant(const wchar_t* key, const wchar_t* valueText)
{
    return {ParamRowKind::Constant, valueText, key, nullptr};
}

// Appends one member per row, in row order.
void AppendParamRows(JsonMemberList& members, Animatable* object, const ParamRow* rows, std::size_t count);

template <std::size_t N> void AppendParamRows(JsonMemberList& members, Animatable* object, const ParamRow (&rows)[N])
{
    AppendParamRows(members, object, rows, N);
}

// A writer that is a table and nothing else.
template <std::size_t N> JsonMemberList WriteParamRows(Animatable* object, const ParamRow (&rows)[N])
{
    JsonMemberList members;
    AppendParamRows(members, object, rows, N);
    return members;
}

// A map amount stored as a fraction: a float read is written x100; anything else adds nothing.
void AddMapAmountMember(JsonMemberList& members, Animatable* object, const wchar_t* paramName, const wchar_t* key);

}  // namespace zv
