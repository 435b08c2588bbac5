/*
 * Gives every light collector the same frame. CollectLightMembers evaluates the node and passes
 * the kind's writer a context holding the scene unit scale, then ends the list with the transform
 * entry. Writers fill their members from row tables through AppendLightRows.
 */
#include "scene/light_param_rows.h"

#include "hostparams/param_access.h"
#include "hostparams/param_members.h"
#include "scene/light_transform.h"
#include "scene/scene_units.h"

namespace zv {

JsonMemberList CollectLightMembers(INode* node, TimeValue t, LightMemberWriter write)
{
    JsonMemberList members;
    Object* light = node ? node->EvalWorldState(t, TRUE).obj : nullptr;
    if (!light)
        return members;
    const LightContext context{node, light, t, GetSceneUnitScaleMeters()};
    // The writer runs before the transform is built, because its answer decides whether
    // BuildTransformJson adds the target entry.
    const bool withTarget = write(members, context);
    members.push_back(BuildTransformJson(node, t, context.metresPerUnit, withTarget));
    return members;
}

void AppendLightRows(JsonMemberList& members, Animatable* light, const LightParamRow* rows, std::size_t count,
                     float metresPerUnit)
{
    for (std::size_t i = 0; i < count; ++i) {
        const LightParamRow& row = rows[i];
        if (!row.metres) {
            AppendParamMember(members, light, row.param, row.key);
            continue;
        }
        // A metres row that is missing or not a Float adds nothing. For example, 2.0 units at
        // 0.0254 metres per unit writes 0.0508.
        const ParamValue value = GetParamValueByName(light, row.param);
        if (value.kind == ParamValueKind::Float)
            members.Add(row.key, FormatJsonFloat(value.floatValue * metresPerUnit));
    }
}

bool ReadBoolFlag(Animatable* light, const wchar_t* param)
{
    const ParamValue value = GetParamValueByName(light, param);
    return value.kind == ParamValueKind::Bool && value.boolValue;
}

bool HasTarget(INode* node) { return node && node->GetTarget() != nullptr; }

}  // namespace zv
