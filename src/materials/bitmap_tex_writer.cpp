// The host's Bitmap map: its file, the loaded image's gamma, the UV generator's
// placement and the crop.
#include "materials/host_map_writers.h"

#include "materials/writer_table.h"

#include "hostparams/param_access.h"
#include "hostparams/texture_files.h"

#include <bitmap.h>
#include <bitmaptex.h>
#include <stdmat.h>

#include <cmath>

namespace zv {

namespace {

// Radians to degrees, as the package has always written them.
const float kDegreesPerRadian = 57.29578f;

void AppendFileMembers(JsonMemberList& members, Animatable* map)
{
    const ParamValue file = GetParamValueByName(map, L"filename");
    const std::wstring path = file.kind == ParamValueKind::String ? file.stringValue : std::wstring();
    // Textures are copied flat into the job by file name, so the bare name is always written.
    members.Add(L"filepath", QuoteJsonString(FileNameFromPath(path)));
    if (!path.empty())
        members.Add(L"filepath_abs", QuoteJsonString(path));
}

void AppendImageGamma(JsonMemberList& members, BitmapTex* map)
{
    Bitmap* image = map->GetBitmap(CurrentSceneTime());
    BitmapStorage* storage = image ? image->Storage() : nullptr;
    if (!storage)
        return;
    const float gamma = storage->Gamma();
    if (gamma > 0.0f)
        members.Add(L"bitmap_gamma", FormatJsonFloat(gamma));
}

int TilingMode(int flags, int wrapBit, int mirrorBit)
{
    if (flags & mirrorBit)
        return 2;
    return (flags & wrapBit) ? 1 : 0;
}

void AppendUVGenMembers(JsonMemberList& members, StdUVGen* uvGen)
{
    if (!uvGen)
        return;
    const TimeValue t = CurrentSceneTime();
    const float uTiling = uvGen->GetUScl(t);
    const float vTiling = uvGen->GetVScl(t);
    members.Add(L"tiling_u", FormatJsonFloat(uTiling));
    members.Add(L"tiling_v", FormatJsonFloat(vTiling));

    const int flags = uvGen->GetTextureTiling();
    members.Add(L"tile_u", FormatJsonBool((flags & U_WRAP) != 0));
    members.Add(L"tile_v", FormatJsonBool((flags & V_WRAP) != 0));
    members.Add(L"tiling_mode_u", std::to_wstring(TilingMode(flags, U_WRAP, U_MIRROR)));
    members.Add(L"tiling_mode_v", std::to_wstring(TilingMode(flags, V_WRAP, V_MIRROR)));

    // The receiver places a tile about its centre: the offsets are scaled by the
    // tiling and turned by the W angle, in float arithmetic.
    const float u = (uvGen->GetUOffs(t) + 0.5f) * uTiling;
    const float v = (uvGen->GetVOffs(t) + 0.5f) * vTiling;
    const float w = uvGen->GetWAng(t);
    const float c = std::cos(w);
    const float s = std::sin(w);
    members.Add(L"offset_u", FormatJsonFloat(0.5f - (c * u - s * v)));
    members.Add(L"offset_v", FormatJsonFloat(0.5f - (c * v + s * u)));

    members.Add(L"uvw_channel", std::to_wstring(uvGen->GetMapChannel()));
    members.Add(L"rotate_w", FormatJsonFloat(w * kDegreesPerRadian));
    members.Add(L"angle_u", FormatJsonFloat(uvGen->GetUAng(t) * kDegreesPerRadian));
    members.Add(L"angle_v", FormatJsonFloat(uvGen->GetVAng(t) * kDegreesPerRadian));
    if (uvGen->GetUseRealWorldScale())
        members.Add(L"real_world_scale", FormatJsonBool(true));
}

void AppendCropMembers(JsonMemberList& members, Animatable* map)
{
    // Only a real boolean switch counts: an integer 1 is not "apply".
    const ParamValue apply = GetParamValueByName(map, L"apply");
    if (apply.kind != ParamValueKind::Bool || !apply.boolValue)
        return;
    static const ParamRow rows[] = {
        Constant(L"crop_apply", L"true"), Plain(L"cropPlace", L"crop_place"), Plain(L"clipu", L"crop_u"),
        Plain(L"clipv", L"crop_v"),       Plain(L"clipw", L"crop_w"),         Plain(L"cliph", L"crop_h"),
    };
    AppendParamRows(members, map, rows);
}

}  // namespace

JsonMemberList CollectBitmapTexParams(Animatable* map)
{
    JsonMemberList members;
    AppendFileMembers(members, map);
    // Other classes routed here (a "BitmapTexture" of another make) have no
    // image or UV generator that the host would show us.
    if (map->SuperClassID() == TEXMAP_CLASS_ID && map->ClassID() == Class_ID(BMTEX_CLASS_ID, 0)) {
        BitmapTex* bitmap = static_cast<BitmapTex*>(map);
        AppendImageGamma(members, bitmap);
        AppendUVGenMembers(members, bitmap->GetUVGen());
    }
    AppendCropMembers(members, map);
    return members;
}

}  // namespace zv
