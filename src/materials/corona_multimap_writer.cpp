#include "materials/corona_bitmap_color_writers.h"

#include "hostparams/param_access.h"
#include "hostparams/param_int_read.h"
#include "materials/writer_table.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace zv {

namespace {

struct SwitchRow {
    const wchar_t* param;
    const wchar_t* key;
};

// "key":true only for a boolean parameter that is on; false for anything else.
std::wstring RandomizeByObject(Animatable* map)
{
    static const SwitchRow rows[] = {
        {L"randomizePrimitive", L"primitive"},
        {L"randomizeSubPrimitive", L"sub_primitive"},
        {L"randomizePolygon", L"polygon"},
        {L"randomizeMeshElement", L"mesh_element"},
        {L"randomizeInstance", L"instance"},
        {L"randomizeMaterialGBuffer", L"material_gbuffer"},
        {L"randomizeObjectGBuffer", L"object_gbuffer"},
        {L"randomizeMaterialName", L"material_name"},
        {L"randomizeMaterialId", L"face_material_id"},
        {L"randomizeDecal", L"decal"},
        {L"randomizeTileId", L"tile_id"},
    };
    std::wstring text = L"{";
    for (const SwitchRow& row : rows) {
        const ParamValue value = GetParamValueByName(map, row.param);
        if (text.size() > 1)
            text += L',';
        text += MakeJsonMember(row.key, FormatJsonBool(value.kind == ParamValueKind::Bool && value.boolValue));
    }
    return text + L"}";
}

std::wstring ColorEntry(Animatable* map, int32_t item)
{
    const ParamValue value = GetTabParamValueByName(map, L"colors", item);
    return value.kind == ParamValueKind::Color ? FormatJsonColor(value.color.r, value.color.g, value.color.b) : L"null";
}

// Fixed notation with six decimals (1 gives 1.000000), in the classic locale
// whatever the process's; a frequency that is not a number is written as null.
std::wstring FrequencyEntry(Animatable* map, int32_t item)
{
    const ParamValue value = GetTabParamValueByName(map, L"frequency", item);
    if (value.kind == ParamValueKind::Int)
        return std::to_wstring(value.intValue);
    if (value.kind != ParamValueKind::Float)
        return L"1.0";
    if (!std::isfinite(value.floatValue))
        return L"null";
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(6);
    out << static_cast<double>(value.floatValue);
    return out.str();
}

std::wstring MapEnabledEntry(Animatable* map, int32_t item)
{
    const ParamValue value = GetTabParamValueByName(map, L"texmapsOn", item);
    return FormatJsonBool(value.kind == ParamValueKind::Bool && value.boolValue);
}

// One entry per item, but never more than the longest table holds: a huge item
// count must not turn into millions of empty reads. Entries past the end of a
// shorter table take that table's default.
void AddItemArrays(JsonMemberList& members, Animatable* map, int32_t count)
{
    const int32_t longest = std::max({GetTabParamCount(map, L"colors"), GetTabParamCount(map, L"frequency"),
                                      GetTabParamCount(map, L"texmapsOn"), 0});
    const int32_t entries = std::min(count, longest);
    std::vector<std::wstring> colors, frequencies, enabled;
    for (int32_t item = 0; item < entries; ++item) {
        colors.push_back(ColorEntry(map, item));
        frequencies.push_back(FrequencyEntry(map, item));
        enabled.push_back(MapEnabledEntry(map, item));
    }
    members.push_back(MakeJsonMember(L"colors", JoinJsonArrayRaw(colors)));
    members.push_back(MakeJsonMember(L"frequency", JoinJsonArrayRaw(frequencies)));
    members.push_back(MakeJsonMember(L"map_enabled", JoinJsonArrayRaw(enabled)));
}

}  // namespace

JsonMemberList CollectCoronaMultiMapParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"mixAmount", L"mix_amount"),
        Plain(L"seed", L"seed"),
        Plain(L"hueRandom", L"hue_random"),
        Plain(L"saturationRandom", L"saturation_random"),
        Plain(L"gammaRandom", L"gamma_random"),
        Plain(L"blurMultiplier", L"blur_multiplier"),
        Plain(L"additionalOutputs", L"additional_outputs"),
    };
    JsonMemberList members;
    const int32_t count = ReadIntOrFloatParam(map, L"items", 0);
    members.push_back(MakeJsonMember(L"item_count", std::to_wstring(count)));
    AppendParamRows(members, map, rows);
    members.push_back(MakeJsonMember(L"randomize_by", RandomizeByObject(map)));
    if (count > 0)
        AddItemArrays(members, map, count);
    return members;
}

}  // namespace zv
