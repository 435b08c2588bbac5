// Maps whose settings are tables with one entry per layer or slot: Composite,
// the Forest and RailClone colour maps, and MultiTexture. Entries past a
// table's end read as nothing and take the default.
#include "materials/host_map_writers.h"

#include "materials/writer_table.h"

#include "hostparams/param_access.h"

#include <algorithm>
#include <string>

namespace zv {

namespace {

bool BoolEntryOr(Animatable* map, const wchar_t* table, int32_t i, bool fallback)
{
    const ParamValue entry = GetTabParamValueByName(map, table, i);
    return entry.kind == ParamValueKind::Bool ? entry.boolValue : fallback;
}

std::wstring IntText(int32_t value) { return std::to_wstring(value); }

}  // namespace

JsonMemberList CollectCompositeTexParams(Animatable* map)
{
    JsonMemberList members;
    // Without a blend-mode table every sub-map is a layer with the defaults.
    int32_t count = GetTabParamCount(map, L"blendMode");
    if (count < 0)
        count = map->SuperClassID() == TEXMAP_CLASS_ID ? std::max(0, static_cast<Texmap*>(map)->NumSubTexmaps()) : 0;
    members.Add(L"num_layers", IntText(count));
    if (count < 1)
        return members;

    std::vector<std::wstring> layers;
    for (int32_t i = 0; i < count; ++i) {
        const ParamValue mode = GetTabParamValueByName(map, L"blendMode", i);
        const ParamValue opacity = GetTabParamValueByName(map, L"opacity", i);
        const bool mapOn = BoolEntryOr(map, L"mapEnabled", i, true);
        const bool maskOn = BoolEntryOr(map, L"maskEnabled", i, true);
        layers.push_back(JoinJsonObjectRaw({
            MakeJsonMember(L"index", IntText(i + 1)),
            MakeJsonMember(L"blend_mode", IntText(mode.kind == ParamValueKind::Int ? mode.intValue : 0)),
            MakeJsonMember(L"opacity",
                           FormatJsonFloat(opacity.kind == ParamValueKind::Float ? opacity.floatValue : 100.0f)),
            MakeJsonMember(L"layer_enabled", FormatJsonBool(mapOn)),
            MakeJsonMember(L"mask_enabled", FormatJsonBool(maskOn)),
            MakeJsonMember(L"enabled", FormatJsonBool(mapOn)),
        }));
    }
    members.Add(L"layers", JoinJsonArrayRaw(layers));
    return members;
}

JsonMemberList CollectScatterColorParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"mapbase", L"map_base_on"),    Plain(L"colorbase", L"color_base"),
        Plain(L"mapidmode", L"map_id_mode"),  Plain(L"tintvariation", L"tint_variation"),
        Plain(L"tintcolor1", L"tint_color1"), Plain(L"tintcolor2", L"tint_color2"),
        Plain(L"tintmode", L"tint_mode"),     Plain(L"override", L"override"),
    };
    JsonMemberList members = WriteParamRows(map, rows);

    // The switch list sets the count; only a map without one falls back to the
    // probabilities, an empty switch list means no items.
    int32_t count = GetTabParamCount(map, L"maponlist");
    if (count < 0)
        count = GetTabParamCount(map, L"problist");
    if (count <= 0)
        return members;
    members.Add(L"map_count", IntText(count));

    std::vector<std::wstring> items;
    for (int32_t i = 0; i < count; ++i) {
        const ParamValue probability = GetTabParamValueByName(map, L"problist", i);
        float p = 1.0f;
        if (probability.kind == ParamValueKind::Float)
            p = probability.floatValue;
        else if (probability.kind == ParamValueKind::Int)
            p = static_cast<float>(probability.intValue);
        items.push_back(JoinJsonObjectRaw({
            MakeJsonMember(L"index", IntText(i + 1)),
            MakeJsonMember(L"enabled", FormatJsonBool(BoolEntryOr(map, L"maponlist", i, true))),
            MakeJsonMember(L"probability", FormatJsonFloat(p)),
        }));
    }
    members.Add(L"map_items", JoinJsonArrayRaw(items));
    return members;
}

JsonMemberList CollectMultiTextureParams(Animatable* map)
{
    static const ParamRow rows[] = {
        Plain(L"rnd_by", L"rnd_by"),
        Plain(L"seed", L"seed"),
    };
    JsonMemberList members = WriteParamRows(map, rows);

    // Counts the switched-on slots, filled or not; the node tree chooses the
    // listed textures by its own rule.
    int32_t switchedOn = 0;
    if (map->SuperClassID() == TEXMAP_CLASS_ID) {
        const int slots = static_cast<Texmap*>(map)->NumSubTexmaps();
        for (int i = 0; i < slots; ++i)
            if (BoolEntryOr(map, L"submap_on", i, false))
                ++switchedOn;
    }
    members.Add(L"num_textures", IntText(switchedOn));
    return members;
}

}  // namespace zv
