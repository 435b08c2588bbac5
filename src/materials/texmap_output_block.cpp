/*
 * Turns the answer of one MAXScript probe into a texture map's output members.
 * AppendTexmapOutputJson builds the probe, runs it, splits the comma-separated answer and reads
 * nine fields at the positions given by OutputField. Colour-map curves are sampled only when the
 * map's colour map is enabled. An error answer or a wrong field count appends nothing.
 */
#include "materials/texmap_output_block.h"

#include "materials/texmap_output_script.h"

#include "hostparams/curve_sampling.h"
#include "hostparams/maxscript_run.h"
#include "json/json_number.h"

namespace zv {

namespace {

const size_t kOutputFieldCount = 9;
// Positions in the probe's answer, in the order the query joins them; kOutputFieldCount must stay
// equal to the number of enumerators.
enum OutputField {
    Invert,
    Clamp,
    AlphaFromRgb,
    EnableColorMap,
    UseRgbColorMap,
    RgbOffset,
    RgbLevel,
    OutputAmount,
    BumpAmount
};

void AppendCurveMembers(JsonMemberList& members, Animatable* map, bool rgbCurves)
{
    if (rgbCurves) {
        // All three are sampled, so a bent green curve still carries its identity neighbours.
        std::vector<float> curves[3];
        bool changed = false;
        for (int k = 0; k < 3; ++k)
            changed = SampleOutputCurve(map, 3, k, curves[k]) || changed;
        if (changed)
            members.Add(L"color_map_curve_rgb", L"[" + FloatsToJsonArray(curves[0]) + L"," +
                                                    FloatsToJsonArray(curves[1]) + L"," + FloatsToJsonArray(curves[2]) +
                                                    L"]");
        return;
    }
    std::vector<float> curve;
    if (SampleOutputCurve(map, 1, 0, curve))
        members.Add(L"color_map_curve", FloatsToJsonArray(curve));
}

}  // namespace

std::vector<std::wstring> SplitOutputFields(const std::wstring& answer)
{
    std::vector<std::wstring> fields;
    size_t start = 0;
    // An empty answer yields no fields; two adjacent commas yield an empty field, which IsFieldOne
    // reads as false.
    while (start < answer.size()) {
        const size_t comma = answer.find(L',', start);
        if (comma == std::wstring::npos) {
            fields.push_back(answer.substr(start));
            break;
        }
        fields.push_back(answer.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

bool IsFieldOne(const std::vector<std::wstring>& fields, size_t i) { return i < fields.size() && fields[i] == L"1"; }

float SafeStofAt(const std::vector<std::wstring>& fields, size_t i)
{
    float value = 0.0f;
    if (i < fields.size())
        ParseLeadingFloat(fields[i], value);
    return value;
}

void AppendTexmapOutputJson(JsonMemberList& members, Animatable* map)
{
    if (!map || map->SuperClassID() != TEXMAP_CLASS_ID)
        return;
    const std::wstring snippet = BuildTexmapOutputSnippet(map);
    if (snippet.empty())
        return;
    const std::wstring answer = RunMaxScriptForString(snippet.c_str());
    // A compare with a count of 6 is defined for answers shorter than six characters too, so a
    // short answer falls through to the field-count check.
    if (answer.empty() || answer.compare(0, 6, L"ERROR:") == 0)
        return;
    const std::vector<std::wstring> fields = SplitOutputFields(answer);
    // A malformed answer gives a different count and is dropped whole, rather than being read at
    // shifted positions.
    if (fields.size() != kOutputFieldCount)
        return;

    members.Add(L"invert", FormatJsonBool(IsFieldOne(fields, Invert)));
    members.Add(L"clamp", FormatJsonBool(IsFieldOne(fields, Clamp)));
    members.Add(L"alpha_from_rgb", FormatJsonBool(IsFieldOne(fields, AlphaFromRgb)));
    members.Add(L"output_enable_color_map", FormatJsonBool(IsFieldOne(fields, EnableColorMap)));
    members.Add(L"output_rgb_color_map", FormatJsonBool(IsFieldOne(fields, UseRgbColorMap)));
    members.Add(L"rgb_offset", FormatJsonFloat(SafeStofAt(fields, RgbOffset)));
    members.Add(L"rgb_level", FormatJsonFloat(SafeStofAt(fields, RgbLevel)));
    members.Add(L"output_amount", FormatJsonFloat(SafeStofAt(fields, OutputAmount)));
    members.Add(L"output_bump_amount", FormatJsonFloat(SafeStofAt(fields, BumpAmount)));
    // For "0,1,0,1,0,0.0,1.0,1.0,1.0", clamp and the colour map are on and RGB is off, so only the
    // single curve is sampled.
    if (IsFieldOne(fields, EnableColorMap))
        AppendCurveMembers(members, map, IsFieldOne(fields, UseRgbColorMap));
}

}  // namespace zv
