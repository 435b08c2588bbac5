/*
 * Runs two MAXScript snippets that pack their answers as '|'-separated text. The answers are
 * parsed into the settings structs. Parts that are missing or unreadable keep their defaults.
 */
#include "scene/render_settings.h"

#include "hostparams/maxscript_run.h"
#include "json/json_number.h"

#include <vector>

namespace zv {

namespace {

// Each property has its own try, so an unreadable one keeps the snippet's own default: "unknown",
// empty, or 2.2.
const wchar_t kColorPipelineScript[] = L"(local m = \"unknown\"; local rs = \"\"; local g = 2.2;"
                                       L"try ( m = (colorPipelineMgr.mode as string) ) catch();"
                                       L"try ( rs = (colorPipelineMgr.RenderingColorSpace as string) ) catch();"
                                       L"try ( g = (colorPipelineMgr.displayGamma as float) ) catch();"
                                       L"(m + \"|\" + rs + \"|\" + (g as string)))";

// A part stays empty when the current renderer lacks that property.
const wchar_t kDisplacementScript[] = L"(local a = \"\"; local r = \"\";"
                                      L"try ( a = (renderers.current.displacement_amount as string) ) catch();"
                                      L"try ( r = (renderers.current.displacement_relative as string) ) catch();"
                                      L"(a + \"|\" + r))";

// Parts between separators, empty ones included; a separator at the very end
// starts no further part.
std::vector<std::wstring> SplitAnswer(const std::wstring& answer)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    // Example: "a||b|" yields "a", then "", then "b"; after the last bar start is 5, equal to the
    // size, so nothing more is added.
    for (size_t bar; (bar = answer.find(L'|', start)) != std::wstring::npos; start = bar + 1)
        parts.push_back(answer.substr(start, bar - start));
    if (start < answer.size())
        parts.push_back(answer.substr(start));
    return parts;
}

}  // namespace

ColorPipelineInfo QueryColorPipeline()
{
    ColorPipelineInfo info;
    const std::vector<std::wstring> parts = SplitAnswer(RunMaxScriptForString(kColorPipelineScript));
    // An empty mode part keeps "unknown" rather than storing an empty text.
    if (!parts.empty() && !parts[0].empty())
        info.mode = parts[0];
    if (parts.size() >= 2)
        info.renderingSpace = parts[1];
    if (parts.size() >= 3)
        ParseLeadingFloat(parts[2], info.displayGamma);
    return info;
}

RendererDisplacementInfo QueryRendererDisplacement()
{
    RendererDisplacementInfo info;
    const std::wstring answer = RunMaxScriptForString(kDisplacementScript);
    const size_t bar = answer.find(L'|');
    // A bar at position 0, as in "|true", means no amount was printed.
    if (bar == std::wstring::npos || bar == 0)
        return info;
    float amount = 0;
    if (!ParseLeadingFloat(answer.substr(0, bar), amount))
        return info;
    const std::wstring relative = answer.substr(bar + 1);
    info.found = true;
    info.amount = amount;
    // Once the amount parses, any other text, an empty one included, sets relative to false even
    // though its default is true.
    info.relative = relative == L"true" || relative == L"True";
    return info;
}

}  // namespace zv
