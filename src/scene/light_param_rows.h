// The frame shared by the light collectors: the evaluated light, its members as
// a table of parameter reads, and where a length is converted to metres.
#pragma once

#include "json/json_text.h"
#include <max.h>

#include <cstddef>

namespace zv {

struct LightParamRow {
    const wchar_t* param;
    const wchar_t* key;
    bool metres;  // a Float length written in metres; any other kind adds nothing
};

constexpr LightParamRow ParamKey(const wchar_t* param, const wchar_t* key) { return {param, key, false}; }
constexpr LightParamRow MetresKey(const wchar_t* param, const wchar_t* key) { return {param, key, true}; }

// One light being collected: the node, its object evaluated at `t` (hidden
// nodes too), and the scene unit in metres, read once per collector call.
struct LightContext {
    INode* node;
    Object* light;
    TimeValue t;
    float metresPerUnit;
};
// Appends a kind's members and answers whether the target's position is wanted.
using LightMemberWriter = bool (*)(JsonMemberList& members, const LightContext& light);
// The writer's members closed by the transform entry; empty when the node
// evaluates to nothing.
JsonMemberList CollectLightMembers(INode* node, TimeValue t, LightMemberWriter write);

void AppendLightRows(JsonMemberList& members, Animatable* light, const LightParamRow* rows, std::size_t count,
                     float metresPerUnit);
template <std::size_t N>
void AppendLightRows(JsonMemberList& members, Animatable* light, const LightParamRow (&rows)[N], float metresPerUnit)
{
    AppendLightRows(members, light, rows, N, metresPerUnit);
}

// The light's Bool parameter; false when it is missing or of another kind.
bool ReadBoolFlag(Animatable* light, const wchar_t* param);
// Whether the node has a target node.
bool HasTarget(INode* node);

}  // namespace zv
