#include "materials/corona_bitmap_color_writers.h"

#include "hostparams/material_id_count.h"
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

// The item's entry of a table, or none past the table's end: such an entry is
// never asked for, so that a huge item count costs no reads.
ParamValue TableEntry(Animatable* map, const wchar_t* table, int32_t length, int32_t item)
{
    return item < length ? GetTabParamValueByName(map, table, item) : ParamValue();
}

std::wstring ColorEntry(const ParamValue& value)
{
    return value.kind == ParamValueKind::Color ? FormatJsonColor(value.color.r, value.color.g, value.color.b) : L"null";
}

// Fixed notation with six decimals (1 gives 1.000000), in the classic locale
// whatever the process's; a frequency that is not a number is written as null.
std::wstring FrequencyEntry(const ParamValue& value)
{
    if (value.kind == ParamValueKind::Int)
        return std::to_wstring(value.intValue);
    if (value.kind != ParamValueKind::Float)
        return L"1.0";
    if (!std::isfinite(value.floatValue))
        return L"null";
    std::wostringstream out;
    out.imbue(std::locale::classic());
    // A failed write must throw: a stream only marks it and keeps what it has.
    out.exceptions(std::ios::badbit | std::ios::failbit);
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(6);
    out << static_cast<double>(value.floatValue);
    return out.str();
}

std::wstring MapEnabledEntry(const ParamValue& value)
{
    return FormatJsonBool(value.kind == ParamValueKind::Bool && value.boolValue);
}

// One entry per item, as the reader pairs them with "item_count"; entries past
// a table's end take that table's default. Only as many items as face material
// ids can pick are written: an absurd count must not become millions of entries.
void AddItemArrays(JsonMemberList& members, Animatable* map, int32_t count)
{
    const int32_t entries = std::min(count, kMaterialIdCount);
    const int32_t colorCount = GetTabParamCount(map, L"colors");
    const int32_t frequencyCount = GetTabParamCount(map, L"frequency");
    const int32_t enabledCount = GetTabParamCount(map, L"texmapsOn");
    std::vector<std::wstring> colors, frequencies, enabled;
    colors.reserve(static_cast<size_t>(entries));
    frequencies.reserve(static_cast<size_t>(entries));
    enabled.reserve(static_cast<size_t>(entries));
    for (int32_t item = 0; item < entries; ++item) {
        colors.push_back(ColorEntry(TableEntry(map, L"colors", colorCount, item)));
        frequencies.push_back(FrequencyEntry(TableEntry(map, L"frequency", frequencyCount, item)));
        enabled.push_back(MapEnabledEntry(TableEntry(map, L"texmapsOn", enabledCount, item)));
    }
    members.Add(L"colors", JoinJsonArrayRaw(colors));
    members.Add(L"frequency", JoinJsonArrayRaw(frequencies));
    members.Add(L"map_enabled", JoinJsonArrayRaw(enabled));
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
    members.Add(L"item_count", std::to_wstring(count));
    AppendParamRows(members, map, rows);
    members.Add(L"randomize_by", RandomizeByObject(map));
    if (count > 0)
        AddItemArrays(members, map, count);
    return members;
}

}  // namespace zv
