/*
 * Gathers a Corona bitmap's members: the file's name and full path, UV tiling with an optional
 * real-world size, the UV offset, the map channel, the rotation converted to degrees, and then a
 * table of settings copied as they are. Each helper reads its parameter by name and writes only
 * when the value has the expected kind, so an absent or differently typed parameter drops its
 * members instead of writing a default. Filepath is the exception and is always written. Members
 * appear in the order the helpers are called.
 */
#include "materials/corona_bitmap_color_writers.h"

#include "hostparams/param_access.h"
#include "materials/writer_table.h"

namespace zv {

namespace {

// The file's own name: the text after the last separator of either kind.
std::wstring FileNameOf(const std::wstring& path)
{
    // Either separator counts: "C:\\maps/wood.png" gives "wood.png", and a path with no separator
    // is returned whole.
    const size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

void AddFileMembers(JsonMemberList& members, Animatable* map)
{
    const ParamValue file = GetParamValueByName(map, L"filename");
    // A missing or non-string filename becomes an empty path: filepath is then written as an empty
    // string, and filepath_abs is left out.
    const std::wstring path = file.kind == ParamValueKind::String ? file.stringValue : std::wstring();
    members.Add(L"filepath", L"\"" + EscapeJsonString(FileNameOf(path)) + L"\"");
    if (!path.empty())
        members.Add(L"filepath_abs", L"\"" + EscapeJsonString(path) + L"\"");
}

// In real-world mode the scale holds the texture's size in millimetres; the
// same two numbers are written both as tiling and as that size.
void AddScaleMembers(JsonMemberList& members, Animatable* map)
{
    const ParamValue realWorld = GetParamValueByName(map, L"realWorldScale");
    // Off unless the parameter is a Bool set to true.
    const bool realWorldOn = realWorld.kind == ParamValueKind::Bool && realWorld.boolValue;
    const ParamValue scale = GetParamValueByName(map, L"uvwScale");
    // Without a point-valued scale nothing is written here, not even the real_world_scale flag.
    if (scale.kind != ParamValueKind::Point3)
        return;
    members.Add(L"tiling_u", FormatJsonFloat(scale.point.x));
    members.Add(L"tiling_v", FormatJsonFloat(scale.point.y));
    members.Add(L"real_world_scale", FormatJsonBool(realWorldOn));
    if (realWorldOn) {
        members.Add(L"real_world_width_mm", FormatJsonFloat(scale.point.x));
        members.Add(L"real_world_height_mm", FormatJsonFloat(scale.point.y));
    }
}

void AddOffsetMembers(JsonMemberList& members, Animatable* map)
{
    const ParamValue offset = GetParamValueByName(map, L"uvwOffset");
    if (offset.kind != ParamValueKind::Point3)
        return;
    members.Add(L"offset_u", FormatJsonFloat(offset.point.x));
    members.Add(L"offset_v", FormatJsonFloat(offset.point.y));
}

// The host keeps the angle in radians; the node carries degrees.
void AddRotationMember(JsonMemberList& members, Animatable* map)
{
    // 180 over pi; for example, 1.5708 radians gives about 90 degrees.
    const float kDegreesPerRadian = 57.29578f;
    const ParamValue angle = GetParamValueByName(map, L"wAngle");
    if (angle.kind == ParamValueKind::Float)
        members.Add(L"rotate_w", FormatJsonFloat(angle.floatValue * kDegreesPerRadian));
}

}  // namespace

JsonMemberList CollectCoronaBitmapParams(Animatable* map)
{
    // Kept apart from the main table so the channel lands between the offset and the rotation.
    static const ParamRow channel[] = {
        Plain(L"uvwChannel", L"uvw_channel"),
    };
    static const ParamRow rows[] = {
        Plain(L"colorSpace", L"color_space"),     Plain(L"gamma", L"gamma"),
        Plain(L"outputAmount", L"output_amount"), Plain(L"tilingU", L"tiling_mode_u"),
        Plain(L"tilingV", L"tiling_mode_v"),      Plain(L"filterType", L"filter_type"),
        Plain(L"clippingOn", L"crop_enabled"),    Plain(L"clippingMode", L"crop_mode"),
        Plain(L"clippingU", L"crop_u"),           Plain(L"clippingV", L"crop_v"),
        Plain(L"clippingWidth", L"crop_w"),       Plain(L"clippingHeight", L"crop_h"),
    };
    JsonMemberList members;
    AddFileMembers(members, map);
    AddScaleMembers(members, map);
    AddOffsetMembers(members, map);
    AppendParamRows(members, map, channel);
    AddRotationMember(members, map);
    AppendParamRows(members, map, rows);
    return members;
}

}  // namespace zv
