#include "materials/corona_bitmap_color_writers.h"

#include "hostparams/param_access.h"
#include "hostparams/param_members.h"
#include "hostparams/texmap_props_probe.h"
#include "materials/writer_table.h"
#include "json/json_number.h"

namespace zv {

namespace {

// Randomizer settings that some versions keep outside their parameter blocks;
// those are read as script properties under the same names.
const ParamRow kScriptReachableRows[] = {
    Plain(L"offset_U_from", L"offset_u_from"),     Plain(L"offset_U_to", L"offset_u_to"),
    Plain(L"offset_U_step", L"offset_u_step"),     Plain(L"offset_V_from", L"offset_v_from"),
    Plain(L"offset_V_to", L"offset_v_to"),         Plain(L"offset_V_step", L"offset_v_step"),
    Plain(L"offset_W_from", L"offset_w_from"),     Plain(L"offset_W_to", L"offset_w_to"),
    Plain(L"offset_W_step", L"offset_w_step"),     Plain(L"rotation_U_from", L"rotation_u_from"),
    Plain(L"rotation_U_to", L"rotation_u_to"),     Plain(L"rotation_U_step", L"rotation_u_step"),
    Plain(L"rotation_V_from", L"rotation_v_from"), Plain(L"rotation_V_to", L"rotation_v_to"),
    Plain(L"rotation_V_step", L"rotation_v_step"), Plain(L"rotation_W_from", L"rotation_w_from"),
    Plain(L"rotation_W_to", L"rotation_w_to"),     Plain(L"rotation_W_step", L"rotation_w_step"),
    Plain(L"scale_U_from", L"scale_u_from"),       Plain(L"scale_U_to", L"scale_u_to"),
    Plain(L"scale_U_step", L"scale_u_step"),       Plain(L"scale_V_from", L"scale_v_from"),
    Plain(L"scale_V_to", L"scale_v_to"),           Plain(L"scale_V_step", L"scale_v_step"),
    Plain(L"scale_W_from", L"scale_w_from"),       Plain(L"scale_W_to", L"scale_w_to"),
    Plain(L"scale_W_step", L"scale_w_step"),       Plain(L"lock_scale", L"lock_scale"),
    Plain(L"tiling_count", L"tiling_count"),       Plain(L"tiling_stochastic", L"tiling_stochastic"),
    Plain(L"tiling_blending", L"tiling_blending"),
};

// A script answer as a JSON value: booleans as they are, anything else read as
// a number (the C library's reading, which stops at the first character that
// cannot continue one). Empty when nothing usable can be read.
std::wstring ScriptAnswerValue(const std::wstring& answer)
{
    if (answer == L"true" || answer == L"false")
        return answer;
    float value = 0.0f;
    return ParseLeadingFloat(answer, value) ? FormatJsonFloat(value) : std::wstring();
}

// Writes the rows found in the parameter blocks, then asks the script once for
// the others and writes those it answers, both in row order.
void AddScriptReachableMembers(JsonMemberList& members, Animatable* map)
{
    std::vector<const ParamRow*> missing;
    std::vector<std::wstring> missingNames;
    for (const ParamRow& row : kScriptReachableRows) {
        const ParamValue value = GetParamValueByName(map, row.param);
        if (value.kind == ParamValueKind::None) {
            missing.push_back(&row);
            missingNames.push_back(row.param);
        } else {
            members.Add(row.key, FormatParamValueJson(value));
        }
    }
    if (missing.empty())
        return;
    // The probe joins its answers with commas: a value whose own text holds a
    // comma (a point, an array) shifts the later answers. None of these
    // settings is such a value.
    const std::vector<std::wstring> answers = ReadTexmapPropsViaMaxScript(map, missingNames);
    for (size_t i = 0; i < answers.size() && i < missing.size(); ++i) {
        const std::wstring value = answers[i].empty() ? std::wstring() : ScriptAnswerValue(answers[i]);
        if (!value.empty())
            members.Add(missing[i]->key, value);
    }
}

}  // namespace

JsonMemberList CollectCoronaMappingRandomizerParams(Animatable* map)
{
    static const ParamRow seed[] = {
        Plain(L"seed", L"seed"),
    };
    static const ParamRow randomizeBy[] = {
        Plain(L"randomizeInstance", L"rnd_instance"),          Plain(L"randomizePrimitive", L"rnd_primitive"),
        Plain(L"randomizeSubPrimitive", L"rnd_subprimitive"),  Plain(L"randomizePolygon", L"rnd_polygon"),
        Plain(L"randomizeMeshElement", L"rnd_mesh_element"),   Plain(L"randomizeMaterialId", L"rnd_material_id"),
        Plain(L"randomizeMaterialName", L"rnd_material_name"), Plain(L"randomizeTileId", L"rnd_tile_id"),
    };
    JsonMemberList members;
    AppendParamRows(members, map, seed);
    AddScriptReachableMembers(members, map);
    AppendParamRows(members, map, randomizeBy);
    return members;
}

}  // namespace zv
