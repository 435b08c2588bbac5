#include "materials/corona_bitmap_color_writers.h"

#include "hostparams/param_access.h"
#include "hostparams/param_int_read.h"
#include "materials/writer_table.h"

#include <cmath>
#include <cwchar>

namespace zv {

namespace {

// The colour map's ways of holding its colour.
const int32_t kMethodHdr = 1;
const int32_t kMethodHex = 3;
const int32_t kColorSpaceSrgb = 1;

// One channel of a hexadecimal colour: the two characters at offset + i read
// as a hexadecimal number (blanks and a sign accepted as the C library reads
// them), over 255; 0 when no digit can be read.
float ParseHexColorByte(const std::wstring& text, size_t offset, size_t i)
{
    const std::wstring digits = text.substr(offset + i, 2);
    return static_cast<float>(std::wcstol(digits.c_str(), nullptr, 16)) / 255.0f;
}

float DecodeSrgb(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// "#RRGGBB" or "RRGGBB"; a shorter text gives no colour, more digits are ignored.
void AddHexColorMember(JsonMemberList& members, Animatable* map)
{
    const ParamValue hex = GetParamValueByName(map, L"hexColor");
    const std::wstring text = hex.kind == ParamValueKind::String ? hex.stringValue : std::wstring();
    const bool srgb = ReadIntOrFloatParam(map, L"colorSpace", kColorSpaceSrgb) == kColorSpaceSrgb;
    const size_t skip = !text.empty() && text[0] == L'#' ? 1 : 0;
    if (text.size() < skip + 6)
        return;
    float rgb[3];
    for (size_t channel = 0; channel < 3; ++channel) {
        const float c = ParseHexColorByte(text, skip, channel * 2);
        rgb[channel] = srgb ? DecodeSrgb(c) : c;
    }
    members.Add(L"color", FormatJsonColor(rgb[0], rgb[1], rgb[2]));
}

void AddHdrColorMember(JsonMemberList& members, Animatable* map)
{
    const ParamValue hdr = GetParamValueByName(map, L"colorHdr");
    if (hdr.kind == ParamValueKind::Point3)
        members.Add(L"color", FormatJsonPoint3(hdr.point.x, hdr.point.y, hdr.point.z));
}

}  // namespace

JsonMemberList CollectCoronaColorParams(Animatable* map)
{
    static const ParamRow plainColor[] = {
        Plain(L"color", L"color"),
    };
    static const ParamRow last[] = {
        Plain(L"multiplier", L"multiplier"),
    };
    JsonMemberList members;
    const int32_t method = ReadIntOrFloatParam(map, L"method", 0);
    if (method == kMethodHex)
        AddHexColorMember(members, map);
    else if (method == kMethodHdr)
        AddHdrColorMember(members, map);
    else
        AppendParamRows(members, map, plainColor);
    AppendParamRows(members, map, last);
    return members;
}

}  // namespace zv
