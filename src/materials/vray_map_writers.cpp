/*
 * Turns the parameters of several texture maps into ordered JSON member lists. Most writers are a
 * static row table handed to WriteParamRows, which walks the table and appends members in row
 * order, so the row order is the member order. The bitmap and multi-sub writers add steps of their
 * own. The bitmap writer puts its file members before its table. The multi-sub writer follows its
 * table with five parallel slot arrays read from the map's tab parameters.
 */
#include "materials/vray_map_writers.h"

#include "materials/writer_table.h"

#include "hostparams/param_access.h"
#include "hostparams/param_members.h"
#include "hostparams/texture_files.h"

#include <string>
#include <vector>

namespace zv {

namespace {

// A switch entry of a slot tab: a boolean or a non-zero integer; a slot with no
// readable entry counts as switched on.
std::wstring SlotSwitchText(const ParamValue& entry)
{
    // Starts at true so that when DecodeSwitch leaves it unchanged the slot is written as on. The
    // result is JSON boolean text, ready to go into a raw array.
    bool on = true;
    DecodeSwitch(entry, on);
    return FormatJsonBool(on);
}

}  // namespace

JsonMemberList CollectVRayBitmapParams(Animatable* map)
{
    // The list is built here rather than by WriteParamRows because the file members must come
    // before the table rows.
    JsonMemberList members;
    // Only a map that names a file says which one; textures are later copied
    // flat by file name, so the bare name comes first.
    const ParamValue file = GetParamValueByName(map, L"HDRIMapName");
    // A value that is not a string, or is empty, adds neither file member; the table rows below
    // are written either way.
    if (file.kind == ParamValueKind::String && !file.stringValue.empty()) {
        // Both keys come from the same read: filepath holds only what FileNameFromPath takes out
        // of the value, and filepath_abs holds the value as stored.
        members.Add(L"filepath", QuoteJsonString(FileNameFromPath(file.stringValue)));
        members.Add(L"filepath_abs", QuoteJsonString(file.stringValue));
    }
    // Static const, so the table is built once and shared by every call. Each row pairs a host
    // parameter name with its JSON key, e.g. mapChannel goes out as uvw_channel.
    static const ParamRow rows[] = {
        Plain(L"gamma", L"bitmap_gamma"),           Plain(L"mapChannel", L"uvw_channel"),
        Plain(L"multiplier", L"vray_multiplier"),   Plain(L"renderMultiplier", L"vray_render_multiplier"),
        Plain(L"color_space", L"vray_color_space"), Plain(L"maptype", L"vray_map_type"),
        Plain(L"horizontalFlip", L"vray_flip_u"),   Plain(L"verticalFlip", L"vray_flip_v"),
    };
    // Appends to the list that already holds the file members; this overload takes the row count
    // from the array's size.
    AppendParamRows(members, map, rows);
    return members;
}

JsonMemberList CollectVRayColorParams(Animatable* map)
{
    // The keys match the host names except rgb_multiplier, which is written as multiplier.
    static const ParamRow rows[] = {
        Plain(L"color", L"color"),           Plain(L"rgb_multiplier", L"multiplier"),
        Plain(L"alpha", L"alpha"),           Plain(L"color_gamma", L"color_gamma"),
        Plain(L"color_mode", L"color_mode"), Plain(L"temperature", L"temperature"),
    };
    // WriteParamRows starts from an empty list, so these rows are the whole result, in table
    // order.
    return WriteParamRows(map, rows);
}

JsonMemberList CollectVRayCompTexParams(Animatable* map)
{
    // The operator parameter goes out under operator_raw; nothing here maps its value.
    static const ParamRow rows[] = {
        Plain(L"operator", L"operator_raw"),
        Plain(L"multiplier", L"multiplier"),
    };
    return WriteParamRows(map, rows);
}

JsonMemberList CollectVRayDirtParams(Animatable* map)
{
    // The last row is the one Percent row: texmap_radius_multiplier goes through the percent
    // writer, not the plain one, and comes out as amt_radius.
    static const ParamRow rows[] = {
        Plain(L"radius", L"radius"),
        Plain(L"occluded_color", L"occluded_color"),
        Plain(L"unoccluded_color", L"unoccluded_color"),
        Plain(L"distribution", L"distribution"),
        Plain(L"falloff", L"falloff"),
        Plain(L"mode", L"mode"),
        Plain(L"thin_mode", L"thin_mode"),
        Plain(L"ignore_self_occlusion", L"ignore_self_occlusion"),
        Plain(L"double_sided", L"double_sided"),
        Plain(L"subdivs", L"subdivs"),
        Percent(L"texmap_radius_multiplier", L"amt_radius"),
    };
    return WriteParamRows(map, rows);
}

JsonMemberList CollectVRayEdgesTexParams(Animatable* map)
{
    // Host names in camel case (pixelWidth, HiddenEdges) are written under snake case keys;
    // texmap_thickness_multiplier is the one Percent row.
    static const ParamRow rows[] = {
        Plain(L"thickness", L"thickness"),
        Plain(L"pixelWidth", L"pixel_width"),
        Plain(L"edgesColor", L"edges_color"),
        Plain(L"widthType", L"width_type"),
        Plain(L"HiddenEdges", L"hidden_edges"),
        Plain(L"roundedCorners_mode", L"rounded_corners_mode"),
        Plain(L"roundedCorners_radius", L"rounded_corners_radius"),
        Percent(L"texmap_thickness_multiplier", L"amt_thickness"),
    };
    return WriteParamRows(map, rows);
}

JsonMemberList CollectVRayMultiSubTexParams(Animatable* map)
{
    // These rows hold the map's single values; the per-slot values live in tab parameters and are
    // read after the table.
    static const ParamRow rows[] = {
        Plain(L"from_id", L"from_id"),
        Plain(L"seed", L"seed"),
        Plain(L"texmap_num", L"texmap_num"),
        Plain(L"blend_color_and_tex", L"blend_color_and_tex"),
        Plain(L"loop_texmaps", L"loop_texmaps"),
        Plain(L"default_color", L"default_color"),
        Plain(L"default_texmap_on", L"default_texmap_on"),
        Plain(L"default_texmap_mult", L"default_texmap_mult"),
        Plain(L"random_by_node_handle", L"random_by_node_handle"),
        Plain(L"random_by_render_id", L"random_by_render_id"),
        Plain(L"random_by_name", L"random_by_name"),
        Plain(L"random_by_particle_id", L"random_by_particle_id"),
        Plain(L"random_by_instance_id", L"random_by_instance_id"),
        Plain(L"random_by_face_mtl_id", L"random_by_face_mtl_id"),
        Plain(L"random_by_object_id", L"random_by_object_id"),
        Plain(L"random_by_element", L"random_by_element"),
        Plain(L"random_by_user_id", L"random_by_user_id"),
        Plain(L"random_by_tile", L"random_by_tile"),
    };
    // Kept in a local because the slot arrays are appended after the table members.
    JsonMemberList members = WriteParamRows(map, rows);

    // The id tab sets the slot count; the other tabs may be shorter, and a slot
    // past a tab's end (read as nothing) takes that tab's default.
    const int32_t slotCount = GetTabParamCount(map, L"texmap_id");
    // With no id tab, or an empty one, only the table members are returned and no slot_ key
    // appears at all.
    if (slotCount <= 0)
        return members;
    // Five parallel arrays with one element per slot, so index i is the same slot in each; every
    // element is already JSON text.
    std::vector<std::wstring> ids, on, colors, mults, mapOn;
    for (int32_t i = 0; i < slotCount; ++i) {
        const ParamValue id = GetTabParamValueByName(map, L"texmap_id", i);
        // A slot whose id does not read as an int is numbered by position from one: slot 0 gets 1,
        // slot 4 gets 5.
        ids.push_back(id.kind == ParamValueKind::Int ? FormatParamValueJson(id) : std::to_wstring(i + 1));

        on.push_back(SlotSwitchText(GetTabParamValueByName(map, L"texmap_on", i)));

        const ParamValue color = GetTabParamValueByName(map, L"texmap_color", i);
        // An entry that is not a colour falls back to white.
        colors.push_back(color.kind == ParamValueKind::Color ? FormatParamValueJson(color) : L"[1,1,1]");

        const ParamValue mult = GetTabParamValueByName(map, L"texmap_mult", i);
        // A multiplier that is not a float becomes 100. With a slotCount of 3 and a mult tab of
        // two entries, the third element is 100.
        mults.push_back(FormatJsonFloat(mult.kind == ParamValueKind::Float ? mult.floatValue : 100.0f));

        mapOn.push_back(SlotSwitchText(GetTabParamValueByName(map, L"texmap_mapOn", i)));
    }
    // Raw joins, because the elements are already JSON text and are not quoted again; each array
    // has slotCount entries.
    members.Add(L"slot_ids", JoinJsonArrayRaw(ids));
    members.Add(L"slot_on", JoinJsonArrayRaw(on));
    members.Add(L"slot_colors", JoinJsonArrayRaw(colors));
    members.Add(L"slot_mults", JoinJsonArrayRaw(mults));
    members.Add(L"slot_map_on", JoinJsonArrayRaw(mapOn));
    return members;
}

JsonMemberList CollectVRayNormalMapParams(Animatable* map)
{
    // swap_red_and_green goes out as swap_rg, and map_channel as uvw_channel, the same key the
    // bitmap writer uses.
    static const ParamRow rows[] = {
        Plain(L"normal_map_multiplier", L"normal_multiplier"),
        Plain(L"bump_map_multiplier", L"bump_multiplier"),
        Plain(L"flip_red", L"flip_red"),
        Plain(L"flip_green", L"flip_green"),
        Plain(L"swap_red_and_green", L"swap_rg"),
        Plain(L"map_channel", L"uvw_channel"),
        Plain(L"map_rotation", L"map_rotation"),
        Plain(L"apply_gamma", L"apply_gamma"),
        Plain(L"blue2Z_mapping_method", L"blue2z_method"),
    };
    return WriteParamRows(map, rows);
}

JsonMemberList CollectVRaySkyParams(Animatable* map)
{
    // manual_sun_node is a plain read of its value, while sun_node, in the last row, is only
    // tested for holding a node.
    static const ParamRow rows[] = {
        Plain(L"sun_turbidity", L"sun_turbidity"),
        Plain(L"manual_sun_node", L"manual_sun_node"),
        Plain(L"sun_intensity_multiplier", L"sun_intensity_multiplier"),
        Plain(L"sun_size_multiplier", L"sun_size_multiplier"),
        Plain(L"sun_ozone", L"sun_ozone"),
        Plain(L"sun_water", L"sun_water"),
        Plain(L"sun_invisible", L"sun_invisible"),
        Plain(L"sky_model", L"sky_model"),
        Plain(L"indirect_horiz_illum", L"indirect_horiz_illum"),
        Plain(L"sun_filter_color", L"sun_filter_color"),
        Plain(L"ground_albedo", L"ground_albedo"),
        Plain(L"blend_angle", L"blend_angle"),
        Plain(L"horizon_offset", L"horizon_offset"),
        NodeSet(L"sun_node", L"has_sun_node"),
    };
    // The NodeSet row always writes has_sun_node, as true or false according to IsNodeParamSet.
    return WriteParamRows(map, rows);
}

}  // namespace zv
