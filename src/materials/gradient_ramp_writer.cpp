// The host's Gradient Ramp map: its plain settings and its colour keys, read
// back through a script because the host keeps them outside any parameter.
#include "materials/gradient_ramp_writer.h"

#include "materials/gradient_ramp_script.h"
#include "materials/writer_table.h"

#include "hostparams/maxscript_run.h"
#include "json/json_number.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

namespace {

struct GradientKey {
    float pos;      // fraction of the ramp
    float r, g, b;  // fractions of full colour
    int32_t flag;   // 1-based number among the coloured flags; 0 when unknown
};

std::vector<std::wstring> SplitAt(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
        if (at == std::wstring::npos)
            return parts;
        start = at + 1;
    }
}

// The flag number, or 0 when the field is empty, holds no number or one out of range.
int32_t ReadFlagNumber(const std::wstring& field)
{
    int32_t flag = 0;
    ParseLeadingInt32(field, flag);
    return flag;
}

// One key of "pos,r,g,b[,flag]" in the host's percent and 0..255 units. A key
// that lacks a colour or a finite position cannot be placed and is dropped.
bool ParseKey(const std::wstring& piece, GradientKey& key)
{
    const std::vector<std::wstring> fields = SplitAt(piece, L',');
    if (fields.size() < 4)
        return false;
    float pos = 0, r = 0, g = 0, b = 0;
    // The script's text is outside input: a field that is no number reads as none.
    if (!ParseLeadingFloat(fields[0], pos) || !ParseLeadingFloat(fields[1], r) || !ParseLeadingFloat(fields[2], g) ||
        !ParseLeadingFloat(fields[3], b))
        return false;
    if (!std::isfinite(pos))
        return false;
    key = {pos / 100.0f, r / 255.0f, g / 255.0f, b / 255.0f, fields.size() > 4 ? ReadFlagNumber(fields[4]) : 0};
    return true;
}

std::vector<GradientKey> ParseKeys(const std::wstring& answer)
{
    std::vector<GradientKey> keys;
    for (const std::wstring& piece : SplitAt(answer, L'|')) {
        GradientKey key;
        if (ParseKey(piece, key))
            keys.push_back(key);
    }
    // Keys at one position keep the script's order, so the output never varies.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.pos < b.pos; });
    return keys;
}

std::wstring KeyText(const GradientKey& key)
{
    JsonMemberList members = {
        MakeJsonMember(L"pos", FormatJsonFloat(key.pos)),
        MakeJsonMember(L"color", FormatJsonColor(key.r, key.g, key.b)),
    };
    if (key.flag > 0)
        members.Add(L"flag", std::to_wstring(key.flag));
    return JoinJsonObjectRaw(members);
}

}  // namespace

JsonMemberList CollectGradientRampParams(Animatable* map)
{
    // Both spellings of the gradient type write when both exist.
    static const ParamRow rows[] = {
        Plain(L"Gradient_Type", L"gradient_type"),
        Plain(L"gradientType", L"gradient_type"),
        Plain(L"Noise_Type", L"noise_type"),
        Plain(L"amount", L"noise_amount"),
        Plain(L"size", L"noise_size"),
        Plain(L"phase", L"noise_phase"),
        Plain(L"levels", L"noise_levels"),
    };
    JsonMemberList members = WriteParamRows(map, rows);

    const std::wstring query = BuildGradientRampQuery(map);
    if (query.empty())
        return members;
    const std::wstring answer = RunMaxScriptForString(query.c_str());
    if (answer.compare(0, 6, L"ERROR:") == 0)
        return members;
    const std::vector<GradientKey> keys = ParseKeys(answer);
    if (keys.empty())
        return members;
    std::vector<std::wstring> items;
    for (const GradientKey& key : keys)
        items.push_back(KeyText(key));
    members.Add(L"keys", JoinJsonArrayRaw(items));
    return members;
}

}  // namespace zv
